// Cases that need the toolkit: the font fitting of the mark-up and the victory check on a
// main window of the headless platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/bvf.h"
#include "core/victory.h"
#include "ui/txt.h"

namespace {

App* app = nullptr;
Window* win = nullptr;
BVF* bvf = nullptr;
Font* fonts[TXT_NUM_FONTS];
TXTLINES tl;

class Headless : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char a0[] = "test_frame", a1[] = "--headless";
        static char* argv[] = {a0, a1, nullptr};
        app = app_new(2, argv);
        win = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia",
                         WIN_TITLEBAR | WIN_CLOSEBOX);
        bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
        bvf->app = app;
        bvf->window = win;
        window_set_data(win, bvf);
        bvf->img[IMG_BACKGROUND] = bitmap_new(win, 1024, 768);
        bvf->img[IMG_SFLAG] = bitmap_new(win, 90, 55);
        bvf->img[IMG_UFLAG] = bitmap_new(win, 90, 55);
        for (int i = 0; i < 12; i++)
            bvf->fonts[FONT_ARIAL + i] = font_new(app, "ARIAL", FONT_BOLD, font_sizes[i]);
        for (int i = 0; i < TXT_NUM_FONTS; i++)
            fonts[i] = font_new(app, "SERIF", FONT_BOLD, txt_font_sizes[i]);
        window_show(win);
    }
};

[[maybe_unused]] auto* env = ::testing::AddGlobalTestEnvironment(new Headless);

}  // namespace

TEST(TxtFit, LinesOfAKindShareTheSizeTheWidestAllows)
{
    for (int i = 0; i < TXT_NUM_FONTS; i++)
        ASSERT_NE(fonts[i], nullptr) << "SERIF " << txt_font_sizes[i];
    TXTBOX box;
    txt_set_rows(&box, 10, 46, 400, 204, 3);
    // A short line alone takes the largest font, 48 pixels in a 68-pixel row.
    txt_parse(&tl, "short");
    Bitmap* bm = bitmap_new(win, 500, 300);
    Graphics* g = gfx_on_bitmap(bm);
    int next = -1;
    EXPECT_EQ(auto_display(app, &box, g, &tl, 0, &next, fonts, make_rgb(255, 255, 255)), 0);
    EXPECT_EQ(tl.mfont, 8);
    EXPECT_EQ(next, 1);

    // A line too wide for 48 pixels brings every normal line down to its size.
    std::string wide(40, 'W');
    txt_parse(&tl, ("short\n" + wide).c_str());
    auto_display(app, &box, g, &tl, 0, &next, fonts, make_rgb(255, 255, 255));
    EXPECT_LT(tl.mfont, 8);
    EXPECT_EQ(tl.line[0].font, tl.mfont);
    EXPECT_EQ(tl.line[1].font, tl.mfont);
    EXPECT_LT(font_width(fonts[tl.mfont], wide.c_str(), int(wide.size())), 400);
    if (tl.mfont < 8) {
        EXPECT_GE(font_width(fonts[tl.mfont + 1], wide.c_str(), int(wide.size())), 400);
    }

    // No large line: the large font is the highest there is.
    EXPECT_EQ(tl.lfont, 8);

    // Rows too low for any font: index -1, still drawn (in the smallest).
    TXTBOX tiny;
    txt_set_rows(&tiny, 0, 0, 400, 12, 2);
    txt_parse(&tl, "a\nb");
    auto_display(app, &tiny, g, &tl, 0, &next, fonts, make_rgb(255, 255, 255));
    EXPECT_EQ(tl.mfont, -1);
    EXPECT_EQ(next, 2);
    gfx_delete(g);
    bitmap_delete(bm);
}

TEST(TxtFit, LargeLineInTheLastRowStopsTheDrawing)
{
    TXTBOX box;
    txt_set_rows(&box, 0, 0, 400, 90, 3);
    Bitmap* bm = bitmap_new(win, 400, 90);
    Graphics* g = gfx_on_bitmap(bm);
    int next = -1;
    txt_parse(&tl, "one\ntwo\n<L>large\nafter");
    auto_display(app, &box, g, &tl, 0, &next, fonts, make_argb(255, 255, 255, 255));
    EXPECT_EQ(next, 2);  // the large line in the last row is not drawn, nor what follows
    txt_parse(&tl, "<L>large\nafter\nlast");
    auto_display(app, &box, g, &tl, 0, &next, fonts, make_argb(255, 255, 255, 255));
    EXPECT_EQ(next, 2);  // the large line takes rows 0 and 1
    // The large line's font is fitted to two rows: larger than the normal lines'.
    EXPECT_GE(tl.lfont, tl.mfont);
    gfx_delete(g);
    bitmap_delete(bm);
}

TEST(Victory, CheckEndsTheGameByTurnAndObjectives)
{
    struct Case {
        int turn, end, us, sv, tot;  // objectives laid on row 1
        int ended, mode;
    } cases[] = {
        {1, 10, 3, 0, 3, 0, 0},                 // every objective, but turn 1
        {2, 10, 0, 3, 3, 0, 0},
        {3, 10, 3, 0, 3, 1, VIC_US_TOTAL},
        {3, 10, 0, 3, 3, 1, VIC_SOV_TOTAL},
        {3, 10, 2, 0, 3, 0, 0},                 // one held by nobody
        {10, 10, 4, 2, 6, 1, VIC_US_MINOR},     // the last turn
        {12, 10, 5, 5, 10, 1, VIC_NO_CLEAR},
        {3, 5, 0, 0, 0, 0, 0},                  // no objective: not before the last turn
        {5, 5, 0, 0, 0, 1, VIC_NO_CLEAR},
    };
    for (const Case& c : cases) {
        std::memset(&bvf->g, 0, sizeof bvf->g);
        GameData* g = &bvf->g;
        g->brd.dmax = 4;
        g->brd.omax = 12;
        for (int r = 0; r < 4; r++)
            for (int col = 0; col < 12; col++)
                g->brd.hex[r][col].obj = OBJ_NONE;
        for (int i = 0; i < c.tot; i++)
            g->brd.hex[1][i].obj = i < c.us ? 'u' : i < c.us + c.sv ? 's' : 'x';
        g->brd.hex[3][11].obj = 'u';  // outside the rows in use: not counted
        g->brd.dmax = 3;
        g->scn.parms.turn = c.turn;
        g->scn.parms.end = c.end;
        vicmode = 0;
        EXPECT_EQ(chk_vic_hndlr(win), c.ended) << "turn " << c.turn << " us " << c.us;
        EXPECT_EQ(g->gameover, c.ended);
        EXPECT_EQ(vicmode, c.mode) << "turn " << c.turn << " us " << c.us;
    }
}
