// The preparation at the start of a side's order entry.
#include "rules/orders_start.h"

#include "rules/paths.h"
#include "rules/sight.h"
#include "rules/sturn.h"

void eord_prepare(BVF* bvf, char side)
{
    GameData& g = bvf->g;
    bvf->hovr = -2;
    bvf->hovc = -2;
    g.curside = side;
    g.selr = -1;
    g.selc = -1;
    bvf->scry = g.curr;
    bvf->scrx = g.curc;
    tlog_begin(&g.tlog, side, g.scn.parms.turn);

    sturn_rein(bvf, side);
    sturn_hqheal(bvf, side);
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE | CLR_MODE | CLR_FIRING);
    cos_sgt_brd(bvf);

    // Both sides' allowances: the reinforcements that just arrived move this turn too.
    int n = g.unl.dmax < MAX_UN ? g.unl.dmax : MAX_UN;
    for (int i = 0; i < n; i++) {
        Unit& u = g.unl.u[i];
        u.barrage = 0;
        u.cmove = u.mmove * (6 - move_eff_pen(u.ef)) / 6;
        u.smove = u.cmove;
    }
}

void eord_prepare(BVF* bvf)
{
    char side = bvf->g.curside;
    if (bvf->st == ST_US_ORDERS)
        side = SIDE_US;
    else if (bvf->st == ST_SOV_ORDERS)
        side = SIDE_SOV;
    eord_prepare(bvf, side);
}
