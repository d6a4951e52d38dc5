// The toolkit's value types: rectangles, points and colours.
#include "toolkit/toolkit.h"

// Builds and compares the toolkit's plain values, with make_argb fixing the byte order of a colour
// and make_rgb adding opaque alpha.
Rect make_rect(int x, int y, int width, int height) { return Rect{x, y, width, height}; }

Point make_point(int x, int y) { return Point{x, y}; }

int rect_contains(int px, int py, Rect r)
{
    // The right and bottom edges are outside, and the 64-bit sums can't overflow for large
    // coordinates.
    return px >= r.x && py >= r.y && int64_t(px) < int64_t(r.x) + r.width &&
           int64_t(py) < int64_t(r.y) + r.height;
}

Colour make_argb(int alpha, int red, int green, int blue)
{
    return Colour(alpha & 0xFF) | (Colour(red & 0xFF) << 8) | (Colour(green & 0xFF) << 16) |
           (Colour(blue & 0xFF) << 24);
}

Colour make_rgb(int red, int green, int blue) { return make_argb(0, red, green, blue); }

int color_equal(Colour a, Colour b) { return a == b; }
