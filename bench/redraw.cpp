// One animation step of the map view on the largest scenario (baltic.map), drawn in part
// (the step's picture left owed on the window, then drawn where it changed) and, for
// comparison, drawn whole (every cell composed afresh and the whole view copied), as each
// step once was.
// Pictures come from the program file when it carries them, else the scene's 1 by 1 ones.
#include <benchmark/benchmark.h>

#include "game/eord_map.h"
#include "game/grid.h"
#include "rules/neighbour.h"
#include "state/bvf.h"
#include "state/setup.h"
#include "support/scene.h"
#include "toolkit/res.h"

namespace {

struct Scene {
    TsScene scene;
    BVF* bvf = nullptr;
    Window* win = nullptr;
    bool real_pictures = false;
    int ar = 0, ac = 0, br = 0, bc = 0;  // a unit's hex and the free hex next to it
};

void load_pictures(Scene& s)
{
    const char* path = VM_RUN_DIR "/vestmark";
    s.real_pictures = res_has_archive(path);
    for (int k = 0; k < NUM_IMAGES && s.real_pictures; k++) {
        bitmap_delete(s.bvf->img[k]);
        s.bvf->img[k] = nullptr;
        if (res_load_bitmap(s.win, path, &s.bvf->img[k], image_files[k]))
            s.real_pictures = false;
    }
}

// The first US unit with a free hex beside it, in the middle of the view.
bool pick_unit(Scene& s)
{
    BVF* bvf = s.bvf;
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++) {
            Unit* u = move_get_uni(bvf, r, c);
            if (!u || u->side != SIDE_US || u->type == UT_SIGN)
                continue;
            for (int d = 1; d <= 6; d++) {
                int nr, nc;
                if (as_get_square(bvf, d, r, c, &nr, &nc) && bvf->g.brd.hex[nr][nc].unid == 0) {
                    s.ar = r;
                    s.ac = c;
                    s.br = nr;
                    s.bc = nc;
                    bvf->g.curr = r;
                    bvf->g.curc = c;
                    return true;
                }
            }
        }
    return false;
}

Scene* scene()
{
    static Scene s;
    static bool ok = false;
    if (s.bvf)
        return ok ? &s : nullptr;
    const int rings = ts_scene_open(&s.scene, "bench_redraw");
    s.bvf = s.scene.bvf;
    s.win = s.scene.win;
    ok = rings == 0 && scnscr_setup_game(s.bvf, VM_SOURCE_DIR "/data/baltic.map") == 0;
    if (ok) {
        load_pictures(s);
        ok = pick_unit(s);
    }
    return ok ? &s : nullptr;
}

// The unit steps to the free hex and back, turning as a walk turns it: the state of one
// step of a move, or of a battle's flash on both hexes.
void play_step(Scene& s, int step, bool flash)
{
    BoardHex& a = s.bvf->g.brd.hex[s.ar][s.ac];
    BoardHex& b = s.bvf->g.brd.hex[s.br][s.bc];
    if (flash) {
        a.firing = b.firing = step & 1;
        return;
    }
    BoardHex& from = (step & 1) ? b : a;
    BoardHex& to = (step & 1) ? a : b;
    to.unid = from.unid;
    from.unid = 0;
    Unit* u = move_get_uni(s.bvf, (step & 1) ? s.ar : s.br, (step & 1) ? s.ac : s.bc);
    if (u)
        u->facing = 1 + step % 6;
}

void BM_StepRedrawnInPart(benchmark::State& st)
{
    Scene* s = scene();
    if (!s) {
        st.SkipWithError("no ring file or baltic.map");
        return;
    }
    const bool flash = st.range(0) != 0;
    Bitmap* pixel = bitmap_new(s->win, 1, 1);
    Graphics* to = gfx_on_bitmap(pixel);
    Graphics* from = gfx_on_window(s->win);
    eord_forget_map();
    eord_owe_map(s->win);
    int step = 0;
    for (auto _ : st) {
        play_step(*s, step++, flash);
        eord_owe_map(s->win);
        // Reading the window is what draws the picture it owes.
        gfx_copy_rect(to, make_point(0, 0), from, make_rect(0, 0, 1, 1));
        benchmark::ClobberMemory();
    }
    if (step & 1)
        play_step(*s, step, flash);
    gfx_delete(from);
    gfx_delete(to);
    bitmap_delete(pixel);
    st.SetLabel(s->real_pictures ? "program file pictures" : "1 by 1 pictures");
}
BENCHMARK(BM_StepRedrawnInPart)->Arg(0)->Arg(1)->ArgNames({"flash"})->Unit(benchmark::kMicrosecond);

void BM_StepRedrawnWhole(benchmark::State& st)
{
    Scene* s = scene();
    if (!s) {
        st.SkipWithError("no ring file or baltic.map");
        return;
    }
    const bool flash = st.range(0) != 0;
    // Onto a screen-sized Bitmap, which the view is drawn onto at once (the window would
    // only be left it owed).
    Bitmap* screen = bitmap_new(s->win, 1024, 768);
    Graphics* g = gfx_on_bitmap(screen);
    int step = 0;
    for (auto _ : st) {
        play_step(*s, step++, flash);
        eord_forget_map();
        eord_draw_map(s->win, g);
        benchmark::ClobberMemory();
    }
    if (step & 1)
        play_step(*s, step, flash);
    gfx_delete(g);
    bitmap_delete(screen);
    st.SetLabel(s->real_pictures ? "program file pictures" : "1 by 1 pictures");
}
BENCHMARK(BM_StepRedrawnWhole)->Arg(0)->Arg(1)->ArgNames({"flash"})->Unit(benchmark::kMicrosecond);

}  // namespace
