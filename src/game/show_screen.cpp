// The rules' steps on the main window.
#include "game/show_screen.h"

#include <cstring>

#include "game/co_timer.h"
#include "game/crtwin.h"
#include "game/eord_map.h"
#include "game/frames.h"
#include "game/init.h"
#include "game/menus.h"
#include "rules/crt.h"
#include "rules/show.h"
#include "state/bvf.h"
#include "state/paths.h"

namespace {

// A step's picture is left owed on the window: a picture the next step replaces before
// anything shows it, as on the headless platform, is never drawn.
void map(BVF* bvf) { eord_owe_map(bvf->window); }

// Headless, a frame is not even looked at: nothing can take a screenshot while the rules
// play a step, and the next picture of the board, or the screen painted again, replaces
// it. Only the combat results window, when wanted, opens over a battle's last frame.
void frame(BVF* bvf, int ms)
{
    if (!app_is_headless(bvf->app) || menus_show_combat_results())
        eord_owe_map(bvf->window);
    app_delay(bvf->app, co_hurried(bvf) ? 0 : ms);
}

void screen(BVF* bvf) { window_redraw(bvf->window); }

void hold(BVF* bvf, int ms) { app_delay(bvf->app, co_hurried(bvf) ? 0 : ms); }

void sound(BVF* bvf, const char* name)
{
    if (bvf->app)
        sound_play(bvf->app, path_data(name).c_str());
}

void sound_stop(BVF* bvf) { sound_stop_all(bvf->app); }

// The hexes of the battle whose result shows are framed on the map; none for a record
// without its units (a multi-unit assault's final page).
void frame_battle(BVF* bvf, const CombatRec* cr)
{
    eord_frame_battle(bvf, cr && cr->a_unit ? cr->a_unit->id : 0,
                      cr && cr->d_unit ? cr->d_unit->id : 0);
}

void battle(BVF* bvf, int table, const CombatRec* cr)
{
    frame_battle(bvf, table >= 0 ? cr : nullptr);
    if (menus_show_combat_results())
        return;
    Graphics* g = gfx_on_window(bvf->window);
    atk_disp_crtr(bvf->window, g, table);
    gfx_delete(g);
}

void results(BVF* bvf, const CombatRec* cr, int mode)
{
    if (!menus_show_combat_results())
        return;
    frame_battle(bvf, cr);
    eord_owe_map(bvf->window);
    crt_create(bvf->window, bvf->app, cr, mode);
    frame_battle(bvf, nullptr);
    eord_owe_map(bvf->window);
}

const Show screen_show = {map, screen, hold, sound, sound_stop, frame, battle, results};

}  // namespace

const Show* show_screen_record() { return &screen_show; }

void atk_disp_crtr(Window* w, Graphics* g, int table)
{
    BVF* bvf = bvf_of(w);
    const Rect box = ATK_CRTR_BOX;
    if (table < 0) {
        gfx_set_color(g, make_rgb(224, 224, 224));
        gfx_fill_rect(g, box);
        return;
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_line_width(g, 2);
    gfx_draw_rect(g, box);
    gfx_set_line_width(g, 1);
    // The results window's light green: the black words stand 9.2:1 against it.
    gfx_set_color(g, make_rgb(110, 190, 110));
    gfx_fill_rect(g, make_rect(box.x + 2, box.y + 2, box.width - 4, box.height - 4));
    char first[32], second[32];
    atk_table_string(table, first, second);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 48));
    const int x = box.x + 4, wid = box.width - 8, top = box.y + 4 + 35;
    gfx_draw_text(g, make_rect(x, top, wid, 60), TEXT_CENTRE, first, int(std::strlen(first)));
    gfx_draw_text(g, make_rect(x, top + 60, wid, 60), TEXT_CENTRE, second,
                  int(std::strlen(second)));
}
