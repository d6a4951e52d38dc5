// Pixel work on a plane of Colours: fills, coverage blends for text, copies with masks
// and lines. Every operation stays inside the canvas clip, which lies inside the plane.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

struct Canvas {
    Colour* pix = nullptr;
    int stride = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
    uint8_t* mask = nullptr;  // a Bitmap's mask: painted pixels become opaque
    Rect clip{};              // inside (0, 0, width, height)
    int row0 = 0;             // the canvas row that the first row of pix (and mask) holds:
                              // a band of the screen is addressed in screen rows
};

// The first pixel of canvas row y, and its mask byte; y must be a row the memory holds.
inline Colour* cv_row(const Canvas& cv, int y) { return cv.pix + size_t(y - cv.row0) * cv.stride; }
inline uint8_t* cv_mask_row(const Canvas& cv, int y)
{
    return cv.mask ? cv.mask + size_t(y - cv.row0) * cv.stride : nullptr;
}

Rect cv_normalise(Rect r);
Rect cv_intersect(Rect a, Rect b);
inline int cv_empty(Rect r) { return r.width <= 0 || r.height <= 0; }
// Alpha above 127 paints nothing (the transparent colour among them).
inline int cv_paints(Colour c) { return colour_alpha(c) <= 127; }
// The stored form of a colour: opaque.
inline Colour cv_solid(Colour c) { return c & 0xFFFFFF00u; }

// Fills r; returns the part actually painted.
Rect cv_fill(const Canvas& cv, Rect r, Colour c);
// Blends colour c through a coverage plane (0 none .. 255 full) placed at (x, y).
void cv_cover(const Canvas& cv, int x, int y, const uint8_t* cover, int w, int h, Colour c);
// Copies the rectangle sr of a source plane to (dx, dy); with a source mask only the
// opaque pixels go over.
void cv_copy(const Canvas& cv, int dx, int dy, const Colour* spix, const uint8_t* smask,
             int sstride, int swidth, int sheight, Rect sr);
// The same from a plane of palette indices: palette entries of alpha 255 are transparent.
void cv_copy_indexed(const Canvas& cv, int dx, int dy, const uint8_t* sindex, const Colour* palette,
                     int sstride, int swidth, int sheight, Rect sr);
// 1 when one of a palette's 256 entries is transparent (alpha 255).
int cv_palette_keyed(const Colour* palette);
// A line of the given width (a square pen centred on the line).
void cv_line(const Canvas& cv, Point a, Point b, int width, Colour c);
// A filled disc, for radio buttons.
void cv_disc(const Canvas& cv, int cx, int cy, int radius, Colour c);
