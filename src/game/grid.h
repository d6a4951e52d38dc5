// Hex pixel grids: the screen positions of a 120 by 120 block of map cells, computed
// once, with the hit test that finds the cell under a point, and the placement of the
// board onto the order entry grid through its view anchor and onto the strategic map.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

struct BVF;
struct Board;

constexpr int GRID_MAXROW = 150;
constexpr int GRID_MAXCOL = 150;

// Anchor cell: the order entry view shows (curr, curc) at grid (20, 27).
constexpr int EORD_ANCHOR_ROW = 20;
constexpr int EORD_ANCHOR_COL = 27;

// The largest cell and origin hcreate_GRID takes: with them every cell's corner, over
// GRID_MAXROW by GRID_MAXCOL cells, fits the 16 bits a GridCell keeps it in.
constexpr int GRID_MAXSQR = 200;
constexpr int GRID_MAXORG = 2000;

// Sixteen-bit fields: the five grids are read at every redraw and stay in memory.
struct GridCell {
    int16_t x, y;  // top corner of the cell's diamond, in window client pixels
    int16_t w, h;  // width less one, height less one
    uint8_t visible;
};

struct GRID {
    GridCell cell[GRID_MAXROW][GRID_MAXCOL];
    int32_t nrow, ncol;
    int32_t orgx, orgy;
    int32_t lenx, leny;
    int32_t sqrwid, sqrhgt;
    int32_t odd;
    // Per grid column, the first visible grid row and one past the last: a redraw walks
    // only these instead of reading all the column's cells.
    int32_t vis_first[GRID_MAXCOL], vis_end[GRID_MAXCOL];
};

void hcreate_GRID(GRID* g, int orgx, int orgy, int lenx, int leny, int nrow, int ncol, int sqrwid,
                  int sqrhgt, int odd);
// The cell's top corner and its width and height less one.
void hget_GRID(const GRID* g, int r, int c, int* x, int* y, int* w, int* h);
// 1 when (px, py) lies inside the diamond of the cell.
int hinside_GRID(int px, int py, const GridCell* cell);
// The cell under (px, py): the highest grid row, then the highest grid column, among the
// cells that hold the point; (-1, -1) when none does.
void hfind_GRID(const GRID* g, int px, int py, int* r, int* c);

// Order entry placement: the board hex shown in grid cell (r, c), or (-1, -1).
void eord_grid_to_brd(Window* w, int r, int c, int* br, int* bc);
// The order entry grid in use: cty_grid while curc is odd, odd_grid while it is even.
GRID* eord_grid(BVF* bvf);
// Strategic placement: the strategic map shows the whole board, its cell (r, c) holding
// hex (r, c) (smap_fit); (-1, -1) off the board.
void smap_grid_to_brd(Window* w, int r, int c, int* br, int* bc);
// Makes the cell's hex the order entry anchor: 0, or 1 when the cell shows no hex.
int eord_recentre(Window* w, int r, int c);
// The map's scroll bars run along the screen's axes: across the screen a hex's row and
// column add up (both lead to the right), down it their difference grows. Both bars go
// from 0 to eord_bar_max, the same for every board.
int eord_bar_max(const Board* brd);
// The bar values of an anchor hex.
void eord_bar_values(const Board* brd, int r, int c, int* x, int* y);
// The anchor hex nearest the bar values x and y, the moved bar's value (x when keep_x,
// else y) met exactly: every value of either bar shows a hex of the board.
void eord_bar_anchor(const Board* brd, int x, int y, int keep_x, int* r, int* c);
// Actions of the order entry screen's vertical and horizontal scroll bars.
void move_y(Control* c);
void move_x(Control* c);
// Puts the thumbs where the anchor is, when it was moved other than by the bars.
void eord_bars_follow(Window* w);

// Copies the whole bitmap to (x, y) of g.
void draw_bitmap(Graphics* g, int x, int y, Bitmap* b);
