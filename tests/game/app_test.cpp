// Cases that need the toolkit: the font fitting of the mark-up and the victory check on a
// main window of the headless platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "game/dispf.h"
#include "game/scnscr.h"
#include "game/txt.h"
#include "game/vicbox.h"
#include "rules/victory.h"
#include "state/bvf.h"
#include "support/support.h"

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
        app = ts_app("test_game");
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

// A display window made but not run: its scroll bar, header lines and body rows.
static DISPF* open_display(const std::string& text, const char* header, int header_height, int rows)
{
    return dispf_open(app, 100, 100, 824, 568, "t", text.c_str(), header, header_height, rows,
                      make_rgb(224, 224, 224));
}

static void close_display(DISPF* df)
{
    window_hide(df->w);
    dispf_run(df, win, 1);
}

static int bar_maximum(Control* bar)
{
    control_set_value(bar, 100000);
    return control_get_value(bar);
}

TEST(DisplayWindow, ScrollBarOnlyForMoreLinesThanRows)
{
    struct Case {
        int lines, rows;
        int bar_max;  // -1: no scroll bar
    } cases[] = {
        {22, 22, -1}, {23, 22, 1}, {40, 12, 28}, {1, 1, -1}, {2, 1, 1},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.lines; i++)
            text += "line " + std::to_string(i) + "\n";
        DISPF* df = open_display(text, "", 12, c.rows);
        EXPECT_EQ(df->nlines, c.lines);
        EXPECT_EQ(df->first, 0);
        if (c.bar_max < 0) {
            EXPECT_EQ(df->scroll, nullptr) << c.lines << " lines in " << c.rows;
        } else {
            ASSERT_NE(df->scroll, nullptr) << c.lines << " lines in " << c.rows;
            EXPECT_EQ(bar_maximum(df->scroll), c.bar_max);
            // Scrolled to the end, the last row shows the last line.
            control_set_value(df->scroll, c.bar_max);
            dispf_scroll(df->scroll);
            EXPECT_EQ(df->first + c.rows, c.lines);
        }
        close_display(df);
    }
}

TEST(DisplayWindow, HeadersOfTheSignpostAndTheAboutBox)
{
    // The signpost's empty header is one empty line over a header of height 12.
    DISPF* df = open_display("text", "", 12, 22);
    EXPECT_EQ(df->hdr.height, 12);
    ASSERT_EQ(df->hlines.dmax, 1);
    EXPECT_STREQ(df->hlines.line[0].text, "");
    close_display(df);
    // The about box's header is one centred blue line.
    df = open_display("text", "<C><U>About this Program", 24, 12);
    ASSERT_EQ(df->hlines.dmax, 1);
    EXPECT_STREQ(df->hlines.line[0].text, "About this Program");
    EXPECT_EQ(df->hlines.line[0].centre, 'y');
    EXPECT_TRUE(color_equal(df->hlines.line[0].colour, make_rgb(0, 0, 255)));
    close_display(df);
    // Without a header height there is no header at all.
    df = open_display("text", "<C>unused", 0, 5);
    EXPECT_EQ(df->hdr.width, 0);
    EXPECT_EQ(df->hlines.dmax, 0);
    close_display(df);
}

TEST(Victory, CheckEndsTheGameByTurnAndObjectives)
{
    struct Case {
        int turn, end, us, sv, tot;  // objectives laid on row 1
        int ended, mode;
    } cases[] = {
        {1, 10, 3, 0, 3, 0, 0},  // every objective, but turn 1
        {2, 10, 0, 3, 3, 0, 0},
        {3, 10, 3, 0, 3, 1, VIC_US_TOTAL},
        {3, 10, 0, 3, 3, 1, VIC_SOV_TOTAL},
        {3, 10, 2, 0, 3, 0, 0},              // one held by nobody
        {10, 10, 4, 2, 6, 1, VIC_US_MINOR},  // the last turn
        {12, 10, 5, 5, 10, 1, VIC_NO_CLEAR},
        {3, 5, 0, 0, 0, 0, 0},  // no objective: not before the last turn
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
        bvf->vicmode = 0;
        EXPECT_EQ(chk_vic_hndlr(win), c.ended) << "turn " << c.turn << " us " << c.us;
        EXPECT_EQ(g->gameover, c.ended);
        EXPECT_EQ(bvf->vicmode, c.mode) << "turn " << c.turn << " us " << c.us;
    }
}

// The scenario screen on a folder of fixture scenarios: tutor1.map with a description of
// 3 lines, test.map with 32 (two generated and 30 of its own).
class ScenarioScreen : public ::testing::Test {
protected:
    char dir[64] = "/tmp/vm_frame_scn.XXXXXX";
    char old[512];

    static std::string read_file(const std::string& path)
    {
        std::string s;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        std::fclose(f);
        return s;
    }

    static void write_file(const std::string& path, const std::string& text)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    void SetUp() override
    {
        ASSERT_NE(mkdtemp(dir), nullptr);
        ASSERT_NE(getcwd(old, sizeof old), nullptr);
        std::string small = read_file(std::string(VM_TEST_DATA) + "/rein.map");
        std::string lines;
        for (int i = 0; i < 30; i++)
            lines += "Description line " + std::to_string(i + 2) + "\n";
        std::string big = small;
        big.replace(big.find("A small map"), big.find("ENDDESC") - big.find("A small map"), lines);
        write_file(std::string(dir) + "/tutor1.map", small);
        write_file(std::string(dir) + "/test.map", big);
        ASSERT_EQ(chdir(dir), 0);
        std::memset(&bvf->g, 0, sizeof bvf->g);
        bvf->okbutton = bvf->vscroll = bvf->hscroll = nullptr;
        scnscr_create(win);
    }

    void TearDown() override
    {
        scnscr_remove_controls(win);
        ASSERT_EQ(chdir(old), 0);
        std::string rm = std::string("rm -rf ") + dir;
        ASSERT_EQ(std::system(rm.c_str()), 0);
    }

    // The scroll bar's maximum: a value set beyond it reads back as the maximum.
    static int bar_max()
    {
        int v = control_get_value(bvf->vscroll);
        control_set_value(bvf->vscroll, 100000);
        int m = control_get_value(bvf->vscroll);
        control_set_value(bvf->vscroll, v);
        return m;
    }

    static void select(int i)
    {
        control_check(scnscr_radio_button(i));
        scnscr_radio(scnscr_radio_button(i));
    }

    static void scroll_to(int v)
    {
        control_set_value(bvf->vscroll, v);
        scnscr_scrolldesc(bvf->vscroll);
    }
};

TEST_F(ScenarioScreen, ListAndUnknownScenarios)
{
    EXPECT_EQ(bvf->g.scnl.dmax, 9);
    EXPECT_STREQ(bvf->g.scnl.si[0].title, "Frame fixture: reinforcement draw");
    EXPECT_STREQ(bvf->g.scnl.si[1].title, "Unknown");  // first.map is not in the folder
    EXPECT_EQ(bvf->g.scnl.si[1].desc.dmax, 0);
    EXPECT_EQ(bvf->g.scnl.si[8].desc.dmax, 32);
    ASSERT_NE(bvf->okbutton, nullptr);
    EXPECT_STREQ(control_text(bvf->okbutton), "START");
}

TEST_F(ScenarioScreen, DescriptionScrollsAndTheBarFollowsTheScenario)
{
    EXPECT_EQ(bar_max(), 3);
    select(8);
    EXPECT_EQ(bvf->g.scnsel, 8);
    EXPECT_EQ(bar_max(), 32);  // the maximum follows the scenario shown
    const TXTLINES* tl = scnscr_desc_lines();
    EXPECT_EQ(tl->dmax, 23);  // lines 0 to 22
    EXPECT_STREQ(tl->line[2].text, "Description line 2");
    scroll_to(5);
    EXPECT_EQ(bvf->scry, 5);
    EXPECT_EQ(tl->dmax, 23);  // lines 5 to 27
    EXPECT_STREQ(tl->line[0].text, "Description line 5");
    EXPECT_STREQ(tl->line[22].text, "Description line 27");
    scroll_to(30);
    EXPECT_EQ(tl->dmax, 2);  // lines 30 and 31
    select(0);
    EXPECT_EQ(bvf->scry, 0);
    EXPECT_EQ(control_get_value(bvf->vscroll), 0);
    EXPECT_EQ(bar_max(), 3);
    EXPECT_STREQ(tl->line[0].text, "Frame fixture: reinforcement draw");
}

TEST_F(ScenarioScreen, NewGameTakesTheChoices)
{
    select(8);
    ASSERT_EQ(scnscr_newgame(win), 1);
    EXPECT_EQ(bvf->g.compside, 's');  // the Soviet box is ticked at the start
    EXPECT_EQ(bvf->g.scn.parms.comp, 's');
    EXPECT_EQ(bvf->g.scn.parms.ai, 'h');
    EXPECT_EQ(bvf->g.brd.dmax, 4);
    EXPECT_EQ(bvf->g.unl.dmax, 2);
    // A scenario that cannot be read: the game before it stays, and so does the screen.
    int turn = bvf->g.scn.parms.turn = 6;
    select(1);
    EXPECT_EQ(scnscr_destroy(win), 0);
    EXPECT_EQ(bvf->g.scn.parms.turn, turn);
    EXPECT_NE(bvf->okbutton, nullptr);
    EXPECT_NE(scnscr_radio_button(0), nullptr);
}
