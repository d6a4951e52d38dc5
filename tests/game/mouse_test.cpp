// The order entry map's pointer: its shape over each kind of hex, the hover memory, and
// presses that recentre, clear the save notice or do nothing.
#include "game/eord_mouse.h"
#include "game/phase.h"
#include "map_fixture.h"
#include "rules/victory.h"
#include "toolkit/platform.h"

namespace {

class MouseTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        synthetic_pictures();
        for (Cursor*& c : bvf->cursors)
            c = cursor_load(app, 0);
        board(30, 30);
        bvf->g.curr = 5;
        bvf->g.curc = 5;
        window_show(win);
        bvf->vicmode = 0;
    }
    // The middle of grid cell (r, c) of the grid in use.
    Point centre(int r, int c)
    {
        const GridCell& k = eord_grid(bvf)->cell[r][c];
        return make_point(k.x, k.y + 25);
    }
};

}  // namespace

TEST_F(MouseTest, PointerShapes)
{
    PathRec path{};
    add_unit(1, UT_TANK, 'u', 5, 5);                     // cell (20, 27)
    add_unit(2, UT_TANK, 'u', 6, 5)->mode = MODE_FIRED;  // (21, 27)
    add_unit(3, UT_TANK, 's', 7, 5);                     // (22, 27)
    bvf->g.brd.hex[7][5].canfire = 1;
    bvf->g.brd.hex[8][5].canfire = 2;   // (23, 27), no unit needed
    bvf->g.brd.hex[9][5].path = &path;  // (24, 27)
    const struct {
        const char* what;
        bool selected;
        int r, c, code;
    } cases[] = {
        {"no cell", true, -1, -1, CUR_NOACTION},
        {"off the board", true, 2, 27, CUR_NOACTION},
        {"own unit", false, 20, 27, CUR_MAIN},
        {"own unit that has fired", true, 21, 27, CUR_NOACTION},
        {"enemy, nothing selected", false, 22, 27, CUR_NOACTION},
        {"enemy to bombard", true, 22, 27, CUR_BOMB},
        {"hex to assault", true, 23, 27, CUR_ASSAULT},
        {"reachable hex", true, 24, 27, CUR_GO},
        {"reachable hex, nothing selected", false, 24, 27, CUR_NOACTION},
        {"empty hex out of reach", true, 25, 27, CUR_NOACTION},
    };
    for (const auto& k : cases) {
        bvf->g.selr = bvf->g.selc = k.selected ? 5 : -1;
        EXPECT_EQ(eord_cursor_code(win, k.r, k.c), k.code) << k.what;
    }
}

TEST_F(MouseTest, MovesSummariseOnlyNewCells)
{
    eord_mmove(win, 0, centre(21, 28));
    EXPECT_EQ(bvf->hovr, 21);
    EXPECT_EQ(bvf->hovc, 28);
    eord_mmove(win, 0, make_point(100, 100));  // beside the map view
    EXPECT_EQ(bvf->hovr, -1);
    EXPECT_EQ(bvf->hovc, -1);
}

TEST_F(MouseTest, RightPressRecentresLeftPressDoesNot)
{
    // A press on the hex two rows down the anchor's column makes it the anchor.
    eord_mouse_down(win, 4, centre(22, 27));
    EXPECT_EQ(bvf->g.curr, 7);
    EXPECT_EQ(bvf->g.curc, 5);
    EXPECT_EQ(bvf->hovr, 22);  // summarised again for the same cell
    EXPECT_EQ(bvf->hovc, 27);
    // Shift or Ctrl with the left button recentre as well (buttons 2 and 4).
    eord_mouse_down(win, 2, centre(20, 28));
    EXPECT_EQ(bvf->g.curr, 7);
    EXPECT_EQ(bvf->g.curc, 6);
    // A cell that shows no hex changes nothing.
    bvf->g.curr = 0;
    eord_mouse_down(win, 4, centre(19, 27));
    EXPECT_EQ(bvf->g.curr, 0);
    EXPECT_EQ(bvf->g.curc, 6);
    // After the game has ended, left presses do nothing while right ones still recentre.
    bvf->g.gameover = 1;
    eord_mouse_down(win, 1, centre(22, 27));
    EXPECT_EQ(bvf->g.curr, 0);
    eord_mouse_down(win, 4, centre(22, 27));
    EXPECT_EQ(bvf->g.curr, 2);
}

TEST_F(MouseTest, PressClearsTheSaveNoticeButNotAResult)
{
    bvf->vicmode = VIC_SAVE;
    eord_mouse_down(win, 1, make_point(100, 100));
    EXPECT_EQ(bvf->vicmode, 0);
    EXPECT_EQ(bvf->g.curr, 5);
    bvf->vicmode = VIC_US_VICTORY;
    eord_mouse_down(win, 4, centre(21, 27));
    EXPECT_EQ(bvf->vicmode, VIC_US_VICTORY);
    EXPECT_EQ(bvf->g.curr, 6);
}

// An order can recentre the view (a selection does) and paint the whole screen over the
// panel; after it the panel describes the hex now under the pointer, without waiting
// for the pointer to reach another cell.
TEST_F(MouseTest, PanelFollowsTheHexUnderThePointerAfterAnOrder)
{
    window_show_maximised(win);  // a client area that holds the panel
    bvf->st = 3;
    add_unit(14, UT_TANK, 'u', 7, 5);  // cell (22, 27)
    Bitmap* shot = bitmap_new(win, 1024, 768);
    auto line2_pixels = [&](Rgb want) {
        Graphics* s = gfx_on_bitmap(shot);
        Graphics* wg = gfx_on_window(win);
        gfx_copy_rect(s, make_point(0, 0), wg, make_rect(0, 0, 1024, 768));
        gfx_delete(wg);
        gfx_delete(s);
        int n = 0;
        for (int y = 687; y < 706; y++)
            for (int x = 264; x < 856; x++)
                n += pixel(shot, x, y) == want;
        return n;
    };
    const Rgb us_blue{0, 0, 160}, grey{200, 200, 200};
    const Point p = centre(22, 27);
    eord_mmove(win, 0, p);
    ASSERT_GT(line2_pixels(us_blue), 20);  // "US Tank (#14) ..."

    // Selecting the tank makes its hex the anchor: the pressed cell now shows hex (9, 5),
    // which holds no unit, so the second line is empty.
    eord_mouse_down(win, 1, p);
    ASSERT_EQ(bvf->g.curr, 7);
    EXPECT_EQ(line2_pixels(us_blue), 0);
    EXPECT_GT(line2_pixels(grey), 5000);
    EXPECT_EQ(bvf->hovr, 22);
    EXPECT_EQ(bvf->hovc, 27);

    // A repaint of the whole screen takes the panel away; a press that gives an order
    // brings it back for the same cell.
    window_redraw(win);
    EXPECT_LT(line2_pixels(grey), 100);
    app_delay(app, PLAT_DOUBLE_CLICK_MS);     // not the second half of a double click
    eord_mouse_down(win, 1, centre(20, 27));  // the tank itself: selection dropped
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_GT(line2_pixels(us_blue), 20);
    bitmap_delete(shot);
}

TEST_F(MouseTest, NoOrdersForTheSideTheComputerPlays)
{
    bvf->st = 3;
    bvf->g.curside = SIDE_US;
    add_unit(14, UT_TANK, 'u', 7, 5);  // cell (22, 27)
    struct Case {
        char compside;
        int selected;
    } cases[] = {{COMP_NONE, 1}, {SIDE_SOV, 1}, {SIDE_US, 0}, {COMP_BOTH, 0}};
    for (const Case& k : cases) {
        bvf->g.compside = k.compside;
        bvf->g.selr = bvf->g.selc = -1;
        bvf->g.curr = 5;
        bvf->g.curc = 5;
        app_delay(app, PLAT_DOUBLE_CLICK_MS);
        eord_mouse_down(win, 1, centre(22, 27));
        EXPECT_EQ(bvf->g.selr == 7, k.selected == 1) << "compside " << k.compside;
    }
    // Recentring stays open to the person watching the computer's turn.
    bvf->g.compside = SIDE_US;
    eord_mouse_down(win, 4, centre(21, 27));
    EXPECT_NE(bvf->g.curr, 5);
}
