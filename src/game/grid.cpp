// Hex pixel grids. Positions are computed once; the hit test walks the columns and only
// tests the two or three cells of each column that can hold the point.
#include "game/grid.h"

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
    g->orgx = orgx < 0 ? 0 : orgx;
    g->orgy = orgy < 0 ? 0 : orgy;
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

int eord_adj_b(BVF* bvf, int diff, int idx, int yflg)
{
    const int oldr = bvf->g.curr, oldc = bvf->g.curc;
    bvf->g.curr += diff;
    if (bvf->g.curr < 0 || bvf->g.curr >= bvf->g.brd.dmax) {
        bvf->g.curr = oldr;
        return idx;
    }
    bvf->g.curc += yflg ? -diff : diff;
    if (bvf->g.curc < 0 || bvf->g.curc >= bvf->g.brd.omax) {
        bvf->g.curr = oldr;
        bvf->g.curc = oldc;
        return idx;
    }
    return idx + diff;
}

// A refused change springs the bar back to the stored value. An accepted one repaints
// the whole window at once, controls included: the screen's redraw lays its background
// picture over the other bar and the END TURN button, which a bare call of the redraw
// would leave hidden.
static void move_bar(Control* bar, int32_t* stored, int yflg)
{
    Window* w = control_window(bar);
    BVF* bvf = bvf_of(w);
    const int v = eord_adj_b(bvf, control_get_value(bar) - *stored, *stored, yflg);
    if (v != *stored) {
        *stored = v;
        control_set_value(bar, v);
        window_redraw(w);
    } else {
        control_set_value(bar, *stored);
    }
}

void move_y(Control* c)
{
    BVF* bvf = bvf_of(control_window(c));
    move_bar(c, &bvf->scry, 1);
}

void move_x(Control* c)
{
    BVF* bvf = bvf_of(control_window(c));
    move_bar(c, &bvf->scrx, 0);
}

void draw_bitmap(Graphics* g, int x, int y, Bitmap* b)
{
    Graphics* src = gfx_on_bitmap(b);
    gfx_copy_rect(g, make_point(x, y), src, bitmap_get_rect(b));
    gfx_delete(src);
}
