/*
 * Turns board hexes into clicks on the order entry view and counts the marks the orders leave on
 * the board. A click looks up the grid cell showing its hex, then hands that cell to move_unit.
 * The lookup table depends on the view anchor, so cells must be asked for again after an order
 * that recentres the view.
 */
#include "orders_fixture.h"

#include <cstring>
#include <utility>

#include "game/grid.h"
#include "game/move_click.h"
#include "rules/move.h"

void OrdersTest::SetUp()
{
    open_scene("test_game");
    board(12, 12);
}

bool OrdersTest::cell_of(int r, int c, int* gr, int* gc)
{
    const GameData& g = bvf->g;
    if (r < 0 || c < 0 || r >= MAX_ROWS || c >= MAX_COLS)
        return false;
    // The table of cells is made once for each view anchor and board size.
    const int key[4] = {g.curr, g.curc, g.brd.dmax, g.brd.omax};
    // Only these four values trigger a rebuild: on a 12 by 12 board, moving the anchor from (5, 4)
    // to (5, 2) changes the key from 5, 4, 12, 12 to 5, 2, 12, 12.
    if (std::memcmp(key, view_key, sizeof key) != 0) {
        std::memcpy(view_key, key, sizeof key);
        for (auto& row : view_cell)
            for (auto& cell : row)
                cell = {-1, -1};
        const GRID* grid = eord_grid(bvf);
        for (int i = 0; i < grid->nrow; i++)
            for (int k = 0; k < grid->ncol; k++) {
                const GridCell& cell = grid->cell[i][k];
                if (!cell.visible)
                    continue;
                // A click lands on the cell's centre, which must lie in the map view and hit it.
                const int px = cell.x, py = cell.y + cell.h / 2;
                if (!rect_contains(px, py,
                                   make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny)))
                    continue;
                int hr, hc;
                hfind_GRID(grid, px, py, &hr, &hc);
                // The hit test must give back the same cell, or the click would order a
                // neighbouring hex.
                if (hr != i || hc != k)
                    continue;
                int br, bc;
                eord_grid_to_brd(win, i, k, &br, &bc);
                if (br >= 0 && bc >= 0 && br < MAX_ROWS && bc < MAX_COLS)
                    view_cell[br][bc] = {i, k};
            }
    }
    *gr = view_cell[r][c].first;
    *gc = view_cell[r][c].second;
    return *gr >= 0;
}

int OrdersTest::click(int r, int c)
{
    int gr, gc;
    // -1 means no click was made, distinct from the 0 of a refused order.
    if (!cell_of(r, c, &gr, &gc))
        return -1;
    return move_unit(win, eord_grid(bvf), gr, gc);
}

int OrdersTest::path_marks()
{
    int n = 0;
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++)
            n += hex(r, c).path != nullptr;
    return n;
}

int OrdersTest::canfire_marks(int value)
{
    int n = 0;
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++)
            n += hex(r, c).canfire == value;
    return n;
}
