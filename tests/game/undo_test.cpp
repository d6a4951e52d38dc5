// Undo Move on a small headless game: the state dump after moves and their undos equals
// the dump taken before each move; combat, the computer and changes the history did not
// see leave nothing to undo.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/dump.h"
#include "game/undo.h"
#include "orders_fixture.h"

namespace {

class UndoTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        undo_clear();
    }

    std::string dump()
    {
        char* text = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&text, &size);
        dump_write(bvf, f);
        std::fclose(f);
        std::string s(text, size);
        std::free(text);
        return s;
    }
};

}  // namespace

TEST_F(UndoTest, EachUndoRestoresTheDumpBeforeItsMove)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 2);
    add_unit(2, SIDE_US, UT_APC, 8, 1)->cmove = 12;
    hex(5, 3).obj = SIDE_SOV;
    // A road along row 8 that the Soviet infantry far at its end sights.
    for (int c = 1; c <= 7; c++)
        hex(8, c).rd = 1;
    add_unit(3, SIDE_SOV, UT_FOOTINF, 8, 11);

    std::string before[3];
    ASSERT_EQ(click(5, 2), 1);
    before[0] = dump();
    ASSERT_EQ(click(5, 3), 1);  // onto the Soviet objective
    EXPECT_EQ(hex(5, 3).obj, SIDE_US);
    EXPECT_EQ(hex(5, 3).unid, 1);

    ASSERT_EQ(click(8, 1), 1);
    ASSERT_NE(hex(8, 6).path, nullptr);
    EXPECT_GT(hex(8, 6).sgt, 0);  // the road's end is sighted: no road rate there
    before[1] = dump();
    ASSERT_EQ(click(8, 6), 1);
    EXPECT_EQ(hex(8, 6).unid, 2);

    ASSERT_EQ(click(5, 3), 1);  // the tank again, with what is left of its movement
    before[2] = dump();
    const int cmove = tank->cmove;
    ASSERT_EQ(click(4, 4), 1);
    EXPECT_LT(tank->cmove, cmove);
    EXPECT_NE(dump(), before[2]);
    EXPECT_EQ(undo_count(bvf), 3);

    for (int k = 2; k >= 0; k--) {
        EXPECT_EQ(undo_move(win), 1) << "undo " << 3 - k;
        EXPECT_EQ(dump(), before[k]) << "undo " << 3 - k;
    }
    EXPECT_EQ(hex(5, 3).obj, SIDE_SOV);
    EXPECT_EQ(undo_move(win), 0);  // "Nothing to undo"
    EXPECT_EQ(dump(), before[0]);

    // A move taken back can be made again, and taken back again.
    ASSERT_EQ(click(5, 3), 1);
    EXPECT_EQ(undo_move(win), 1);
    EXPECT_EQ(dump(), before[0]);
}

TEST_F(UndoTest, NothingBeforeABombardmentOrAnAssaultIsTakenBack)
{
    add_unit(1, SIDE_US, UT_TANK, 6, 2)->cmove = 12;
    add_unit(2, SIDE_US, UT_ARTILLERY, 9, 2);
    add_unit(3, SIDE_SOV, UT_FOOTINF, 9, 5);
    add_unit(4, SIDE_SOV, UT_FOOTINF, 6, 5);
    ASSERT_EQ(click(6, 2), 1);
    ASSERT_EQ(click(7, 2), 1);
    EXPECT_EQ(undo_count(bvf), 1);
    ASSERT_EQ(click(9, 2), 1);
    ASSERT_EQ(hex(9, 5).canfire, 1);
    ASSERT_EQ(click(9, 5), 1);  // the bombardment
    const std::string after = dump();
    EXPECT_EQ(undo_move(win), 0);
    EXPECT_EQ(dump(), after);

    // A move that ends next to an enemy starts an assault: it stays, with all before it.
    ASSERT_EQ(click(7, 2), 1);
    ASSERT_EQ(click(6, 2), 1);
    ASSERT_EQ(click(6, 2), 1);  // and select it again
    ASSERT_NE(hex(6, 4).path, nullptr);
    ASSERT_EQ(hex(6, 4).canfire, 2);
    next_die(0);
    ASSERT_EQ(click(6, 4), 1);
    EXPECT_EQ(unit(1)->mode, MODE_FIRED);
    const std::string assault = dump();
    EXPECT_EQ(undo_move(win), 0);
    EXPECT_EQ(dump(), assault);
}

TEST_F(UndoTest, OnlyThePersonOnTheMoveUndoesAndOnlyWhatTheHistorySaw)
{
    Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 2);
    ASSERT_EQ(click(5, 2), 1);
    const std::string before = dump();
    ASSERT_EQ(click(5, 4), 1);
    const std::string moved = dump();

    // While the computer plays the side on the move, undo does nothing, by menu or key.
    const char comp = bvf->g.compside;
    bvf->g.compside = SIDE_US;
    EXPECT_EQ(undo_move(win), 0);
    undo_key(win, 'u');
    bvf->g.compside = comp;
    EXPECT_EQ(dump(), moved);
    undo_key(win, 'u');
    EXPECT_EQ(dump(), before);

    // A change the history did not see (here the strength of the mover) voids it.
    ASSERT_EQ(click(5, 4), 1);
    tank->sp--;
    const std::string changed = dump();
    EXPECT_EQ(undo_move(win), 0);
    EXPECT_EQ(dump(), changed);
}
