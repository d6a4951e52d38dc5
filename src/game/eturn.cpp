// End of turn: advance the turn and, when asked, save the game that is about to continue.
#include "game/eturn.h"

#include <cstdio>
#include <cstring>

#include "game/init.h"
#include "game/phase.h"
#include "game/scnscr.h"
#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/setup.h"

// 1 while the last save written on this end of turn succeeded: only then does the screen
// say "Game Saved".
static int eturn_saved = 0;

// Writes the save. A failed one leaves the game going on, told by the error box, and may be
// asked for again on this screen.
static void eturn_write(Window* w)
{
    BVF* bvf = bvf_of(w);
    GameData* g = &bvf->g;
    if (scnscr_wrtscn(w) == 0) {
        g->save_flg = SAVE_DUE;
        eturn_saved = 1;
        return;
    }
    g->save_flg = SAVE_FAILED;
    eturn_saved = 0;
    char msg[96];
    std::snprintf(msg, sizeof msg, "Failed to write file '%s'!", SAVE_FILE);
    app_message_box(bvf->app, "Error", msg);
}

void eturn_create(Window* w)
{
    BVF* bvf = bvf_of(w);
    GameData* g = &bvf->g;
    DebugLog("eturn_create:1: save_flg= %d\n", g->save_flg);
    g->scn.parms.turn++;
    bvf->okbutton = nullptr;
    if (g->save_flg == SAVE_NONE) {
        end_hndlr(w, 1);
        return;
    }
    // Until the save is written the screen says only "End of Turn", so a failed save,
    // whose error box stands over this screen, never shows "Game Saved".
    eturn_saved = 0;
    window_set_color(w, make_rgb(224, 224, 224));
    if (g->save_flg == SAVE_DUE)
        eturn_write(w);
    if (!bvf->okbutton)
        bvf->okbutton = button_new(w, make_rect(50, 520, 100, 25), "OK", okbutton_hndlr);
    window_redraw(w);
}

void eturn_save(Window* w)
{
    eturn_write(w);
    window_redraw(w);
}

void eturn_destroy(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (bvf->g.save_flg == SAVE_DUE || bvf->g.save_flg == SAVE_FAILED)
        bvf->g.save_flg = SAVE_NONE;
    eturn_saved = 0;
    if (bvf->okbutton) {
        control_delete(bvf->okbutton);
        bvf->okbutton = nullptr;
    }
}

static void draw_band(Graphics* g, int y, const char* text)
{
    gfx_draw_text(g, make_rect(0, y, 1010, 50), TEXT_CENTRE, text, int(std::strlen(text)));
}

void eturn_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    gfx_set_color(g, make_rgb(0, 0, 255));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 48));
    if (bvf->g.save_flg == SAVE_DUE && eturn_saved) {
        draw_band(g, 130, "Game Saved");
        draw_band(g, 190, "Successfully");
    } else {
        draw_band(g, 130, "End of Turn");
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
}
