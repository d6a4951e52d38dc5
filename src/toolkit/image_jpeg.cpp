// JPEG members through libjpeg. At depth 8 the library's own quantiser makes a palette
// of up to 256 colours; at depth 32 every pixel keeps its colour. JPEGs are opaque.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first; jerror.h names its messages.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "toolkit/image.h"

namespace {

// The library's buffers for a whole picture (a progressive or arithmetic-coded picture's
// coefficients, the colour quantiser's copy at depth 8) stop here: a damaged or huge
// picture fails rather than exhaust memory.
constexpr long JPEG_MAX_MEMORY = 64L * 1024 * 1024;
constexpr size_t JPEG_CHUNK = 4096;

struct JpegJob {
    jpeg_error_mgr pub;
    jpeg_source_mgr src;
    jmp_buf jump;
    ImageIn* in;
    Image* img;
    JSAMPLE* row;
    JOCTET buf[JPEG_CHUNK];
};

[[noreturn]] void jpeg_on_error(j_common_ptr cinfo)
{
    JpegJob* job = static_cast<JpegJob*>(cinfo->client_data);
    int code = cinfo->err->msg_code;
    if (code == JERR_NO_BACKING_STORE) {
        image_set_fault("cannot be decoded: it needs more than the %ld MB a picture may take",
                        JPEG_MAX_MEMORY >> 20);
    } else if (code == JERR_OUT_OF_MEMORY) {
        image_set_fault("cannot be decoded: out of memory");
    } else {
        char text[JMSG_LENGTH_MAX];
        cinfo->err->format_message(cinfo, text);
        image_set_fault("is damaged: its JPEG data is bad (%s)", text);
    }
    std::longjmp(job->jump, 1);
}

void jpeg_on_message(j_common_ptr) {}

// Huffman-coded data that meets a marker before the picture is complete has run out: the
// library would fill the rest with grey, and allocate every row for it.
void jpeg_on_warning(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_HIT_MARKER) {
        JpegJob* job = static_cast<JpegJob*>(cinfo->client_data);
        image_set_fault("is damaged: its JPEG data ends before the picture does");
        std::longjmp(job->jump, 1);
    }
}

// The source: the picture's own bytes only, so a member never reads into the next one.
// Where the bytes end the picture is cut short and refused, not padded out with grey.
void jpeg_src_init(j_decompress_ptr) {}

boolean jpeg_src_fill(j_decompress_ptr cinfo)
{
    JpegJob* job = static_cast<JpegJob*>(cinfo->client_data);
    size_t n = image_in_read(job->in, job->buf, JPEG_CHUNK);
    if (n == 0) {
        image_set_fault("is damaged: its JPEG data is cut short");
        std::longjmp(job->jump, 1);
    }
    job->src.next_input_byte = job->buf;
    job->src.bytes_in_buffer = n;
    return TRUE;
}

void jpeg_src_skip(j_decompress_ptr cinfo, long n)
{
    JpegJob* job = static_cast<JpegJob*>(cinfo->client_data);
    if (n <= 0)
        return;
    while (size_t(n) > job->src.bytes_in_buffer) {
        n -= long(job->src.bytes_in_buffer);
        jpeg_src_fill(cinfo);
    }
    job->src.next_input_byte += n;
    job->src.bytes_in_buffer -= size_t(n);
}

void jpeg_src_term(j_decompress_ptr) {}

// Huffman-coded data spends at least a bit on every block's DC code, and a sequential
// scan another on its end of block (or more on its coefficients): the least a picture's
// bytes can hold. Arithmetic coding has no such floor (it may even run on past its data on
// zeros), so there the rows are held to the library's own limit instead.
long jpeg_least_bytes(const jpeg_decompress_struct* cinfo)
{
    if (cinfo->arith_code || cinfo->num_components < 1)
        return 0;
    const jpeg_component_info* c = &cinfo->comp_info[0];
    long blocks = long(c->width_in_blocks) * long(c->height_in_blocks);
    return blocks * (cinfo->progressive_mode ? 1 : 2) / 8;
}

}  // namespace

Image* image_read_jpeg(ImageIn* in, int depth)
{
    JpegJob* job = static_cast<JpegJob*>(std::calloc(1, sizeof(JpegJob)));
    jpeg_decompress_struct* cinfo = static_cast<jpeg_decompress_struct*>(
        std::calloc(1, sizeof(jpeg_decompress_struct)));
    if (job == nullptr || cinfo == nullptr) {
        std::free(job);
        std::free(cinfo);
        image_set_fault("cannot be decoded: out of memory");
        return nullptr;
    }
    job->in = in;
    cinfo->err = jpeg_std_error(&job->pub);
    job->pub.error_exit = jpeg_on_error;
    job->pub.output_message = jpeg_on_message;
    job->pub.emit_message = jpeg_on_warning;
    if (setjmp(job->jump)) {
        jpeg_destroy_decompress(cinfo);
        image_delete(job->img);
        std::free(job->row);
        std::free(job);
        std::free(cinfo);
        return nullptr;
    }
    cinfo->client_data = job;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = JPEG_MAX_MEMORY;
    job->src.init_source = jpeg_src_init;
    job->src.fill_input_buffer = jpeg_src_fill;
    job->src.skip_input_data = jpeg_src_skip;
    job->src.resync_to_restart = jpeg_resync_to_restart;
    job->src.term_source = jpeg_src_term;
    cinfo->src = &job->src;
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->image_width < 1 || cinfo->image_height < 1 ||
        cinfo->image_width > unsigned(IMAGE_MAX_DIM) ||
        cinfo->image_height > unsigned(IMAGE_MAX_DIM)) {
        image_set_fault("is damaged: its size of %u x %u pixels is outside 1 to %d",
                        unsigned(cinfo->image_width), unsigned(cinfo->image_height), IMAGE_MAX_DIM);
        std::longjmp(job->jump, 1);
    }
    long have = in->left;
    if (have != IMAGE_LENGTH_UNKNOWN)
        have += long(job->src.bytes_in_buffer);
    if (jpeg_least_bytes(cinfo) > have) {
        image_set_fault("is damaged: its %u x %u pixels are more than the %ld bytes after its "
                        "header can fill",
                        unsigned(cinfo->image_width), unsigned(cinfo->image_height), have);
        std::longjmp(job->jump, 1);
    }
    int indexed = depth <= 8;
    long row_bytes = long(cinfo->image_width) * long(cinfo->image_height) * (indexed ? 1 : 4);
    if (cinfo->arith_code && row_bytes > JPEG_MAX_MEMORY) {
        image_set_fault("cannot be decoded: it needs more than the %ld MB a picture may take",
                        JPEG_MAX_MEMORY >> 20);
        std::longjmp(job->jump, 1);
    }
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
        if (cinfo->output_components != 1 || n < 1 || n > 256 || cinfo->colormap == nullptr) {
            image_set_fault("is damaged: its JPEG colours make no palette");
            std::longjmp(job->jump, 1);
        }
        job->img = image_new_rowless(8, w, h, n);
    } else {
        if (comps != 1 && comps != 3) {
            image_set_fault("is damaged: its JPEG data has %d colour components", comps);
            std::longjmp(job->jump, 1);
        }
        job->img = image_new_rowless(32, w, h, 0);
        job->row = static_cast<JSAMPLE*>(std::malloc(size_t(w) * size_t(comps)));
    }
    if (job->img == nullptr || (!indexed && job->row == nullptr)) {
        image_set_fault("cannot be decoded: out of memory");
        std::longjmp(job->jump, 1);
    }
    Image* img = job->img;
    for (int i = 0; indexed && i < img->palette_count; i++) {
        int r = cinfo->colormap[0][i];
        int g = comps >= 3 ? cinfo->colormap[1][i] : r;
        int b = comps >= 3 ? cinfo->colormap[2][i] : r;
        img->palette[i] = image_colour(0, r, g, b);
    }
    // Each row is allocated as its scan line arrives, so data that ends early costs only
    // the rows it reached.
    while (cinfo->output_scanline < cinfo->output_height) {
        int y = int(cinfo->output_scanline);
        if (!image_add_row(img, y)) {
            image_set_fault("cannot be decoded: out of memory");
            std::longjmp(job->jump, 1);
        }
        JSAMPROW row = indexed ? img->index_rows[y] : job->row;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            image_set_fault("is damaged: its JPEG data is cut short");
            std::longjmp(job->jump, 1);
        }
        if (indexed)
            continue;
        Colour* out = img->colour_rows[y];
        for (int x = 0; x < w; x++) {
            const JSAMPLE* p = row + x * comps;
            out[x] = comps == 3 ? image_colour(0, p[0], p[1], p[2])
                                : image_colour(0, p[0], p[0], p[0]);
        }
    }
    jpeg_destroy_decompress(cinfo);
    std::free(job->row);
    std::free(job);
    std::free(cinfo);
    return img;
}
