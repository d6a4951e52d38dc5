// Hex grid positions, visibility, the hit test and its tie-break, board placement and the
// scroll bar arithmetic.
#include <random>

#include "game/smap_fit.h"
#include "map_fixture.h"

namespace {

struct GridCase {
    const char* name;
    int odd;
    int r, c;
    int x, y;
};

GRID* new_grid(int orgx, int orgy, int lenx, int leny, int nrow, int ncol, int w, int h, int odd)
{
    GRID* g = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    hcreate_GRID(g, orgx, orgy, lenx, leny, nrow, ncol, w, h, odd);
    return g;
}

// The reference: every filled cell in row order, each hit replacing the last.
void plain_scan(const GRID* g, int px, int py, int* rr, int* rc)
{
    *rr = *rc = -1;
    for (int r = 0; r < g->nrow; r++)
        for (int c = 0; c < g->ncol; c++)
            if (hinside_GRID(px, py, &g->cell[r][c])) {
                *rr = r;
                *rc = c;
            }
}

}  // namespace

TEST(Grid, MainAndStrategicPositions)
{
    GRID* cty = new_grid(260, 30, 720, 600, 120, 120, 100, 50, 0);
    GRID* odd = new_grid(260, 30, 720, 600, 120, 120, 100, 50, 1);
    GRID* smp = new_grid(10, 10, 980, 610, 120, 120, 32, 16, 0);
    const struct {
        GRID* g;
        int r, c, x, y;
    } cases[] = {
        {cty, 0, 0, -1740, 530}, {odd, 0, 0, -1740, 530}, {cty, 20, 27, 635, 381},
        {odd, 20, 27, 585, 356}, {cty, 0, 1, -1665, 518}, {cty, 0, 2, -1640, 481},
        {smp, 45, 25, 498, 334}, {smp, 45, 24, 474, 338},
    };
    for (const auto& k : cases) {
        int x, y, w, h;
        hget_GRID(k.g, k.r, k.c, &x, &y, &w, &h);
        EXPECT_EQ(x, k.x) << k.r << "," << k.c;
        EXPECT_EQ(y, k.y) << k.r << "," << k.c;
    }
    int x, y, w, h;
    hget_GRID(cty, 3, 4, &x, &y, &w, &h);
    EXPECT_EQ(w, 99);
    EXPECT_EQ(h, 49);

    // 245 visible cells, in grid rows 8..29 and grid columns 18..39.
    for (GRID* g : {cty, odd}) {
        int n = 0, rmin = 999, rmax = -1, cmin = 999, cmax = -1;
        for (int r = 0; r < g->nrow; r++)
            for (int c = 0; c < g->ncol; c++)
                if (g->cell[r][c].visible) {
                    n++;
                    rmin = std::min(rmin, r), rmax = std::max(rmax, r);
                    cmin = std::min(cmin, c), cmax = std::max(cmax, c);
                }
        EXPECT_EQ(n, 245);
        EXPECT_EQ(rmin, 8);
        EXPECT_EQ(rmax, 29);
        EXPECT_EQ(cmin, 18);
        EXPECT_EQ(cmax, 39);
    }
    app_free(cty);
    app_free(odd);
    app_free(smp);
}

TEST(Grid, ArgumentsAreClamped)
{
    GRID* g = new_grid(-5, -7, 0, -3, 200, 0, 100, 50, 0);
    EXPECT_EQ(g->nrow, 149);
    EXPECT_EQ(g->ncol, 1);
    EXPECT_EQ(g->orgx, 0);
    EXPECT_EQ(g->orgy, 0);
    EXPECT_EQ(g->lenx, 1);
    EXPECT_EQ(g->leny, 1);
    hcreate_GRID(g, 0, 0, 10, 10, 150, -4, 10, 10, 0);
    EXPECT_EQ(g->nrow, 149);
    EXPECT_EQ(g->ncol, 1);
    app_free(g);
}

// Cells and an origin past the largest are cut to it, so that the far cells' corners
// still fit their 16 bits: down every column each cell lies half a cell from the last.
TEST(Grid, TheLargestCellsAndOriginKeepEveryCornerExact)
{
    GRID* g = new_grid(9000, 7000, 10, 10, 150, 150, 500, 400, 1);
    EXPECT_EQ(g->orgx, GRID_MAXORG);
    EXPECT_EQ(g->orgy, GRID_MAXORG);
    EXPECT_EQ(g->sqrwid, GRID_MAXSQR);
    EXPECT_EQ(g->sqrhgt, GRID_MAXSQR);
    int wrong = 0;
    for (int c = 0; c < g->ncol; c++)
        for (int r = 1; r < g->nrow; r++) {
            const GridCell& a = g->cell[r - 1][c];
            const GridCell& b = g->cell[r][c];
            wrong += b.x - a.x != GRID_MAXSQR / 2 || b.y - a.y != GRID_MAXSQR / 2;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(g->cell[0][0].x, GRID_MAXORG - 20 * GRID_MAXSQR);
    app_free(g);
}

TEST(Grid, HitTestOfTheAnchorCell)
{
    GRID* cty = new_grid(260, 30, 720, 600, 120, 120, 100, 50, 0);
    const struct {
        int px, py, r, c;
    } cases[] = {
        {635, 381, 20, 27},  // the anchor's top corner
        {586, 405, 20, 27},  // next to its left corner
        {684, 405, 21, 28},  // in the anchor and in (21, 28): the higher row wins
        {635, 430, -1, -1},  // the anchor's bottom corner lies in no cell
        {585, 405, -1, -1},  // nor does its left corner
    };
    for (const auto& k : cases) {
        int r, c;
        hfind_GRID(cty, k.px, k.py, &r, &c);
        EXPECT_EQ(r, k.r) << k.px << "," << k.py;
        EXPECT_EQ(c, k.c) << k.px << "," << k.py;
    }
    EXPECT_TRUE(hinside_GRID(684, 405, &cty->cell[20][27]));
    EXPECT_TRUE(hinside_GRID(684, 405, &cty->cell[21][28]));
    app_free(cty);
}

// The band search must give exactly what the full scan gives, the tie-break included,
// on the grids of the game and on grids of other shapes.
TEST(Grid, FastHitTestEqualsThePlainScan)
{
    struct Shape {
        int orgx, orgy, lenx, leny, nrow, ncol, w, h, odd;
    };
    const Shape shapes[] = {
        {260, 30, 720, 600, 120, 120, 100, 50, 0}, {260, 30, 720, 600, 120, 120, 100, 50, 1},
        {10, 10, 980, 610, 120, 120, 32, 16, 0},   {10, 10, 980, 610, 120, 120, 32, 16, 1},
        {40, 20, 300, 200, 30, 40, 33, 17, 0},     {0, 0, 100, 100, 25, 25, 7, 5, 1},
        {5, 5, 50, 50, 20, 20, 2, 2, 0},           {5, 5, 50, 50, 20, 20, 1, 1, 0},
    };
    std::mt19937 rng(12345);
    for (const Shape& s : shapes) {
        GRID* g = new_grid(s.orgx, s.orgy, s.lenx, s.leny, s.nrow, s.ncol, s.w, s.h, s.odd);
        // Every pixel of one period of the pattern around the middle cell, where edges and
        // corners meet, then points spread over and beyond the whole grid.
        std::vector<std::pair<int, int>> pts;
        const GridCell& mid = g->cell[g->nrow / 2][g->ncol / 2];
        const int cx = mid.x, cy = mid.y + s.h / 2;
        for (int y = cy - s.h / 2 - 1; y <= cy + s.h / 2 + 1; y++)
            for (int x = cx - s.w / 2 - 1; x <= cx + s.w / 2 + 1; x++)
                pts.push_back({x, y});
        std::uniform_int_distribution<int> dx(-2500, 4000), dy(-1500, 2000);
        for (int i = 0; i < 1500; i++)
            pts.push_back({dx(rng), dy(rng)});
        int hits = 0;
        for (auto [x, y] : pts) {
            int r1, c1, r2, c2;
            hfind_GRID(g, x, y, &r1, &c1);
            plain_scan(g, x, y, &r2, &c2);
            ASSERT_EQ(r1, r2) << "shape " << s.w << "x" << s.h << " at " << x << "," << y;
            ASSERT_EQ(c1, c2) << "shape " << s.w << "x" << s.h << " at " << x << "," << y;
            hits += r1 >= 0;
        }
        if (s.h >= 5) {
            EXPECT_GT(hits, 0);
        }
        app_free(g);
    }
}

TEST_F(MapTest, OrderEntryPlacementAndRecentring)
{
    board(30, 40);
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    EXPECT_EQ(eord_grid(bvf), bvf->cty_grid);
    bvf->g.curc = 6;
    EXPECT_EQ(eord_grid(bvf), bvf->odd_grid);

    int br, bc;
    eord_grid_to_brd(win, 20, 27, &br, &bc);
    EXPECT_EQ(br, 5);
    EXPECT_EQ(bc, 6);
    eord_grid_to_brd(win, 22, 30, &br, &bc);
    EXPECT_EQ(br, 7);
    EXPECT_EQ(bc, 9);
    eord_grid_to_brd(win, 14, 27, &br, &bc);  // row -1
    EXPECT_EQ(br, -1);
    EXPECT_EQ(bc, -1);
    eord_grid_to_brd(win, 20, 61, &br, &bc);  // column 40 of 40
    EXPECT_EQ(br, -1);
    eord_grid_to_brd(win, -1, -1, &br, &bc);  // no cell
    EXPECT_EQ(br, -1);

    // With curr 0 grid row 19 shows no hex, and recentring on it changes nothing.
    bvf->g.curr = 0;
    EXPECT_EQ(eord_recentre(win, 19, 27), 1);
    EXPECT_EQ(bvf->g.curr, 0);
    EXPECT_EQ(bvf->g.curc, 6);
    EXPECT_EQ(eord_recentre(win, 25, 24), 0);
    EXPECT_EQ(bvf->g.curr, 5);
    EXPECT_EQ(bvf->g.curc, 3);
}

// The strategic map holds the whole board, from the smallest to the largest: every hex's
// middle lies in the view and the hit test there finds that hex again. A board whose
// picture fits the view is shown at full size.
TEST_F(MapTest, TheStrategicMapHoldsTheWholeBoard)
{
    const Rect view = make_rect(10, 10, 980, 610);
    const struct {
        int rows, cols;
        bool full_size;
    } cases[] = {{10, 14, true}, {12, 16, true}, {40, 50, false}, {80, 80, false}, {80, 25, false}};
    for (const auto& k : cases) {
        board(k.rows, k.cols);
        const SmapFit& f = smap_fit(bvf);
        EXPECT_EQ(f.num == f.den, k.full_size) << k.rows << "x" << k.cols;
        EXPECT_TRUE(f.dest.x >= view.x && f.dest.y >= view.y &&
                    f.dest.x + f.dest.width <= view.x + view.width &&
                    f.dest.y + f.dest.height <= view.y + view.height)
            << k.rows << "x" << k.cols;
        int lost = 0;
        for (int r = 0; r < k.rows; r++)
            for (int c = 0; c < k.cols; c++) {
                const Point p = smap_fit_point(bvf, r, c);
                int br, bc;
                lost += !rect_contains(p.x, p.y, view) || !smap_fit_cell(bvf, p, &br, &bc) ||
                        br != r || bc != c;
            }
        EXPECT_EQ(lost, 0) << k.rows << "x" << k.cols;
        // Beside the picture lies no hex.
        int br, bc;
        EXPECT_EQ(smap_fit_cell(bvf, make_point(f.dest.x - 1, f.dest.y - 1), &br, &bc), 0);
        EXPECT_EQ(br, -1);
    }
}

// Each bar moves the view along its own screen axis, and a drag to either end of a bar
// reaches that edge of the map; the other bar follows where the edge bends the way.
TEST_F(MapTest, ScrollBarsRunAlongTheScreenAxesToEveryEdge)
{
    board(20, 30);
    ASSERT_EQ(eord_bar_max(&bvf->g.brd), 48);
    const struct {
        const char* what;
        int curr, curc, sx, sy, keep_x, value;
        int newr, newc, scrx, scry;
    } cases[] = {
        // (5,5) has the values x 10 and y 29; a step keeps the other bar's value.
        {"across: a column step", 5, 5, 10, 29, 1, 11, 5, 6, 11, 29},
        {"across again: a row step", 5, 6, 11, 29, 1, 12, 6, 6, 12, 29},
        {"down: a column back", 5, 5, 10, 29, 0, 30, 5, 4, 10, 30},
        {"down again: a row on", 5, 4, 10, 30, 0, 31, 6, 4, 10, 31},
        {"right end", 5, 5, 10, 29, 1, 48, 19, 29, 48, 19},
        {"left end", 5, 5, 10, 29, 1, 0, 0, 0, 0, 29},
        {"top end", 5, 5, 10, 29, 0, 0, 0, 29, 29, 0},
        {"bottom end", 5, 5, 10, 29, 0, 48, 19, 0, 19, 48},
    };
    for (const auto& k : cases) {
        bvf->g.curr = k.curr;
        bvf->g.curc = k.curc;
        bvf->scrx = k.sx;
        bvf->scry = k.sy;
        bvf->hscroll = scroll_bar_new(win, make_rect(260, 632, 720, 20), 48, 5, move_x);
        bvf->vscroll = scroll_bar_new(win, make_rect(982, 30, 20, 600), 48, 5, move_y);
        control_set_value(bvf->hscroll, bvf->scrx);
        control_set_value(bvf->vscroll, bvf->scry);
        Control* bar = k.keep_x ? bvf->hscroll : bvf->vscroll;
        control_set_value(bar, k.value);
        (k.keep_x ? move_x : move_y)(bar);
        EXPECT_EQ(bvf->g.curr, k.newr) << k.what;
        EXPECT_EQ(bvf->g.curc, k.newc) << k.what;
        EXPECT_EQ(control_get_value(bvf->hscroll), k.scrx) << k.what;
        EXPECT_EQ(control_get_value(bvf->vscroll), k.scry) << k.what;
        control_delete(bvf->hscroll);
        control_delete(bvf->vscroll);
        bvf->hscroll = bvf->vscroll = nullptr;
    }
}

TEST_F(MapTest, ThumbsFollowTheViewWhenItRecentres)
{
    board(20, 30);
    bvf->g.curr = bvf->g.curc = 5;
    eord_bar_values(&bvf->g.brd, 5, 5, &bvf->scrx, &bvf->scry);
    bvf->hscroll = scroll_bar_new(win, make_rect(260, 632, 720, 20), 48, 5, move_x);
    bvf->vscroll = scroll_bar_new(win, make_rect(982, 30, 20, 600), 48, 5, move_y);
    // A right click, a selection or the strategic map moves the anchor.
    bvf->g.curr = 15;
    bvf->g.curc = 2;
    draw_map();
    EXPECT_EQ(control_get_value(bvf->hscroll), 17);
    EXPECT_EQ(control_get_value(bvf->vscroll), 42);
    EXPECT_EQ(bvf->scrx, 17);
    EXPECT_EQ(bvf->scry, 42);
    control_delete(bvf->hscroll);
    control_delete(bvf->vscroll);
    bvf->hscroll = bvf->vscroll = nullptr;
}

// The screen's redraw paints its background over the whole client area; after a scroll
// the other bar and the END TURN button must still be there.
TEST_F(MapTest, ScrollKeepsTheOtherControlsOnScreen)
{
    board(20, 30);
    bvf->g.curr = bvf->g.curc = 5;
    bvf->scry = bvf->scrx = 5;
    window_show_maximised(win);
    window_on_redraw(win, [](Window* w, Graphics* g) {
        gfx_set_color(g, make_rgb(10, 200, 30));
        gfx_fill_rect(g, make_rect(0, 0, 1024, 768));
    });
    eord_bar_values(&bvf->g.brd, 5, 5, &bvf->scrx, &bvf->scry);
    Control* vbar = bvf->vscroll = scroll_bar_new(win, make_rect(982, 30, 20, 600), 48, 5, move_y);
    Control* hbar = bvf->hscroll = scroll_bar_new(win, make_rect(260, 632, 720, 20), 48, 5, move_x);
    Control* ok = button_new(win, make_rect(890, 675, 100, 25), "END TURN", nullptr);
    control_set_value(vbar, bvf->scry);
    control_set_value(hbar, bvf->scrx);
    Bitmap* shot = bitmap_new(win, 1024, 768);
    auto covered = [&](Rect r) {  // pixels of r that show the redraw's background
        Graphics* s = gfx_on_bitmap(shot);
        Graphics* wg = gfx_on_window(win);
        gfx_copy_rect(s, make_point(0, 0), wg, make_rect(0, 0, 1024, 768));
        gfx_delete(wg);
        gfx_delete(s);
        int n = 0;
        for (int y = r.y; y < r.y + r.height; y++)
            for (int x = r.x; x < r.x + r.width; x++)
                n += pixel(shot, x, y) == (Rgb{10, 200, 30});
        return n;
    };
    const Rect vr = make_rect(982, 30, 20, 600), hr = make_rect(260, 632, 720, 20),
               br = make_rect(890, 675, 100, 25);
    control_set_value(vbar, bvf->scry + 2);
    move_y(vbar);
    ASSERT_EQ(bvf->g.curr, 6);
    EXPECT_EQ(covered(hr), 0);
    EXPECT_EQ(covered(br), 0);
    control_set_value(hbar, bvf->scrx + 2);
    move_x(hbar);
    ASSERT_EQ(bvf->g.curr, 7);
    EXPECT_EQ(covered(vr), 0);
    EXPECT_EQ(covered(br), 0);
    bitmap_delete(shot);
    control_delete(ok);
    control_delete(hbar);
    control_delete(vbar);
    bvf->hscroll = bvf->vscroll = nullptr;
}
