// The phase state machine: start, end, successor, redraw and mouse of every phase.
#include "game/phase.h"

#include <cstdio>

#include "game/co_timer.h"
#include "game/eord.h"
#include "game/eord_mouse.h"
#include "game/eturn.h"
#include "game/init.h"
#include "game/intro.h"
#include "game/kbd.h"
#include "game/scnscr.h"
#include "game/sturn_screen.h"
#include "game/undo.h"
#include "rules/sturn.h"
#include "state/bvf.h"

// Steers the main window through its screens by one shared value, bvf->st, on which nearly every
// function here switches. The title leads to the scenario screen, and from there play circles
// through turn start, US orders, Soviet orders and turn end, then back to turn start. The push
// button drives this: it ends the current screen, st moves on, and the next screen is created from
// the new st. Redraw and input go to whichever screen st names, so st must change only between the
// end of one screen and the start of the next.
static void state_error(BVF* bvf, const char* fmt, int st)
{
    char msg[96];
    std::snprintf(msg, sizeof msg, fmt, st);
    app_message_box(bvf->app, "Error", msg);
}

void strt_hndlr(Window* w)
{
    BVF* bvf = bvf_of(w);
    switch (bvf->st) {
    case ST_INTRO: intro_create(w); break;
    case ST_STURN: sturn_create(w); break;
    case ST_US_ORDERS: eord_create(w, SIDE_US); break;
    case ST_SOV_ORDERS: eord_create(w, SIDE_SOV); break;
    case ST_ETURN: eturn_create(w); break;
    case ST_SCNSCR: scnscr_create(w); break;
    default: state_error(bvf, "strt: Unknown state %d!", bvf->st); break;
    }
}

// Two passes over st: the first takes down the screen it still names, the second picks the
// successor. With flag 0 st is left alone, so the caller sets it and calls strt_hndlr itself.
int end_hndlr(Window* w, int flag)
{
    BVF* bvf = bvf_of(w);
    switch (bvf->st) {
    case ST_INTRO: intro_destroy(w); break;
    case ST_STURN: sturn_destroy(w); break;
    case ST_US_ORDERS: eord_destroy(w, SIDE_US); break;
    case ST_SOV_ORDERS: eord_destroy(w, SIDE_SOV); break;
    case ST_ETURN: eturn_destroy(w); break;
    case ST_SCNSCR:
        // A refusal leaves before st changes, so the scenario screen stays current.
        if (!scnscr_destroy(w))
            return 0;
        break;
    default: state_error(bvf, "end: Unknown state %d!", bvf->st); break;
    }
    if (flag == 0)
        return 1;
    switch (bvf->st) {
    case ST_INTRO: bvf->st = ST_SCNSCR; break;
    case ST_STURN: bvf->st = ST_US_ORDERS; break;
    case ST_US_ORDERS: bvf->st = ST_SOV_ORDERS; break;
    case ST_SOV_ORDERS: bvf->st = ST_ETURN; break;
    case ST_ETURN: bvf->st = ST_STURN; break;
    case ST_SCNSCR: bvf->st = ST_STURN; break;
    default: state_error(bvf, "end:2: Unknown state %d!", bvf->st); return 1;
    }
    // Reads the st just set: after ST_US_ORDERS it creates the order entry for SIDE_SOV.
    strt_hndlr(w);
    return 1;
}

void okbutton_hndlr(Control* c)
{
    Window* w = control_window(c);
    // A nonzero result means the press is dealt with there, and the phase stays as it is.
    if (eord_end_turn_early(w))
        return;
    end_hndlr(w, 1);
}

void draw_scrn(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    gfx_set_color(g, make_rgb(0, 0, 0));
    switch (bvf->st) {
    case ST_INTRO: intro_draw(w, g); break;
    case ST_STURN: sturn_draw(w, g); break;
    case ST_US_ORDERS:
    case ST_SOV_ORDERS: eord_draw(w, g); break;
    case ST_ETURN: eturn_draw(w, g); break;
    case ST_SCNSCR: scnscr_draw(w, g); break;
    default: state_error(bvf, "draw_scrn: Unknown state %d", bvf->st); break;
    }
}

int covers_scrn(Window* w)
{
    // The title picture fills the window; the other screens leave parts to the background.
    return bvf_of(w)->st == ST_INTRO && intro_covers(w);
}

void mouse_move_hndlr(Window* w, int buttons, Point p)
{
    BVF* bvf = bvf_of(w);
    if ((bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) && !bvf->handover)
        eord_mmove(w, buttons, p);
}

int key_press_hndlr(Window* w, int key, int mods)
{
    BVF* bvf = bvf_of(w);
    // Tested before the hand-over screen, or a space bar still held down would begin the orders at
    // once.
    if (key == ' ' && mods == 0 && co_space_holding(bvf->app))
        return 1;
    // Behind the hand-over screen no key gives an order; Enter and Space begin them.
    if (bvf->handover) {
        if (mods == 0 && (key == KEY_ENTER || key == ' '))
            eord_begin_orders(w);
        // Other keys count as handled too, so none reaches kbd_key.
        return 1;
    }
    return kbd_key(w, key, mods);
}

void key_hndlr(Window* w, unsigned long key)
{
    if (bvf_of(w)->st == ST_SCNSCR)
        scnscr_key(w, key);
    else
        undo_key(w, key);
}

void mouse_down_hndlr(Window* w, int buttons, Point p)
{
    BVF* bvf = bvf_of(w);
    // During a hand-over st is still an orders phase, so the click fails both tests and is
    // dropped.
    if ((bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) && !bvf->handover)
        eord_mouse_down(w, buttons, p);
    else if (bvf->st == ST_SCNSCR)
        scnscr_mouse_down(w, buttons, p);
}

// Cursor slots of BVF: arrow, "Assault", "Bomb", "Go", no action.
static int cursor_slot(int code)
{
    // Codes and slots run in different orders (CUR_ASSAULT is 4 but slot 1), so a code cannot
    // index the array itself.
    switch (code) {
    case CUR_MAIN: return 0;
    case CUR_ASSAULT: return 1;
    case CUR_BOMB: return 2;
    case CUR_GO: return 3;
    case CUR_NOACTION: return 4;
    default: return -1;
    }
}

void set_cursor(Window* w, int code)
{
    BVF* bvf = bvf_of(w);
    int slot = cursor_slot(code);
    // An unknown code gives slot -1 and ends in the same error as an empty slot.
    Cursor* c = slot >= 0 ? bvf->cursors[slot] : nullptr;
    if (!c) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "Failed to load cursor (%d) from init_load_cursor", code);
        app_error_box(bvf->app, msg);
    }
    window_set_cursor(w, c);
}
