// Hex pixel grids. Positions are computed once; the hit test walks the columns and only
// tests the two or three cells of each column that can hold the point.
#include "game/grid.h"

#include <cstdlib>

#include "game/init.h"
#include "game/smap.h"
#include "state/bvf.h"

void hcreate_GRID(GRID* g, int orgx, int orgy, int lenx, int leny, int nrow, int ncol, int sqrwid,
                  int sqrhgt, int odd)
{
    auto clamp_count = [](int n) { return n < 1 ? 1 : (n >= GRID_MAXROW ? GRID_MAXROW - 1 : n); };
    g->nrow = clamp_count(nrow);
    g->ncol = clamp_count(ncol);
    g->lenx = lenx < 1 ? 1 : lenx;
    g->leny = leny < 1 ? 1 : leny;
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    g->orgx = clamp(orgx, 0, GRID_MAXORG);
    g->orgy = clamp(orgy, 0, GRID_MAXORG);
    sqrwid = clamp(sqrwid, 1, GRID_MAXSQR);
    sqrhgt = clamp(sqrhgt, 1, GRID_MAXSQR);
    g->sqrwid = sqrwid;
    g->sqrhgt = sqrhgt;
    g->odd = odd;

    int colx = g->orgx - 20 * sqrwid;
    int coly = g->orgy + 10 * sqrhgt;
    for (int c = 0; c < g->ncol; c++) {
        int x = colx, y = coly;
        g->vis_first[c] = g->vis_end[c] = 0;
        for (int r = 0; r < g->nrow; r++) {
            GridCell* cell = &g->cell[r][c];
            cell->x = x;
            cell->y = y;
            cell->w = sqrwid - 1;
            cell->h = sqrhgt - 1;
            cell->visible = g->orgx - sqrwid <= x && x <= g->orgx + g->lenx + sqrwid &&
                            g->orgy - sqrhgt <= y && y <= g->orgy + g->leny;
            if (cell->visible) {
                if (g->vis_end[c] == 0)
                    g->vis_first[c] = r;
                g->vis_end[c] = r + 1;
            }
            x += sqrwid / 2;
            y += sqrhgt / 2;
        }
        // Brick pattern: the column step alternates between a long and a short one.
        if ((c + odd) % 2 == 0) {
            colx += 3 * sqrwid / 4;
            coly -= sqrhgt / 4;
        } else {
            colx += sqrwid / 4;
            coly -= 3 * sqrhgt / 4;
        }
    }
}

void hget_GRID(const GRID* g, int r, int c, int* x, int* y, int* w, int* h)
{
    const GridCell* cell = &g->cell[r][c];
    *x = cell->x;
    *y = cell->y;
    *w = cell->w;
    *h = cell->h;
}

// The four edge tests, doubled so that the exact halves stay integers; each bound is
// int() of a value with an exact half, which C++ division truncates toward zero as well.
int hinside_GRID(int px, int py, const GridCell* cell)
{
    const int x = cell->x, y = cell->y, hh = cell->h;
    const int sum = 2 * py + px;
    const int dif = 2 * py - px;
    return sum >= 2 * ((x + 2 * y) / 2) && dif >= 2 * ((2 * y - x) / 2) &&
           sum <= 2 * ((x + 2 * y + 2 * hh) / 2) && dif <= 2 * ((2 * y + 2 * hh - x) / 2);
}

static void hfind_scan(const GRID* g, int px, int py, int* rr, int* rc)
{
    *rr = -1;
    *rc = -1;
    for (int r = 0; r < g->nrow; r++)
        for (int c = 0; c < g->ncol; c++)
            if (hinside_GRID(px, py, &g->cell[r][c])) {
                *rr = r;
                *rc = c;
            }
}

static int floor_div(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

static int ceil_div(int a, int b) { return -floor_div(-a, b); }

// A point in a cell's diamond lies within y-1..y+h+1 and x-h-2..x+h+2 of its top corner
// (the edge tests' dropped fractions move each bound by less than one pixel). Down a
// column the corners advance by exactly (sqrwid/2, sqrhgt/2), so those bands give the
// few grid rows worth testing. Across the columns, the point's offset from a column's
// line of corners (a cross product with the row step) grows with the column, and only a
// few columns lie within a diamond's reach of it: a binary search finds the first.
// Among the hits the highest row, then column, wins, as a scan in row order leaves it.
void hfind_GRID(const GRID* g, int px, int py, int* rr, int* rc)
{
    const int dx = g->sqrwid / 2, dy = g->sqrhgt / 2;
    if (dx <= 0 || dy <= 0 || g->sqrwid < 0 || g->sqrhgt < 0) {
        hfind_scan(g, px, py, rr, rc);
        return;
    }
    *rr = -1;
    *rc = -1;
    const int hh = g->cell[0][0].h < 0 ? 0 : g->cell[0][0].h;
    auto offset = [&](int c) {
        const GridCell* top = &g->cell[0][c];
        return (long long)(py - top->y) * dx - (long long)(px - top->x) * dy;
    };
    const long long reach = (long long)(hh + 2) * (dx + dy);
    int lo_c = 0, hi_c = g->ncol;
    while (lo_c < hi_c) {
        const int mid = (lo_c + hi_c) / 2;
        if (offset(mid) < -reach)
            lo_c = mid + 1;
        else
            hi_c = mid;
    }
    const int last = g->nrow - 1;
    for (int c = lo_c; c < g->ncol && offset(c) <= reach; c++) {
        const GridCell* top = &g->cell[0][c];
        int lo = ceil_div(py - hh - 1 - top->y, dy);
        int hi = floor_div(py + 1 - top->y, dy);
        const int xlo = ceil_div(px - hh - 2 - top->x, dx);
        const int xhi = floor_div(px + hh + 2 - top->x, dx);
        if (xlo > lo)
            lo = xlo;
        if (xhi < hi)
            hi = xhi;
        if (lo < 0)
            lo = 0;
        if (hi > last)
            hi = last;
        for (int r = hi; r >= lo && r >= *rr; r--)
            if (hinside_GRID(px, py, &g->cell[r][c])) {
                if (r > *rr || (r == *rr && c > *rc)) {
                    *rr = r;
                    *rc = c;
                }
                break;
            }
    }
}

GRID* eord_grid(BVF* bvf) { return (bvf->g.curc % 2 != 0) ? bvf->cty_grid : bvf->odd_grid; }

// A cell outside the grid, or one whose hex lies off the board, shows no hex.
static int grid_cell_ok(int r, int c)
{
    return r >= 0 && c >= 0 && r < GRID_MAXROW && c < GRID_MAXCOL;
}

static void board_place(const Board* brd, int br, int bc, int* orow, int* ocol)
{
    if (br < 0 || br >= brd->dmax || bc < 0 || bc >= brd->omax) {
        *orow = -1;
        *ocol = -1;
        return;
    }
    *orow = br;
    *ocol = bc;
}

void eord_grid_to_brd(Window* w, int r, int c, int* br, int* bc)
{
    BVF* bvf = bvf_of(w);
    if (!grid_cell_ok(r, c)) {
        *br = -1;
        *bc = -1;
        return;
    }
    board_place(&bvf->g.brd, bvf->g.curr + r - EORD_ANCHOR_ROW, bvf->g.curc + c - EORD_ANCHOR_COL,
                br, bc);
}

void smap_grid_to_brd(Window* w, int r, int c, int* br, int* bc)
{
    MPWF* mp = static_cast<MPWF*>(window_get_data(w));
    board_place(&mp->bvf->g.brd, r, c, br, bc);
}

int eord_recentre(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    int br, bc;
    eord_grid_to_brd(w, r, c, &br, &bc);
    if (br < 0)
        return 1;
    bvf->g.curr = br;
    bvf->g.curc = bc;
    return 0;
}

int eord_bar_max(const Board* brd) { return brd->dmax + brd->omax - 2; }

void eord_bar_values(const Board* brd, int r, int c, int* x, int* y)
{
    *x = r + c;
    *y = r - c + brd->omax - 1;
}

void eord_bar_anchor(const Board* brd, int x, int y, int keep_x, int* r, int* c)
{
    // A board holds at most 6400 hexes: the nearest one is simply looked for, the moved
    // bar's axis weighing far more than the other.
    long best = -1;
    *r = *c = 0;
    for (int rr = 0; rr < brd->dmax; rr++) {
        for (int cc = 0; cc < brd->omax; cc++) {
            int hx, hy;
            eord_bar_values(brd, rr, cc, &hx, &hy);
            long dx = std::abs(hx - x), dy = std::abs(hy - y);
            long d = keep_x ? dx * 100000 + dy : dy * 100000 + dx;
            if (best < 0 || d < best) {
                best = d;
                *r = rr;
                *c = cc;
            }
        }
    }
}

// The other bar keeps the value it was given while the anchor stays within a step of it
// (a step across the screen alternates between a row and a column), and follows the
// anchor when the board's edge bent the way.
static void move_bar(Control* bar, int keep_x)
{
    Window* w = control_window(bar);
    BVF* bvf = bvf_of(w);
    const Board* brd = &bvf->g.brd;
    int x = keep_x ? control_get_value(bar) : bvf->scrx;
    int y = keep_x ? bvf->scry : control_get_value(bar);
    int r, c;
    eord_bar_anchor(brd, x, y, keep_x, &r, &c);
    int ax, ay;
    eord_bar_values(brd, r, c, &ax, &ay);
    bvf->scrx = keep_x || std::abs(ax - x) > 1 ? ax : x;
    bvf->scry = !keep_x || std::abs(ay - y) > 1 ? ay : y;
    control_set_value(bvf->hscroll, bvf->scrx);
    control_set_value(bvf->vscroll, bvf->scry);
    if (r == bvf->g.curr && c == bvf->g.curc)
        return;
    bvf->g.curr = r;
    bvf->g.curc = c;
    // The whole window at once, controls included: the screen's redraw lays its
    // background picture over the other bar and the END TURN button, which a bare call
    // of the redraw would leave hidden.
    window_redraw(w);
}

void move_y(Control* c) { move_bar(c, 0); }

void move_x(Control* c) { move_bar(c, 1); }

void eord_bars_follow(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (!bvf->hscroll || !bvf->vscroll)
        return;
    int ax, ay;
    eord_bar_values(&bvf->g.brd, bvf->g.curr, bvf->g.curc, &ax, &ay);
    if (std::abs(ax - bvf->scrx) <= 1 && std::abs(ay - bvf->scry) <= 1)
        return;
    bvf->scrx = ax;
    bvf->scry = ay;
    control_set_value(bvf->hscroll, ax);
    control_set_value(bvf->vscroll, ay);
}

void draw_bitmap(Graphics* g, int x, int y, Bitmap* b)
{
    Graphics* src = gfx_on_bitmap(b);
    gfx_copy_rect(g, make_point(x, y), src, bitmap_get_rect(b));
    gfx_delete(src);
}
