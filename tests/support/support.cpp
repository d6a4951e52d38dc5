#include "support/support.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "state/random.h"
#include "game/co_timer.h"
#include "game/show_screen.h"
#include "state/ring.h"
#include "game/grid.h"

App* ts_app(const char* name)
{
    static App* app = nullptr;
    if (!app) {
        static char prog[64];
        std::strncpy(prog, name, sizeof prog - 1);
        static char headless[] = "--headless";
        static char* argv[] = {prog, headless, nullptr};
        app = app_new(2, argv);
    }
    return app;
}

int ts_load_rings(RingTable* even, RingTable* odd)
{
    return ring_load_file(VM_RUN_DIR "/ring", even, odd);
}

void ts_board(BVF* bvf, int rows, int cols, int terrain)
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

Unit& ts_add_unit(BVF* bvf, int id, char side, int type, int r, int c)
{
    UnitList& ul = bvf->g.unl;
    Unit& u = ul.u[ul.dmax++];
    u = Unit{};
    u.id = id;
    u.side = side;
    u.type = type;
    u.facing = 1;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    if (r >= 0)
        bvf->g.brd.hex[r][c].unid = id;
    return u;
}

Unit* ts_unit(BVF* bvf, int id)
{
    int i = unl_find(&bvf->g.unl, id);
    return i < 0 ? nullptr : &bvf->g.unl.u[i];
}

uint32_t ts_seed_for_die(int die)
{
    for (uint32_t s = 1;; s++) {
        rnd_seed(s);
        if (rnd_draw() % 4 == die) {
            rnd_seed(s);
            return s;
        }
    }
}

BVF* ts_game_new(bool* rings_ok)
{
    BVF* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    bvf->even = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->cdmat = static_cast<PathRec*>(std::calloc(CDMAT_MAX, sizeof(PathRec)));
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    *rings_ok = ts_load_rings(bvf->even, bvf->odd) == 0;
    return bvf;
}

void ts_game_free(BVF* bvf)
{
    std::free(bvf->cdmat);
    std::free(bvf->odd);
    std::free(bvf->even);
    std::free(bvf);
}

int ts_scene_open(TsScene* s, const char* app_name)
{
    s->app = ts_app(app_name);
    s->win = window_new(s->app, make_rect(7, 55, 1010, 665), "Vestmark vs. Kordavia", 96);
    BVF* bvf = s->bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    globvf = bvf;
    bvf->app = s->app;
    bvf->window = s->win;
    bvf->show = show_screen_record();
    bvf->scrw = app_screen_width(s->app);
    bvf->scrh = app_screen_height(s->app);
    window_set_data(s->win, bvf);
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
    const int rc = ts_load_rings(bvf->even, bvf->odd);
    for (int f : {FONT_SERIF, FONT_ARIAL})
        for (int i = 0; i < 12; i++)
            bvf->fonts[f + i] = font_new(s->app, f == FONT_SERIF ? "SERIF" : "ARIAL", FONT_BOLD,
                                         font_sizes[i]);
    for (Bitmap*& b : bvf->img) {
        b = bitmap_new(s->win, 1, 1);
        Graphics* g = gfx_on_bitmap(b);
        gfx_fill_rect(g, make_rect(0, 0, 1, 1));
        gfx_delete(g);
    }
    bvf->g.selr = bvf->g.selc = -1;
    bvf->g.curside = SIDE_US;
    bvf->hovr = bvf->hovc = -2;
    bvf->st = ST_US_ORDERS;
    return rc;
}

void ts_scene_close(TsScene* s)
{
    BVF* bvf = s->bvf;
    window_kill_timer(s->win, CO_TIMER_ID);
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
    window_delete(s->win);
    app_free(bvf);
    globvf = nullptr;
    *s = TsScene{};
}
