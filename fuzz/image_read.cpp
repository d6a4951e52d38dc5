// Fuzzes the image reader over arbitrary bytes: our GIF decoder and the PNG and JPEG
// paths, at both depths. Every row of a returned Image is touched, so a row that was
// never allocated or a size that lies shows up.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "toolkit/image.h"

namespace {

void fuzz_touch(const Image* img)
{
    if (img->width < 1 || img->height < 1 || img->width > IMAGE_MAX_DIM ||
        img->height > IMAGE_MAX_DIM)
        std::abort();
    volatile unsigned sum = 0;
    for (int i = 0; i < img->palette_count; i++)
        sum = sum + img->palette[i];
    for (int y = 0; y < img->height; y++) {
        if (img->depth == 8) {
            sum = sum + img->index_rows[y][0] + img->index_rows[y][img->width - 1];
        } else {
            sum = sum + img->colour_rows[y][0] + img->colour_rows[y][img->width - 1];
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int depth : {8, 32}) {
        Image* img = image_read_memory(data, size, depth);
        if (img != nullptr) {
            fuzz_touch(img);
            image_delete(img);
        }
    }
    return 0;
}
