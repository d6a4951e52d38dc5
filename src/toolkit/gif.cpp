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
    // The compressed data, gathered from its sub-blocks, and the bit reader over it.
    const uint8_t* data;
    long data_len;
    long data_pos;
    uint32_t bits;
    int bit_count;
    // The LZW string table.
    uint16_t prefix[GIF_MAX_CODES];
    uint8_t suffix[GIF_MAX_CODES];
    uint16_t length[GIF_MAX_CODES];  // the number of indices each code stands for
    uint8_t stack[GIF_MAX_CODES + 1];
};

constexpr int GIF_PASS_START[4] = {0, 4, 2, 1};
constexpr int GIF_PASS_STEP[4] = {8, 8, 4, 2};

int gif_read_bytes(ImageIn* in, uint8_t* buf, int n)
{
    return image_in_read(in, buf, size_t(n)) == size_t(n);
}

int gif_read_table(ImageIn* in, GifTable* t, int packed_size)
{
    t->count = 1 << (packed_size + 1);
    uint8_t rgb[256 * 3];
    if (!gif_read_bytes(in, rgb, t->count * 3))
        return 0;
    for (int i = 0; i < t->count; i++)
        t->entries[i] = image_colour(0, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return 1;
}

// Skips the data sub-blocks of an extension up to its 0 terminator. The first sub-block
// is handed back when it has 4 bytes (a graphic control extension's data).
int gif_skip_subblocks(ImageIn* in, uint8_t first4[4], int* first_was_4)
{
    *first_was_4 = 0;
    int first = 1;
    for (;;) {
        int len = image_in_byte(in);
        if (len < 0)
            return 0;
        if (len == 0)
            return 1;
        uint8_t buf[255];
        if (!gif_read_bytes(in, buf, len))
            return 0;
        if (first && len == 4) {
            std::memcpy(first4, buf, 4);
            *first_was_4 = 1;
        }
        first = 0;
    }
}

// The compressed data of the image: its sub-blocks up to the 0 terminator or the end of
// the picture's bytes, in one buffer (malloc'ed; *len may be 0). Gathering it first tells
// how much the data could ever fill before any row is allocated. nullptr when memory runs
// out.
uint8_t* gif_gather_data(ImageIn* in, long* len)
{
    long cap = 4096;
    long n = 0;
    uint8_t* buf = static_cast<uint8_t*>(std::malloc(size_t(cap)));
    if (buf == nullptr)
        return nullptr;
    for (;;) {
        int block = image_in_byte(in);
        if (block <= 0)
            break;
        // A sub-block holds at most 255 bytes, so one doubling always makes room.
        if (n + block > cap) {
            cap *= 2;
            uint8_t* grown = static_cast<uint8_t*>(std::realloc(buf, size_t(cap)));
            if (grown == nullptr) {
                std::free(buf);
                return nullptr;
            }
            buf = grown;
        }
        size_t got = image_in_read(in, buf + n, size_t(block));
        n += long(got);
        if (got < size_t(block))
            break;
    }
    *len = n;
    return buf;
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
// Kept out of line: inlined into its one caller it holds fewer of its values in registers
// (a tenth more instructions on the title picture).
__attribute__((noinline)) void gif_decode(GifReader* r, int min_size)
{
    if (min_size < 1 || min_size > 8)
        return;
    const int clear = 1 << min_size;
    const int eoi = clear + 1;
    for (int i = 0; i < clear; i++)
        r->length[i] = 1;
    Image* img = r->img;
    // The column and row of the next index, kept here rather than in the reader: every
    // index stored could, for the compiler, change any field of the reader or the picture.
    const int width = img->width;
    const int indexed = r->depth == 8;
    int x = r->x;
    uint8_t* line = indexed && r->rows_left > 0 ? img->index_rows[r->row] : nullptr;
    // After the reader moved on by itself (gif_emit): where it stands now.
    auto resync = [&] {
        x = r->x;
        line = indexed && r->rows_left > 0 ? img->index_rows[r->row] : nullptr;
    };
    const uint8_t* data = r->data;
    const long data_len = r->data_len;
    long pos = r->data_pos;
    uint32_t bits = r->bits;
    int bit_count = r->bit_count;
    int size = min_size + 1;
    int avail = clear + 2;
    int prev = -1;
    int first = 0;
    for (;;) {
        while (bit_count < size) {
            if (pos >= data_len)
                return;
            bits |= uint32_t(data[pos++]) << bit_count;
            bit_count += 8;
        }
        const int code = int(bits & ((1u << size) - 1));
        bits >>= size;
        bit_count -= size;
        if (code == eoi)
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
            r->x = x;
            if (!gif_emit(r, r->stack + 1, 1))
                return;
            resync();
            continue;
        }
        if (code > avail)
            return;
        const int n = code == avail ? r->length[prev] + 1 : r->length[code];
        if (indexed && n <= width - x) {
            // The whole string lies in the row: written there from its last index back.
            uint8_t* out = line + x + n - 1;
            int cur = code;
            if (code == avail) {
                *out-- = uint8_t(first);
                cur = prev;
            }
            while (cur >= clear) {
                *out-- = r->suffix[cur];
                cur = r->prefix[cur];
            }
            *out = uint8_t(cur);
            first = cur;
            x += n;
            if (x == width) {
                gif_next_row(r);
                if (r->rows_left <= 0)
                    return;
                resync();
            }
        } else {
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
            r->x = x;
            if (!gif_emit(r, sp, int(sp - r->stack)))
                return;
            resync();
        }
        if (avail < GIF_MAX_CODES) {
            r->prefix[avail] = uint16_t(prev);
            r->suffix[avail] = uint8_t(first);
            r->length[avail] = uint16_t(r->length[prev] + 1);
            avail++;
            if (avail == (1 << size) && size < GIF_MAX_BITS)
                size++;
        }
        prev = code;
    }
}

// A code of s bits stands for at most 2^s pixels, the most per bit at 12 bits: compressed
// data of n bytes fills at most n * 8 * 4096 / 12 pixels, and a picture claiming more is
// damaged. It is refused before its rows are allocated, so a few bytes never ask for a
// picture's worth of memory. A picture of up to GIF_ANY_DATA_PIXELS keeps its zero rows
// whatever its data, as any damaged picture does.
constexpr long GIF_ANY_DATA_PIXELS = 256L * 256;

long gif_fillable_pixels(long data_len) { return data_len * 8 * 4096 / 12; }

// Fails the read with the decoder's text for the callback and the reason for a message.
int gif_fail(const char* text, const char* reason)
{
    image_report_error(text);
    image_set_fault("%s", reason);
    return 0;
}

// The picture, or with check only the proof that it would be one: every fault but
// running out of memory is found before the compressed data is decoded, which stops
// quietly at damage. *out is the Image when not checking; returns 0 on a fault.
int gif_read(ImageIn* in, int depth, int check, Image** out)
{
    *out = nullptr;
    if (in == nullptr || in->f == nullptr)
        return gif_fail("The file is not open.", "cannot be read: its file is not open");
    depth = depth <= 8 ? 8 : 32;
    uint8_t screen[13];
    if (!gif_read_bytes(in, screen, 13))
        return gif_fail("The file is not GIF.", "is damaged: its GIF header is cut short");
    if (std::memcmp(screen, "GIF", 3) != 0)
        return gif_fail("The file is not GIF.", "is damaged: not a GIF picture");
    GifTable global;
    GifTable local;
    global.count = 0;
    local.count = 0;
    if ((screen[10] & 0x80) && !gif_read_table(in, &global, screen[10] & 7))
        return gif_fail("The file is not GIF.", "is damaged: its colour table is cut short");

    // Blocks up to the first image descriptor; extensions are dropped but for the
    // transparent index of a graphic control extension.
    int transparent = -1;
    uint8_t desc[9];
    for (;;) {
        int b = image_in_byte(in);
        if (b == 0x2C) {
            if (!gif_read_bytes(in, desc, 9))
                return gif_fail("No GIF image block found.",
                                "is damaged: its image block is cut short");
            break;
        }
        if (b != 0x21)
            return gif_fail("No GIF image block found.", "is damaged: no image in it");
        int label = image_in_byte(in);
        uint8_t gce[4];
        int has4 = 0;
        if (label < 0 || !gif_skip_subblocks(in, gce, &has4))
            return gif_fail("No GIF image block found.", "is damaged: cut short before its image");
        if (label == 0xF9 && has4 && (gce[0] & 1))
            transparent = gce[3];
    }

    int width = desc[4] | (desc[5] << 8);
    int height = desc[6] | (desc[7] << 8);
    int packed = desc[8];
    if ((packed & 0x80) && !gif_read_table(in, &local, packed & 7))
        return gif_fail("No GIF image block found.", "is damaged: its colour table is cut short");
    if (transparent >= 0) {
        if (local.count > transparent)
            local.entries[transparent] |= IMAGE_ALPHA_TRANSPARENT;
        else if (global.count > transparent)
            global.entries[transparent] |= IMAGE_ALPHA_TRANSPARENT;
    }
    const GifTable* table = local.count > 0 ? &local : &global;

    int min_size = image_in_byte(in);
    if (min_size < 0)
        return gif_fail("No GIF image block found.", "is damaged: its image data is missing");
    if (width < 1 || height < 1 || width > IMAGE_MAX_DIM || height > IMAGE_MAX_DIM) {
        image_report_error("No GIF image block found.");
        image_set_fault("is damaged: its size of %d x %d pixels is outside 1 to %d", width, height,
                        IMAGE_MAX_DIM);
        return 0;
    }
    long data_len = 0;
    uint8_t* data = gif_gather_data(in, &data_len);
    if (data == nullptr)
        return gif_fail("Ran out of memory.", "cannot be decoded: out of memory");
    long pixels = long(width) * height;
    if (pixels > GIF_ANY_DATA_PIXELS && pixels > gif_fillable_pixels(data_len)) {
        std::free(data);
        image_report_error("No GIF image block found.");
        image_set_fault("is damaged: its %d x %d pixels are more than its %ld bytes of data "
                        "can fill",
                        width, height, data_len);
        return 0;
    }
    if (check) {
        std::free(data);
        return 1;
    }
    Image* img = image_new(depth, width, height, depth == 8 ? table->count : 0);
    GifReader* r = static_cast<GifReader*>(std::calloc(1, sizeof(GifReader)));
    if (img == nullptr || r == nullptr) {
        image_delete(img);
        std::free(r);
        std::free(data);
        return gif_fail("Ran out of memory.", "cannot be decoded: out of memory");
    }
    if (depth == 8 && table->count > 0)
        std::memcpy(img->palette, table->entries, sizeof(Colour) * size_t(table->count));
    r->depth = depth;
    r->img = img;
    r->palette = table->entries;
    r->palette_count = table->count;
    r->interlaced = (packed & 0x40) != 0;
    r->step = r->interlaced ? GIF_PASS_STEP[0] : 1;
    r->rows_left = height;
    r->data = data;
    r->data_len = data_len;
    gif_decode(r, min_size);
    std::free(r);
    std::free(data);
    *out = img;
    return 1;
}

}  // namespace

Image* image_read_gif(ImageIn* in, int depth)
{
    Image* img = nullptr;
    gif_read(in, depth, 0, &img);
    return img;
}

int image_check_gif(ImageIn* in)
{
    Image* img = nullptr;
    return gif_read(in, 8, 1, &img);
}
