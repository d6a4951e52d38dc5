// Our own GIF decoder (GIF87a and GIF89a): the first image of the stream, with the
// transparent index of a graphic control extension, LZW codes of 2 to 12 bits and the
// four interlace passes. Damaged compressed data ends the decoding early and leaves the
// rest of the picture zero, so a picture with a bad tail still shows its good rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "toolkit/image.h"

namespace {

constexpr int GIF_MAX_CODES = 4096;  // 12-bit codes
constexpr int GIF_MAX_BITS = 12;

struct GifTable {
    Colour entries[256];
    int count;
};

// The reader state of one image_read call.
struct GifReader {
    FILE* f;
    int depth;
    Image* img;
    const Colour* palette;
    int palette_count;
    // The row being filled and the interlace pass, row and step in progress.
    int interlaced;
    int pass;
    int row;
    int step;
    int x;
    int rows_left;
    // The sub-block and bit readers of the compressed data.
    int block_left;
    int data_end;
    uint32_t bits;
    int bit_count;
    // The LZW string table.
    uint16_t prefix[GIF_MAX_CODES];
    uint8_t suffix[GIF_MAX_CODES];
    uint8_t stack[GIF_MAX_CODES + 1];
};

constexpr int GIF_PASS_START[4] = {0, 4, 2, 1};
constexpr int GIF_PASS_STEP[4] = {8, 8, 4, 2};

int gif_read_bytes(FILE* f, uint8_t* buf, int n)
{
    return std::fread(buf, 1, size_t(n), f) == size_t(n);
}

int gif_read_table(FILE* f, GifTable* t, int packed_size)
{
    t->count = 1 << (packed_size + 1);
    uint8_t rgb[256 * 3];
    if (!gif_read_bytes(f, rgb, t->count * 3))
        return 0;
    for (int i = 0; i < t->count; i++)
        t->entries[i] = image_colour(0, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return 1;
}

// Skips the data sub-blocks of an extension up to its 0 terminator. The first sub-block
// is handed back when it has 4 bytes (a graphic control extension's data).
int gif_skip_subblocks(FILE* f, uint8_t first4[4], int* first_was_4)
{
    *first_was_4 = 0;
    int first = 1;
    for (;;) {
        int len = std::getc(f);
        if (len == EOF)
            return 0;
        if (len == 0)
            return 1;
        uint8_t buf[255];
        if (!gif_read_bytes(f, buf, len))
            return 0;
        if (first && len == 4) {
            std::memcpy(first4, buf, 4);
            *first_was_4 = 1;
        }
        first = 0;
    }
}

// Next byte of the compressed data, or -1 at the block terminator or the end of the file.
int gif_next_byte(GifReader* r)
{
    if (r->data_end)
        return -1;
    if (r->block_left == 0) {
        int len = std::getc(r->f);
        if (len == EOF || len == 0) {
            r->data_end = 1;
            return -1;
        }
        r->block_left = len;
    }
    int b = std::getc(r->f);
    if (b == EOF) {
        r->data_end = 1;
        return -1;
    }
    r->block_left--;
    return b;
}

int gif_next_code(GifReader* r, int size)
{
    while (r->bit_count < size) {
        int b = gif_next_byte(r);
        if (b < 0)
            return -1;
        r->bits |= uint32_t(b) << r->bit_count;
        r->bit_count += 8;
    }
    int code = int(r->bits & ((1u << size) - 1));
    r->bits >>= size;
    r->bit_count -= size;
    return code;
}

// Moves to the next row in interlace or top-to-bottom order.
void gif_next_row(GifReader* r)
{
    r->x = 0;
    r->rows_left--;
    if (!r->interlaced) {
        r->row++;
        return;
    }
    r->row += r->step;
    while (r->row >= r->img->height && r->pass < 3) {
        r->pass++;
        r->row = GIF_PASS_START[r->pass];
        r->step = GIF_PASS_STEP[r->pass];
    }
}

// Puts n indices (the string on the stack, last byte first) into the picture.
// Returns 0 once every row is complete.
int gif_emit(GifReader* r, const uint8_t* top, int n)
{
    Image* img = r->img;
    while (n > 0) {
        if (r->rows_left <= 0)
            return 0;
        int take = img->width - r->x;
        if (take > n)
            take = n;
        if (r->depth == 8) {
            uint8_t* out = img->index_rows[r->row] + r->x;
            for (int i = 0; i < take; i++)
                out[i] = *--top;
        } else {
            Colour* out = img->colour_rows[r->row] + r->x;
            for (int i = 0; i < take; i++) {
                int idx = *--top;
                out[i] = idx < r->palette_count ? r->palette[idx] : image_colour(0, 0, 0, 0);
            }
        }
        n -= take;
        r->x += take;
        if (r->x == img->width)
            gif_next_row(r);
    }
    return r->rows_left > 0;
}

// The LZW decoder. Any damage (an undefined code, the data ending early) simply stops:
// what was decoded stays, the rest keeps its zero bytes.
void gif_decode(GifReader* r, int min_size)
{
    if (min_size < 1 || min_size > 8)
        return;
    const int clear = 1 << min_size;
    const int eoi = clear + 1;
    int size = min_size + 1;
    int avail = clear + 2;
    int prev = -1;
    int first = 0;
    for (;;) {
        int code = gif_next_code(r, size);
        if (code < 0 || code == eoi)
            return;
        if (code == clear) {
            size = min_size + 1;
            avail = clear + 2;
            prev = -1;
            continue;
        }
        if (prev < 0) {
            // After a clear (or at the start, where the table is as after a clear) only
            // a single-index code is defined.
            if (code > clear)
                return;
            first = code;
            prev = code;
            r->stack[0] = uint8_t(code);
            if (!gif_emit(r, r->stack + 1, 1))
                return;
            continue;
        }
        if (code > avail)
            return;
        uint8_t* sp = r->stack;
        int cur = code;
        if (code == avail) {
            // The string of the previous code followed by its own first index.
            *sp++ = uint8_t(first);
            cur = prev;
        }
        while (cur >= clear) {
            *sp++ = r->suffix[cur];
            cur = r->prefix[cur];
        }
        *sp++ = uint8_t(cur);
        first = cur;
        if (avail < GIF_MAX_CODES) {
            r->prefix[avail] = uint16_t(prev);
            r->suffix[avail] = uint8_t(first);
            avail++;
            if (avail == (1 << size) && size < GIF_MAX_BITS)
                size++;
        }
        prev = code;
        if (!gif_emit(r, sp, int(sp - r->stack)))
            return;
    }
}

}  // namespace

Image* image_read_gif(FILE* f, int depth)
{
    if (f == nullptr) {
        image_report_error("The file is not open.");
        return nullptr;
    }
    depth = depth <= 8 ? 8 : 32;
    uint8_t screen[13];
    if (!gif_read_bytes(f, screen, 13) || std::memcmp(screen, "GIF", 3) != 0) {
        image_report_error("The file is not GIF.");
        return nullptr;
    }
    GifTable global;
    GifTable local;
    global.count = 0;
    local.count = 0;
    if ((screen[10] & 0x80) && !gif_read_table(f, &global, screen[10] & 7)) {
        image_report_error("The file is not GIF.");
        return nullptr;
    }

    // Blocks up to the first image descriptor; extensions are dropped but for the
    // transparent index of a graphic control extension.
    int transparent = -1;
    uint8_t desc[9];
    for (;;) {
        int b = std::getc(f);
        if (b == 0x2C) {
            if (!gif_read_bytes(f, desc, 9)) {
                image_report_error("No GIF image block found.");
                return nullptr;
            }
            break;
        }
        if (b != 0x21) {
            image_report_error("No GIF image block found.");
            return nullptr;
        }
        int label = std::getc(f);
        uint8_t gce[4];
        int has4 = 0;
        if (label == EOF || !gif_skip_subblocks(f, gce, &has4)) {
            image_report_error("No GIF image block found.");
            return nullptr;
        }
        if (label == 0xF9 && has4 && (gce[0] & 1))
            transparent = gce[3];
    }

    int width = desc[4] | (desc[5] << 8);
    int height = desc[6] | (desc[7] << 8);
    int packed = desc[8];
    if ((packed & 0x80) && !gif_read_table(f, &local, packed & 7)) {
        image_report_error("No GIF image block found.");
        return nullptr;
    }
    if (transparent >= 0) {
        if (local.count > transparent)
            local.entries[transparent] |= IMAGE_ALPHA_TRANSPARENT;
        else if (global.count > transparent)
            global.entries[transparent] |= IMAGE_ALPHA_TRANSPARENT;
    }
    const GifTable* table = local.count > 0 ? &local : &global;

    int min_size = std::getc(f);
    if (min_size == EOF || width < 1 || height < 1 || width > IMAGE_MAX_DIM ||
        height > IMAGE_MAX_DIM) {
        image_report_error("No GIF image block found.");
        return nullptr;
    }
    Image* img = image_new(depth, width, height, depth == 8 ? table->count : 0);
    if (img == nullptr) {
        image_report_error("Ran out of memory.");
        return nullptr;
    }
    if (depth == 8 && table->count > 0)
        std::memcpy(img->palette, table->entries, sizeof(Colour) * size_t(table->count));

    GifReader* r = static_cast<GifReader*>(std::calloc(1, sizeof(GifReader)));
    if (r == nullptr) {
        image_delete(img);
        image_report_error("Ran out of memory.");
        return nullptr;
    }
    r->f = f;
    r->depth = depth;
    r->img = img;
    r->palette = table->entries;
    r->palette_count = table->count;
    r->interlaced = (packed & 0x40) != 0;
    r->step = r->interlaced ? GIF_PASS_STEP[0] : 1;
    r->rows_left = height;
    gif_decode(r, min_size);
    std::free(r);
    return img;
}
