// Marking a selected unit's reach on the largest scenario: one path search per hex within
// the unit's radius, then freeing the marks, as every selection click does.
#include <benchmark/benchmark.h>

#include "rules/move.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "state/bvf.h"
#include "state/setup.h"
#include "support/support.h"

namespace {

struct Game {
    BVF* bvf;
    bool ok;
    Game()
    {
        bvf = ts_game_new(&ok);
        ok = ok && scnscr_setup_game(bvf, VM_RUN_DIR "/baltic.map") == 0;
        bvf->g.curside = SIDE_US;
        cos_sgt_brd(bvf);
    }
    ~Game() { ts_game_free(bvf); }
};

// The US unit with the largest movement allowance and the hex it stands on.
bool fastest_unit(BVF* bvf, int* ur, int* uc, Unit** out)
{
    Unit* best = nullptr;
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++) {
            Unit* u = move_get_uni(bvf, r, c);
            if (u && u->side == SIDE_US && u->type != UT_SIGN &&
                (!best || u->mmove > best->mmove)) {
                best = u;
                *ur = r;
                *uc = c;
            }
        }
    *out = best;
    return best != nullptr;
}

void BM_MarkReach(benchmark::State& state)
{
    Game game;
    int r = 0, c = 0;
    Unit* u = nullptr;
    if (!game.ok || !fastest_unit(game.bvf, &r, &c, &u)) {
        state.SkipWithError("no ring file or baltic.map in the run directory");
        return;
    }
    u->cmove = u->mmove;
    int marks = 0;
    for (auto _ : state) {
        eord_clr_path(game.bvf);
        eord_clr_flags(game.bvf, CLR_CANFIRE);
        eord_set_path(game.bvf, r, c, u->cmove, u->range);
        benchmark::ClobberMemory();
    }
    for (int hr = 0; hr < game.bvf->g.brd.dmax; hr++)
        for (int hc = 0; hc < game.bvf->g.brd.omax; hc++)
            marks += game.bvf->g.brd.hex[hr][hc].path != nullptr;
    state.counters["radius"] = u->cmove;
    state.counters["marks"] = marks;
}
BENCHMARK(BM_MarkReach)->Unit(benchmark::kMillisecond);

}  // namespace
