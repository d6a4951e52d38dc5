// The opponent's timer ticks and its plan: free objectives first, then the best-scored
// attacks, then every unit still able to move advances up the influence field and fires.
#include "opponent/driver.h"

#include "combat/atk.h"
#include "core/bvf.h"
#include "core/debuglog.h"
#include "core/phase.h"
#include "movement/astar.h"
#include "movement/move.h"
#include "movement/paths.h"
#include "movement/sight.h"
#include "opponent/lists.h"
#include "opponent/stack.h"
#include "ui/eord.h"

// Plays one side as a state machine moved along by timer ticks. While cotimer is idle, co_rcvtmr
// runs co_entry, which calls the handler of the current cophase; the handler moves cosubphase on,
// and passing its last step opens the next phase. When the advance is over cotimer turns to
// finished, and the following tick ends the turn through co_cend. The mover, objective and enemy
// lists outlive a tick, so a handler rebuilds those that an earlier step may have made stale.
int32_t cotimer = COT_STOPPED;
int32_t cophase = 4;
int32_t cosubphase = 1;
int32_t coadvance = 0;

static int timer_on = 0;

static BVF* bvf_of(Window* w)
{
    return static_cast<BVF*>(window_get_data(w));
}

// Clamps the stored count to 0..RING_MAX, so the loops over off[] stay inside the array whatever
// dmax holds.
static int ring_len(const Ring* ring)
{
    return ring->dmax < 0 ? 0 : ring->dmax > RING_MAX ? RING_MAX : ring->dmax;
}

// Rewinds the whole plan to phase 1, step 1. Nothing is played here: the first step runs on the
// first tick.
void co_cstart(Window* w)
{
    cotimer = COT_IDLE;
    cophase = 1;
    cosubphase = 1;
    coadvance = 0;
    window_set_timer(w, CO_TIMER_ID, CO_TIMER_MS, co_rcvtmr);
    timer_on = 1;
}

int co_running()
{
    return timer_on;
}

// The computer still plays the phase it was started for: not when a new or loaded game
// has replaced it, or a person's side is up.
static bool still_ours(const BVF* bvf)
{
    const GameData& g = bvf->g;
    return (bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) && !g.gameover &&
           (g.compside == COMP_BOTH || g.compside == g.curside);
}

void co_rcvtmr(Window*, int)
{
    if (!globvf || !globvf->window)
        return;
    // Tested between steps only, when cotimer is idle, so a step that has begun is carried through
    // to its end.
    if (cotimer == COT_IDLE && !still_ours(globvf)) {
        window_kill_timer(globvf->window, CO_TIMER_ID);
        timer_on = 0;
        cotimer = COT_STOPPED;
        return;
    }
    switch (cotimer) {
    case COT_IDLE:
        // Marked as working before the step runs: a tick that arrives while the step is still
        // animating falls to the default case instead of starting a second step.
        cotimer = COT_WORKING;
        co_entry(globvf->window);
        break;
    case COT_FINISHED:
        // Stopped first: handing the turn back runs the next phase, whose own start may
        // start the computer again.
        cotimer = COT_STOPPED;
        co_cend();
        break;
    default:
        break;
    }
}

void co_entry(Window* w)
{
    switch (cophase) {
    case 1:
        co_hnd_unocc(w);
        if (cosubphase > 2) {
            cophase = 2;
            cosubphase = 1;
        }
        break;
    case 2:
        co_hnd_enemy(w);
        if (cosubphase > 1) {
            cophase = 3;
            cosubphase = 1;
        }
        break;
    case 3:
        co_hnd_advance(w);
        if (cosubphase > 2) {
            cophase = 4;
            // Returns past the idle assignment at the end, which would overwrite the finished
            // state and keep the turn from being handed back.
            cotimer = COT_FINISHED;
            return;
        }
        break;
    default:
        cotimer = COT_FINISHED;
        return;
    }
    cotimer = COT_IDLE;
}

void co_hnd_unocc(Window* w)
{
    if (cosubphase == 1) {
        co_mk_movlist(w, &movl);
        co_mk_objlist(w, &movl, &objl);
        DebugLog("co_hnd_unocc: %d movers, %d objectives\n", movl.dmax, objl.dmax);
        co_logcm(&movl);
        co_logob(&objl);
        cosubphase = 2;
        return;
    }
    // The movers are listed afresh on each tick, while objl stays as the first step built it. As
    // long as co_tk_obj reports nonzero, cosubphase stays 2 and the next tick tries again.
    co_mk_movlist(w, &movl);
    co_bld_mapobj(w, &movl, &objl, &uomat);
    co_logm(&uomat);
    if (!co_tk_obj(w, &uomat, &objl))
        cosubphase = 3;
}

void co_hnd_enemy(Window* w)
{
    BVF* bvf = bvf_of(w);
    co_mk_movlist(w, &movl);
    co_mk_enemylist(bvf, &movl, &enel);
    co_bld_eneobj(w, &movl, &enel, &enemat);
    DebugLog("co_hnd_enemy: %d attack positions, %d with candidates\n", enel.dmax, enemat.dmax);
    co_logcm(&enel);
    co_logm(&enemat);
    for (int i = 0; i < enemat.dmax; i++) {
        const col& rec = enemat.rec[i];
        cos_sgt_brd(bvf);
        // One successful attack ends the tick with cosubphase still 1, so the next tick rebuilds
        // the lists from the changed board. The phase ends on the tick in which no record reaches
        // STK_MINTABLE with an attack that goes through.
        if (rec.highatk >= STK_MINTABLE && rec.dmax > 0 &&
            stk_attack(w, rec.item[0].fr, rec.item[0].fc, rec.er, rec.ec))
            return;
    }
    cosubphase = 2;
}

void co_hnd_advance(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (cosubphase == 1) {
        // Sightings, influence and the mover list are set up once here; the later ticks walk this
        // fixed list by coadvance, one unit a tick. With no movers the next tick ends the phase at
        // once.
        cos_sgt_brd(bvf);
        cos_en_infl(bvf, 20);
        co_mk_movlist(w, &movl);
        coadvance = 0;
        cosubphase = 2;
        return;
    }
    if (coadvance < movl.dmax) {
        co_mv_closest(w, movl.pos[coadvance].r, movl.pos[coadvance].c);
        coadvance++;
    }
    if (coadvance >= movl.dmax)
        cosubphase = 3;
}

static bool exposed(BVF* bvf, const Unit* u, int r, int c)
{
    // A headquarters or artillery unit on a sighted hex should first look for cover, so
    // co_mv_closest skips its opening shot.
    return bvf->g.brd.hex[r][c].sgt > 0 && (u->type == UT_HQ || u->type == UT_ARTILLERY);
}

void co_mv_closest(Window* w, int fr, int fc)
{
    BVF* bvf = bvf_of(w);
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u)
        return;
    bool hq_art = u->type == UT_HQ || u->type == UT_ARTILLERY;
    // A unit that can bombard from where it stands does so and stays. The garrison test comes
    // after this, so a garrison may fire but does not move.
    if (u->range > 0 && !exposed(bvf, u, fr, fc) && co_blast_in(w, fr, fc))
        return;
    if (u->type == UT_GARRISON)
        return;
    static PathRec best, trial;
    int best_infl = -1;
    {
        // The zones of control are laid once for all the searches below. The scope has to close
        // before move_to_pos, because the hold is valid only while no unit moves.
        AsZocHold hold(bvf);
        // Rings are tried from far to near and a hex must beat best_infl strictly, so among hexes
        // of equal influence the one in the farthest ring wins. Starting at -1 lets a hex of
        // influence 0 qualify.
        for (int d = 15; d >= 1; d--) {
            const Ring* ring = co_ring(bvf, fc, d);
            if (!ring)
                continue;
            for (int k = 0; k < ring_len(ring); k++) {
                int hr = fr + ring->off[k].dr, hc = fc + ring->off[k].dc;
                if (!co_on_map(bvf, hr, hc))
                    continue;
                const BoardHex& h = bvf->g.brd.hex[hr][hc];
                if (h.unid != 0 || h.infl <= best_infl || adj_enemy_count(bvf, hr, hc) != 0)
                    continue;
                if (hq_art && h.sgt > 0)
                    continue;
                // A step costs at least 1 point, so a hex farther away than cmove cannot be
                // reached; this spares a path search.
                if (as_hex_dist(fr, fc, hr, hc) > u->cmove)
                    continue;
                if (as_find_path(bvf, fr, fc, hr, hc, &trial, u->cmove, 0, 0) != 1)
                    continue;
                // The search leaves the sighting penalty of an entered hex out of its limit test.
                // With cmove 6, a path costing 7 whose last hex has sgt 2 passes, since 7 - (2 +
                // 1) / 2 = 6, and is turned down here.
                if (eord_path_cost(bvf, &trial) > u->cmove)
                    continue;
                // Copied out because the next search writes over trial, even when it fails.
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
    // The unit fires from its new hex only if the move went through.
    if (move_to_pos(w, fr, fc, end.r, end.c, &best))
        co_blast_in(w, end.r, end.c);
}

int co_blast_in(Window* w, int fr, int fc)
{
    BVF* bvf = bvf_of(w);
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u || u->range < 1)
        return 0;
    // Starts at distance 2, so an adjacent enemy is left to assaults and a unit of range 1 finds
    // no target.
    for (int d = 2; d <= u->range; d++) {
        const Ring* ring = co_ring(bvf, fc, d);
        if (!ring)
            break;
        for (int k = 0; k < ring_len(ring); k++) {
            int hr = fr + ring->off[k].dr, hc = fc + ring->off[k].dc;
            if (!co_on_map(bvf, hr, hc))
                continue;
            Unit* e = move_get_uni(bvf, hr, hc);
            if (!e || e->side == bvf->g.curside || e->type == UT_SIGN)
                continue;
            if (cos_sgt_hex(bvf, hr, hc, bvf->g.curside, nullptr) < 1)
                continue;
            u->cmove = 1;
            atk_chk_bombard(w, fr, fc, hr, hc, 1);
            return 1;
        }
    }
    return 0;
}

void co_cend()
{
    BVF* bvf = globvf;
    if (!bvf || !bvf->window)
        return;
    Window* w = bvf->window;
    window_kill_timer(w, CO_TIMER_ID);
    timer_on = 0;
    eord_scroll(w, bvf->g.brd.omax, bvf->g.brd.dmax);
    // The turn is ended here only when compside names a single side.
    if (bvf->g.compside == SIDE_US || bvf->g.compside == SIDE_SOV)
        end_hndlr(w, 1);
}
