// Bitmap masks, outlines, copies and wrapped text. Text cases use the default font
// ("unifont" at 16 pixels), whose ASCII characters are all 8 pixels wide.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "tk_fixture.h"
#include "toolkit/fonts.h"
#include "toolkit/text.h"

namespace {

// Draws into a window or a Bitmap and reads pixels back to check masks, clipping, outlines, line
// breaks and text placement. The fixture gives the window a white background and one Graphics, so
// whatever is not white counts as drawn. Most results are exact pixel positions, with a few pixels
// of play where the shape of a glyph decides. The font test at the end does without the fixture
// and starts an app of its own for each run.
const Colour RED = make_rgb(255, 0, 0);
const Colour WHITE = make_rgb(255, 255, 255);

struct Drawing : TkFixture {
    Graphics* g = nullptr;
    void SetUp() override
    {
        TkFixture::SetUp();
        window_set_color(win, WHITE);
        g = gfx_on_window(win);
    }
    void TearDown() override
    {
        // The Graphics draws on the fixture's window, so it is deleted before the base class takes
        // that window down.
        gfx_delete(g);
        TkFixture::TearDown();
    }
    // Returns 1 or 0, so callers can add the results up to count pixels.
    int is(int x, int y, Colour c) { return pixel(win, x, y) == c; }
    // Columns x0..x1 of a row that hold ink (anything not white).
    int ink_left(int y, int x0, int x1)
    {
        for (int x = x0; x < x1; x++)
            if (!is(x, y, WHITE))
                return x;
        return -1;
    }
    int row_has_ink(int y, int x0, int x1) { return ink_left(y, x0, x1) >= 0; }
};

TEST_F(Drawing, NewBitmapCopiesAsNothingAndOneWholeFillMakesItSolid)
{
    Bitmap* b = bitmap_new(win, 20, 10);
    Graphics* bg = gfx_on_bitmap(b);
    // No pixel has been painted yet, so the mask lets nothing through and the window stays white.
    gfx_copy_rect(g, make_point(50, 50), bg, bitmap_get_rect(b));
    EXPECT_TRUE(is(50, 50, WHITE));
    EXPECT_TRUE(is(69, 59, WHITE));
    gfx_set_color(bg, RED);
    gfx_fill_rect(bg, bitmap_get_rect(b));
    // One fill over the whole Bitmap leaves no transparent pixel, so the mask is dropped; a null
    // mask means opaque everywhere.
    EXPECT_EQ(b->mask, nullptr);
    gfx_set_color(bg, make_rgb(0, 0, 0));
    gfx_fill_rect(bg, make_rect(0, 0, 5, 5));  // the mask stays dropped
    gfx_copy_rect(g, make_point(50, 50), bg, bitmap_get_rect(b));
    EXPECT_TRUE(is(50, 50, make_rgb(0, 0, 0)));
    EXPECT_TRUE(is(69, 59, RED));
    // The 20 x 10 copy at (50, 50) ends at (69, 59), so this is the first pixel diagonally outside
    // it.
    EXPECT_TRUE(is(70, 60, WHITE));
    gfx_delete(bg);
    bitmap_delete(b);
}

TEST_F(Drawing, OnlyPaintedPixelsOfAMaskedBitmapAreCopied)
{
    Bitmap* b = bitmap_new(win, 10, 10);
    Graphics* bg = gfx_on_bitmap(b);
    gfx_set_color(bg, RED);
    gfx_fill_rect(bg, make_rect(2, 2, 3, 3));
    // Alpha counts transparency here: 255 is fully clear. Although this fill covers the whole
    // Bitmap, it must neither drop the mask nor mark any pixel as painted.
    gfx_set_color(bg, make_argb(255, 255, 255, 255));  // transparent: paints nothing
    gfx_fill_rect(bg, bitmap_get_rect(b));
    ASSERT_NE(b->mask, nullptr);
    gfx_copy_rect(g, make_point(0, 0), bg, bitmap_get_rect(b));
    EXPECT_TRUE(is(2, 2, RED));
    EXPECT_TRUE(is(4, 4, RED));
    EXPECT_TRUE(is(1, 1, WHITE));
    EXPECT_TRUE(is(5, 5, WHITE));
    gfx_delete(bg);
    bitmap_delete(b);
}

TEST_F(Drawing, MaskedCopyMatchesThePixelByPixelRule)
{
    // Opaque and transparent runs of every length from 1 to 40, so the copy's eight-byte
    // steps meet run edges at every offset.
    const int W = 97, H = 12;
    Bitmap* b = bitmap_new(win, W, H);
    Graphics* bg = gfx_on_bitmap(b);
    // A fixed seed gives the same runs each time, so a failure can be repeated.
    uint32_t s = 12345;
    // The test's own record of what was painted, kept apart from b->mask so that a wrong mask
    // cannot confirm itself.
    std::string opaque(size_t(W * H), 0);
    for (int y = 0; y < H; y++) {
        int x = 0, on = y & 1;
        while (x < W) {
            s = s * 1103515245u + 12345u;
            int len = 1 + int((s >> 16) % 40);
            if (on) {
                // The colour depends on the run's start and row, so a pixel copied from a
                // neighbouring run or row shows up as wrong.
                gfx_set_color(bg, make_rgb(x & 255, y * 20, 7));
                gfx_fill_rect(bg, make_rect(x, y, len, 1));
                // A run may reach past the right edge. The fill is clipped there, and without i <
                // W this loop would mark pixels of the next row.
                for (int i = x; i < x + len && i < W; i++)
                    opaque[size_t(y * W + i)] = 1;
            }
            x += len;
            on = !on;
        }
    }
    ASSERT_NE(b->mask, nullptr);
    gfx_copy_rect(g, make_point(3, 5), bg, bitmap_get_rect(b));
    int wrong = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            Colour want = opaque[size_t(y * W + x)] ? b->pixels[y * W + x] : WHITE;
            // Wrong pixels are counted, so a broken copy gives one failure with a number instead
            // of up to 1164 messages.
            wrong += !is(3 + x, 5 + y, want);
        }
    EXPECT_EQ(wrong, 0);
    gfx_delete(bg);
    bitmap_delete(b);
}

// Storage is never smaller than 1 x 1, but the rectangle stays empty even though a height of 7 was
// asked for, so a copy or fill of the whole rectangle does nothing.
TEST_F(Drawing, BitmapBelowOnePixelHasAnEmptyRect)
{
    Bitmap* b = bitmap_new(win, 0, 7);
    EXPECT_EQ(b->width, 1);
    EXPECT_EQ(b->height, 1);
    Rect r = bitmap_get_rect(b);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    bitmap_delete(b);
}

TEST_F(Drawing, CopyClipsAtTheSourceEdgeAndTheClip)
{
    Bitmap* b = bitmap_new(win, 10, 10);
    Graphics* bg = gfx_on_bitmap(b);
    gfx_set_color(bg, RED);
    gfx_fill_rect(bg, bitmap_get_rect(b));
    gfx_set_clip(g, make_rect(0, 0, 107, 300));
    // Source columns -5..-1 belong at 100..104 and are skipped; column 0 still lands at 105 and
    // does not slide left to 100. The clip ends before 107, so only 105 and 106 are painted.
    gfx_copy_rect(g, make_point(100, 100), bg,
                  make_rect(-5, 0, 10, 10));  // five columns lie outside
    EXPECT_TRUE(is(104, 100, WHITE)) << "the columns outside the source copy nothing";
    EXPECT_TRUE(is(105, 100, RED));
    EXPECT_TRUE(is(106, 109, RED));
    EXPECT_TRUE(is(107, 100, WHITE)) << "clipped";
    gfx_delete(bg);
    bitmap_delete(b);
}

TEST_F(Drawing, OutlineBandsAndNarrowRectangles)
{
    gfx_set_color(g, RED);
    gfx_set_line_width(g, 2);
    gfx_draw_rect(g, make_rect(10, 10, 3, 20));  // 2w >= W: filled
    for (int x = 10; x < 13; x++)
        EXPECT_TRUE(is(x, 20, RED)) << x;
    // The bands lie inside the rectangle: columns 50..51 and 58..59, rows 50..51 and 56..57. That
    // leaves 52..57 by 52..55 clear.
    gfx_draw_rect(g, make_rect(50, 50, 10, 8));
    EXPECT_TRUE(is(50, 50, RED));
    EXPECT_TRUE(is(59, 57, RED));
    EXPECT_TRUE(is(51, 56, RED));
    EXPECT_TRUE(is(52, 52, WHITE)) << "inside stays clear";
    EXPECT_TRUE(is(57, 55, WHITE));
    EXPECT_TRUE(is(60, 58, WHITE)) << "nothing outside";
    gfx_draw_rect(g, make_rect(110, 110, -10, -8));  // normalised to (100, 102, 10, 8)
    EXPECT_TRUE(is(100, 102, RED));
    EXPECT_TRUE(is(103, 105, WHITE));
}

// There is no blending. From alpha 128 up nothing is painted, and from 127 down the colour is
// painted in full, so the second fill gives exact RED.
TEST_F(Drawing, TransparentAndHalfAlphaFillsPaintNothing)
{
    gfx_set_color(g, make_argb(128, 255, 0, 0));
    gfx_fill_rect(g, make_rect(0, 0, 10, 10));
    EXPECT_TRUE(is(5, 5, WHITE));
    gfx_set_color(g, make_argb(127, 255, 0, 0));
    gfx_fill_rect(g, make_rect(0, 0, 10, 10));
    EXPECT_TRUE(is(5, 5, RED));
}

TEST_F(Drawing, WrapsAtSpacesCommasAndHyphens)
{
    Font* f = font_default(app);
    ASSERT_NE(f, nullptr);
    // The widths below count on 8 pixels a character; if the font were different, this stops the
    // test before the cases mislead.
    ASSERT_EQ(font_width(f, "abcd", 4), 32);
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A width of 48 holds six characters, so "aaa,bb" goes back to the comma. A space that still
    // fits stays on its line, as in "bbb ", while one that would start a new line is dropped.
    const Case cases[] = {
        {"aaa bbb ccc", 60, {"aaa bbb", "ccc"}},
        {"aaa,bbb ccc", 48, {"aaa,", "bbb ", "ccc"}},
        {"well-known fact", 64, {"well-", "known ", "fact"}},
        {"well-known fact", 80, {"well-known", "fact"}},  // the space at the edge goes
        {"abcdefghij", 40, {"abcde", "fghij"}},           // no break: what fits
        {"one\ntwo three", 200, {"one", "two three"}},
        {"x", 3, {"x"}},  // at least one character a line
        {"\xc3\xa4\xc3\xb6\xc3\xbc",
         16,
         {"\xc3\xa4\xc3\xb6", "\xc3\xbc"}},  // bytes of a character stay together
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        int at = 0;
        int len = int(std::strlen(c.text));
        while (at < len) {
            TextLine l = text_break_line(f, c.width, c.text, len, at);
            got.emplace_back(c.text + l.start, c.text + l.end);
            // next may lie beyond end, because a dropped space or newline belongs to no line. It
            // must always move forward, which is why even a width of 3 takes one character.
            at = l.next;
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST_F(Drawing, DrawTextReturnsWhatDidNotFit)
{
    const char* text = "aaa bbb ccc ddd";
    // The box is lower than one 16-pixel line, yet the first line is still drawn. The result
    // points at the rest of the text, and null means that all of it was drawn.
    const char* rest = gfx_draw_text(g, make_rect(0, 0, 60, 10), TEXT_LEFT, text, -1);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(rest, "ccc ddd");
    EXPECT_EQ(gfx_draw_text(g, make_rect(0, 30, 200, 20), TEXT_LEFT, text, -1), nullptr);
    EXPECT_EQ(gfx_draw_text(g, make_rect(0, 60, 200, 20), TEXT_LEFT, "", 0), nullptr);
}

TEST_F(Drawing, HorizontalAndVerticalPlacement)
{
    // "ab" is 16 pixels wide and one line high in boxes 100 wide and 60 high.
    struct Case {
        int flags, want_x, want_y;
    };
    // The free space is 100 - 16 = 84 across and 60 - 16 = 44 down; centre and middle take half of
    // it, 42 and 22.
    const Case cases[] = {
        {0, 0, 0},
        {TEXT_LEFT, 0, 0},
        {TEXT_RIGHT, 84, 0},
        {TEXT_CENTRE, 42, 0},
        {TEXT_LEFT | TEXT_MIDDLE, 0, 22},
        {TEXT_LEFT | TEXT_BOTTOM, 0, 44},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Repaints the background, so ink from the case before cannot be measured again.
        window_redraw(win);
        int oy = 10 + row * 0;
        gfx_draw_text(g, make_rect(100, oy, 100, 60), c.flags, "ab", 2);
        int left = 1000;
        int top = -1;
        for (int y = oy; y < oy + 60 && top < 0; y++)
            if (row_has_ink(y, 100, 200))
                top = y;
        for (int y = oy; y < oy + 60; y++) {
            int l = ink_left(y, 100, 200);
            if (l >= 0 && l < left)
                left = l;
        }
        ASSERT_GE(top, 0) << c.flags;
        // The glyph cells start at the placement; their ink lies at most a few pixels in.
        EXPECT_GE(left - 100, c.want_x) << c.flags;
        EXPECT_LE(left - 100, c.want_x + 3) << c.flags;
        EXPECT_GE(top - oy, c.want_y) << c.flags;
        EXPECT_LE(top - oy, c.want_y + 6) << c.flags;
    }
}

TEST_F(Drawing, SpreadAndJustify)
{
    // Two lines in 60 pixels: 28 free go between them.
    gfx_draw_text(g, make_rect(0, 0, 100, 60), TEXT_LEFT | TEXT_SPREAD, "a\nb", 3);
    int second = -1;
    // The search starts below the first line's 16 pixels. With the 28 free pixels in between, the
    // second line begins at 44.
    for (int y = 16; y < 60 && second < 0; y++)
        if (row_has_ink(y, 0, 20))
            second = y;
    EXPECT_GE(second, 16 + 28);
    window_redraw(win);
    // Justified: "aa bb" over 100 pixels puts "bb" against the right edge.
    gfx_draw_text(g, make_rect(0, 100, 100, 16), TEXT_JUSTIFY, "aa bb", 5);
    int right = -1;
    for (int y = 100; y < 116; y++)
        for (int x = 0; x < 120; x++)
            if (!is(x, y, WHITE) && x > right)
                right = x;
    // The text is 40 pixels wide, so its one space takes the 60 left over. The last "b" then fills
    // 92..99, and its ink must end there.
    EXPECT_GE(right, 92);
    EXPECT_LT(right, 100);
}

TEST_F(Drawing, TextTakesTheGraphicsColourAndFont)
{
    Font* big = font_new(app, "ARIAL", FONT_BOLD, 32);
    ASSERT_NE(big, nullptr);
    gfx_set_font(g, big);
    gfx_set_color(g, RED);
    gfx_draw_string(g, 10, 10, "H", 1);
    int red = 0;
    for (int y = 10; y < 42; y++)
        for (int x = 10; x < 40; x++)
            red += is(x, y, RED);
    EXPECT_GT(red, 40);
    font_delete(big);
}

// Every size of one cut shares one face: a size opened and drawn with in between does not
// change how another size measures or draws.
TEST(Fonts, SizesOfOneCutShareAFaceAndDrawAsAlone)
{
    auto draw = [](bool bigger_between) {
        static char arg0[] = "test_toolkit";
        static char arg1[] = "--headless";
        char* argv[] = {arg0, arg1, nullptr};
        App* app = app_new(2, argv);
        Font* f = font_new(app, "ARIAL", FONT_BOLD, 24);
        // Opened after f but before f draws, so the shared face was last used at size 40 and f has
        // to bring back its own size.
        Font* big = bigger_between ? font_new(app, "ARIAL", FONT_BOLD, 40) : nullptr;
        EXPECT_NE(f, nullptr);
        if (big != nullptr) {
            EXPECT_EQ(big->face, f->face);
            EXPECT_GT(font_width(big, "Wq", 2), 0);
        }
        Bitmap* b = bitmap_new(nullptr, 80, 40);
        Graphics* g = gfx_on_bitmap(b);
        gfx_set_font(g, f);
        gfx_set_color(g, make_rgb(0, 0, 0));
        gfx_draw_string(g, 2, 2, "Wq", 2);
        // Copied out now, because the pixels go away with the Bitmap while the result is compared
        // later.
        std::vector<Colour> px(b->pixels, b->pixels + 80 * 40);
        const int h = font_height(f);
        const int w = font_width(f, "Wq", 2);
        gfx_delete(g);
        bitmap_delete(b);
        font_delete(big);
        font_delete(f);
        app_delete(app);
        return std::make_tuple(px, h, w);
    };
    const auto alone = draw(false);
    // Two runs that both measured nothing would also be equal, so the first must have a real
    // width.
    EXPECT_GT(std::get<2>(alone), 0);
    EXPECT_EQ(draw(true), alone);
}

}  // namespace
