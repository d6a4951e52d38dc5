// JPEG members through libjpeg. At depth 8 the library's own quantiser makes a palette
// of up to 256 colours; at depth 32 every pixel keeps its colour. JPEGs are opaque.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "toolkit/image.h"

namespace {

// A damaged or huge picture must fail rather than exhaust memory.
constexpr long JPEG_MAX_MEMORY = 256L * 1024 * 1024;

struct JpegJob {
    jpeg_error_mgr pub;
    jmp_buf jump;
    Image* img;
    JSAMPLE* row;
};

[[noreturn]] void jpeg_on_error(j_common_ptr cinfo)
{
    JpegJob* job = reinterpret_cast<JpegJob*>(cinfo->err);
    std::longjmp(job->jump, 1);
}

void jpeg_on_message(j_common_ptr) {}

}  // namespace

Image* image_read_jpeg(FILE* f, int depth)
{
    JpegJob* job = static_cast<JpegJob*>(std::calloc(1, sizeof(JpegJob)));
    jpeg_decompress_struct* cinfo = static_cast<jpeg_decompress_struct*>(
        std::calloc(1, sizeof(jpeg_decompress_struct)));
    if (job == nullptr || cinfo == nullptr) {
        std::free(job);
        std::free(cinfo);
        return nullptr;
    }
    cinfo->err = jpeg_std_error(&job->pub);
    job->pub.error_exit = jpeg_on_error;
    job->pub.output_message = jpeg_on_message;
    if (setjmp(job->jump)) {
        jpeg_destroy_decompress(cinfo);
        image_delete(job->img);
        std::free(job->row);
        std::free(job);
        std::free(cinfo);
        return nullptr;
    }
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = JPEG_MAX_MEMORY;
    jpeg_stdio_src(cinfo, f);
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->image_width < 1 || cinfo->image_height < 1 ||
        cinfo->image_width > unsigned(IMAGE_MAX_DIM) ||
        cinfo->image_height > unsigned(IMAGE_MAX_DIM))
        std::longjmp(job->jump, 1);
    int indexed = depth <= 8;
    if (cinfo->jpeg_color_space != JCS_GRAYSCALE)
        cinfo->out_color_space = JCS_RGB;
    if (indexed) {
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = 256;
    }
    jpeg_start_decompress(cinfo);
    int w = int(cinfo->output_width);
    int h = int(cinfo->output_height);
    int comps = cinfo->out_color_components;
    if (indexed) {
        int n = cinfo->actual_number_of_colors;
        if (cinfo->output_components != 1 || n < 1 || n > 256 || cinfo->colormap == nullptr)
            std::longjmp(job->jump, 1);
        job->img = image_new(8, w, h, n);
        if (job->img == nullptr)
            std::longjmp(job->jump, 1);
        for (int i = 0; i < n; i++) {
            int r = cinfo->colormap[0][i];
            int g = comps >= 3 ? cinfo->colormap[1][i] : r;
            int b = comps >= 3 ? cinfo->colormap[2][i] : r;
            job->img->palette[i] = image_colour(0, r, g, b);
        }
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW row = job->img->index_rows[cinfo->output_scanline];
            if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
                std::longjmp(job->jump, 1);
        }
    } else {
        if (comps != 1 && comps != 3)
            std::longjmp(job->jump, 1);
        job->img = image_new(32, w, h, 0);
        job->row = static_cast<JSAMPLE*>(std::malloc(size_t(w) * size_t(comps)));
        if (job->img == nullptr || job->row == nullptr)
            std::longjmp(job->jump, 1);
        while (cinfo->output_scanline < cinfo->output_height) {
            int y = int(cinfo->output_scanline);
            JSAMPROW row = job->row;
            if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
                std::longjmp(job->jump, 1);
            Colour* out = job->img->colour_rows[y];
            for (int x = 0; x < w; x++) {
                const JSAMPLE* p = row + x * comps;
                out[x] = comps == 3 ? image_colour(0, p[0], p[1], p[2])
                                    : image_colour(0, p[0], p[0], p[0]);
            }
        }
    }
    Image* img = job->img;
    jpeg_destroy_decompress(cinfo);
    std::free(job->row);
    std::free(job);
    std::free(cinfo);
    return img;
}
