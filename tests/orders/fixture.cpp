/*
 * Builds a small headless game by hand and lets tests play it in board coordinates. SetUp() fills
 * one BVF, reachable as bvf, as globvf and as the window's data, and ends with an empty 12 by 12
 * board and the US on the move. Tests then place units with add_unit(), which writes both the unit
 * list and the hex, and act through click(). That asks cell_of() which grid cell shows the hex and
 * hands the cell to move_unit(). The two mark counters read what a click has left on the board.
 */
#include "fixture.h"

#include <cstring>
#include <utility>

#include "core/random.h"
#include "movement/move.h"
#include "opponent/ring.h"
#include "ui/grid.h"

// The App is made on the first call and shared by all later tests, so TearDown() leaves it alone.
static App* test_app()
{
    static App* app = nullptr;
    if (!app) {
        static char name[] = "test_orders";
        static char headless[] = "--headless";
        static char* argv[] = {name, headless, nullptr};
        app = app_new(2, argv);
    }
    return app;
}

void OrdersTest::SetUp()
{
    app = test_app();
    win = window_new(app, make_rect(7, 55, 1010, 665), "Vestmark vs. Kordavia", 96);
    bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    globvf = bvf;
    bvf->app = app;
    bvf->window = win;
    bvf->scrw = app_screen_width(app);
    bvf->scrh = app_screen_height(app);
    window_set_data(win, bvf);
    GRID** grids[] = {&bvf->cty_grid, &bvf->odd_grid, &bvf->smp_grid, &bvf->osmp_grid};
    for (GRID** g : grids)
        *g = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    hcreate_GRID(bvf->cty_grid, 260, 30, 720, 600, 120, 120, 100, 50, 0);
    hcreate_GRID(bvf->odd_grid, 260, 30, 720, 600, 120, 120, 100, 50, 1);
    hcreate_GRID(bvf->smp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 0);
    hcreate_GRID(bvf->osmp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 1);
    bvf->cdmat = static_cast<PathRec*>(app_alloc(long(sizeof(PathRec)) * CDMAT_MAX));
    // Bytes of 0xFF make the coordinates in the path pool read -1, the value that ends a path.
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    bvf->even = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    // A failed load returns from SetUp() here, before fonts and pictures exist. TearDown() still
    // runs then, which is why it tests those pointers for null.
    ASSERT_EQ(ring_load_file(VM_RUN_DIR "/ring", bvf->even, bvf->odd), 0);
    // The font constants double as the first index of their family: each fills the 12 slots from f
    // to f + 11, one for each size.
    for (int f : {FONT_SERIF, FONT_ARIAL})
        for (int i = 0; i < 12; i++)
            bvf->fonts[f + i] = font_new(app, f == FONT_SERIF ? "SERIF" : "ARIAL", FONT_BOLD,
                                         font_sizes[i]);
    for (Bitmap*& b : bvf->img) {
        b = bitmap_new(win, 1, 1);
        Graphics* g = gfx_on_bitmap(b);
        gfx_fill_rect(g, make_rect(0, 0, 1, 1));
        gfx_delete(g);
    }
    bvf->g.selr = bvf->g.selc = -1;
    bvf->g.curside = SIDE_US;
    bvf->hovr = bvf->hovc = -2;
    bvf->st = ST_US_ORDERS;
    board(12, 12);
}

void OrdersTest::TearDown()
{
    for (Bitmap*& b : bvf->img)
        if (b)
            bitmap_delete(b);
    for (Font*& f : bvf->fonts)
        if (f)
            font_delete(f);
    app_free(bvf->cty_grid);
    app_free(bvf->odd_grid);
    app_free(bvf->smp_grid);
    app_free(bvf->osmp_grid);
    app_free(bvf->cdmat);
    app_free(bvf->even);
    app_free(bvf->odd);
    // The window carries bvf as its data, so bvf is freed only after it.
    window_delete(win);
    app_free(bvf);
    globvf = nullptr;
}

void OrdersTest::board(int rows, int cols, int terrain)
{
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    bvf->g.scn.parms.rows = rows;
    bvf->g.scn.parms.cols = cols;
    // The whole array is reset, not just rows by cols, so a smaller board keeps nothing of a
    // larger one.
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++) {
            BoardHex& h = bvf->g.brd.hex[r][c];
            h = BoardHex{};
            h.terrain = int8_t(terrain);
            h.obj = OBJ_NONE;
        }
    bvf->g.unl.dmax = 0;
    // The view is anchored on the middle hex: (6, 6) for 12 by 12.
    bvf->g.curr = rows / 2;
    bvf->g.curc = cols / 2;
}

Unit* OrdersTest::add_unit(int id, char side, int type, int r, int c)
{
    // The unit takes the next free slot of the list, and the pointer returned is to that slot. A
    // later board() empties the list, and new units then overwrite it.
    Unit& u = bvf->g.unl.u[bvf->g.unl.dmax++];
    u = Unit{};
    u.id = id;
    u.side = side;
    u.type = type;
    u.sp = 10;
    u.ef = 6;
    u.cmove = u.smove = u.mmove = 6;
    u.range = 3;
    u.facing = 1;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    hex(r, c).unid = id;
    return &u;
}

Unit* OrdersTest::unit(int id)
{
    int i = unl_find(&bvf->g.unl, id);
    return i < 0 ? nullptr : &bvf->g.unl.u[i];
}

// Tries seeds from 1 upwards until the first draw leaves the wanted remainder, then seeds again so
// that the code under test gets that same draw. The die must be 0 to 3, the remainders of a
// division by 4. Call it right before the action, since any draw in between uses the value up.
void OrdersTest::next_die(int die)
{
    for (uint32_t seed = 1;; seed++) {
        rnd_seed(seed);
        if (rnd_draw() % 4 == die) {
            rnd_seed(seed);
            return;
        }
    }
}

bool OrdersTest::cell_of(int r, int c, int* gr, int* gc)
{
    const GameData& g = bvf->g;
    if (r < 0 || c < 0 || r >= MAX_ROWS || c >= MAX_COLS)
        return false;
    // The table of cells is made once for each view anchor and board size.
    const int key[4] = {g.curr, g.curc, g.brd.dmax, g.brd.omax};
    // Moving the anchor from (6, 6) to (7, 6) changes the key and rebuilds the table; moving units
    // does not. Entries are first set to -1, so a hex that has left the view is not found at its
    // old cell.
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
    // A hex with no clickable cell still holds -1 here.
    return *gr >= 0;
}

// Returns -1 without calling move_unit() when the hex is not in view, so tests compare with 1 to
// catch that too.
int OrdersTest::click(int r, int c)
{
    int gr, gc;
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
