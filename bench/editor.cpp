// The editor's costs on the largest scenario: one painted hex recorded as a step (the
// record compared byte by byte), undo and redo of it, and the checks before saving (which
// write the file and read it back). The counters give the bytes a step keeps.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/edit.h"

// Times the editor's document calls on one shared EdDoc, which baltic() opens on its first call
// and keeps for later ones. The editing benchmarks empty the step history when they finish, so
// recorded steps don't pile up from one to the next. Emptying the history takes no edit back, so
// the paint benchmark leaves its last terrain on the map.
static EdDoc* baltic()
{
    static EdDoc* d = nullptr;
    if (!d) {
        d = ed_doc_new();
        char msg[ED_TEXT_MSG];
        std::string path = std::string(VM_SOURCE_DIR) + "/data/baltic.map";
        if (ed_open(d, path.c_str(), msg, sizeof msg) != 0)
            return nullptr;
    }
    return d;
}

// Adds up the run records and their saved bytes: a run with 3 bytes before and 3 after counts
// sizeof(EdRun) + 6. The EdStep object itself is left out.
static size_t step_bytes(const EdStep& s)
{
    size_t n = 0;
    for (const EdRun& r : s.runs)
        n += sizeof r + r.before.size() + r.after.size();
    return n;
}

static void BM_ed_paint_step(benchmark::State& state)
{
    EdDoc* d = baltic();
    if (!d) {
        state.SkipWithError("baltic.map does not open");
        return;
    }
    char msg[ED_TEXT_MSG];
    int t = 0;
    for (auto _ : state) {
        // Hill on even t, forest on odd t: from the second pass on, each paint asks for a terrain
        // other than the one just laid.
        ed_paint(d, 20, 20, (t++ & 1) ? TER_FOREST : TER_HILL, msg, sizeof msg);
        benchmark::DoNotOptimize(ed_commit(d));
    }
    state.counters["bytes_per_step"] = double(step_bytes(d->steps.back()));
    d->steps.clear();
    d->at = 0;
}
BENCHMARK(BM_ed_paint_step)->Unit(benchmark::kMicrosecond);

static void BM_ed_unit_place_step(benchmark::State& state)
{
    EdDoc* d = baltic();
    if (!d) {
        state.SkipWithError("baltic.map does not open");
        return;
    }
    char msg[ED_TEXT_MSG];
    for (auto _ : state) {
        ed_unit_place(d, 0, 0, SIDE_US, UT_TANK, msg, sizeof msg);
        ed_commit(d);
        ed_unit_delete(d, 0, 0, msg, sizeof msg);
        benchmark::DoNotOptimize(ed_commit(d));
    }
    // The deletion is committed last, so the counter gives its bytes, not those of the placing.
    state.counters["bytes_per_step"] = double(step_bytes(d->steps.back()));
    d->steps.clear();
    d->at = 0;
}
BENCHMARK(BM_ed_unit_place_step)->Unit(benchmark::kMicrosecond);

static void BM_ed_undo_redo(benchmark::State& state)
{
    EdDoc* d = baltic();
    if (!d) {
        state.SkipWithError("baltic.map does not open");
        return;
    }
    char msg[ED_TEXT_MSG];
    ed_paint(d, 21, 21, TER_SWAMP, msg, sizeof msg);
    ed_commit(d);
    for (auto _ : state) {
        ed_undo(d);
        benchmark::DoNotOptimize(ed_redo(d));
    }
    // Each pass ends on a redo, so one more undo has to put the hex back before its step is
    // dropped.
    ed_undo(d);
    d->steps.clear();
    d->at = 0;
}
BENCHMARK(BM_ed_undo_redo)->Unit(benchmark::kMicrosecond);

static void BM_ed_check(benchmark::State& state)
{
    EdDoc* d = baltic();
    if (!d) {
        state.SkipWithError("baltic.map does not open");
        return;
    }
    char msg[ED_TEXT_MSG];
    for (auto _ : state)
        benchmark::DoNotOptimize(ed_check(d, msg, sizeof msg));
}
BENCHMARK(BM_ed_check)->Unit(benchmark::kMicrosecond);
