/*
 * Opens and frees the windowless game and lays out its board and units; open_game has to come
 * before board and add_unit, which write through bvf.
 */
#include "support/play_test.h"

#include "support/support.h"

void PlayTest::open_game()
{
    bool rings_ok;
    bvf = ts_game_new(&rings_ok);
    // Set before the ASSERT, which returns at once, so TearDown frees the game even when the rings
    // are missing.
    heap_game = true;
    ts_us_orders(bvf);
    ASSERT_TRUE(rings_ok) << "the ring file is made by the build in " VM_RUN_DIR;
}

void PlayTest::TearDown()
{
    if (heap_game)
        ts_game_free(bvf);
}

void PlayTest::board(int rows, int cols, int terrain)
{
    BoardFixture::board(rows, cols, terrain);
    bvf->g.curr = rows / 2;
    bvf->g.curc = cols / 2;
}

Unit* PlayTest::add_unit(int id, char side, int type, int r, int c)
{
    Unit& u = place_unit(id, side, type, r, c);
    u.sp = 10;
    u.ef = 6;
    u.cmove = u.smove = u.mmove = unit_move;
    u.range = unit_range;
    return &u;
}
