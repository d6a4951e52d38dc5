// The strategic map's placement of the whole board and its scaling.
#include "game/smap_fit.h"

#include <climits>

#include "game/grid.h"
#include "state/bvf.h"

namespace {

constexpr int CELL_W = 32;  // the strategic pictures' diamonds
constexpr int CELL_H = 16;

// The zeroed dest makes the first smap_fit call build the placement; fit.grid points at fit_grid
// throughout, so a rebuild reaches readers through the same pointer.
GRID fit_grid;
SmapFit fit = {&fit_grid, -1, -1, 0, 0, 1, 1, {}};

void make_fit(const BVF* bvf, int rows, int cols)
{
    fit.rows = rows;
    fit.cols = cols;
    // An empty board still gets one cell, so the bounds found below are real numbers and pw and ph
    // are not zero when used as divisors.
    hcreate_GRID(&fit_grid, 0, 0, 1, 1, rows < 1 ? 1 : rows, cols < 1 ? 1 : cols, CELL_W, CELL_H,
                 0);
    // The pictures reach half a cell left and right of a top corner and one cell down:
    // the corners move so that the board's picture starts at (0, 0).
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int r = 0; r < fit_grid.nrow; r++)
        for (int c = 0; c < fit_grid.ncol; c++) {
            const GridCell& k = fit_grid.cell[r][c];
            x0 = k.x - CELL_W / 2 < x0 ? k.x - CELL_W / 2 : x0;
            x1 = k.x + CELL_W / 2 > x1 ? k.x + CELL_W / 2 : x1;
            y0 = k.y < y0 ? k.y : y0;
            y1 = k.y + CELL_H > y1 ? k.y + CELL_H : y1;
        }
    for (int r = 0; r < fit_grid.nrow; r++)
        for (int c = 0; c < fit_grid.ncol; c++) {
            fit_grid.cell[r][c].x -= x0;
            fit_grid.cell[r][c].y -= y0;
            fit_grid.cell[r][c].visible = 1;
        }
    fit.pw = x1 - x0;
    fit.ph = y1 - y0;
    const GRID* v = bvf->smp_grid;
    // A small picture is never enlarged. Otherwise the tighter direction sets the scale, found by
    // cross-multiplying so that no fraction is lost. A 1200 by 600 picture in a 600 by 400 view
    // gives 360000 against 480000: the width decides, at 600/1200, and dest is 600 by 300 with 50
    // pixels free above and below.
    if (fit.pw <= v->lenx && fit.ph <= v->leny) {
        fit.num = fit.den = 1;
    } else if (long(v->lenx) * fit.ph <= long(v->leny) * fit.pw) {
        fit.num = v->lenx;  // the width decides
        fit.den = fit.pw;
    } else {
        fit.num = v->leny;
        fit.den = fit.ph;
    }
    const int dw = int(long(fit.pw) * fit.num / fit.den),
              dh = int(long(fit.ph) * fit.num / fit.den);
    fit.dest = make_rect(v->orgx + (v->lenx - dw) / 2, v->orgy + (v->leny - dh) / 2, dw, dh);
}

}  // namespace

// The reference is to the one shared placement, whose contents change when a later call rebuilds
// it.
const SmapFit& smap_fit(const BVF* bvf)
{
    const int rows = bvf->g.brd.dmax, cols = bvf->g.brd.omax;
    if (rows != fit.rows || cols != fit.cols || fit.dest.width == 0)
        make_fit(bvf, rows, cols);
    return fit;
}

int smap_fit_cell(const BVF* bvf, Point p, int* br, int* bc)
{
    const SmapFit& f = smap_fit(bvf);
    *br = *bc = -1;
    if (!rect_contains(p.x, p.y, f.dest))
        return 0;
    // The inverse of the drawing scale, rounded down: at 1/2, a point 50 pixels into dest is
    // picture pixel 100.
    const int qx = int(long(p.x - f.dest.x) * f.den / f.num);
    const int qy = int(long(p.y - f.dest.y) * f.den / f.num);
    int r, c;
    hfind_GRID(f.grid, qx, qy, &r, &c);
    // The grid has a cell even for an empty board, so the board is asked as well; the outputs stay
    // -1 on failure.
    if (r < 0 || c < 0 || !brd_on_map(bvf->g.brd, r, c))
        return 0;
    *br = r;
    *bc = c;
    return 1;
}

Point smap_fit_point(const BVF* bvf, int br, int bc)
{
    const SmapFit& f = smap_fit(bvf);
    // Off the grid the answer is (-1, -1), which the caller must test for.
    if (br < 0 || bc < 0 || br >= f.grid->nrow || bc >= f.grid->ncol)
        return make_point(-1, -1);
    const GridCell& k = f.grid->cell[br][bc];
    // A cell's x is already the middle of its diamond, so only y moves, by half a cell.
    return make_point(f.dest.x + int(long(k.x) * f.num / f.den),
                      f.dest.y + int(long(k.y + CELL_H / 2) * f.num / f.den));
}

// The caller owns the returned bitmap.
Bitmap* smap_fit_scale(Window* w, const SmapFit& f, const Bitmap* pic)
{
    Bitmap* out = bitmap_new(w, f.dest.width, f.dest.height);
    bitmap_drop_mask(out);
    for (int y = 0; y < out->height; y++) {
        // Neighbouring rows share no source row when shrinking: at 2/5, row 0 averages source rows
        // 0 and 1, and row 1 averages rows 2 to 4.
        const int sy0 = int(long(y) * f.den / f.num);
        int sy1 = int(long(y + 1) * f.den / f.num);
        sy1 = sy1 > pic->height ? pic->height : (sy1 <= sy0 ? sy0 + 1 : sy1);
        for (int x = 0; x < out->width; x++) {
            const int sx0 = int(long(x) * f.den / f.num);
            int sx1 = int(long(x + 1) * f.den / f.num);
            sx1 = sx1 > pic->width ? pic->width : (sx1 <= sx0 ? sx0 + 1 : sx1);
            // The mean of each byte of the colours covered.
            unsigned long sum[4] = {0, 0, 0, 0};
            unsigned long n = 0;
            for (int sy = sy0; sy < sy1 && sy < pic->height; sy++)
                for (int sx = sx0; sx < sx1 && sx < pic->width; sx++) {
                    const Colour c = pic->pixels[sy * pic->width + sx];
                    for (int b = 0; b < 4; b++)
                        sum[b] += (c >> (8 * b)) & 0xFF;
                    n++;
                }
            Colour v = 0;
            // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3. With
            // nothing covered the pixel stays 0.
            for (int b = 0; b < 4 && n > 0; b++)
                v |= Colour((sum[b] + n / 2) / n) << (8 * b);
            out->pixels[y * out->width + x] = v;
        }
    }
    return out;
}
