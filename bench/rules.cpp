// The hex rules under load: the path searches of one unit's selection, and the board-wide
// sighting and influence counts, on an 80-column by 25-row map with 100 units.
#include <benchmark/benchmark.h>

#include <random>

#include "rules/astar.h"
#include "rules/neighbour.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "state/bvf.h"
#include "support/support.h"

namespace {

constexpr int ROWS = 25, COLS = 80, UNITS = 100;

struct Game {
    BVF* bvf;
    bool rings_ok;  // the generated ring file of the run directory (target vm_ring)
    Game()
    {
        bvf = ts_game_new(&rings_ok);
        bvf->g.brd.dmax = ROWS;
        bvf->g.brd.omax = COLS;
        std::mt19937 rng(1);
        // Mostly open ground with forest, towns, a few rivers with bridges, and roads.
        for (int r = 0; r < ROWS; r++)
            for (int c = 0; c < COLS; c++) {
                BoardHex& h = bvf->g.brd.hex[r][c];
                int t = int(rng() % 20);
                h.terrain = int8_t(t < 10   ? TER_CLEAR
                                   : t < 13 ? TER_FOREST
                                   : t < 14 ? TER_WATER
                                            : int(rng() % 12));
                h.rd = int8_t(r == 12 || c % 16 == 5);
                h.obj = (r * 7 + c) % 97 == 0 ? SIDE_SOV : OBJ_NONE;
            }
        for (int i = 0; i < UNITS; i++) {
            Unit& u = bvf->g.unl.u[bvf->g.unl.dmax++];
            u.id = i + 1;
            u.side = i < UNITS / 2 ? SIDE_US : SIDE_SOV;
            u.type = UT_TANK;
            u.mmove = 12;
            u.cmove = 12;
            u.range = 12;
            int r, c;
            do {
                r = int(rng() % ROWS);
                // US units in the west half, Soviet units in the east half.
                c = int(rng() % (COLS / 2)) + (u.side == SIDE_SOV ? COLS / 2 : 0);
            } while (bvf->g.brd.hex[r][c].unid != 0 || bvf->g.brd.hex[r][c].terrain == TER_WATER);
            bvf->g.brd.hex[r][c].unid = u.id;
        }
        bvf->g.curside = SIDE_US;
        cos_sgt_brd(bvf);
    }
    ~Game() { ts_game_free(bvf); }
};

Game& game()
{
    static Game g;
    return g;
}

// The game, or nullptr with the benchmark marked failed when the ring file is missing.
BVF* bench_game(benchmark::State& state)
{
    if (!game().rings_ok) {
        state.SkipWithError("no ring file in " VM_RUN_DIR " (build vm_ring)");
        return nullptr;
    }
    return game().bvf;
}

// A US unit near the front line, where both sides' units are in reach.
int front_unit(BVF* bvf, int* ur, int* uc)
{
    int best = -1;
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) {
            int id = bvf->g.brd.hex[r][c].unid;
            if (id > 0 && id <= UNITS / 2 && c > best) {
                best = c;
                *ur = r;
                *uc = c;
            }
        }
    return best;
}

// Every hex within radius 12 of the unit, searched as the reach marking searches them:
// movement paths to empty hexes, distance paths to enemy units.
void BM_SelectionBatch(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    int ur = 0, uc = 0;
    front_unit(bvf, &ur, &uc);
    const RingTable* t = (uc & 1) ? bvf->odd : bvf->even;
    int radius = int(state.range(0));
    long searches = 0, found = 0;
    for (auto _ : state) {
        eord_clr_path(bvf);
        for (int d = 1; d <= radius; d++) {
            const Ring& ring = t->ring[d];
            for (int i = 0; i < ring.dmax; i++) {
                int r = ur + ring.off[i].dr, c = uc + ring.off[i].dc;
                if (r < 0 || c < 0 || r >= ROWS || c >= COLS)
                    continue;
                int id = bvf->g.brd.hex[r][c].unid;
                if (id > 0 && id <= UNITS / 2)
                    continue;
                PathRec* p = eord_get_cl(bvf->cdmat);
                if (!p)
                    continue;
                searches++;
                if (id > 0) {
                    found += as_find_path(bvf, ur, uc, r, c, p, radius, 1, 0);
                } else if (as_find_path(bvf, ur, uc, r, c, p, radius, 0, 0) == 1) {
                    found++;
                    if (eord_path_cost(bvf, p) <= radius)
                        bvf->g.brd.hex[r][c].path = p;
                    else
                        p->mvcost = -1;
                } else {
                    p->mvcost = -1;
                }
            }
        }
    }
    state.counters["searches"] = benchmark::Counter(double(searches),
                                                    benchmark::Counter::kAvgIterations);
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
    state.counters["per_search"] = benchmark::Counter(
        double(searches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectionBatch)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// One search to a hex 12 away in open ground, the opponent's usual query.
void BM_FindPath12(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    int ur = 0, uc = 0;
    front_unit(bvf, &ur, &uc);
    PathRec p{};
    int tc = uc >= 12 ? uc - 12 : uc + 12;
    for (auto _ : state)
        benchmark::DoNotOptimize(as_find_path(bvf, ur, uc, ur, tc, &p, 20, 0, 0));
}
BENCHMARK(BM_FindPath12)->Unit(benchmark::kMicrosecond);

void BM_SightBoard(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    for (auto _ : state) {
        cos_sgt_brd(bvf);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SightBoard)->Unit(benchmark::kMicrosecond);

// The same count hex by hex, for comparison with the board-wide pass.
void BM_SightBoardHexByHex(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    for (auto _ : state) {
        for (int r = 0; r < ROWS; r++)
            for (int c = 0; c < COLS; c++)
                bvf->g.brd.hex[r][c].sgt = cos_sgt_hex(bvf, r, c, SIDE_SOV, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SightBoardHexByHex)->Unit(benchmark::kMicrosecond);

void BM_EnemyInfluence(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    for (auto _ : state) {
        cos_en_infl(bvf, 20);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EnemyInfluence)->Unit(benchmark::kMicrosecond);

void BM_HexDist(benchmark::State& state)
{
    BVF* bvf = bench_game(state);
    if (!bvf)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(co_hex_dist(bvf, 3, 4, 20, 60));
}
BENCHMARK(BM_HexDist)->Unit(benchmark::kMicrosecond);

}  // namespace
