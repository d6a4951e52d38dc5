// The display mark-up engine: parsing a scenario-sized description and fitting and drawing
// it into the 22 rows of the scenario screen, as every redraw of that screen does.
#include <benchmark/benchmark.h>

#include <string>

#include "game/txt.h"

namespace {

// Times txt_parse alone, then auto_display alone, over one generated text. Env is built once, on
// the first env() call, in order of need: the app, then the window made from it, then the bitmap
// made from the window. Both benchmarks parse into the shared lines object for themselves, so
// neither relies on the other having run.
struct Env {
    App* app;
    Window* w;
    Bitmap* bm;
    Font* fonts[TXT_NUM_FONTS];
    std::string text;
    Env()
    {
        static char a0[] = "bench_frame", a1[] = "--headless";
        static char* argv[] = {a0, a1, nullptr};
        app = app_new(2, argv);
        w = window_new(app, make_rect(0, 0, 1010, 665), "bench", 0);
        bm = bitmap_new(w, 1024, 768);
        for (int i = 0; i < TXT_NUM_FONTS; i++)
            fonts[i] = font_new(app, "SERIF", FONT_BOLD, txt_font_sizes[i]);
        // The title, a blank line and the 21 lines below make 23, one more than the box's 22 rows;
        // i = 0, 5, 10, 15 and 20 give the headings.
        text = "<C><L><g>The Amber Coast\n\n";
        for (int i = 0; i < 21; i++)
            text += (i % 5 == 0 ? "<g>Section heading\n"
                                : "War has come to the Amber Coast. Between the rivers Wend\n");
    }
};

Env& env()
{
    static Env e;
    return e;
}

TXTLINES lines;

void BM_TxtParse(benchmark::State& state)
{
    Env& e = env();
    for (auto _ : state) {
        txt_parse(&lines, e.text.c_str());
        benchmark::DoNotOptimize(lines.dmax);
    }
}
BENCHMARK(BM_TxtParse);

void BM_AutoDisplayDescription(benchmark::State& state)
{
    Env& e = env();
    TXTBOX box;
    txt_set_rows(&box, 380, 100, 610, 550, 22);
    // Parsed once, outside the loop, so that only the fitting and drawing are timed.
    txt_parse(&lines, e.text.c_str());
    Graphics* g = gfx_on_bitmap(e.bm);
    int next = 0;
    for (auto _ : state) {
        auto_display(e.app, &box, g, &lines, 0, &next, e.fonts, make_argb(255, 255, 255, 255));
        benchmark::DoNotOptimize(next);
    }
    gfx_delete(g);
}
BENCHMARK(BM_AutoDisplayDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
