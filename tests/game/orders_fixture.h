// A headless main window over a small game for the order tests: the four grids, the path
// pool, ring tables read from the generated ring file, fonts and 1 by 1 pictures (the
// orders redraw the map at every animation step; what they draw is not looked at here).
#pragma once

#include <utility>

#include "support/scene_test.h"

class OrdersTest : public SceneTest {
protected:
    void SetUp() override;

    // Seeds the generator so that the next battle draws `die`.
    void next_die(int die) { ts_seed_for_die(die); }
    // The grid cell of the order entry view that shows (r, c) with its centre in the view,
    // for move_unit and for the scripts' clicks.
    bool cell_of(int r, int c, int* gr, int* gc);
    // A left click on the hex through move_unit.
    int click(int r, int c);
    // Hexes carrying a path mark / a canfire value.
    int path_marks();
    int canfire_marks(int value);

private:
    int view_key[4] = {-1, -1, -1, -1};
    std::pair<int, int> view_cell[MAX_ROWS][MAX_COLS];
};
