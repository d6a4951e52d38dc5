// The order entry screen around the map view: the phase's start and end, its controls
// and the caption, last-turn line, tutorial hint and victory box.
#include "game/eord.h"

#include <cstdio>
#include <cstring>

#include "game/co_timer.h"
#include "game/eord_map.h"
#include "game/grid.h"
#include "game/hint.h"
#include "game/init.h"
#include "game/kbd.h"
#include "game/phase.h"
#include "game/saves.h"
#include "game/sign.h"
#include "game/vicbox.h"
#include "rules/driver.h"
#include "rules/orders_start.h"
#include "rules/victory.h"
#include "state/bvf.h"

void eord_create(Window* w, char side)
{
    BVF* bvf = bvf_of(w);
    kbd_reset();
    hint_clear();
    eord_prepare(bvf, side);
    if (chk_vic_hndlr(w))
        return;
    saves_entry_start(w);
    // A side the computer plays gets no button and no scroll bars until it has finished.
    if (bvf->g.compside == bvf->g.curside || bvf->g.compside == COMP_BOTH) {
        window_redraw(w);
        co_cstart(w);
        return;
    }
    eord_scroll(w, bvf->g.brd.omax, bvf->g.brd.dmax);
}

void eord_scroll(Window* w, int cols, int rows)
{
    BVF* bvf = bvf_of(w);
    const GRID* gr = bvf->cty_grid;
    const int bar_max = eord_bar_max(&bvf->g.brd);
    eord_bar_values(&bvf->g.brd, bvf->g.curr, bvf->g.curc, &bvf->scrx, &bvf->scry);
    if (!bvf->okbutton)
        bvf->okbutton = button_new(w, make_rect(890, 675, 100, 25), "END TURN", okbutton_hndlr);
    if (!bvf->vscroll) {
        bvf->vscroll = scroll_bar_new(w, make_rect(gr->orgx + gr->lenx + 2, gr->orgy, 20, gr->leny),
                                      bar_max, 5, move_y);
        control_set_value(bvf->vscroll, bvf->scry);
    }
    if (!bvf->hscroll) {
        bvf->hscroll = scroll_bar_new(w, make_rect(gr->orgx, gr->orgy + gr->leny + 2, gr->lenx, 20),
                                      bar_max, 5, move_x);
        control_set_value(bvf->hscroll, bvf->scrx);
    }
    window_redraw(w);
}

void eord_destroy(Window* w, char side)
{
    BVF* bvf = bvf_of(w);
    co_finish_drop(w);
    if (bvf->okbutton) {
        control_delete(bvf->okbutton);
        bvf->okbutton = nullptr;
    }
    if (bvf->hscroll) {
        control_delete(bvf->hscroll);
        bvf->hscroll = nullptr;
    }
    if (bvf->vscroll) {
        control_delete(bvf->vscroll);
        bvf->vscroll = nullptr;
    }
}

static void centred(Graphics* g, Rect r, const char* text)
{
    gfx_draw_text(g, r, TEXT_CENTRE, text, int(std::strlen(text)));
}

void eord_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    const Parms* p = &bvf->g.scn.parms;
    char line[64];
    draw_bitmap(g, 0, 0, bvf->img[IMG_BACKGROUND]);
    Rect caption = make_rect(10, 30, 240, 80);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_fill_rect(g, caption);
    gfx_set_color(g, make_rgb(255, 255, 255));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 48));
    std::snprintf(line, sizeof line, bvf->g.curside == SIDE_US ? "US Turn %d" : "Sov Turn %d",
                  p->turn);
    centred(g, caption, line);
    gfx_set_color(g, make_rgb(192, 192, 192));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 32));
    std::snprintf(line, sizeof line, "Ends turn %d", p->end);
    centred(g, make_rect(10, 75, 240, 80), line);
    if (std::strcmp(p->name, "tutorial") == 0 && bvf->lastsign == 0) {
        gfx_set_color(g, make_rgb(255, 0, 0));
        centred(g, make_rect(10, 220, 240, 80), "Click on sign #1");
        centred(g, make_rect(10, 255, 240, 80), "to start tutorial");
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
    draw_vicbox(w, g, bvf->vicmode, 0);
    eord_draw_map(w, g);
}
