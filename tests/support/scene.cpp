/*
 * Builds a whole BVF by hand around a headless window and takes it down again. The application and
 * window come first, because the fonts and pictures are made from them, and both the window's data
 * and globvf point to the one record. A failed ring file does not stop the building: its result is
 * returned at the end, so ts_scene_close can be called either way.
 */
#include "support/scene.h"

#include <cstring>
#include <initializer_list>

#include "game/co_timer.h"
#include "game/eord_map.h"
#include "game/grid.h"
#include "game/marks.h"
#include "game/show_screen.h"
#include "support/support.h"

int ts_scene_open(TsScene* s, const char* app_name)
{
    // The map view keeps its picture from one draw to the next; this scene's pictures
    // and window are new, whatever their addresses.
    eord_forget_map();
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
    // Each pair of grids has the same place and cell sizes and differs in the last argument, 0 or
    // 1.
    hcreate_GRID(bvf->cty_grid, 260, 30, 720, 600, 120, 120, 100, 50, 0);
    hcreate_GRID(bvf->odd_grid, 260, 30, 720, 600, 120, 120, 100, 50, 1);
    hcreate_GRID(bvf->smp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 0);
    hcreate_GRID(bvf->osmp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 1);
    bvf->cdmat = static_cast<PathRec*>(app_alloc(long(sizeof(PathRec)) * CDMAT_MAX));
    // A path record with all its bits set is a free one, so the whole pool starts free.
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    bvf->even = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(app_zalloc(sizeof(RingTable)));
    const int rc = ts_load_rings(bvf->even, bvf->odd);
    // FONT_SERIF and FONT_ARIAL are the first of twelve places each in fonts, one for every entry
    // of font_sizes used here.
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
    ts_us_orders(bvf);
    return rc;
}

void ts_scene_close(TsScene* s)
{
    BVF* bvf = s->bvf;
    // The timer and controls belong to the window, so they go before it is deleted.
    window_kill_timer(s->win, CO_TIMER_ID);
    // These are null unless a turn made them.
    for (Control** c : {&bvf->okbutton, &bvf->vscroll, &bvf->hscroll})
        if (*c) {
            control_delete(*c);
            *c = nullptr;
        }
    for (Bitmap*& b : bvf->img)
        if (b)
            bitmap_delete(b);
    marks_release();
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
    // Cleared so that code using the global finds null and not the freed record.
    globvf = nullptr;
    *s = TsScene{};
}
