// The computer's ticks over one side's turn on the largest scenario (baltic.map), at high
// and at expert intelligence: every tick of the turn is timed on its own; the counters
// give the slowest tick and the whole turn. The headless platform lets the animations' delays pass
// at once and the pictures are 1 by 1, so what is measured is the opponent's own work and the rules
// it calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/co_timer.h"
#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/lists.h"
#include "rules/orders_start.h"
#include "rules/sight.h"
#include "state/bvf.h"
#include "state/random.h"
#include "state/setup.h"
#include "support/scene.h"
#include "toolkit/toolkit.h"

namespace {

struct Scene {
    TsScene scene;
    App* app = nullptr;
    Window* win = nullptr;
    BVF* bvf = nullptr;
    GameData start;  // the US side of turn 1
    GameData later;  // the US side of a later turn, the armies in contact
    int later_turn = 0;
};

// slowest: any tick; still: the slowest tick that ran no animation (a tick that moves or
// fires presents the screen at every step of its animations, so what can stall the
// screen is the work before the first step, which is at most such a tick's work).
struct TurnTimes {
    double slowest_ms = 0, still_ms = 0, total_ms = 0;
    int ticks = 0;
};

void drop_controls(BVF* bvf)
{
    for (Control** c : {&bvf->okbutton, &bvf->vscroll, &bvf->hscroll})
        if (*c) {
            control_delete(*c);
            *c = nullptr;
        }
}

// One computer side from the start of its orders to the hand-back, every tick timed.
TurnTimes play_side(Scene& s, char side)
{
    BVF* bvf = s.bvf;
    eord_prepare(bvf, side);
    bvf->st = side == SIDE_US ? ST_US_ORDERS : ST_SOV_ORDERS;
    co_cstart(s.win);
    TurnTimes t;
    while (co_running()) {
        uint32_t v0 = app_ticks(s.app);
        auto a = std::chrono::steady_clock::now();
        co_rcvtmr(s.win, CO_TIMER_ID);
        auto b = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(b - a).count();
        t.ticks++;
        t.total_ms += ms;
        if (ms > t.slowest_ms)
            t.slowest_ms = ms;
        // The headless clock moves only through the animations' delays.
        if (app_ticks(s.app) == v0 && ms > t.still_ms)
            t.still_ms = ms;
    }
    drop_controls(bvf);
    return t;
}

Scene& scene()
{
    static Scene s;
    if (s.app)
        return s;
    if (ts_scene_open(&s.scene, "bench_opponent") != 0)
        std::abort();
    s.app = s.scene.app;
    s.win = s.scene.win;
    s.bvf = s.scene.bvf;
    BVF* bvf = s.bvf;
    if (scnscr_setup_game(bvf, VM_SOURCE_DIR "/data/baltic.map") != 0)
        std::abort();
    bvf->g.compside = COMP_BOTH;
    bvf->g.scn.parms.ai = AI_HIGH;
    bvf->g.selr = bvf->g.selc = -1;
    bvf->hovr = bvf->hovc = -2;
    rnd_seed(1);
    s.start = bvf->g;
    // Both sides play until the armies meet, so the later turn has attacks to plan.
    s.later_turn = 7;
    while (bvf->g.scn.parms.turn < s.later_turn) {
        play_side(s, SIDE_US);
        play_side(s, SIDE_SOV);
        bvf->g.scn.parms.turn++;
    }
    s.later = bvf->g;
    return s;
}

void run_turn(benchmark::State& st, const GameData& from, char ai = AI_HIGH)
{
    Scene& s = scene();
    TurnTimes worst;
    double turns_ms = 0;
    int n = 0;
    for (auto _ : st) {
        st.PauseTiming();
        s.bvf->g = from;
        s.bvf->g.scn.parms.ai = ai;
        rnd_seed(1);
        st.ResumeTiming();
        TurnTimes t = play_side(s, SIDE_US);
        turns_ms += t.total_ms;
        n++;
        if (t.slowest_ms > worst.slowest_ms)
            worst.slowest_ms = t.slowest_ms;
        if (t.still_ms > worst.still_ms)
            worst.still_ms = t.still_ms;
        worst.ticks = t.ticks;
    }
    st.counters["slowest_tick_ms"] = worst.slowest_ms;
    st.counters["slowest_still_tick_ms"] = worst.still_ms;
    st.counters["turn_ms"] = n ? turns_ms / n : 0;
    st.counters["ticks"] = worst.ticks;
}

void BM_ComputerTurnBalticStart(benchmark::State& st) { run_turn(st, scene().start); }
BENCHMARK(BM_ComputerTurnBalticStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ComputerTurnBalticInContact(benchmark::State& st)
{
    Scene& s = scene();
    st.SetLabel("turn " + std::to_string(s.later_turn));
    run_turn(st, s.later);
}
BENCHMARK(BM_ComputerTurnBalticInContact)->Unit(benchmark::kMillisecond)->Iterations(5);

// The expert's turns: each of its steps must stay under 16 ms, the whole turn under 1 s.
void BM_ExpertTurnBalticStart(benchmark::State& st) { run_turn(st, scene().start, AI_EXPERT); }
BENCHMARK(BM_ExpertTurnBalticStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExpertTurnBalticInContact(benchmark::State& st)
{
    Scene& s = scene();
    st.SetLabel("turn " + std::to_string(s.later_turn));
    run_turn(st, s.later, AI_EXPERT);
}
BENCHMARK(BM_ExpertTurnBalticInContact)->Unit(benchmark::kMillisecond)->Iterations(5);

// The candidates of every attack position of the in-contact turn, the searches laying the
// zones of control once for the whole build or afresh for every search.
void enemy_candidates(benchmark::State& st, bool held)
{
    Scene& s = scene();
    BVF* bvf = s.bvf;
    bvf->g = s.later;
    eord_prepare(bvf, SIDE_US);
    co_mk_movlist(s.bvf, &co_work.movl);
    co_mk_enemylist(bvf, &co_work.movl, &co_work.enel);
    cos_sgt_brd(bvf);
    static col rec;
    long items = 0;
    for (auto _ : st) {
        if (held)
            as_zoc_hold(bvf);
        for (int i = 0; i < co_work.enel.dmax; i++) {
            std::memset(&rec, 0, offsetof(col, item));
            rec.dmax = 0;
            rec.er = co_work.enel.pos[i].r;
            rec.ec = co_work.enel.pos[i].c;
            co_ene_cands(bvf, &rec, &co_work.movl);
            items += rec.dmax;
        }
        if (held)
            as_zoc_release();
    }
    st.counters["movers"] = co_work.movl.dmax;
    st.counters["positions"] = co_work.enel.dmax;
    benchmark::DoNotOptimize(items);
}

void BM_EnemyCandidatesZonesHeld(benchmark::State& st) { enemy_candidates(st, true); }
BENCHMARK(BM_EnemyCandidatesZonesHeld)->Unit(benchmark::kMillisecond);

void BM_EnemyCandidatesZonesFresh(benchmark::State& st) { enemy_candidates(st, false); }
BENCHMARK(BM_EnemyCandidatesZonesFresh)->Unit(benchmark::kMillisecond);

}  // namespace
