// Keyboard play on the order entry screen: which unit Tab and Shift+Tab take, and the
// selection the keys give and let go.
#include "game/kbd.h"

#include "game/hint.h"
#include "orders_fixture.h"
#include "toolkit/toolkit.h"

namespace {

class KbdTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (Cursor*& c : bvf->cursors)
            c = cursor_load(app, 0);
        kbd_reset();
        board(10, 10);
        bvf->g.unl.dmax = 0;
    }
    void TearDown() override
    {
        kbd_reset();
        hint_clear();
        OrdersTest::TearDown();
    }
    int next(int r, int c, int step)
    {
        int nr = -1, nc = -1;
        if (!kbd_next_unit(bvf, r, c, step, &nr, &nc))
            return -1;
        return nr * 100 + nc;
    }
};

TEST_F(KbdTest, TabTakesTheUnitsThatCanStillMoveOrFireInMapOrder)
{
    unit_range = 0;
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    add_unit(2, SIDE_US, UT_ARTILLERY, 3, 3)->mode = MODE_FIRED;
    add_unit(3, SIDE_US, UT_SIGN, 4, 4);
    add_unit(4, SIDE_US, UT_GARRISON, 5, 5);            // cannot move, nothing to assault
    add_unit(5, SIDE_US, UT_FOOTINF, 6, 6)->cmove = 0;  // an enemy next to it
    add_unit(6, SIDE_SOV, UT_FOOTINF, 6, 7);
    add_unit(7, SIDE_US, UT_TANK, 8, 8)->cmove = 0;       // spent, no range, alone
    add_unit(8, SIDE_US, UT_ARTILLERY, 9, 1)->cmove = 0;  // spent, but it can fire
    unit(8)->range = 3;
    EXPECT_EQ(next(-1, -1, 1), 202);
    EXPECT_EQ(next(2, 2, 1), 606);
    EXPECT_EQ(next(6, 6, 1), 901);
    EXPECT_EQ(next(9, 1, 1), 202);  // round again
    EXPECT_EQ(next(-1, -1, -1), 901);
    EXPECT_EQ(next(2, 2, -1), 901);
    EXPECT_EQ(next(5, 0, 1), 606);  // from an empty hex too
    bvf->g.curside = SIDE_SOV;
    EXPECT_EQ(next(-1, -1, 1), 607);
}

TEST_F(KbdTest, TabSelectsAndEscapeLetsGo)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    add_unit(2, SIDE_US, UT_TANK, 7, 7);
    EXPECT_TRUE(kbd_key(win, KEY_TAB, 0));
    EXPECT_EQ(bvf->g.selr * 100 + bvf->g.selc, 202);
    EXPECT_TRUE(kbd_frame_at(2, 2));
    EXPECT_GT(path_marks(), 0);
    EXPECT_TRUE(kbd_key(win, KEY_TAB, 0));
    EXPECT_EQ(bvf->g.selr * 100 + bvf->g.selc, 707);
    EXPECT_TRUE(kbd_key(win, KEY_TAB, KEYMOD_SHIFT));
    EXPECT_EQ(bvf->g.selr * 100 + bvf->g.selc, 202);
    EXPECT_TRUE(kbd_key(win, KEY_ESCAPE, 0));
    EXPECT_EQ(bvf->g.selr, -1);
    EXPECT_EQ(path_marks(), 0);
    // A key of no action is left to the window.
    EXPECT_FALSE(kbd_key(win, 'z', 0));
    // The computer's side takes no orders from the keys.
    bvf->g.compside = SIDE_US;
    EXPECT_TRUE(kbd_key(win, KEY_TAB, 0));
    EXPECT_EQ(bvf->g.selr, -1);
}

TEST_F(KbdTest, ArrowsMoveTheFrameAndTheViewFollows)
{
    board(40, 40);
    bvf->g.curr = bvf->g.curc = 20;
    kbd_key(win, KEY_UP, 0);  // shows the frame at the view's anchor
    EXPECT_TRUE(kbd_frame_at(20, 20));
    kbd_key(win, KEY_RIGHT, 0);
    EXPECT_TRUE(kbd_frame_at(20, 21));  // direction 3 from an even column
    kbd_key(win, KEY_LEFT, 0);
    EXPECT_TRUE(kbd_frame_at(20, 20));
    for (int i = 0; i < 15; i++)
        kbd_key(win, KEY_DOWN, 0);
    int gr, gc;
    int fr = -1, fc = -1;
    for (int r = 0; r < 40; r++)
        for (int c = 0; c < 40; c++)
            if (kbd_frame_at(r, c)) {
                fr = r;
                fc = c;
            }
    ASSERT_GE(fr, 0);
    EXPECT_NE(bvf->g.curr * 100 + bvf->g.curc, 2020) << "the view stayed";
    EXPECT_TRUE(cell_of(fr, fc, &gr, &gc)) << "the frame left the view";
    // No selection changes and nothing is dumped of the frame.
    EXPECT_EQ(bvf->g.selr, -1);
}

}  // namespace
