// The screenshots that the programs under test write, read back so that a test can probe
// their pixels.
#pragma once

#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // three bytes a pixel, rows from the top
    // Red, green and blue of a pixel as one number 0xRRGGBB.
    unsigned at(int x, int y) const
    {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};

// The pixels of a PNG file as RGB; an empty image (width and height 0) when the file
// cannot be read.
PngImage png_read(const std::string& path);
