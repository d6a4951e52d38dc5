// The contrast of two colours as the accessibility guidelines reckon it, from 1 (the same)
// to 21 (black on white): readable text stands at least 4.5:1 against its ground.
#pragma once

#include <cmath>

#include "toolkit/toolkit.h"

inline double contrast_ratio(Colour a, Colour b)
{
    auto lum = [](Colour c) {
        auto lin = [](int v) {
            double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(colour_red(c)) + 0.7152 * lin(colour_green(c)) +
               0.0722 * lin(colour_blue(c));
    };
    double la = lum(a), lb = lum(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}
