// Test files made on the spot: archives in the program file's layout, a GIF writer that lays out
// every block by hand (so a test can damage exactly one thing), an LZW coder that sends only
// single-index codes, and giflib's own encoder for real compressed data.
#pragma once

#include <png.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/image.h"

using Members = std::vector<std::pair<std::string, std::string>>;

// The archive layout: members each followed by a 0 byte, the directory (name, 0, size in
// digits, 0 for each), 0, the directory's length in digits, 0, the trailer.
std::string archive_bytes(const Members& members);

// What gif_build lays out: the screen size, the colour tables, the graphic control
// extension and the image data.
struct GifPlan {
    int width = 4;
    int height = 4;
    int global_bits = 2;   // global table of 2^bits entries; 0 for none
    int local_bits = 0;    // local table of 2^bits entries; 0 for none
    int transparent = -1;  // graphic control extension's index, -1 for none
    bool interlaced = false;
    int min_code_size = 2;
    std::vector<uint8_t> lzw;  // the compressed data, cut into sub-blocks
};

// Colour of palette entry i in the tables these helpers write.
inline uint8_t gif_test_red(int i) { return uint8_t(i * 37 + 11); }
inline uint8_t gif_test_green(int i) { return uint8_t(i * 91 + 3); }
inline uint8_t gif_test_blue(int i) { return uint8_t(255 - i * 13); }

// Codes packed least significant bit first, as GIF stores them.
struct LzwBits {
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int count = 0;
    void put(int code, int size);
    std::vector<uint8_t> finish();
};

// An LZW stream of single-index codes for the pixels, with the code size growing exactly
// as a decoder's table does (and staying at 12 bits once the table is full). A clear
// code starts the stream unless lead_clear is false; clear_every > 0 sends another clear
// after that many codes; the end code closes it unless end_code is false.
std::vector<uint8_t> lzw_literals(const std::vector<uint8_t>& pixels, int min_code_size,
                                  bool lead_clear = true, int clear_every = 0,
                                  bool end_code = true);

std::string gif_build(const GifPlan& s);

// giflib's encoding of the pixels (rows top to bottom; when interlaced, giflib is fed
// the rows in pass order so the file is a true interlaced twin).
std::string gif_encode(int width, int height, int bits, const std::vector<uint8_t>& pixels,
                       bool interlaced = false, int transparent = -1);

// giflib's decoding, for cross-checks; empty when giflib refuses the file.
std::vector<uint8_t> gif_decode_reference(const std::string& file, int* width, int* height);

// A PNG of the given colour type written by libpng; rows hold the pixel bytes as libpng
// takes them.
std::string png_make(int width, int height, int colour_type, int bit_depth,
                     const std::vector<std::vector<uint8_t>>& rows,
                     const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& alphas = {}, bool interlaced = false);
// A JPEG of one colour written by libjpeg, Huffman-coded in one sequential scan unless
// progressive scans or arithmetic coding are asked for.
std::string jpeg_make(int width, int height, int r, int g, int b, bool progressive = false,
                      bool arithmetic = false);
// The same file with the picture size of its header changed (a PNG's IHDR, its CRC made
// anew; a JPEG's frame header): a header that claims what the data never holds.
std::string png_with_size(const std::string& png, uint32_t width, uint32_t height);
std::string jpeg_with_size(const std::string& jpg, int width, int height);

// A file in /tmp holding the bytes, removed again when the test is done with it.
struct TempFile {
    std::string path;
    TempFile(const std::string& name, const std::string& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

struct ImageDeleter {
    void operator()(Image* i) const { image_delete(i); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;
