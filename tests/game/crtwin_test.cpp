// The pages of the combat results window, drawn off-screen and compared, rectangle by
// rectangle, with the text alone drawn the same way on the green page.
#include <gtest/gtest.h>

#include <cstring>

#include "contrast.h"
#include "game/crtwin.h"
#include "game/init.h"
#include "game/show_screen.h"
#include "orders_fixture.h"
#include "rules/atk.h"

namespace {

// The colours are compared pixel by pixel with the drawn page, so these must match its colours
// exactly.
const Colour GREEN = make_rgb(110, 190, 110);
const Colour DARK_RED = make_rgb(128, 0, 0);
const Colour BLACK = make_rgb(0, 0, 0);

class CrtWindow : public OrdersTest {
protected:
    // The bitmap and the results window are released before the base class takes down what they
    // were made from. Both may be null if a test stopped early.
    void TearDown() override
    {
        if (page_bm)
            bitmap_delete(page_bm);
        if (cf)
            crt_close(cf);
        OrdersTest::TearDown();
    }
    // The mode picks the page: 1 shows the attacker's losses, 0 shows "Wait" in their place, and 2
    // gives the closing page of an assault by several units.
    void open(const CombatRec& cr, int mode)
    {
        cf = crt_open(win, app, &cr, mode);
        draw();
    }
    void draw()
    {
        // Drops the picture of the last drawing, so draw can be called again whenever the page has
        // changed.
        if (page_bm)
            bitmap_delete(page_bm);
        page_bm = bitmap_new(win, CRT_WIDTH, CRT_HEIGHT);
        Graphics* g = gfx_on_bitmap(page_bm);
        // Calls the window's drawing routine on a bitmap, so the page can be examined without
        // being shown on a screen.
        crt_draw_s(cf->w, g);
        gfx_delete(g);
    }
    // The page shows exactly this text in r (nothing when text is empty). The edge rows
    // are left out: a descender of the line above may reach them.
    bool shows(Rect r, int size, Colour colour, int flags, const char* text)
    {
        // The expected text is drawn alone on a second bitmap with the same font, colour and
        // flags. The two are then compared inside r only, so other text on the page does not
        // matter.
        Bitmap* ref = bitmap_new(win, CRT_WIDTH, CRT_HEIGHT);
        Graphics* g = gfx_on_bitmap(ref);
        gfx_set_color(g, GREEN);
        gfx_fill_rect(g, make_rect(0, 0, CRT_WIDTH, CRT_HEIGHT));
        gfx_set_color(g, colour);
        gfx_set_font(g, init_font(bvf, FONT_ARIAL, size));
        gfx_draw_text(g, r, flags, text, int(std::strlen(text)));
        gfx_delete(g);
        bool same = true, inked = false;
        // For a rectangle at y 356 with height 24 the rows 357 to 378 are compared. The limits at
        // the page's edge matter too, since some callers pass widths that reach as far as x 750.
        for (int y = r.y + 1; y < r.y + r.height - 1 && y < CRT_HEIGHT; y++)
            for (int x = r.x; x < r.x + r.width && x < CRT_WIDTH; x++) {
                Colour a = page_bm->pixels[y * CRT_WIDTH + x];
                Colour b = ref->pixels[y * CRT_WIDTH + x];
                same = same && a == b;
                inked = inked || b != GREEN;
            }
        bitmap_delete(ref);
        // Text that left no mark in the reference would match a bare page, so at least one pixel
        // other than green is required. For an empty string a bare area is the right answer.
        return same && (inked || !*text);
    }
    bool small_left(int x, int y, int wid, const char* text)
    {
        return shows(make_rect(x, y, wid, 24), 24, BLACK, TEXT_LEFT, text);
    }

    CRTF* cf = nullptr;
    Bitmap* page_bm = nullptr;
};

// A battle with most losses filled in. atkeff stays zero from the braces, which gives the summary
// test an attacker's line that must be blank.
CombatRec battle()
{
    CombatRec cr{};
    cr.atkfac = 17;
    cr.deffac = 9;
    cr.shift = 6;
    cr.atkstr = 2;
    cr.defstr = 4;
    cr.defeff = 2;
    cr.defpts = 4;
    cr.rethex = 2;
    return cr;
}

}  // namespace

TEST_F(CrtWindow, SummaryOfASingleBattle)
{
    open(battle(), 1);
    // The window is centred: a screen 1024 wide puts its left edge at (1024 - 500) / 2 = 262.
    EXPECT_EQ(cf->r.x, (bvf->scrw - 500) / 2);
    EXPECT_EQ(cf->r.y, (bvf->scrh - 550) / 2);
    EXPECT_NE(cf->details, nullptr);
    EXPECT_NE(cf->ok, nullptr);
    EXPECT_NE(cf->resoff, nullptr);
    EXPECT_TRUE(shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Combat Results"));
    EXPECT_TRUE(shows(make_rect(0, 90, 250, 48), 48, BLACK, TEXT_CENTRE, "17"));
    EXPECT_TRUE(shows(make_rect(250, 90, 250, 48), 48, BLACK, TEXT_CENTRE, "9"));
    EXPECT_TRUE(shows(make_rect(0, 170, 500, 48), 48, DARK_RED, TEXT_CENTRE, "Moderate Victory"));
    EXPECT_TRUE(shows(make_rect(0, 228, 500, 24), 24, BLACK, TEXT_CENTRE, "(Table 6)"));
    EXPECT_TRUE(small_left(50, 356, 250, "2 strength"));
    // The same spot must not match another text, which also shows that the comparison is able to
    // fail.
    EXPECT_FALSE(small_left(50, 356, 250, "Wait"));
    EXPECT_TRUE(small_left(50, 380, 250, ""));  // no efficiency lost
    // The defender's losses stand 24 pixels apart, at 356, 380, 404 and 428.
    EXPECT_TRUE(small_left(300, 356, 450, "4 strength"));
    EXPECT_TRUE(small_left(300, 380, 450, "2 efficiency"));
    EXPECT_TRUE(small_left(300, 404, 450, "4 points defense"));
    EXPECT_TRUE(small_left(300, 428, 450, "2 hex retreat"));
}

TEST_F(CrtWindow, BattleOfSeveralWaitsAndADefenderWithoutLossesShowsNothing)
{
    // All losses are zero, so the defender's column must say "Nothing" once and leave the next
    // line bare.
    CombatRec cr{};
    cr.shift = 1;
    open(cr, 0);
    EXPECT_NE(cf->details, nullptr);
    EXPECT_TRUE(shows(make_rect(0, 170, 500, 48), 48, DARK_RED, TEXT_CENTRE, "Disaster !!!"));
    EXPECT_TRUE(small_left(50, 356, 250, "Wait"));
    EXPECT_TRUE(small_left(300, 356, 450, "Nothing"));
    EXPECT_TRUE(small_left(300, 380, 450, ""));
}

TEST_F(CrtWindow, BombardmentPageHasNoDetailsAndNoAttackerLosses)
{
    CombatRec cr{};
    cr.bombard = 1;
    cr.defstr = 1;
    cr.defeff = 1;
    cr.defpts = 4;
    cr.rethex = 3;  // never set for a bombardment; the page has no retreat line anyway
    open(cr, 1);
    EXPECT_EQ(cf->details, nullptr);
    EXPECT_TRUE(shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Bombardment Results"));
    EXPECT_TRUE(shows(make_rect(0, 242, 250, 32), 32, BLACK, TEXT_CENTRE, "Attacker Loses"));
    EXPECT_TRUE(small_left(0, 274, 250, ""));
    EXPECT_TRUE(small_left(0, 290, 250, ""));
    // On this page the defender's losses begin at 290 instead of 356, again 24 apart. The fourth
    // line, at 362, is where a retreat would come, and it must be bare.
    EXPECT_TRUE(small_left(300, 290, 450, "1 strength"));
    EXPECT_TRUE(small_left(300, 314, 450, "1 efficiency"));
    EXPECT_TRUE(small_left(300, 338, 450, "4 points defense"));
    EXPECT_TRUE(small_left(300, 362, 450, ""));
}

TEST_F(CrtWindow, FinalPageOfAMultiUnitAssault)
{
    CombatRec cr{};
    cr.shift = 2;
    cr.atkstr = 4;
    cr.atkeff = 2;
    // Mode 2 has no details button and shows the attacker's losses alone, in a column that starts
    // at 180.
    open(cr, 2);
    EXPECT_EQ(cf->details, nullptr);
    EXPECT_TRUE(shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Attacker Results"));
    EXPECT_TRUE(shows(make_rect(0, 80, 500, 24), 24, BLACK, TEXT_CENTRE,
                      "In a multi-unit battle, attacker losses"));
    EXPECT_TRUE(shows(make_rect(0, 170, 500, 48), 48, DARK_RED, TEXT_CENTRE, "Crushing Defeat"));
    EXPECT_TRUE(small_left(180, 348, 250, "4 strength"));
    EXPECT_TRUE(small_left(180, 372, 250, "2 efficiency"));
}

TEST_F(CrtWindow, DetailsFlipsBetweenThePagesAndOkClosesTheWindow)
{
    CombatRec cr = battle();
    cr.aspbonus = 3;
    cr.dbarrage = -8;
    open(cr, 1);
    crt_details(cf->details);
    // The button changes only which page is drawn; page_bm still holds the old one until it is
    // drawn again.
    draw();
    EXPECT_TRUE(
        shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Combat Factor Details"));
    EXPECT_TRUE(shows(make_rect(5, 75, 240, 24), 24, BLACK, TEXT_LEFT, "Strength Bonus"));
    EXPECT_TRUE(shows(make_rect(250, 75, 100, 24), 24, BLACK, TEXT_CENTRE, "3"));
    // Rows are 24 apart from 75, so 219 is the seventh row, and the second column of numbers
    // starts at 360.
    EXPECT_TRUE(shows(make_rect(360, 219, 100, 24), 24, BLACK, TEXT_CENTRE, "-8"));
    // The total is the stored attack factor and not a sum made by the page: the only bonus set for
    // the attacker is 3, yet 17 is expected.
    EXPECT_TRUE(shows(make_rect(250, 291, 100, 24), 24, BLACK, TEXT_CENTRE, "17"));
    crt_details(cf->details);
    draw();
    EXPECT_TRUE(shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Combat Results"));

    crt_res_off(cf->resoff);
    EXPECT_EQ(cf->resoff, nullptr);
    // The window is shown first, so that the last check proves that crt_ok hides it. cf itself
    // stays for TearDown to close.
    window_show(cf->w);
    crt_ok(cf->ok);
    EXPECT_EQ(cf->ok, nullptr);
    EXPECT_EQ(cf->details, nullptr);
    EXPECT_FALSE(window_is_shown(cf->w));
}

// The page's text and headings, and the words of the result box on the map, stand at
// least 4.5:1 against their green.
TEST_F(CrtWindow, TextIsReadableOnTheGreen)
{
    open(battle(), 0);
    // Ties the constant to the ground the page really has; without this the ratios below would
    // only compare two constants.
    EXPECT_EQ(page_bm->pixels[5 * CRT_WIDTH + 5], GREEN);
    EXPECT_TRUE(shows(make_rect(0, 15, 500, 32), 32, DARK_RED, TEXT_CENTRE, "Combat Results"));
    // The ratio is about 4.8, so a slightly darker green or a brighter red would fail. Black
    // reaches more than 9.
    EXPECT_GE(contrast_ratio(DARK_RED, GREEN), 4.5);
    EXPECT_GE(contrast_ratio(BLACK, GREEN), 4.5);
}

TEST_F(OrdersTest, ResultBoxOnTheMapAndItsErasure)
{
    Bitmap* b = bitmap_new(win, 1024, 768);
    Graphics* g = gfx_on_bitmap(b);
    auto at = [b](int x, int y) { return b->pixels[y * b->width + x]; };
    auto inked = [&](Rect r) {
        int n = 0;
        // Counts only pixels of pure black, so softened edges of letters do not add to the number.
        for (int y = r.y; y < r.y + r.height; y++)
            for (int x = r.x; x < r.x + r.width; x++)
                n += at(x, y) == BLACK;
        return n;
    };
    // The bitmap is white at first, so a pixel drawn outside the box would show.
    gfx_set_color(g, make_rgb(255, 255, 255));
    gfx_fill_rect(g, make_rect(0, 0, 1024, 768));
    atk_disp_crtr(win, g, 6);
    // The box covers x 30 to 229 and y 150 to 349 with a black border two pixels wide, so the
    // green runs from 32 to 227 across.
    EXPECT_EQ(at(30, 150), BLACK);
    EXPECT_EQ(at(31, 151), BLACK);
    EXPECT_EQ(at(229, 349), BLACK);
    EXPECT_EQ(at(32, 152), GREEN);
    EXPECT_EQ(at(227, 347), GREEN);
    EXPECT_EQ(at(230, 350), make_rgb(255, 255, 255));  // nothing outside the box
    EXPECT_EQ(at(29, 149), make_rgb(255, 255, 255));
    // The rectangle lies inside the border, whose black would otherwise be counted. A floor of 50
    // pixels asks for words without depending on the exact shape of the letters.
    EXPECT_GT(inked(make_rect(34, 189, 192, 60)), 50);  // "Moderate"
    EXPECT_GT(inked(make_rect(34, 249, 192, 60)), 50);  // "Victory"
    EXPECT_EQ(inked(make_rect(34, 156, 192, 30)), 0);   // the band above the words
    // A shift of -1 paints the whole box grey, border included. The loop samples every seventh
    // pixel from the top left corner, where the border was black.
    atk_disp_crtr(win, g, -1);
    for (int y = 150; y < 350; y += 7)
        for (int x = 30; x < 230; x += 7)
            ASSERT_EQ(at(x, y), make_rgb(224, 224, 224)) << x << "," << y;
    gfx_delete(g);
    bitmap_delete(b);
}
