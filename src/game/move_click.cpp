// Order clicks on the map: selecting a unit of the side on the move, moving it along a
// marked path, and handing a bombardment or an assault to the rules.
#include "game/move_click.h"

#include "game/eord_map.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/sign.h"
#include "game/undo.h"
#include "rules/atk.h"
#include "rules/move.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "state/debuglog.h"

void move_redraw(Window* w)
{
    Graphics* g = gfx_on_window(w);
    eord_draw_map(w, g);
    gfx_delete(g);
}

void move_sel_unit(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    bvf->g.selr = bvf->g.curr = r;
    bvf->g.selc = bvf->g.curc = c;
    Unit* u = move_get_uni(bvf, r, c);
    if (u && u->type == UT_SIGN) {
        bvf->lastsign = u->id;
        sign_box(w, u->id);
    }
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE);
    if (u) {
        bool fixed = u->type == UT_GARRISON || u->type == UT_SIGN;
        eord_set_path(bvf, r, c, fixed ? 0 : u->cmove, u->range);
    }
    move_redraw(w);
}

int move_unit(Window* w, GRID* grid, int r, int c)
{
    BVF* bvf = bvf_of(w);
    int hr = -1, hc = -1;
    eord_grid_to_brd(w, r, c, &hr, &hc);
    if (!brd_on_map(bvf, hr, hc))
        return 0;
    GameData& gd = bvf->g;
    Unit* s = gd.selr >= 0 ? move_get_uni(bvf, gd.selr, gd.selc) : nullptr;
    Unit* t = move_get_uni(bvf, hr, hc);

    if (!s) {
        if (!t || t->mode == MODE_FIRED || t->side != gd.curside)
            return 0;
    } else if (t == s) {
        eord_clr_path(bvf);
        gd.selr = gd.selc = -1;
        move_redraw(w);
        return 1;
    } else if (!t) {
        BoardHex& hx = gd.brd.hex[hr][hc];
        if (!hx.path)
            return 0;
        // A unit that ends its move next to enemies assaults all of them at once; such a
        // move cannot be taken back.
        undo_note_move(bvf, hx.path);
        if (move_to_pos(bvf, gd.selr, gd.selc, hr, hc, hx.path)) {
            if (attack_unit(bvf, hr, hc))
                undo_clear();
            else
                undo_commit(bvf);
        }
        return 1;
    } else if (t->side != gd.curside) {
        int canfire = gd.brd.hex[hr][hc].canfire;
        int rc = canfire == 2 ? attack_unit(bvf, gd.selr, gd.selc)
                              : atk_chk_bombard(bvf, gd.selr, gd.selc, hr, hc, 0);
        if (rc == 1) {
            undo_clear();
            gd.selr = gd.selc = -1;
            move_redraw(w);
        }
        DebugLog("move_unit: returning rc=%d, canfire was %d\n", rc, canfire);
        return rc;
    } else if (t->mode == MODE_FIRED) {
        return 0;
    }
    cos_sgt_brd(bvf);
    move_sel_unit(w, hr, hc);
    return 1;
}
