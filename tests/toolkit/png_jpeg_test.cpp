// PNG and JPEG members, written here with libpng and libjpeg and read back through the
// archive.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "res_fixture.h"
#include "toolkit/res.h"

namespace {

void png_append(png_structp png, png_bytep data, png_size_t n)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A PNG of the given colour type; rows hold the pixel bytes as libpng takes them.
std::string png_make(int width, int height, int colour_type, int bit_depth,
                     const std::vector<std::vector<uint8_t>>& rows,
                     const std::vector<png_color>& palette = {},
                     const std::vector<uint8_t>& alphas = {}, bool interlaced = false)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, png_append, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bit_depth, colour_type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!alphas.empty())
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> ptrs;
    for (const auto& r : rows)
        ptrs.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, ptrs.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string jpeg_make(int width, int height, int r, int g, int b)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int x = 0; x < width; x++) {
        row[size_t(x) * 3] = JSAMPLE(r);
        row[size_t(x) * 3 + 1] = JSAMPLE(g);
        row[size_t(x) * 3 + 2] = JSAMPLE(b);
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(buf), size);
    jpeg_destroy_compress(&c);
    std::free(buf);
    return out;
}

// The picture read back as a member of an archive, the way the game reads its pictures.
ImagePtr load_member(const std::string& name, const std::string& data, const char* pattern)
{
    TempFile f("member", archive_bytes({{"main.exe", "exe"}, {name, data}}));
    Image* raw = nullptr;
    EXPECT_EQ(res_load_image(f.path.c_str(), &raw, pattern), nullptr);
    return ImagePtr(raw);
}

Image* read_bytes(const std::string& s, int depth)
{
    return image_read_memory(reinterpret_cast<const uint8_t*>(s.data()), s.size(), depth);
}

bool near(int a, int b) { return std::abs(a - b) <= 6; }

}  // namespace

TEST(PngJpeg, PalettePngMemberKeepsItsPaletteAndTransparency)
{
    // 2-bit palette, entry 2 fully transparent, entry 3 half: below half is transparent.
    std::vector<png_color> pal = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {1, 2, 3}};
    std::vector<uint8_t> alphas = {255, 255, 0, 100};
    // Row bytes of packed 2-bit pixels: 0 1 2 3 / 3 2 1 0.
    std::vector<std::vector<uint8_t>> rows = {{0x1B}, {0xE4}};
    for (bool interlaced : {false, true}) {
        std::string png = png_make(4, 2, PNG_COLOR_TYPE_PALETTE, 2, rows, pal, alphas, interlaced);
        ASSERT_FALSE(png.empty());
        ImagePtr img = load_member("pic.png", png, "pic.png");
        ASSERT_TRUE(img);
        ASSERT_EQ(img->depth, 8);
        ASSERT_EQ(img->palette_count, 4);
        EXPECT_EQ(colour_red(img->palette[1]), 200);
        EXPECT_EQ(colour_blue(img->palette[0]), 30);
        const int alpha[4] = {0, 0, 255, 255};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(colour_alpha(img->palette[i]), alpha[i]) << i;
        for (int x = 0; x < 4; x++) {
            EXPECT_EQ(img->index_rows[0][x], x);
            EXPECT_EQ(img->index_rows[1][x], 3 - x);
        }
        ImagePtr deep(read_bytes(png, 32));
        ASSERT_TRUE(deep);
        EXPECT_EQ(deep->depth, 32);
        EXPECT_EQ(deep->colour_rows[0][1], image_colour(0, 200, 100, 50));
        EXPECT_EQ(colour_alpha(deep->colour_rows[0][2]), 255);
    }
}

TEST(PngJpeg, TrueColourPngComesOutDeep)
{
    std::vector<std::vector<uint8_t>> rows = {{255, 0, 0, 255, 0, 0, 255, 0},
                                              {9, 8, 7, 200, 1, 2, 3, 127}};
    std::string png = png_make(2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows);
    ImagePtr img(read_bytes(png, 8));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->depth, 32);
    EXPECT_EQ(img->colour_rows[0][0], image_colour(0, 255, 0, 0));
    EXPECT_EQ(colour_alpha(img->colour_rows[0][1]), 255);
    EXPECT_EQ(img->colour_rows[1][0], image_colour(0, 9, 8, 7));
    EXPECT_EQ(colour_alpha(img->colour_rows[1][1]), 255);

    // Without an alpha channel every colour keeps its own bytes and is opaque.
    std::string rgb = png_make(2, 1, PNG_COLOR_TYPE_RGB, 8, {{10, 20, 30, 200, 100, 50}});
    ImagePtr c(read_bytes(rgb, 32));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->colour_rows[0][0], image_colour(0, 10, 20, 30));
    EXPECT_EQ(c->colour_rows[0][1], image_colour(0, 200, 100, 50));
    ImagePtr g32(read_bytes(png_make(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{7, 224}}), 32));
    ASSERT_TRUE(g32);
    EXPECT_EQ(g32->colour_rows[0][1], image_colour(0, 224, 224, 224));

    // Grey at 8 bits keeps a grey palette at depth 8.
    std::string grey = png_make(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 128, 255}});
    ImagePtr g(read_bytes(grey, 8));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->depth, 8);
    EXPECT_EQ(g->palette_count, 256);
    EXPECT_EQ(g->index_rows[0][1], 128);
    EXPECT_EQ(g->palette[128], image_colour(0, 128, 128, 128));

    // A PNG that libpng rejects (its data damaged) gives no Image.
    std::string bad = png;
    size_t idat = bad.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    bad[idat + 6] = char(bad[idat + 6] ^ 0x55);
    EXPECT_EQ(read_bytes(bad, 8), nullptr);
    EXPECT_EQ(read_bytes(png.substr(0, 40), 32), nullptr);
}

TEST(PngJpeg, JpegMemberDecodesAtBothDepths)
{
    std::string jpg = jpeg_make(16, 8, 200, 40, 90);
    ImagePtr img = load_member("photo.jpg", jpg, "*.jpg");
    ASSERT_TRUE(img);
    ASSERT_EQ(img->depth, 8);
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->height, 8);
    ASSERT_GT(img->palette_count, 0);
    Colour c = img->palette[img->index_rows[4][7]];
    EXPECT_TRUE(near(colour_red(c), 200) && near(colour_green(c), 40) && near(colour_blue(c), 90))
        << colour_red(c) << " " << colour_green(c) << " " << colour_blue(c);
    EXPECT_EQ(colour_alpha(c), 0);

    ImagePtr deep(read_bytes(jpg, 32));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->depth, 32);
    Colour d = deep->colour_rows[7][15];
    EXPECT_TRUE(near(colour_red(d), 200) && near(colour_green(d), 40) && near(colour_blue(d), 90));
    EXPECT_EQ(colour_alpha(d), 0);

    // Only the start of a JPEG: libjpeg refuses it.
    EXPECT_EQ(read_bytes(jpg.substr(0, 20), 32), nullptr);
}
