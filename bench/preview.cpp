// The attack preview on the largest scenario: a US unit with two Soviet units next to it,
// the assault played on a copy of the game for each of the four die values, as pointing at
// one of them does.
#include <benchmark/benchmark.h>

#include "rules/move.h"
#include "rules/neighbour.h"
#include "rules/paths.h"
#include "rules/preview.h"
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
    }
    ~Game() { ts_game_free(bvf); }
};

// Selects a US unit with two empty neighbours and stands Soviet infantry on them; the
// first of those hexes, or false.
bool two_enemies_next_to_a_unit(BVF* bvf, int* tr, int* tc)
{
    Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax; r++)
        for (int c = 0; c < b.omax; c++) {
            const Unit* u = move_get_uni(bvf, r, c);
            if (!u || u->side != SIDE_US || u->type != UT_TANK)
                continue;
            int found = 0;
            for (int dir = 1; dir <= 6 && found < 2; dir++) {
                int nr, nc;
                if (!as_get_square(bvf, dir, r, c, &nr, &nc) || b.hex[nr][nc].unid != 0)
                    continue;
                Unit& e = ts_add_unit(bvf, 9000 + found, SIDE_SOV, UT_FOOTINF, nr, nc);
                e.sp = 10;
                e.ef = 6;
                if (found++ == 0) {
                    *tr = nr;
                    *tc = nc;
                }
            }
            if (found < 2)
                continue;
            cos_sgt_brd(bvf);
            bvf->g.selr = r;
            bvf->g.selc = c;
            eord_clr_path(bvf);
            eord_set_path(bvf, r, c, u->cmove, u->range);
            return b.hex[*tr][*tc].canfire == 2;
        }
    return false;
}

void BM_AssaultPreview(benchmark::State& state)
{
    Game game;
    int r = 0, c = 0;
    if (!game.ok || !two_enemies_next_to_a_unit(game.bvf, &r, &c)) {
        state.SkipWithError("no ring file or baltic.map in the run directory");
        return;
    }
    static AtkPreview pv;
    for (auto _ : state) {
        atk_preview(game.bvf, r, c, &pv);
        benchmark::DoNotOptimize(pv.nbattle);
    }
    state.counters["battles"] = pv.nbattle;
}
BENCHMARK(BM_AssaultPreview)->Unit(benchmark::kMillisecond);

}  // namespace
