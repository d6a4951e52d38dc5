// Bitmaps from pictures: the transparent colour leaves the mask, everything else is
// opaque with its colour, and the one-call load reports the loader's texts.
#include <gtest/gtest.h>

#include "res_fixture.h"
#include "toolkit/res.h"

TEST(BitmapFromImage, TransparentIndexLeavesTheMask)
{
    GifPlan g;
    g.global_bits = 2;
    g.transparent = 2;
    const std::vector<uint8_t> px = {0, 1, 2, 3, 2, 2, 1, 0, 3, 3, 3, 3, 2, 0, 2, 0};
    g.lzw = lzw_literals(px, 2);
    const std::string gif = gif_build(g);
    for (int depth : {8, 32}) {
        ImagePtr img(
            image_read_memory(reinterpret_cast<const uint8_t*>(gif.data()), gif.size(), depth));
        ASSERT_TRUE(img);
        Bitmap* b = bitmap_from_image(nullptr, img.get());
        ASSERT_NE(b, nullptr);
        // A picture read from its palette stays in that form until drawn into.
        EXPECT_EQ(b->index != nullptr, depth == 8);
        EXPECT_EQ(b->pixels == nullptr, depth == 8);
        if (depth == 8) {
            for (int i = 0; i < 16; i++)
                EXPECT_EQ(b->index[i], px[size_t(i)]) << " pixel " << i;
            EXPECT_EQ(b->palette[2] & 0xFF, 0xFFu);
        }
        bitmap_widen(b);
        EXPECT_EQ(b->index, nullptr);
        ASSERT_NE(b->mask, nullptr);
        EXPECT_EQ(b->rect.width, 4);
        EXPECT_EQ(b->rect.height, 4);
        for (int i = 0; i < 16; i++) {
            EXPECT_EQ(b->mask[i], px[size_t(i)] == 2 ? 0 : 1) << depth << " pixel " << i;
            if (px[size_t(i)] != 2) {
                int k = px[size_t(i)];
                EXPECT_EQ(b->pixels[i],
                          image_colour(0, gif_test_red(k), gif_test_green(k), gif_test_blue(k)));
            }
        }
        bitmap_delete(b);
    }

    // Without a transparent pixel the Bitmap is opaque everywhere.
    g.transparent = -1;
    const std::string opaque = gif_build(g);
    ImagePtr img(
        image_read_memory(reinterpret_cast<const uint8_t*>(opaque.data()), opaque.size(), 8));
    ASSERT_TRUE(img);
    Bitmap* b = bitmap_from_image(nullptr, img.get());
    ASSERT_NE(b, nullptr);
    bitmap_widen(b);
    EXPECT_EQ(b->mask, nullptr);
    bitmap_delete(b);
    EXPECT_EQ(bitmap_from_image(nullptr, nullptr), nullptr);
}

TEST(BitmapFromImage, LoadBitmapFromTheArchive)
{
    GifPlan g;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 1), 2);
    TempFile f("bitmaps",
               archive_bytes({{"main.exe", "exe"}, {"ok.gif", gif_build(g)}, {"bad.gif", "GIF8"}}));
    Bitmap* b = nullptr;
    EXPECT_EQ(res_load_bitmap(nullptr, f.path.c_str(), &b, "ok.gif"), nullptr);
    ASSERT_NE(b, nullptr);
    bitmap_widen(b);
    EXPECT_EQ(b->pixels[5], image_colour(0, gif_test_red(1), gif_test_green(1), gif_test_blue(1)));
    bitmap_delete(b);
    const char* e = res_load_bitmap(nullptr, f.path.c_str(), &b, "none.gif");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "Error opening Image resource none.gif");
    EXPECT_EQ(b, nullptr);
    e = res_load_bitmap(nullptr, f.path.c_str(), &b, "bad.gif");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "Error reading Image resource bad.gif");
}

// A picture in palette form draws what its widened twin draws: the same colours, the
// same pixels left alone where it is transparent, the same mask made opaque in a Bitmap
// drawn onto, also cut at the edges; with or without a transparent index in use.
TEST(BitmapFromImage, PaletteFormDrawsAsItsWidenedTwin)
{
    const int W = 9, H = 7;
    std::vector<uint8_t> px(W * H);
    for (int i = 0; i < W * H; i++)
        px[size_t(i)] = uint8_t((i * 7 + i / W) % 3);
    struct Case {
        int transparent;  // the picture's transparent index (3 is in no pixel), -1 none
        int x, y;         // where it lands on the 12 x 10 target
    };
    const Case cases[] = {{2, 1, 1}, {2, -3, 4}, {-1, 5, -2}, {3, 0, 0}};
    for (const Case& c : cases) {
        const std::string gif = gif_encode(W, H, 2, px, false, c.transparent);
        ImagePtr img(
            image_read_memory(reinterpret_cast<const uint8_t*>(gif.data()), gif.size(), 8));
        ASSERT_TRUE(img);
        Bitmap* pal = bitmap_from_image(nullptr, img.get());
        Bitmap* wide = bitmap_from_image(nullptr, img.get());
        ASSERT_NE(pal, nullptr);
        ASSERT_NE(pal->index, nullptr);
        bitmap_widen(wide);
        Bitmap* out[2];
        for (int k = 0; k < 2; k++) {
            out[k] = bitmap_new(nullptr, 12, 10);
            Graphics* dst = gfx_on_bitmap(out[k]);
            Graphics* src = gfx_on_bitmap(k == 0 ? pal : wide);
            gfx_set_color(dst, make_rgb(1, 2, 3));
            gfx_fill_rect(dst, make_rect(0, 0, 12, 5));  // half painted, half not
            gfx_copy_rect(dst, make_point(c.x, c.y), src, make_rect(0, 0, W, H));
            gfx_delete(src);
            gfx_delete(dst);
        }
        ASSERT_NE(out[0]->mask, nullptr);
        for (int i = 0; i < 12 * 10; i++) {
            EXPECT_EQ(out[0]->pixels[i], out[1]->pixels[i]) << c.transparent << " pixel " << i;
            EXPECT_EQ(out[0]->mask[i], out[1]->mask[i]) << c.transparent << " pixel " << i;
        }
        EXPECT_NE(pal->index, nullptr) << "drawing from it leaves it in palette form";
        for (Bitmap* b : {pal, wide, out[0], out[1]})
            bitmap_delete(b);
    }
}

// A Bitmap said to be opaque sets every pixel it is drawn on, whatever lay beneath: a
// window it covers need not be filled first.
TEST(BitmapFromImage, AnOpaqueBitmapSetsEveryPixelItCovers)
{
    const int W = 6, H = 5;
    std::vector<uint8_t> px(W * H);
    for (int i = 0; i < W * H; i++)
        px[size_t(i)] = uint8_t(i % 3);
    struct Case {
        int transparent;  // the picture's transparent index (3 is in no pixel), -1 none
        int widened;
        int opaque;
    };
    const Case cases[] = {{2, 0, 0}, {2, 1, 0}, {-1, 0, 1}, {-1, 1, 1}, {3, 0, 1}, {3, 1, 1}};
    for (const Case& c : cases) {
        const std::string gif = gif_encode(W, H, 2, px, false, c.transparent);
        ImagePtr img(
            image_read_memory(reinterpret_cast<const uint8_t*>(gif.data()), gif.size(), 8));
        ASSERT_TRUE(img);
        Bitmap* b = bitmap_from_image(nullptr, img.get());
        ASSERT_NE(b, nullptr);
        if (c.widened)
            bitmap_widen(b);
        EXPECT_EQ(bitmap_opaque(b), c.opaque) << c.transparent << " " << c.widened;
        Bitmap* out[2];
        for (int k = 0; k < 2; k++) {
            out[k] = bitmap_new(nullptr, W, H);
            Graphics* dst = gfx_on_bitmap(out[k]);
            Graphics* src = gfx_on_bitmap(b);
            gfx_set_color(dst, k == 0 ? make_rgb(1, 2, 3) : make_rgb(200, 100, 50));
            gfx_fill_rect(dst, make_rect(0, 0, W, H));
            gfx_copy_rect(dst, make_point(0, 0), src, make_rect(0, 0, W, H));
            gfx_delete(src);
            gfx_delete(dst);
        }
        int same = 1;
        for (int i = 0; i < W * H; i++)
            same &= out[0]->pixels[i] == out[1]->pixels[i];
        if (c.opaque) {
            EXPECT_EQ(same, 1) << c.transparent << " " << c.widened;
        }
        for (Bitmap* o : {b, out[0], out[1]})
            bitmap_delete(o);
    }
    EXPECT_EQ(bitmap_opaque(nullptr), 0);
}
