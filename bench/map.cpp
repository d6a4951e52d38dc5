// The map view's redraw of a full view, and the pointer lookup, on the headless platform.
// Pictures come from the program file when it carries them, else synthetic diamonds with
// transparent corners stand in.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "game/eord_map.h"
#include "game/grid.h"
#include "game/smap.h"
#include "state/bvf.h"
#include "toolkit/res.h"
#include "toolkit/toolkit.h"

namespace {

// Times two map drawings and two ways of finding the cell under a point, all on one Scene that
// scene() builds on its first call. The drawings go to the Scene's off-screen bitmap, and the
// lookups read only its grids. Random generators with fixed seeds make the board and the points,
// so the work stays the same from run to run. The pictures can differ, which is why the full-view
// benchmark labels its result with the kind it used.
struct Scene {
    App* app = nullptr;
    Window* win = nullptr;
    BVF* bvf = nullptr;
    Bitmap* screen = nullptr;
    bool real_pictures = false;
};

// Fills a diamond row by row, each row 2 * half + 1 pixels wide around the middle. For 32 by 16, y
// = 0 gives half = 0 and one pixel; y = 7 and y = 8 both give 7 * 32 / 16 = 14, a 29-pixel row
// starting at x = 2. The pixels outside are not painted.
Bitmap* diamond(Window* w, int width, int height, Colour c)
{
    Bitmap* b = bitmap_new(w, width, height);
    Graphics* g = gfx_on_bitmap(b);
    gfx_set_color(g, c);
    for (int y = 0; y < height; y++) {
        const int half = (y < height / 2 ? y : height - 1 - y) * width / height;
        gfx_fill_rect(g, make_rect(width / 2 - half, y, 2 * half + 1, 1));
    }
    gfx_delete(g);
    return b;
}

// All or nothing: the first picture that fails to load ends the loop, and the whole table is then
// filled with synthetic ones, so a run never mixes the two kinds. Pictures already loaded are
// deleted before their slots are reused. The window and bvf must exist before this is called.
void load_pictures(Scene& s)
{
    const char* path = VM_RUN_DIR "/vestmark";
    s.real_pictures = res_has_archive(path);
    for (int k = 0; k < NUM_IMAGES && s.real_pictures; k++)
        if (res_load_bitmap(s.win, path, &s.bvf->img[k], image_files[k]))
            s.real_pictures = false;
    if (s.real_pictures)
        return;
    for (int k = 0; k < NUM_IMAGES; k++) {
        if (s.bvf->img[k])
            bitmap_delete(s.bvf->img[k]);
        // The 100 by 50 and 32 by 16 sizes match those given to hcreate_GRID for the grids in
        // scene(); the remaining pictures are 100 by 100.
        const bool flat = (k >= 7 && k <= 12) || (k >= 23 && k <= 26) || k == 29 || k == 30 ||
                          (k >= 110 && k <= 122) || k == IMG_OBJBRDR;
        const bool small = (k >= 35 && k <= 42) || (k >= 103 && k <= 109) || (k >= 123 && k <= 131);
        // For example, k = 10 gives (10, 245, 114), as 370 & 255 is 114.
        const Colour c = make_rgb(k, 255 - k, (k * 37) & 255);
        s.bvf->img[k] = small ? diamond(s.win, 32, 16, c) : diamond(s.win, 100, flat ? 50 : 100, c);
    }
}

// A 40 by 40 map of mixed terrain with roads, objectives and 60 units, one selected with
// reachable hexes around it, viewed from its middle.
Scene& scene()
{
    static Scene s;
    // s.app is the mark that the scene has been built; it is the first field set below.
    if (s.app)
        return s;
    static char name[] = "bench_map";
    static char headless[] = "--headless";
    static char* argv[] = {name, headless, nullptr};
    s.app = app_new(2, argv);
    s.win = window_new(s.app, make_rect(7, 55, 1010, 665), "Vestmark vs. Kordavia", 96);
    s.bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    globvf = s.bvf;
    window_set_data(s.win, s.bvf);
    s.bvf->cty_grid = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    s.bvf->odd_grid = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    s.bvf->smp_grid = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    hcreate_GRID(s.bvf->cty_grid, 260, 30, 720, 600, 120, 120, 100, 50, 0);
    hcreate_GRID(s.bvf->odd_grid, 260, 30, 720, 600, 120, 120, 100, 50, 1);
    hcreate_GRID(s.bvf->smp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 0);
    s.bvf->fonts[FONT_ARIAL + 5] = font_new(s.app, "ARIAL", FONT_BOLD, 18);
    load_pictures(s);

    GameData& g = s.bvf->g;
    g.brd.dmax = g.brd.omax = 40;
    // Terrain, objectives and units all draw from this one sequence, so adding or removing a draw
    // changes everything made after it.
    std::mt19937 rng(7);
    // One record serves all the marked hexes. It is static because the board keeps its address
    // after this function returns.
    static PathRec path{};
    for (int r = 0; r < 40; r++)
        for (int c = 0; c < 40; c++) {
            BoardHex& h = g.brd.hex[r][c];
            h.terrain = int8_t(rng() % 12);
            h.obj = '0';
            h.rd = (r == 20 || c == 20) ? 1 : 0;
            // Rows 4, 13, 22 and 31 crossed with columns 3, 10, 17, 24, 31 and 38: 24 hexes, some
            // of which draw '0' again.
            if (r % 9 == 4 && c % 7 == 3)
                h.obj = "us0x"[rng() % 4];
            // Marks 61 hexes around (20, 20): (23, 22) has 3 + 2 = 5 and is in, (23, 23) has 6 and
            // is out.
            if (std::abs(r - 20) + std::abs(c - 20) < 6)
                h.path = &path;
        }
    int id = 1;
    // 60 is the number of tries. A draw on an occupied hex is skipped before an id or list slot is
    // used, so ids run from 1 without gaps, and 0 in unid can stand for an empty hex.
    for (int i = 0; i < 60; i++) {
        const int r = 10 + int(rng() % 20), c = 10 + int(rng() % 20);
        if (g.brd.hex[r][c].unid)
            continue;
        Unit& u = g.unl.u[g.unl.dmax++];
        u = Unit{};
        u.id = id++;
        u.type = 1 + int(rng() % 7);
        u.side = (i % 2) ? 'u' : 's';
        u.sp = 1 + int(rng() % 12);
        u.facing = 1 + int(rng() % 6);
        u.mode = "nft"[rng() % 3];
        u.fire = 'n';
        u.barrage = int(rng() % 4);
        g.brd.hex[r][c].unid = u.id;
    }
    g.curr = 20;
    g.curc = 21;
    g.selr = 20;
    g.selc = 20;
    g.curside = 'u';
    s.screen = bitmap_new(s.win, 1024, 768);
    return s;
}

void BM_DrawMapFullView(benchmark::State& st)
{
    Scene& s = scene();
    Graphics* g = gfx_on_bitmap(s.screen);
    for (auto _ : st) {
        // The view keeps its picture between draws: every cell is composed afresh here.
        eord_forget_map();
        eord_draw_map(s.win, g);
        benchmark::ClobberMemory();
    }
    gfx_delete(g);
    st.SetLabel(s.real_pictures ? "program file pictures" : "synthetic pictures");
}
BENCHMARK(BM_DrawMapFullView)->Unit(benchmark::kMillisecond);

void BM_DrawStrategicMap(benchmark::State& st)
{
    Scene& s = scene();
    Window* sw = window_new(s.app, make_rect(7, 26, 1010, 715), "Strategic Map", 0);
    MPWF mp{};
    mp.bvf = s.bvf;
    mp.cenr = 20;
    mp.cenc = 20;
    // The window is given the address of a local, so it has to be deleted before this function
    // returns.
    window_set_data(sw, &mp);
    Graphics* g = gfx_on_bitmap(s.screen);
    for (auto _ : st) {
        smap_draw_g(sw, g);
        benchmark::ClobberMemory();
    }
    gfx_delete(g);
    window_delete(sw);
}
BENCHMARK(BM_DrawStrategicMap)->Unit(benchmark::kMillisecond);

// 1024 pointer positions spread over the grid's view area.
std::vector<Point> view_points(const GRID* grid)
{
    std::mt19937 rng(3);
    std::vector<Point> pts(1024);
    for (Point& p : pts)
        p = make_point(grid->orgx + int(rng() % grid->lenx), grid->orgy + int(rng() % grid->leny));
    return pts;
}

void BM_PointerLookup(benchmark::State& st)
{
    Scene& s = scene();
    // Arg(0) times the lookup on cty_grid, Arg(1) on smp_grid.
    const GRID* grid = st.range(0) ? s.bvf->smp_grid : s.bvf->cty_grid;
    const std::vector<Point> pts = view_points(grid);
    size_t i = 0;
    for (auto _ : st) {
        int r, c;
        // The mask works because there are 1024 points, a power of two: i = 1024 wraps to point 0.
        const Point p = pts[i++ & 1023];
        hfind_GRID(grid, p.x, p.y, &r, &c);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_PointerLookup)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// For comparison: the lookup that tests every cell, as the hit test was first written.
void BM_PointerLookupFullScan(benchmark::State& st)
{
    Scene& s = scene();
    const GRID* grid = s.bvf->cty_grid;
    const std::vector<Point> pts = view_points(grid);
    size_t i = 0;
    for (auto _ : st) {
        const Point p = pts[i++ & 1023];
        // There is no early exit, so every point costs a test of all the cells; if several match,
        // the last one wins, and -1 remains if none does. The points are made just as for Arg(0)
        // of BM_PointerLookup, so the two times compare directly.
        int rr = -1, rc = -1;
        for (int r = 0; r < grid->nrow; r++)
            for (int c = 0; c < grid->ncol; c++)
                if (hinside_GRID(p.x, p.y, &grid->cell[r][c])) {
                    rr = r;
                    rc = c;
                }
        benchmark::DoNotOptimize(rr);
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(BM_PointerLookupFullScan)->Unit(benchmark::kMicrosecond);

}  // namespace
