// The order entry screen around the map view: the phase's start and end, its controls
// and the caption, last-turn line, tutorial hint and victory box.
#include "game/eord.h"

#include <cstdio>
#include <cstring>

#include "game/co_timer.h"
#include "game/eord_map.h"
#include "game/eord_mouse.h"
#include "game/frames.h"
#include "game/grid.h"
#include "game/hint.h"
#include "game/init.h"
#include "game/kbd.h"
#include "game/menus.h"
#include "game/phase.h"
#include "game/saves.h"
#include "game/sign.h"
#include "game/summary.h"
#include "game/vicbox.h"
#include "rules/driver.h"
#include "rules/orders_start.h"
#include "rules/victory.h"
#include "state/bvf.h"

static int side_index(char side) { return side == SIDE_US ? 0 : 1; }

// The view anchor a side's order entry starts on, as a right click there would set it:
// where its last order entry left the view, or at its first one of the game the hex of
// its first living unit in the list, signposts aside. A side with none keeps the view.
static void eord_start_view(BVF* bvf, char side)
{
    GameData& g = bvf->g;
    const int s = side_index(side);
    if (g.view_kept[s]) {
        if (brd_on_map(g.brd, g.view_anchor[s][0], g.view_anchor[s][1])) {
            g.curr = g.view_anchor[s][0];
            g.curc = g.view_anchor[s][1];
        }
        return;
    }
    const int n = g.unl.dmax < MAX_UN ? g.unl.dmax : MAX_UN;
    for (int i = 0; i < n; i++) {
        const Unit& u = g.unl.u[i];
        int r, c;
        if (u.side == side && u.type != UT_SIGN && eord_unit_hex(bvf, u.id, &r, &c)) {
            g.curr = r;
            g.curc = c;
            return;
        }
    }
}

static int person_plays(const BVF* bvf)
{
    return bvf->g.compside != bvf->g.curside && bvf->g.compside != COMP_BOTH;
}

// The person's orders begin: END TURN, the scroll bars, and the clock END TURN waits on.
static void eord_begin(Window* w)
{
    BVF* bvf = bvf_of(w);
    bvf->orders_ms = app_ticks(bvf->app);
    bvf->recentred = 0;
    eord_scroll(w, bvf->g.brd.omax, bvf->g.brd.dmax);
    eord_announce_rein(w);
}

void eord_begin_orders(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (!bvf->handover)
        return;
    bvf->handover = 0;
    control_delete(bvf->okbutton);
    bvf->okbutton = nullptr;
    eord_begin(w);
}

static void begin_orders_hndlr(Control* c) { eord_begin_orders(control_window(c)); }

// The black screen that hides the map until the next person takes the seat.
static void show_hand_over(Window* w)
{
    BVF* bvf = bvf_of(w);
    bvf->handover = 1;
    if (!bvf->okbutton)
        bvf->okbutton = button_new(w, make_rect(430, 420, 150, 30), "Begin Orders",
                                   begin_orders_hndlr);
    window_redraw(w);
}

void eord_create(Window* w, char side)
{
    BVF* bvf = bvf_of(w);
    eord_start_view(bvf, side);
    const int before = bvf->g.unl.dmax;
    kbd_reset();
    hint_clear();
    eord_prepare(bvf, side);
    eord_mark_rein(bvf, before);
    if (chk_vic_hndlr(w))
        return;
    saves_entry_start(w);
    // A side the computer plays gets no button and no scroll bars until it has finished.
    if (!person_plays(bvf)) {
        window_redraw(w);
        co_cstart(w);
        return;
    }
    // When persons play both sides, the map stays hidden until the next one takes the seat.
    if (bvf->g.compside == COMP_NONE && menus_hand_over()) {
        show_hand_over(w);
        return;
    }
    eord_begin(w);
}

void eord_resume(Window* w, int handover)
{
    BVF* bvf = bvf_of(w);
    bvf->hovr = bvf->hovc = -2;
    eord_forget_map();
    if (handover) {
        show_hand_over(w);
        return;
    }
    bvf->orders_ms = app_ticks(bvf->app);
    bvf->recentred = 0;
    bvf->scry = bvf->g.curr;
    bvf->scrx = bvf->g.curc;
    eord_scroll(w, bvf->g.brd.omax, bvf->g.brd.dmax);
}

int eord_end_turn_early(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS)
        return 0;
    if (bvf->handover || !person_plays(bvf))
        return 0;
    return app_ticks(bvf->app) - bvf->orders_ms < EORD_END_TURN_MS;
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
    const int s = side_index(side);
    bvf->g.view_anchor[s][0] = bvf->g.curr;
    bvf->g.view_anchor[s][1] = bvf->g.curc;
    bvf->g.view_kept[s] = 1;
    bvf->handover = 0;
    eord_clear_frames(w);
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

// The largest ARIAL of the start-up sizes, up to `most`, in which the text stays inside
// the width on one line, as the display window fits its lines; the smallest when none does.
Font* eord_fit_font(BVF* bvf, const char* text, int width, int most)
{
    Font* best = nullptr;
    int best_size = 0, least_size = 1 << 30;
    Font* least = nullptr;
    const int len = int(std::strlen(text));
    for (int i = 0; i < 12; i++) {
        Font* f = bvf->fonts[FONT_ARIAL + i];
        const int size = font_sizes[i];
        if (!f || size > most)
            continue;
        if (size < least_size) {
            least_size = size;
            least = f;
        }
        if (size > best_size && font_width(f, text, len) < width) {
            best_size = size;
            best = f;
        }
    }
    return best ? best : least;
}

void eord_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    const Parms* p = &bvf->g.scn.parms;
    char line[64];
    if (bvf->handover) {
        gfx_set_color(g, make_rgb(0, 0, 0));
        gfx_fill_rect(g, make_rect(0, 0, 1024, 768));
        gfx_set_color(g, make_rgb(255, 255, 255));
        gfx_set_font(g, init_font(bvf, FONT_ARIAL, 48));
        centred(g, make_rect(0, 300, 1010, 60),
                bvf->g.curside == SIDE_US ? "US Forces: your orders" : "Sov Forces: your orders");
        return;
    }
    draw_bitmap(g, 0, 0, init_img(bvf, IMG_BACKGROUND));
    Rect caption = make_rect(10, 30, 240, 80);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_fill_rect(g, caption);
    gfx_set_color(g, make_rgb(255, 255, 255));
    // A long turn number takes a smaller font rather than wrapping onto the line below.
    std::snprintf(line, sizeof line, bvf->g.curside == SIDE_US ? "US Turn %d" : "Sov Turn %d",
                  p->turn);
    gfx_set_font(g, eord_fit_font(bvf, line, caption.width - 8, 48));
    centred(g, caption, line);
    gfx_set_color(g, make_rgb(192, 192, 192));
    std::snprintf(line, sizeof line, "Ends turn %d", p->end);
    gfx_set_font(g, eord_fit_font(bvf, line, caption.width - 8, 32));
    centred(g, make_rect(10, 75, 240, 80), line);
    if (std::strcmp(p->name, "tutorial") == 0 && bvf->lastsign == 0) {
        gfx_set_color(g, make_rgb(255, 0, 0));
        centred(g, make_rect(10, 220, 240, 80), "Click on sign #1");
        centred(g, make_rect(10, 255, 240, 80), "to start tutorial");
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
    draw_vicbox(w, g, bvf->vicmode, 0);
    eord_draw_map(w, g);
    // The panel is part of the screen: after a window over it closes it describes the hex
    // under the pointer at once, not when the pointer next reaches another hex.
    const Rect client = window_get_rect(w);
    const Point at = app_pointer(bvf->app);
    eord_panel_at(w, g, make_point(at.x - client.x, at.y - client.y));
}
