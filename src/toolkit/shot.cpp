// PNG screenshots through libpng.
#include "toolkit/shot.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "toolkit/records.h"
#include "toolkit/screen.h"

// Turns a block of Colour values into an 8-bit RGB PNG, one row at a time. app_screenshot has the
// screen copied into a buffer of its own and hands that to shot_write_png, which opens the file,
// drives libpng and gives up alpha. Each failure releases what was opened or created so far and
// returns -1.
int shot_write_png(const char* path, const Colour* pixels, int width, int height)
{
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return -1;
    }
    // Made before setjmp, so that an error jump never crosses its construction and the return
    // below still frees it.
    std::vector<png_byte> row(size_t(width) * 3);
    // setjmp first gives 0; an error in a later libpng call jumps back here with a non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
        const Colour* src = pixels + size_t(y) * width;
        for (int x = 0; x < width; x++) {
            row[size_t(x) * 3] = png_byte(colour_red(src[x]));
            row[size_t(x) * 3 + 1] = png_byte(colour_green(src[x]));
            row[size_t(x) * 3 + 2] = png_byte(colour_blue(src[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show only here.
    return std::fclose(f) == 0 ? 0 : -1;
}

int app_screenshot(App* app, const char* path)
{
    std::vector<Colour> shot(size_t(SCREEN_W) * SCREEN_H);
    scr_snapshot(app, shot.data());
    return shot_write_png(path, shot.data(), SCREEN_W, SCREEN_H);
}
