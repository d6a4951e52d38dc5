// PNG members through libpng. A palette or grey picture of up to 8 bits asked at depth 8
// keeps its palette; anything else (true colour, an alpha channel, 16 bits) comes out
// at depth 32. Partly transparent pixels below half opacity become the transparent colour.
#include <png.h>

#include <csetjmp>
#include <cstdlib>

#include "toolkit/image.h"

namespace {

// libpng's own buffers: how many ancillary chunks (texts, suggested palettes, unknown
// chunks) it keeps, and the largest chunk it reads whole or inflates (a profile, a
// compressed text). Our pictures need none of them.
constexpr png_uint_32 PNG_CHUNK_CACHE = 64;
constexpr png_alloc_size_t PNG_CHUNK_MALLOC = 1 << 20;
// Deflate codes at most 258 bytes in 2 bits, so no stream inflates to more than 1032
// times its length: a picture whose rows need more than that of its remaining bytes
// cannot be filled by them.
constexpr long PNG_MAX_INFLATE = 1032;

// What the error handler must release; reached through a pointer so that nothing
// set after setjmp needs to be volatile.
struct PngJob {
    Image* img;
};

[[noreturn]] void png_on_error(png_structp png, png_const_charp message)
{
    image_set_fault("is damaged: its PNG data is bad (%s)", message);
    png_longjmp(png, 1);
}

// Ends the decoding with our own reason.
[[noreturn]] void png_refuse(png_structp png, const char* reason)
{
    image_set_fault("%s", reason);
    png_longjmp(png, 1);
}

// Reads from the picture's own bytes only: a member never reads into the next one.
void png_read_in(png_structp png, png_bytep data, size_t n)
{
    ImageIn* in = static_cast<ImageIn*>(png_get_io_ptr(png));
    if (image_in_read(in, data, n) != n)
        png_refuse(png, "is damaged: its PNG data is cut short");
}

void png_on_warning(png_structp, png_const_charp) {}

Colour png_alpha_to_ours(int alpha) { return alpha < 128 ? IMAGE_ALPHA_TRANSPARENT : 0; }

// Palette and grey pictures of up to 8 bits, one index a byte into the Image's rows.
int png_fill_palette(png_structp png, png_infop info, Image* img, int colour_type, int bit_depth)
{
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp plte = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &plte, &count) || count > img->palette_count)
            return 0;
        png_bytep alphas = nullptr;
        int alpha_count = 0;
        png_color_16p unused = nullptr;
        if (!png_get_valid(png, info, PNG_INFO_tRNS) ||
            !png_get_tRNS(png, info, &alphas, &alpha_count, &unused))
            alpha_count = 0;
        for (int i = 0; i < count; i++) {
            Colour a = i < alpha_count ? png_alpha_to_ours(alphas[i]) : 0;
            img->palette[i] = image_colour(int(a), plte[i].red, plte[i].green, plte[i].blue);
        }
        return 1;
    }
    int levels = 1 << bit_depth;
    int grey_trans = -1;
    png_bytep unused = nullptr;
    int n = 0;
    png_color_16p trans = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS) && png_get_tRNS(png, info, &unused, &n, &trans) &&
        trans)
        grey_trans = trans->gray;
    for (int i = 0; i < levels; i++) {
        int v = i * 255 / (levels - 1);
        img->palette[i] = image_colour(i == grey_trans ? 255 : 0, v, v, v);
    }
    return 1;
}

}  // namespace

Image* image_read_png(ImageIn* in, int depth)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_on_error,
                                             png_on_warning);
    if (png == nullptr) {
        image_set_fault("cannot be decoded: out of memory");
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    PngJob* job = static_cast<PngJob*>(std::calloc(1, sizeof(PngJob)));
    if (info == nullptr || job == nullptr) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(job);
        image_set_fault("cannot be decoded: out of memory");
        return nullptr;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image_delete(job->img);
        std::free(job);
        return nullptr;
    }
    png_set_user_limits(png, IMAGE_MAX_DIM, IMAGE_MAX_DIM);
    png_set_chunk_cache_max(png, PNG_CHUNK_CACHE);
    png_set_chunk_malloc_max(png, PNG_CHUNK_MALLOC);
    png_set_read_fn(png, in, png_read_in);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
    // Every row is a filter byte and its pixels, interlaced or not.
    long raw = long(height) * (1 + long(png_get_rowbytes(png, info)));
    if (raw / PNG_MAX_INFLATE > in->left) {
        image_set_fault("is damaged: its %u x %u pixels are more than the %ld bytes after its "
                        "header can fill",
                        unsigned(width), unsigned(height), in->left);
        png_longjmp(png, 1);
    }
    int indexed = depth <= 8 && bit_depth <= 8 &&
                  (colour_type == PNG_COLOR_TYPE_PALETTE || colour_type == PNG_COLOR_TYPE_GRAY);
    if (indexed) {
        int count = 1 << bit_depth;
        if (colour_type == PNG_COLOR_TYPE_PALETTE) {
            png_colorp plte = nullptr;
            if (!png_get_PLTE(png, info, &plte, &count))
                png_refuse(png, "is damaged: its PNG palette is missing");
        }
        job->img = image_new_rowless(8, int(width), int(height), count);
        if (job->img == nullptr)
            png_refuse(png, "cannot be decoded: out of memory");
        if (!png_fill_palette(png, info, job->img, colour_type, bit_depth))
            png_refuse(png, "is damaged: its PNG palette is bad");
        png_set_packing(png);
    } else {
        job->img = image_new_rowless(32, int(width), int(height), 0);
        if (job->img == nullptr)
            png_refuse(png, "cannot be decoded: out of memory");
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Alpha, red, green, blue: the byte order of our colours. Swapping moves a real alpha
        // channel (also one made from tRNS) to the front; a picture without one gets an
        // opaque filler byte there instead.
        if ((colour_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t row_bytes = png_get_rowbytes(png, info);
    size_t want = indexed ? size_t(width) : size_t(width) * 4;
    if (row_bytes != want)
        png_refuse(png, "is damaged: its PNG rows do not match its size");
    Image* img = job->img;
    png_bytepp rows = indexed ? img->index_rows : reinterpret_cast<png_bytepp>(img->colour_rows);
    // Each row is allocated as its data is asked for, so data that ends early costs only
    // the rows it reached (in the first pass of an interlaced picture, which asks for
    // every row, that is all of them).
    for (int pass = 0; pass < passes; pass++) {
        for (int y = 0; y < img->height; y++) {
            if (!image_add_row(img, y))
                png_refuse(png, "cannot be decoded: out of memory");
            png_read_row(png, rows[y], nullptr);
        }
    }
    if (!indexed) {
        for (int y = 0; y < img->height; y++) {
            Colour* row = img->colour_rows[y];
            for (int x = 0; x < img->width; x++) {
                const uint8_t* p = reinterpret_cast<const uint8_t*>(row + x);
                row[x] = image_colour(int(png_alpha_to_ours(p[0])), p[1], p[2], p[3]);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(job);
    return img;
}
