// The start-up's picture loading: every picture of the image table read from the program
// file and decoded, then the same made into bitmaps for the main window, as init does.
#include <benchmark/benchmark.h>

#include "state/bvf.h"
#include "toolkit/res.h"
#include "toolkit/toolkit.h"

namespace {

// Runs through the image table twice over, once only decoding each picture and once making window
// bitmaps, so the difference between the two times shows what the bitmaps add. Both benchmarks
// first check that the program file has an archive and skip with an error if not. The loaders
// return null on success, and each picture is deleted as soon as it is loaded, so at most one is
// held at a time.
const char* const PROGRAM = VM_RUN_DIR "/vestmark";

void BM_DecodeStartupPictures(benchmark::State& state)
{
    if (!res_has_archive(PROGRAM)) {
        state.SkipWithError("the program file carries no pictures: build vm_program first");
        return;
    }
    for (auto _ : state) {
        for (int k = 0; k < NUM_IMAGES; k++) {
            Image* img = nullptr;
            if (res_load_image(PROGRAM, &img, image_files[k]) != nullptr) {
                state.SkipWithError(image_files[k]);
                return;
            }
            benchmark::DoNotOptimize(img);
            image_delete(img);
        }
    }
    // One iteration is the whole table, so the reported rate is in pictures, not passes.
    state.SetItemsProcessed(state.iterations() * NUM_IMAGES);
}
BENCHMARK(BM_DecodeStartupPictures)->Unit(benchmark::kMillisecond);

void BM_LoadStartupBitmaps(benchmark::State& state)
{
    if (!res_has_archive(PROGRAM)) {
        state.SkipWithError("the program file carries no pictures: build vm_program first");
        return;
    }
    static char a0[] = "bench_pictures";
    static char a1[] = "--headless";
    char* argv[] = {a0, a1, nullptr};
    // The app and window are made before the loop and stay out of the timing. argv can be a local
    // array because the app is deleted before the function returns.
    App* app = app_new(2, argv);
    Window* win = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia", 96);
    for (auto _ : state) {
        for (int k = 0; k < NUM_IMAGES; k++) {
            Bitmap* b = nullptr;
            if (res_load_bitmap(win, PROGRAM, &b, image_files[k]) != nullptr) {
                state.SkipWithError(image_files[k]);
                break;
            }
            bitmap_delete(b);
        }
    }
    state.SetItemsProcessed(state.iterations() * NUM_IMAGES);
    app_delete(app);
}
BENCHMARK(BM_LoadStartupBitmaps)->Unit(benchmark::kMillisecond);

}  // namespace
