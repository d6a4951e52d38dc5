// What an autosave costs at the start of an order entry of the largest scenario: the saved
// game written through its temporary file (flushed to the disk) and then its companion,
// and the companion read back. The files go to the system's temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "state/companion.h"
#include "state/setup.h"

namespace {

GameData* bench_game()
{
    static GameData* g = nullptr;
    if (!g) {
        static BVF* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
        std::string path = std::string(VM_SOURCE_DIR) + "/data/baltic.map";
        if (scnscr_setup_game(bvf, path.c_str()) != 0)
            return nullptr;
        g = &bvf->g;
        tlog_begin(&g->tlog, SIDE_US, 1);
    }
    return g;
}

std::string bench_file() { return "/tmp/vm_bench_saves_" + std::to_string(getpid()) + ".sav"; }

void BM_autosave(benchmark::State& state)
{
    GameData* g = bench_game();
    if (!g) {
        state.SkipWithError("baltic.map does not read");
        return;
    }
    const std::string file = bench_file();
    const Resume res = companion_resume_of(g, ST_US_ORDERS, 0, 0);
    const GameData* starts[2] = {g, nullptr};
    for (auto _ : state) {
        int rc = scnscr_save_data(g, file.c_str());
        rc |= companion_write(file.c_str(), g, &res, starts);
        if (rc != 0)
            state.SkipWithError("the save was not written");
        benchmark::DoNotOptimize(rc);
    }
    unlink(file.c_str());
    unlink(companion_path(file.c_str()).c_str());
}
BENCHMARK(BM_autosave)->Unit(benchmark::kMicrosecond);

void BM_companion_read(benchmark::State& state)
{
    GameData* g = bench_game();
    if (!g) {
        state.SkipWithError("baltic.map does not read");
        return;
    }
    const std::string file = bench_file();
    const Resume res = companion_resume_of(g, ST_US_ORDERS, 0, 0);
    const GameData* starts[2] = {g, nullptr};
    if (scnscr_save_data(g, file.c_str()) != 0 ||
        companion_write(file.c_str(), g, &res, starts) != 0) {
        state.SkipWithError("the save was not written");
        return;
    }
    static Companion* c = static_cast<Companion*>(std::calloc(1, sizeof(Companion)));
    for (auto _ : state)
        benchmark::DoNotOptimize(companion_read(file.c_str(), c));
    unlink(file.c_str());
    unlink(companion_path(file.c_str()).c_str());
}
BENCHMARK(BM_companion_read)->Unit(benchmark::kMicrosecond);

}  // namespace
