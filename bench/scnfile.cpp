// Reading and writing the largest scenario, and reading the ring file at start-up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "state/ring.h"
#include "state/scnfile.h"

// Times three kinds of file work: reading baltic.map, writing the scenario back out, and loading
// the two ring tables. The scenario benchmarks share one zeroed record, allocated on the first
// call and kept for the life of the process, so each read lands on top of what the last one left.
// The write benchmark fills that record itself before its timed loop, so it does not depend on the
// read benchmark having run.
static Scn* bench_scn()
{
    static Scn* scn = static_cast<Scn*>(std::calloc(1, sizeof(Scn)));
    return scn;
}

static void BM_read_scnfile(benchmark::State& state)
{
    std::string path = std::string(VM_SOURCE_DIR) + "/data/baltic.map";
    for (auto _ : state) {
        int rc = read_scnfile(path.c_str(), bench_scn());
        if (rc != 0)
            state.SkipWithError("baltic.map does not read");
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(BM_read_scnfile)->Unit(benchmark::kMicrosecond);

static void BM_write_scnfile(benchmark::State& state)
{
    std::string path = std::string(VM_SOURCE_DIR) + "/data/baltic.map";
    if (read_scnfile(path.c_str(), bench_scn()) != 0) {
        state.SkipWithError("baltic.map does not read");
        return;
    }
    // The process id keeps two runs at the same time from writing to one file.
    std::string out = "/tmp/vm_bench_" + std::to_string(getpid()) + ".sav";
    for (auto _ : state)
        benchmark::DoNotOptimize(write_scnfile(out.c_str(), bench_scn()));
    unlink(out.c_str());
}
BENCHMARK(BM_write_scnfile)->Unit(benchmark::kMicrosecond);

static void BM_ring_load(benchmark::State& state)
{
    static RingTable even, odd;
    std::string path = std::string(VM_RUN_DIR) + "/ring";
    for (auto _ : state) {
        int rc = ring_load_file(path.c_str(), &even, &odd);
        if (rc != 0)
            state.SkipWithError("no ring file in the run directory");
        benchmark::DoNotOptimize(rc);
    }
}
BENCHMARK(BM_ring_load)->Unit(benchmark::kMicrosecond);
