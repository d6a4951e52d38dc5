// Order clicks on the map: selecting a unit of the side on the move, moving it along a
// marked path, and handing a bombardment or an assault to the rules.
#include "game/move_click.h"

#include "game/eord_map.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/menus.h"
#include "game/sign.h"
#include "game/summary.h"
#include "game/undo.h"
#include "rules/astar.h"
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

// (r, c) shows within two hexes of the order entry view's edge, or outside it.
static bool near_view_edge(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    const GRID* grid = eord_grid(bvf);
    const int gr = r - bvf->g.curr + EORD_ANCHOR_ROW, gc = c - bvf->g.curc + EORD_ANCHOR_COL;
    if (gr < 0 || gc < 0 || gr >= grid->nrow || gc >= grid->ncol || !grid->cell[gr][gc].visible)
        return true;
    // A hex step is half a cell across and half a cell down the screen.
    const GridCell& k = grid->cell[gr][gc];
    return k.x - grid->sqrwid / 2 < grid->orgx + grid->sqrwid ||
           k.x + grid->sqrwid / 2 > grid->orgx + grid->lenx - grid->sqrwid ||
           k.y < grid->orgy + grid->sqrhgt ||
           k.y + grid->sqrhgt > grid->orgy + grid->leny - grid->sqrhgt;
}

void move_sel_unit(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    if (menus_centre_on_selection() || near_view_edge(w, r, c)) {
        bvf->g.curr = r;
        bvf->g.curc = c;
    }
    bvf->g.selr = r;
    bvf->g.selc = c;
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
        if (!hx.path) {
            if (s->type != UT_SIGN)
                sum_refusal("Cannot reach");
            return 0;
        }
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
        if (rc == 0 && canfire == 0 && s->type != UT_SIGN)
            sum_refusal(as_hex_dist(gd.selr, gd.selc, hr, hc) <= s->range &&
                                cos_sgt_hex(bvf, hr, hc, gd.curside, nullptr) < 1
                            ? "Not sighted by your units"
                            : "Out of range");
        return rc;
    } else if (t->mode == MODE_FIRED) {
        return 0;
    }
    cos_sgt_brd(bvf);
    move_sel_unit(w, hr, hc);
    return 1;
}
