// The toolkit's drawing: the map view repaints 245 cells of 100 x 50 with masks up to
// every 80 ms, and every present composes the whole screen.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "toolkit/records.h"
#include "toolkit/screen.h"
#include "toolkit/toolkit.h"

namespace {

// Each benchmark builds its own Bench before its timed loop, so opening the headless window and
// painting the cell are not measured.
struct Bench {
    App* app = nullptr;
    Window* win = nullptr;
    Graphics* g = nullptr;
    Bitmap* cell = nullptr;
    Graphics* cg = nullptr;
    Bench()
    {
        static char a0[] = "bench";
        static char a1[] = "--headless";
        char* argv[] = {a0, a1, nullptr};
        app = app_new(2, argv);
        win = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia", 96);
        menubar_new(win);
        window_show_maximised(win);
        g = gfx_on_window(win);
        cell = bitmap_new(win, 100, 50);
        cg = gfx_on_bitmap(cell);
        // A hex-shaped cell: painted rows narrow towards the top and bottom points.
        gfx_set_color(cg, make_rgb(80, 160, 60));
        for (int y = 0; y < 50; y++) {
            // The half width grows by 2 a row and mirrors at the middle: y = 0 gives 2 (4 pixels
            // from x = 48), y = 24 and y = 25 both give 50 (the full 100), and y = 49 gives 2
            // again. The corners stay unpainted.
            int half = y < 25 ? 2 * y + 2 : 2 * (50 - y);
            gfx_fill_rect(cg, make_rect(50 - half, y, 2 * half, 1));
        }
    }
    // Each Graphics goes before the bitmap it draws on, and the App last, since all the others
    // were made from it.
    ~Bench()
    {
        gfx_delete(cg);
        bitmap_delete(cell);
        gfx_delete(g);
        app_delete(app);
    }
};

void BM_MaskedCells(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        // Fifteen cells to a row, 48 across and 36 down, so the 100 x 50 cells overlap; the last,
        // i = 244, lands at (452, 606).
        for (int i = 0; i < 245; i++)
            gfx_copy_rect(b.g, make_point(260 + (i % 15) * 48, 30 + (i / 15) * 36), b.cg,
                          bitmap_get_rect(b.cell));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 245);
}
BENCHMARK(BM_MaskedCells)->Unit(benchmark::kMicrosecond);

// The same positions as BM_MaskedCells but with every pixel of the source painted, so the
// difference between the two times is what the mask costs.
void BM_OpaqueCells(benchmark::State& state)
{
    Bench b;
    Bitmap* solid = bitmap_new(b.win, 100, 50);
    Graphics* sg = gfx_on_bitmap(solid);
    gfx_fill_rect(sg, bitmap_get_rect(solid));
    for (auto _ : state) {
        for (int i = 0; i < 245; i++)
            gfx_copy_rect(b.g, make_point(260 + (i % 15) * 48, 30 + (i / 15) * 36), sg,
                          bitmap_get_rect(solid));
        benchmark::ClobberMemory();
    }
    gfx_delete(sg);
    bitmap_delete(solid);
}
BENCHMARK(BM_OpaqueCells)->Unit(benchmark::kMicrosecond);

void BM_FillClient(benchmark::State& state)
{
    Bench b;
    gfx_set_color(b.g, make_rgb(224, 224, 224));
    for (auto _ : state) {
        // Wider and taller than the 1010 x 665 asked for in Bench, because the window is shown
        // maximised.
        gfx_fill_rect(b.g, make_rect(0, 0, 1024, 718));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillClient)->Unit(benchmark::kMicrosecond);

void BM_DrawString(benchmark::State& state)
{
    Bench b;
    Font* f = font_new(b.app, "ARIAL", FONT_BOLD, 14);
    gfx_set_font(b.g, f);
    const char* text = "Mech Infantry Bn  SP 12  EF 85  MV 6/9";
    for (auto _ : state)
        gfx_draw_string(b.g, 20, 600, text, -1);
    font_delete(f);
}
BENCHMARK(BM_DrawString)->Unit(benchmark::kMicrosecond);

void BM_ComposeScreen(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        scr_settle(b.app);
        // The screen is composed in bands from the top, the last one cut to the rows left: a
        // height of 10 in bands of 4 would go as 4, 4 and 2.
        for (int y = 0; y < SCREEN_H; y += SCREEN_BAND)
            scr_compose(b.app, scr_band(b.app, y, std::min(SCREEN_BAND, SCREEN_H - y)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
