// The strategic map shows the whole board: every hex in a grid of its own, cell (r, c)
// holding hex (r, c), drawn at full size into a picture that is scaled down to fit the
// map's view when it is larger.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;
struct GRID;

struct SmapFit {
    GRID* grid;      // cell (r, c) shows hex (r, c); top corners in picture pixels
    int rows, cols;  // the board's
    int pw, ph;      // the picture of the whole board
    int num, den;    // window pixels per picture pixel: num / den, 1 / 1 when it fits
    Rect dest;       // where the picture lies in the window, centred in the view
};

// The placement for the board as it stands (made again when its size changes).
const SmapFit& smap_fit(const BVF* bvf);
// The hex under a point of the strategic map window: 1, or 0 when none is.
int smap_fit_cell(const BVF* bvf, Point p, int* br, int* bc);
// The point of the strategic map window at the middle of hex (br, bc).
Point smap_fit_point(const BVF* bvf, int br, int bc);
// The picture scaled to the placement, each window pixel the mean of the picture pixels
// it covers; a new Bitmap of the dest rectangle's size.
Bitmap* smap_fit_scale(Window* w, const SmapFit& f, const Bitmap* pic);
