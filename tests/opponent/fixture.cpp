#include "fixture.h"

#include <cstring>

#include "opponent/ring.h"
#include "ui/grid.h"

static App* test_app()
{
    static App* app = nullptr;
    if (!app) {
        static char name[] = "test_opponent";
        static char headless[] = "--headless";
        static char* argv[] = {name, headless, nullptr};
        app = app_new(2, argv);
    }
    return app;
}

void OpponentTest::SetUp()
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
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    bvf->even = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    ASSERT_EQ(ring_load_file(VM_RUN_DIR "/ring", bvf->even, bvf->odd), 0);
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
    bvf->g.compside = COMP_BOTH;
    bvf->g.scn.parms.ai = AI_HIGH;
    bvf->g.scn.parms.turn = 1;
    bvf->g.scn.parms.end = 10;
    bvf->hovr = bvf->hovc = -2;
    bvf->st = ST_US_ORDERS;
    board(16, 16);
}

void OpponentTest::TearDown()
{
    window_kill_timer(win, 1);
    for (Control** c : {&bvf->okbutton, &bvf->vscroll, &bvf->hscroll})
        if (*c) {
            control_delete(*c);
            *c = nullptr;
        }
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
    window_delete(win);
    app_free(bvf);
    globvf = nullptr;
}

void OpponentTest::board(int rows, int cols, int terrain)
{
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    bvf->g.scn.parms.rows = rows;
    bvf->g.scn.parms.cols = cols;
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++) {
            BoardHex& h = bvf->g.brd.hex[r][c];
            h = BoardHex{};
            h.terrain = int8_t(terrain);
            h.obj = OBJ_NONE;
        }
    bvf->g.unl.dmax = 0;
    bvf->g.curr = rows / 2;
    bvf->g.curc = cols / 2;
}

Unit* OpponentTest::add_unit(int id, char side, int type, int r, int c)
{
    Unit& u = bvf->g.unl.u[bvf->g.unl.dmax++];
    u = Unit{};
    u.id = id;
    u.side = side;
    u.type = type;
    u.sp = 10;
    u.ef = 6;
    u.cmove = u.smove = u.mmove = 8;
    u.range = 1;
    u.facing = 1;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    hex(r, c).unid = id;
    return &u;
}

Unit* OpponentTest::unit(int id)
{
    int i = unl_find(&bvf->g.unl, id);
    return i < 0 ? nullptr : &bvf->g.unl.u[i];
}

std::pair<int, int> OpponentTest::where(int id)
{
    for (int r = 0; r < bvf->g.brd.dmax; r++)
        for (int c = 0; c < bvf->g.brd.omax; c++)
            if (hex(r, c).unid == id)
                return {r, c};
    return {-1, -1};
}
