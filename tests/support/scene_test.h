// The base of the fixtures that play on a headless main window (ts_scene_open): a test's
// SetUp calls open_scene first and then lays out its own small game.
#pragma once

#include <gtest/gtest.h>

#include "state/bvf.h"
#include "support/support.h"
#include "toolkit/toolkit.h"

class SceneTest : public ::testing::Test {
protected:
    void open_scene(const char* app_name)
    {
        const int rings = ts_scene_open(&scene, app_name);
        app = scene.app;
        win = scene.win;
        bvf = scene.bvf;
        ASSERT_EQ(rings, 0) << "the ring file is made by the build in " VM_RUN_DIR;
    }
    void TearDown() override { ts_scene_close(&scene); }

    BoardHex& hex(int r, int c) { return bvf->g.brd.hex[r][c]; }
    // Board of rows x cols of one terrain, no roads, units or objectives.
    void board(int rows, int cols, int terrain = TER_CLEAR) { ts_board(bvf, rows, cols, terrain); }
    Unit* unit(int id) { return ts_unit(bvf, id); }
    // A unit in the list and on (r, c): sp 10, ef 6, cmove = smove = mmove unit_move and
    // range unit_range, each fixture's own, unless changed afterwards.
    Unit* add_unit(int id, char side, int type, int r, int c)
    {
        Unit& u = ts_add_unit(bvf, id, side, type, r, c);
        u.sp = 10;
        u.ef = 6;
        u.cmove = u.smove = u.mmove = unit_move;
        u.range = unit_range;
        return &u;
    }

    int unit_move = 6, unit_range = 3;

    App* app = nullptr;
    Window* win = nullptr;
    BVF* bvf = nullptr;

private:
    TsScene scene;
};
