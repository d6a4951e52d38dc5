// The image reader: one picture from an open stream, GIF by our own decoder, PNG and
// JPEG through libpng and libjpeg.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>

#include "toolkit/toolkit.h"

// Pictures larger than this in either direction are refused: a damaged header must
// never make us allocate without bound.
constexpr int IMAGE_MAX_DIM = 8192;

// A colour value from its four bytes (alpha 0 opaque, 255 the transparent colour).
constexpr Colour image_colour(int alpha, int red, int green, int blue)
{
    return Colour(alpha & 0xFF) | Colour(red & 0xFF) << 8 | Colour(green & 0xFF) << 16 |
           Colour(blue & 0xFF) << 24;
}
constexpr Colour IMAGE_ALPHA_TRANSPARENT = 0xFF;

// A decoded picture, owned by its caller (free it with image_delete).
struct Image {
    int depth;  // 8: index rows hold palette indices; 32: colour rows hold colours
    int width;
    int height;
    int palette_count;     // 0 when there is no palette
    Colour* palette;       // palette_count entries; alpha 255 marks the transparent entry
    uint8_t** index_rows;  // depth 8: height rows of width bytes, top row first; else nullptr
    Colour** colour_rows;  // depth 32: height rows of width colours, top row first; else nullptr
    uint8_t* index_block;  // depth 8 from image_new: the index rows as one block; else nullptr
};

// The index rows of an Image that holds them as one block (width * height bytes, top
// row first), handed to the caller to free; the Image is left without rows. nullptr
// when its rows lie apart.
uint8_t* image_take_indices(Image* img);

// Reads one picture from the stream's current position. A depth of 8 or less gives an
// Image of depth 8, anything larger depth 32; only a PNG whose pixels a palette cannot
// hold (true colour, an alpha channel, 16 bits) comes out at depth 32 whatever is asked.
// Returns nullptr when the data is no GIF, PNG or JPEG picture we can decode. The picture
// may run to the end of the stream. The caller closes the stream.
Image* image_read(FILE* stream, int depth);
// The same for a picture of size bytes from the stream's position (an archive member):
// the decoders never read past it, and a picture whose size its bytes could never fill is
// refused before its rows are allocated.
Image* image_read_member(FILE* stream, long size, int depth);
// Same over bytes in memory (the fuzz targets and tests use it).
Image* image_read_memory(const uint8_t* data, size_t size, int depth);
// 1 when image_read_memory would give a picture of depth 8, but for running out of
// memory; 0 with the same fault when it would not. A GIF is not decoded for it.
int image_check_memory(const uint8_t* data, size_t size);
void image_delete(Image* img);

// Why the last image_read gave no Image, as the words that follow the picture's name in
// a message: "is damaged: not a picture", "cannot be decoded: out of memory", ... Empty
// after a read that gave an Image.
const char* image_fault();

// The GIF decoder's failure texts go to this callback when one is set (the game sets
// none: it only sees that no Image came back).
using ImageErrorFunc = void (*)(const char* message);
void image_set_error_func(ImageErrorFunc f);

// Inside the reader: the decoders behind image_read and their shared helpers.

// The bytes of one picture: the stream from where it stands, of which the picture takes
// at most `left` more bytes (IMAGE_LENGTH_UNKNOWN when nothing tells its length).
constexpr long IMAGE_LENGTH_UNKNOWN = LONG_MAX;
struct ImageIn {
    FILE* f;
    long left;
};
// Reads up to n bytes of the picture; returns how many came.
size_t image_in_read(ImageIn* in, void* buf, size_t n);
// The next byte of the picture, or -1 past its end.
int image_in_byte(ImageIn* in);

// An Image with zero-filled rows and a palette of palette_count entries, or nullptr when
// memory runs out.
Image* image_new(int depth, int width, int height, int palette_count);
// The same with its table of rows but no rows yet, for decoders that add each row as its
// data arrives (every row before the Image is handed out), so damaged data never costs
// the memory of the whole picture.
Image* image_new_rowless(int depth, int width, int height, int palette_count);
// Adds row y zero-filled when it is not there yet; 0 when memory runs out.
int image_add_row(Image* img, int y);
// Records why the picture gave no Image (what image_fault tells), printf-style.
void image_set_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
void image_report_error(const char* message);
Image* image_read_gif(ImageIn* in, int depth);
// 1 when image_read_gif would give a picture, but for running out of memory; 0 with the
// same fault when it would not. Nothing is decoded.
int image_check_gif(ImageIn* in);
Image* image_read_png(ImageIn* in, int depth);
Image* image_read_jpeg(ImageIn* in, int depth);
