// The image reader: one picture from an open stream, GIF by our own decoder, PNG and
// JPEG through libpng and libjpeg.
#pragma once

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
};

// Reads one picture from the stream's current position. A depth of 8 or less gives an
// Image of depth 8, anything larger depth 32; only a PNG whose pixels a palette cannot
// hold (true colour, an alpha channel, 16 bits) comes out at depth 32 whatever is asked.
// Returns nullptr when the data is no GIF, PNG or JPEG picture we can decode. The caller
// closes the stream.
Image* image_read(FILE* stream, int depth);
// Same over bytes in memory (the fuzz targets and tests use it).
Image* image_read_memory(const uint8_t* data, size_t size, int depth);
void image_delete(Image* img);

// The GIF decoder's failure texts go to this callback when one is set (the game sets
// none: it only sees that no Image came back).
using ImageErrorFunc = void (*)(const char* message);
void image_set_error_func(ImageErrorFunc f);

// Inside the reader: the decoders behind image_read and their shared helpers.
// An Image with zero-filled rows and a palette of palette_count entries, or nullptr when
// memory runs out.
Image* image_new(int depth, int width, int height, int palette_count);
void image_report_error(const char* message);
Image* image_read_gif(FILE* stream, int depth);
Image* image_read_png(FILE* stream, int depth);
Image* image_read_jpeg(FILE* stream, int depth);
