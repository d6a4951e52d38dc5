// The image reader: picks the decoder from the first three bytes of the stream.
#include "toolkit/image.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "toolkit/toolkit.h"

namespace {

// Reads pictures from streams or memory by passing them to the GIF, PNG or JPEG decoder, and holds
// the input, error and allocation functions for Images. Reads and checks go through
// image_read_checked, which looks at the first bytes, seeks back and starts a decoder on an
// ImageIn that counts down the bytes it may still take. The reason for a failure stays in one
// static text, which the next read or check replaces.
ImageErrorFunc image_error_func = nullptr;
char image_fault_text[160];

// The bytes from the stream's position to its end, or IMAGE_LENGTH_UNKNOWN when the
// stream cannot tell (a pipe).
long image_stream_left(FILE* f)
{
    // The length is found by seeking to the end and back; if the old position cannot be restored,
    // the length counts as unknown.
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return IMAGE_LENGTH_UNKNOWN;
    long end = std::ftell(f);
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here)
        return IMAGE_LENGTH_UNKNOWN;
    return end - here;
}

}  // namespace

void image_set_error_func(ImageErrorFunc f) { image_error_func = f; }

void image_report_error(const char* message)
{
    if (image_error_func != nullptr)
        image_error_func(message);
}

void image_set_fault(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // A reason longer than the buffer is cut to 159 characters and its terminating zero.
    std::vsnprintf(image_fault_text, sizeof image_fault_text, format, ap);
    va_end(ap);
}

const char* image_fault() { return image_fault_text; }

size_t image_in_read(ImageIn* in, void* buf, size_t n)
{
    if (in->left <= 0)
        return 0;
    // Keeps a decoder inside its own picture when other data follows in the stream: with 10 bytes
    // left, a request for 13 yields at most 10, which the caller sees as a short read.
    if (n > size_t(in->left))
        n = size_t(in->left);
    size_t got = std::fread(buf, 1, n, in->f);
    in->left -= long(got);
    return got;
}

int image_in_byte(ImageIn* in)
{
    // The end of the allowance and the end of the file both give -1, so callers need just one
    // test.
    if (in->left <= 0)
        return -1;
    int b = std::getc(in->f);
    if (b == EOF)
        return -1;
    in->left--;
    return b;
}

Image* image_new_rowless(int depth, int width, int height, int palette_count)
{
    // Checked before anything is allocated, so the sizes computed later start from positive,
    // bounded numbers.
    if (width < 1 || height < 1 || width > IMAGE_MAX_DIM || height > IMAGE_MAX_DIM ||
        palette_count < 0 || palette_count > 256)
        return nullptr;
    // Zeroed memory leaves every pointer null, which lets image_delete take an Image that is only
    // partly built.
    Image* img = static_cast<Image*>(std::calloc(1, sizeof(Image)));
    if (img == nullptr)
        return nullptr;
    // Depth becomes exactly 8 or 32 here, so later code need only compare it with 8.
    img->depth = depth <= 8 ? 8 : 32;
    img->width = width;
    img->height = height;
    img->palette_count = palette_count;
    int ok = 1;
    if (palette_count > 0) {
        img->palette = static_cast<Colour*>(std::calloc(size_t(palette_count), sizeof(Colour)));
        ok = img->palette != nullptr;
    }
    if (ok && img->depth == 8) {
        img->index_rows = static_cast<uint8_t**>(std::calloc(size_t(height), sizeof(uint8_t*)));
        ok = img->index_rows != nullptr;
    } else if (ok) {
        img->colour_rows = static_cast<Colour**>(std::calloc(size_t(height), sizeof(Colour*)));
        ok = img->colour_rows != nullptr;
    }
    if (!ok) {
        image_delete(img);
        return nullptr;
    }
    return img;
}

// Allocates row y zeroed unless it exists already; a second call for the same row keeps its pixels
// and returns 1.
int image_add_row(Image* img, int y)
{
    if (y < 0 || y >= img->height)
        return 0;
    if (img->depth == 8) {
        if (img->index_rows[y] == nullptr)
            img->index_rows[y] = static_cast<uint8_t*>(std::calloc(size_t(img->width), 1));
        return img->index_rows[y] != nullptr;
    }
    if (img->colour_rows[y] == nullptr)
        img->colour_rows[y] = static_cast<Colour*>(std::calloc(size_t(img->width), sizeof(Colour)));
    return img->colour_rows[y] != nullptr;
}

Image* image_new(int depth, int width, int height, int palette_count)
{
    Image* img = image_new_rowless(depth, width, height, palette_count);
    if (img != nullptr && img->depth == 8) {
        // One block, which a bitmap can take over rather than copy.
        img->index_block = static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height), 1));
        if (img->index_block == nullptr) {
            image_delete(img);
            return nullptr;
        }
        // Every decoder writes each row.
        app_populate(img->index_block, long(width) * height);
        // The rows point into the block and are not allocations of their own: at width 100, row 2
        // starts at byte 200.
        for (int y = 0; y < height; y++)
            img->index_rows[y] = img->index_block + size_t(y) * size_t(width);
        return img;
    }
    // Rows of colours are allocated one by one. On a failure image_delete frees those made so far,
    // and the null img ends the loop.
    for (int y = 0; img != nullptr && y < height; y++) {
        if (!image_add_row(img, y)) {
            image_delete(img);
            img = nullptr;
        }
    }
    return img;
}

void image_delete(Image* img)
{
    if (img == nullptr)
        return;
    if (img->index_rows != nullptr) {
        // Rows are freed singly only when there is no index_block; otherwise they lie inside it
        // and go with it below. Rows never added are null, which free ignores.
        for (int y = 0; img->index_block == nullptr && y < img->height; y++)
            std::free(img->index_rows[y]);
        std::free(img->index_rows);
    }
    std::free(img->index_block);
    if (img->colour_rows != nullptr) {
        for (int y = 0; y < img->height; y++)
            std::free(img->colour_rows[y]);
        std::free(img->colour_rows);
    }
    std::free(img->palette);
    std::free(img);
}

// Hands the index block to the caller, who must release it with free. The Image keeps its palette
// and still needs image_delete. Returns null for an Image without such a block, for example one of
// depth 32.
uint8_t* image_take_indices(Image* img)
{
    if (img == nullptr || img->index_block == nullptr)
        return nullptr;
    uint8_t* block = img->index_block;
    img->index_block = nullptr;
    // The row pointers must go too: with index_block null, image_delete would take them for
    // separate allocations and free memory the caller now owns.
    std::free(img->index_rows);
    img->index_rows = nullptr;
    return block;
}

namespace {

// image_read_member, or with check only its verdict (*out stays null; returns 1 or 0).
int image_read_checked(FILE* stream, long size, int depth, int check, Image** out)
{
    *out = nullptr;
    // Emptied first, so that an empty text after decoding shows that the decoder gave no reason.
    image_fault_text[0] = 0;
    if (stream == nullptr) {
        image_report_error("The file is not open.");
        image_set_fault("cannot be read: its file is not open");
        return 0;
    }
    unsigned char magic[3];
    // Never reads past the picture: a negative size asks for 0 bytes, a size of 2 for 2, larger
    // ones for 3.
    size_t n = std::fread(magic, 1, size < 3 ? size_t(size < 0 ? 0 : size) : 3, stream);
    // The decoders expect to read the signature themselves, so it is put back; a stream that
    // cannot seek is refused here.
    if (n > 0 && std::fseek(stream, -long(n), SEEK_CUR) != 0) {
        image_set_fault("cannot be read: its file does not seek");
        return 0;
    }
    if (n < 3) {
        image_set_fault("is damaged: not a picture (%zu bytes)", n);
        return 0;
    }
    ImageIn in = {stream, size};
    Image* img = nullptr;
    int ok = 0;
    // Only GIF has a check that skips decoding. For PNG and JPEG a check decodes the whole
    // picture, and the Image is deleted below.
    if (check && std::memcmp(magic, "GIF", 3) == 0)
        ok = image_check_gif(&in);
    else if (magic[0] == 0x89 && magic[1] == 'P' && magic[2] == 'N')
        img = image_read_png(&in, depth);
    else if (magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF)
        img = image_read_jpeg(&in, depth);
    else if (std::memcmp(magic, "GIF", 3) == 0)
        img = image_read_gif(&in, depth);
    else
        image_set_fault("is damaged: not a picture");
    ok |= img != nullptr;
    // Success clears any text a decoder left behind, and a failure without a text gets a general
    // one, so image_fault is empty exactly when the read succeeded.
    if (ok)
        image_fault_text[0] = 0;
    else if (image_fault_text[0] == 0)
        image_set_fault("is damaged: not a picture we can decode");
    if (check)
        image_delete(img);
    else
        *out = img;
    return ok;
}

}  // namespace

Image* image_read_member(FILE* stream, long size, int depth)
{
    Image* img = nullptr;
    image_read_checked(stream, size, depth, 0, &img);
    return img;
}

Image* image_read(FILE* stream, int depth)
{
    // A null stream is passed on with size 0, so that image_read_checked reports it.
    return image_read_member(stream, stream != nullptr ? image_stream_left(stream) : 0, depth);
}

Image* image_read_memory(const uint8_t* data, size_t size, int depth)
{
    if (data == nullptr || size < 3) {
        image_set_fault("is damaged: not a picture (%zu bytes)", data == nullptr ? 0 : size);
        return nullptr;
    }
    // The cast drops const only to suit fmemopen's signature; mode "rb" does not write to data.
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (f == nullptr) {
        image_set_fault("cannot be decoded: out of memory");
        return nullptr;
    }
    Image* img = image_read_member(f, long(size), depth);
    std::fclose(f);
    return img;
}

// Gives just the verdict, 1 or 0, with the reason for a 0 in image_fault; no Image is left for the
// caller to delete.
int image_check_memory(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 3) {
        image_set_fault("is damaged: not a picture (%zu bytes)", data == nullptr ? 0 : size);
        return 0;
    }
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (f == nullptr) {
        image_set_fault("cannot be decoded: out of memory");
        return 0;
    }
    Image* img = nullptr;
    int ok = image_read_checked(f, long(size), 8, 1, &img);
    std::fclose(f);
    return ok;
}
