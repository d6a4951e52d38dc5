// The Graphics table of drawing operations, the line it holds as its fourth, and the GIF
// reader's failure texts: the game uses none of them, so only these tests keep them honest.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tk_fixture.h"
#include "toolkit/image.h"

namespace {

Colour bmp_px(const Bitmap* b, int x, int y) { return b->pixels[y * b->width + x]; }

using OpsTest = TkFixture;

TEST_F(OpsTest, TableHoldsTheFourOperationsForBothTargets)
{
    Bitmap* b = bitmap_new(win, 20, 10);
    Graphics* on_bitmap = gfx_on_bitmap(b);
    Graphics* on_window = gfx_on_window(win);
    const GfxOps* bops = gfx_ops(on_bitmap);
    const GfxOps* wops = gfx_ops(on_window);
    ASSERT_NE(bops, nullptr);
    ASSERT_NE(wops, nullptr);
    for (const GfxOps* ops : {bops, wops}) {
        EXPECT_NE(ops->copy_rect, nullptr);
        EXPECT_NE(ops->fill_rect, nullptr);
        EXPECT_NE(ops->draw_string, nullptr);
        EXPECT_NE(ops->draw_line, nullptr);
    }
    EXPECT_EQ(gfx_ops(nullptr), nullptr);

    // Through the table, the fill and the line paint the bitmap as the direct calls do.
    gfx_set_color(on_bitmap, make_rgb(0, 0, 255));
    bops->fill_rect(on_bitmap, make_rect(0, 0, 20, 10));
    gfx_set_color(on_bitmap, make_rgb(255, 0, 0));
    bops->draw_line(on_bitmap, make_point(0, 5), make_point(19, 5));
    EXPECT_EQ(bmp_px(b, 0, 5), make_rgb(255, 0, 0));
    EXPECT_EQ(bmp_px(b, 19, 5), make_rgb(255, 0, 0));
    EXPECT_EQ(bmp_px(b, 10, 4), make_rgb(0, 0, 255));
    gfx_delete(on_window);
    gfx_delete(on_bitmap);
    bitmap_delete(b);
}

TEST_F(OpsTest, LineRunsEndToEndWithThePenWidth)
{
    Bitmap* b = bitmap_new(win, 30, 30);
    Graphics* g = gfx_on_bitmap(b);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_fill_rect(g, make_rect(0, 0, 30, 30));
    gfx_set_color(g, make_rgb(0, 255, 0));
    gfx_draw_line(g, make_point(2, 2), make_point(20, 20));  // a diagonal, width 1
    for (int i = 2; i <= 20; i++)
        EXPECT_EQ(bmp_px(b, i, i), make_rgb(0, 255, 0)) << i;
    EXPECT_EQ(bmp_px(b, 3, 2), make_rgb(0, 0, 0));
    EXPECT_EQ(bmp_px(b, 21, 21), make_rgb(0, 0, 0));

    gfx_set_line_width(g, 3);
    gfx_draw_line(g, make_point(25, 5), make_point(25, 15));  // vertical, three wide
    for (int x = 24; x <= 26; x++)
        EXPECT_EQ(bmp_px(b, x, 10), make_rgb(0, 255, 0)) << x;
    EXPECT_EQ(bmp_px(b, 23, 10), make_rgb(0, 0, 0));
    EXPECT_EQ(bmp_px(b, 27, 10), make_rgb(0, 0, 0));

    gfx_draw_line(nullptr, make_point(0, 0), make_point(1, 1));  // no context: nothing
    gfx_delete(g);
    bitmap_delete(b);
}

std::vector<std::string> reported;
void record(const char* message) { reported.emplace_back(message); }

Image* read_bytes(const std::string& bytes)
{
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    ImageIn in = {f, long(bytes.size())};
    Image* img = image_read_gif(&in, 32);
    std::fclose(f);
    return img;
}

TEST(GifFailureTexts, GoToTheCallbackWhenOneIsSet)
{
    image_set_error_func(record);
    struct Case {
        std::string bytes;
        const char* text;
    };
    // A header and a logical screen of 1 x 1 without a colour table, then what follows.
    const std::string screen("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
    const Case cases[] = {
        {"PNG not a gif", "The file is not GIF."},
        {screen, "No GIF image block found."},
        {screen + ";", "No GIF image block found."},
    };
    for (const Case& c : cases) {
        reported.clear();
        EXPECT_EQ(read_bytes(c.bytes), nullptr);
        ASSERT_FALSE(reported.empty()) << c.text;
        EXPECT_EQ(reported.back(), c.text);
    }
    reported.clear();
    ImageIn closed = {nullptr, 0};
    EXPECT_EQ(image_read_gif(&closed, 32), nullptr);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), "The file is not open.");

    // Without a callback the reader only fails.
    image_set_error_func(nullptr);
    reported.clear();
    EXPECT_EQ(read_bytes("PNG not a gif"), nullptr);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
