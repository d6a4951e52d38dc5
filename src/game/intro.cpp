// The intro screen and loading a saved game from the menu.
#include "game/intro.h"

#include <cstdint>
#include <cstring>

#include "game/grid.h"
#include "game/init.h"
#include "game/phase.h"
#include "game/replay.h"
#include "game/saves.h"
#include "game/scnscr.h"
#include "state/bvf.h"
#include "state/companion.h"
#include "state/debuglog.h"
#include "state/setup.h"

// The title screen's "Continue": there while "exit.sav" or an autosave is there to go on from.
static Control* continue_button = nullptr;

static void intro_continue_button(Window* w)
{
    if (!continue_button && saves_newest_resume())
        continue_button = button_new(w, make_rect(455, 560, 100, 25), "Continue",
                                     saves_continue_button);
}

void intro_destroy(Window* w)
{
    if (continue_button) {
        control_delete(continue_button);
        continue_button = nullptr;
    }
}

// "Load Game" reads the turn log kept beside "game.sav" when it belongs to it.
static void intro_read_turn_log(BVF* bvf)
{
    static Companion comp;
    if (companion_read(SAVE_FILE, &comp) == 0)
        bvf->g.tlog = comp.log;
    replay_take_starts(bvf, &comp);
}

void intro_create(Window* w)
{
    BVF* bvf = bvf_of(w);
    DebugLog("intro_create:1: okbutton= 0x%lx\n", (unsigned long)(uintptr_t)bvf->okbutton);
    window_set_color(w, make_rgb(224, 224, 224));
    intro_continue_button(w);
    window_redraw(w);
}

static void centred(Graphics* g, Rect r, const char* text)
{
    gfx_draw_text(g, r, TEXT_CENTRE, text, int(std::strlen(text)));
}

int intro_covers(Window* w)
{
    Bitmap* b = init_img(bvf_of(w), IMG_TITLE);
    const Rect r = bitmap_get_rect(b);
    const Rect c = window_get_rect(w);
    return bitmap_opaque(b) && r.x == 0 && r.y == 0 && r.width >= c.width && r.height >= c.height;
}

void intro_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    draw_bitmap(g, 0, 0, init_img(bvf, IMG_TITLE));
    gfx_set_color(g, make_rgb(255, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 72));
    centred(g, make_rect(0, 50, 1010, 72), "Vestmark vs. Kordavia");
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 24));
    centred(g, make_rect(0, 150, 1010, 32),
            "An operational wargame of the Kordavian border - choose New Game or Load Game");
}

void intro_load_game(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(w);
    int was = bvf->st;
    if (!scnscr_rdscn(w, "game.sav"))
        return;
    intro_read_turn_log(bvf);
    // Leaving the scenario screen this way keeps the loaded game: only its controls go.
    if (was == ST_SCNSCR)
        scnscr_remove_controls(w);
    else
        end_hndlr(w, 0);
    bvf->st = ST_STURN;
    strt_hndlr(w);
}
