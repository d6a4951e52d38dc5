// The opponent's plan: free objectives first, then the best-scored attacks, then every
// unit still able to move advances up the influence field and fires.
#include "rules/driver.h"

#include "rules/astar.h"
#include "rules/atk.h"
#include "rules/expert.h"
#include "rules/lists.h"
#include "rules/move.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "rules/stack.h"
#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/ring.h"

// The starting phase 4 falls into the default case of co_phases_step, so a step run before
// co_plan_start only marks the plan finished and orders nothing.
CoPlan co_plan = {COT_STOPPED, 4, 1, 0, 0};
CoLevels co_levels = {0, 0};
char co_as_level = 0;
const uint8_t* co_staying = nullptr;
int co_attack_table = 0;

// A co_attack_table of 0 means "not set", so it cannot be used to ask for a least table of 0.
int co_min_table() { return co_attack_table ? co_attack_table : STK_MINTABLE; }

// The range test comes before the lookup because the id indexes co_staying directly; ids outside
// 1..UNIT_ID_MAX count as free to move.
bool co_stays(int id) { return co_staying && id > 0 && id <= UNIT_ID_MAX && co_staying[id]; }

char co_level(const BVF* bvf)
{
    char own = bvf->g.curside == SIDE_US ? co_levels.us : co_levels.sov;
    return own ? own : bvf->g.scn.parms.ai;
}

void co_plan_start()
{
    co_plan.cotimer = COT_IDLE;
    co_plan.cophase = 1;
    co_plan.cosubphase = 1;
    co_plan.coadvance = 0;
}

// The expert's step sets cotimer itself, so control must not run on into co_phases_step, which
// would overwrite it and advance the same cophase.
void co_entry(BVF* bvf)
{
    if (co_level(bvf) == AI_EXPERT) {
        ex_entry(bvf);
        return;
    }
    co_phases_step(bvf);
}

// Runs one handler per call and reads its progress from cosubphase: a handler that raises it past
// its phase's last step hands over to the next phase, which starts again at 1. The end of phase 3
// returns early, since the assignment at the bottom would turn COT_FINISHED back into COT_IDLE and
// keep the timer stepping.
void co_phases_step(BVF* bvf)
{
    switch (co_plan.cophase) {
    case 1:
        co_hnd_unocc(bvf);
        if (co_plan.cosubphase > 2) {
            co_plan.cophase = 2;
            co_plan.cosubphase = 1;
        }
        break;
    case 2:
        co_hnd_enemy(bvf);
        if (co_plan.cosubphase > 1) {
            co_plan.cophase = 3;
            co_plan.cosubphase = 1;
        }
        break;
    case 3:
        co_hnd_advance(bvf);
        if (co_plan.cosubphase > 2) {
            co_plan.cophase = 4;
            co_plan.cotimer = COT_FINISHED;
            return;
        }
        break;
    default: co_plan.cotimer = COT_FINISHED; return;
    }
    co_plan.cotimer = COT_IDLE;
}

// The objective list is built once, in the first step. The movers and the matrix are rebuilt in
// each later step, because the order given in the step before has changed who can still move. The
// phase stays at subphase 2 until co_tk_obj returns 0.
void co_hnd_unocc(BVF* bvf)
{
    if (co_plan.cosubphase == 1) {
        co_mk_movlist(bvf, &co_work.movl);
        co_mk_objlist(bvf, &co_work.movl, &co_work.objl);
        DebugLog("co_hnd_unocc: %d movers, %d objectives\n", co_work.movl.dmax, co_work.objl.dmax);
        co_logcm(&co_work.movl);
        co_logob(&co_work.objl);
        co_plan.cosubphase = 2;
        return;
    }
    co_mk_movlist(bvf, &co_work.movl);
    co_bld_mapobj(bvf, &co_work.movl, &co_work.objl, &co_work.mat);
    co_logm(&co_work.mat);
    if (!co_tk_obj(bvf, &co_work.mat, &co_work.objl))
        co_plan.cosubphase = 3;
}

// Orders at most one attack a step. A successful stk_attack returns with cosubphase still 1, so
// the next step draws up its lists afresh from the board that battle left; only a pass in which no
// record leads to an attack ends the phase.
void co_hnd_enemy(BVF* bvf)
{
    co_mk_movlist(bvf, &co_work.movl);
    co_mk_enemylist(bvf, &co_work.movl, &co_work.enel);
    co_bld_eneobj(bvf, &co_work.movl, &co_work.enel, &co_work.mat);
    DebugLog("co_hnd_enemy: %d attack positions, %d with candidates\n", co_work.enel.dmax,
             co_work.mat.dmax);
    co_logcm(&co_work.enel);
    co_logm(&co_work.mat);
    for (int i = 0; i < co_work.mat.dmax; i++) {
        const col& rec = co_work.mat.rec[i];
        cos_sgt_brd(bvf);
        // The dmax test must stand before stk_attack, whose arguments read item[0] of the record.
        if (rec.highatk >= co_min_table() && rec.dmax > 0 &&
            stk_attack(bvf, rec.item[0].fr, rec.item[0].fc, rec.er, rec.ec))
            return;
    }
    co_plan.cosubphase = 2;
}

// The first step prepares sighting, influence and the mover list; each later step handles one
// mover. With 3 movers that makes 4 steps, the last raising coadvance to 3 and ending the phase.
// The list is not rebuilt in between, as coadvance is an index into it.
void co_hnd_advance(BVF* bvf)
{
    if (co_plan.cosubphase == 1) {
        cos_sgt_brd(bvf);
        cos_en_infl(bvf, 20);
        co_mk_movlist(bvf, &co_work.movl);
        co_plan.coadvance = 0;
        co_plan.cosubphase = 2;
        return;
    }
    if (co_plan.coadvance < co_work.movl.dmax) {
        co_mv_closest(bvf, co_work.movl.pos[co_plan.coadvance].r,
                      co_work.movl.pos[co_plan.coadvance].c);
        co_plan.coadvance++;
    }
    if (co_plan.coadvance >= co_work.movl.dmax)
        co_plan.cosubphase = 3;
}

static bool exposed(BVF* bvf, const Unit* u, int r, int c)
{
    return bvf->g.brd.hex[r][c].sgt > 0 && (u->type == UT_HQ || u->type == UT_ARTILLERY);
}

// Fires from where the unit stands if it can, otherwise moves to the free hex of highest influence
// within its movement and fires from there. A Garrison may fire but goes no further.
void co_mv_closest(BVF* bvf, int fr, int fc)
{
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u)
        return;
    bool hq_art = u->type == UT_HQ || u->type == UT_ARTILLERY;
    // exposed is tested first because co_blast_in really fires: a sighted HQ or artillery unit
    // skips this shot, moves, and gets its chance at the end hex.
    if (u->range > 0 && !exposed(bvf, u, fr, fc) && co_blast_in(bvf, fr, fc))
        return;
    if (u->type == UT_GARRISON)
        return;
    // Static, so best still holds the last call's path until a search succeeds; it may be read
    // only once best_infl is 0 or more.
    static PathRec best, trial;
    int best_infl = -1;
    {
        // The enclosing braces end the life of hold before move_to_pos runs.
        AsZocHold hold(bvf);
        // Rings go from far to near and only a strictly higher influence replaces the best, so of
        // two hexes with equal influence the farther one wins.
        for (int d = 15; d >= 1; d--) {
            const Ring* ring = ring_of(bvf, fc, d);
            if (!ring)
                continue;
            for (int k = 0; k < ring_count(ring); k++) {
                int hr = fr + ring->off[k].dr, hc = fc + ring->off[k].dc;
                if (!brd_on_map(bvf, hr, hc))
                    continue;
                const BoardHex& h = bvf->g.brd.hex[hr][hc];
                if (h.unid != 0 || h.infl <= best_infl || adj_enemy_count(bvf, hr, hc) != 0)
                    continue;
                if (hq_art && h.sgt > 0)
                    continue;
                // A cheap test ahead of the costly path search: with 5 movement points left, a hex
                // 6 away is dropped at once.
                if (as_hex_dist(fr, fc, hr, hc) > u->cmove)
                    continue;
                if (as_find_path(bvf, fr, fc, hr, hc, &trial, u->cmove, 0, 0) != 1)
                    continue;
                if (eord_path_cost(bvf, &trial) > u->cmove)
                    continue;
                best = trial;
                best_infl = h.infl;
            }
        }
    }
    if (best_infl < 0) {
        DebugLog("co_mv_closest: Can't find path toward enemy, returning\n");
        return;
    }
    PathPos end = best.pos[best.dmax - 1];
    if (move_to_pos(bvf, fr, fc, end.r, end.c, &best))
        co_blast_in(bvf, end.r, end.c);
}

// Looks outward from distance 2, so the nearest ring with a sighted enemy supplies the target;
// adjacent enemies are not considered, and a unit of range 1 returns 0.
int co_blast_in(BVF* bvf, int fr, int fc)
{
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u || u->range < 1)
        return 0;
    for (int d = 2; d <= u->range; d++) {
        const Ring* ring = ring_of(bvf, fc, d);
        if (!ring)
            break;
        for (int k = 0; k < ring_count(ring); k++) {
            int hr = fr + ring->off[k].dr, hc = fc + ring->off[k].dc;
            if (!brd_on_map(bvf, hr, hc))
                continue;
            Unit* e = move_get_uni(bvf, hr, hc);
            if (!e || e->side == bvf->g.curside || e->type == UT_SIGN)
                continue;
            if (cos_sgt_hex(bvf, hr, hc, bvf->g.curside, nullptr) < 1)
                continue;
            // The unit enters the bombardment with exactly 1 movement point, even if its advance
            // used up all it had.
            u->cmove = 1;
            atk_chk_bombard(bvf, fr, fc, hr, hc, 1);
            // Returns 1 whatever atk_chk_bombard did, and co_mv_closest then leaves the unit where
            // it is.
            return 1;
        }
    }
    return 0;
}
