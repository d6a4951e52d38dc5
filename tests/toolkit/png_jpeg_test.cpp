// PNG and JPEG members, written with libpng and libjpeg and read back through the
// archive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "res_fixture.h"
#include "toolkit/res.h"

namespace {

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

TEST(PngJpeg, TruncatedMembersAreRefused)
{
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < 64; y++) {
        rows.emplace_back();
        for (int x = 0; x < 64; x++) {
            for (int c = 0; c < 3; c++)
                rows.back().push_back(uint8_t(x * 7 + y * 13 + c * 101));
        }
    }
    const std::string png = png_make(64, 64, PNG_COLOR_TYPE_RGB, 8, rows);
    const std::string laced = png_make(64, 64, PNG_COLOR_TYPE_RGB, 8, rows, {}, {}, true);
    const std::string jpg = jpeg_make(256, 256, 200, 40, 90);
    const std::string progressive = jpeg_make(256, 256, 200, 40, 90, true);
    // Where the pixel data begins: past a PNG's first IDAT header, past a JPEG's first or
    // last scan header (a marker, its length, then the coded data).
    const size_t png_data = png.find("IDAT") + 4;
    const size_t jpg_data = jpg.find("\xFF\xDA") + 2 + 12;
    // Three quarters into the coded data: more than the least it could be for the size.
    const size_t jpg_cut = jpg_data + (jpg.size() - jpg_data) * 3 / 4;
    const size_t last_scan = progressive.rfind("\xFF\xDA") + 2 + 8;
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"PNG cut in its data", png.substr(0, png_data + 100),
         "is damaged: its PNG data is cut short"},
        {"PNG cut at its last data bytes", png.substr(0, png.size() - 20),
         "is damaged: its PNG data is cut short"},
        {"interlaced PNG cut in its data", laced.substr(0, laced.size() / 2),
         "is damaged: its PNG data is cut short"},
        {"JPEG cut in its data", jpg.substr(0, jpg_cut), "is damaged: its JPEG data is cut short"},
        {"JPEG cut in its tables", jpg.substr(0, jpg_data / 2),
         "is damaged: its JPEG data is cut short"},
        {"JPEG without its end marker", jpg.substr(0, jpg.size() - 2),
         "is damaged: its JPEG data is cut short"},
        {"progressive JPEG cut in its last scan", progressive.substr(0, last_scan + 2),
         "is damaged: its JPEG data is cut short"},
        {"JPEG whose data ends at a marker", jpg.substr(0, jpg_cut) + std::string("\xFF\xD9", 2),
         "is damaged: its JPEG data ends before the picture does"},
    };
    for (const Case& c : cases) {
        for (int depth : {8, 32}) {
            ImagePtr img(read_bytes(c.bytes, depth));
            EXPECT_FALSE(img) << c.what << " at depth " << depth;
            EXPECT_STREQ(image_fault(), c.fault) << c.what << " at depth " << depth;
        }
        // Through the archive: the member is damaged, and the one after it is not read.
        TempFile f("cut", archive_bytes({{"main.exe", "exe"}, {"cut", c.bytes}, {"next", png}}));
        Image* raw = nullptr;
        EXPECT_NE(res_load_image(f.path.c_str(), &raw, "cut"), nullptr) << c.what;
        EXPECT_EQ(raw, nullptr) << c.what;
        EXPECT_EQ(std::string(res_fault()), std::string("member 'cut' ") + c.fault) << c.what;
    }
    // Whole, each reads.
    for (const std::string* whole : {&png, &laced, &jpg, &progressive}) {
        ImagePtr img(read_bytes(*whole, 32));
        ASSERT_TRUE(img);
        EXPECT_STREQ(image_fault(), "");
    }
}
