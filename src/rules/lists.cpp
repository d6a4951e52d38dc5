// The opponent's movers, objectives and attack positions, and the units that can reach
// each objective and position this turn.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/lists.h"
#include "rules/order.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "rules/stack.h"
#include "state/debuglog.h"
#include "state/ring.h"

// Scans the board into lists of hexes for the side in curside, then pairs each target hex with the
// units able to get there. The mover list has to come first, because both target lists are
// filtered by distance to it and both builders draw their units from it. Objectives are ranked by
// the enemies beside them and handed to the stack code, while attack positions are scored by trial
// battles between copied units. co_work has one com for both kinds of target, so each build wipes
// the one before. The lists hold positions, not units, and go stale once something moves.
CoWork co_work;

// The units of curside with movement left, by rows and then columns.
void co_mk_movlist(BVF* bvf, cmvl* ml)
{
    std::memset(ml, 0, sizeof *ml);
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            Unit* u = move_get_uni(bvf, r, c);
            // The builders below take their units only from this list, so a unit passed over here
            // is no candidate for any target.
            if (!u || u->side != bvf->g.curside || u->cmove < 1 || co_stays(u->id))
                continue;
            // The scan goes on when the list is full, so the units lost are the last by rows and
            // each one leaves a log line.
            if (ml->dmax >= CMV_MAX) {
                DebugLog("co_mk_cmvlist: overflowed CMV_MAX. skipping\n");
                continue;
            }
            ml->pos[ml->dmax++] = cmvl_pos{r, c};
        }
    }
}

// Straight-line distance over rows and columns, not hex steps, with the fraction cut off. An
// offset of 10 rows and 4 columns is 10.77 and returns 10, which still passes CO_OBJ_REACH; 8 and
// 8 is 11.31 and returns 11, which does not.
int co_line_dist(int r1, int c1, int r2, int c2)
{
    int dr = r2 - r1, dc = c2 - c1;
    return int(std::sqrt(double(dr * dr + dc * dc)));
}

// A cheap filter that ignores terrain and movement left; co_reach settles later whether a unit
// gets there. With no movers it is false for every hex, so the target lists come out empty too.
static bool near_a_mover(const cmvl* ml, int r, int c)
{
    for (int i = 0; i < ml->dmax; i++)
        if (co_line_dist(ml->pos[i].r, ml->pos[i].c, r, c) <= CO_OBJ_REACH)
            return true;
    return false;
}

// Closes the gap in place: k never passes i, so no item is overwritten before it is read. The rest
// keep their order, and a hex that is not listed changes nothing.
void co_rmobj(cobl* ol, int r, int c)
{
    int k = 0;
    for (int i = 0; i < ol->dmax; i++)
        if (ol->item[i].r != r || ol->item[i].c != c)
            ol->item[k++] = ol->item[i];
    ol->dmax = k;
}

// Objectives held by the enemy or by nobody, with nobody on them, near enough a mover.
void co_mk_objlist(BVF* bvf, cmvl* ml, cobl* ol)
{
    std::memset(ol, 0, sizeof *ol);
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            const BoardHex& h = b.hex[r][c];
            if (h.obj == OBJ_NONE || h.obj == bvf->g.curside || h.unid != 0)
                continue;
            if (ol->dmax >= COB_MAX) {
                DebugLog("co_mk_objlist: overflowed COB_MAX. skipping\n");
                continue;
            }
            ol->item[ol->dmax++] = cobl_item{r, c, h.obj};
        }
    }
    // The distance filter runs after the scan, so objectives far from the movers also count toward
    // COB_MAX.
    int k = 0;
    for (int i = 0; i < ol->dmax; i++)
        if (near_a_mover(ml, ol->item[i].r, ol->item[i].c))
            ol->item[k++] = ol->item[i];
    ol->dmax = k;
}

// The empty hexes next to enemies that some mover is near.
void co_mk_enemylist(BVF* bvf, cmvl* ml, cmvl* el)
{
    static cmvl enemies;
    std::memset(&enemies, 0, sizeof enemies);
    std::memset(el, 0, sizeof *el);
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            Unit* u = move_get_uni(bvf, r, c);
            // A tutorial's signposts stand among the enemy's units but are no target.
            if (!u || u->side == bvf->g.curside || u->type == UT_SIGN || !near_a_mover(ml, r, c))
                continue;
            if (enemies.dmax >= CMV_MAX) {
                DebugLog("co_mk_enemylist: overflowed CMV_MAX for cmvl. skipping\n");
                continue;
            }
            enemies.pos[enemies.dmax++] = cmvl_pos{r, c};
        }
    }
    for (int i = 0; i < enemies.dmax; i++) {
        int er = enemies.pos[i].r, ec = enemies.pos[i].c;
        // Neighbour offsets differ between even and odd columns, so the ring is chosen by the
        // enemy's column.
        const Ring* ring = ring_of(bvf, ec, 1);
        if (!ring)
            continue;
        for (int k = 0; k < ring_count(ring); k++) {
            int hr = er + ring->off[k].dr, hc = ec + ring->off[k].dc;
            // The map test must come first, since the hex array is indexed right after it.
            if (!brd_on_map(bvf, hr, hc) || b.hex[hr][hc].unid != 0)
                continue;
            // A hex that touches several enemies is listed once; otherwise each of them would give
            // it another record with the same candidates.
            bool listed = false;
            for (int j = 0; j < el->dmax && !listed; j++)
                listed = el->pos[j].r == hr && el->pos[j].c == hc;
            if (!listed && el->dmax < CMV_MAX)
                el->pos[el->dmax++] = cmvl_pos{hr, hc};
        }
    }
}

// The cheap tests run before the path search. A unit's own hex passes the occupancy and movement
// tests, so a unit with cmove 0 is not turned away from the place where it stands.
int co_reach(BVF* bvf, int fr, int fc, int tr, int tc, PathRec* p)
{
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u || !brd_on_map(bvf, tr, tc))
        return 0;
    // A move never ends where another unit stands.
    if ((tr != fr || tc != fc) && bvf->g.brd.hex[tr][tc].unid != 0)
        return 0;
    if (u->cmove < 1 && (tr != fr || tc != fc))
        return 0;
    // No step costs less than 1, so a hex farther than the allowance is out of reach
    // without a search.
    if (as_hex_dist(fr, fc, tr, tc) > u->cmove)
        return 0;
    if (as_find_path(bvf, fr, fc, tr, tc, p, u->cmove, 0, 0) != 1)
        return 0;
    // Finding a path is not enough: the cost of the whole path must fit the allowance as well.
    return eord_path_cost(bvf, p) <= u->cmove;
}

// Appends a candidate for an objective. Only the cost of the path is kept, in sight, and cl is
// marked empty. A missing unit or a full record is passed over silently.
void co_add_mover(BVF* bvf, col* rec, int fr, int fc, int cost)
{
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u || rec->dmax >= COL_MAX)
        return;
    col_item& it = rec->item[rec->dmax++];
    it.cl.dmax = 0;
    it.cl.pos[0] = PathPos{-1, -1};
    it.cl.mvcost = 0;
    // sp weighs double: sp 4 with ef 5 gives 13, ahead of sp 5 with ef 2, which gives 12.
    it.atk = 2 * u->sp + u->ef;
    it.fire = 0;
    it.sight = cost;
    it.fr = fr;
    it.fc = fc;
}

static bool hq_or_art(const Unit* u) { return u->type == UT_HQ || u->type == UT_ARTILLERY; }

// Relies on the counts left by the previous build, so it must run before any record is started
// anew.
static void clear_com(com* cm)
{
    // Only the used items of the records in use carry anything; clearing those is clearing
    // the whole area.
    for (int i = 0; i < cm->dmax && i < COM_MAX; i++) {
        col* rec = &cm->rec[i];
        int n = rec->dmax < 0 ? 0 : rec->dmax > COL_MAX ? COL_MAX : rec->dmax;
        std::memset(rec->item, 0, sizeof(col_item) * size_t(n));
        col_start(rec, 0, 0);
    }
    cm->dmax = 0;
}

// The old items stay in memory, but dmax 0 puts them out of use. dmax is declared after the item
// array, where the memset does not reach, so it is set separately.
void col_start(col* rec, int er, int ec)
{
    std::memset(rec, 0, offsetof(col, item));
    rec->dmax = 0;
    rec->er = er;
    rec->ec = ec;
}

void co_bld_mapobj(BVF* bvf, cmvl* ml, cobl* ol, com* cm)
{
    clear_com(cm);
    if (ml->dmax < 1 || ol->dmax < 1)
        return;
    cos_sgt_brd(bvf);
    static PathRec p;
    // The zones of control stay as laid for all the searches of this build, so nothing may move
    // while hold is in scope.
    AsZocHold hold(bvf);
    for (int i = 0; i < ol->dmax && cm->dmax < COM_MAX; i++) {
        int orow = ol->item[i].r, ocol = ol->item[i].c;
        // Our own plans may have put a unit on it since the list was made.
        if (bvf->g.brd.hex[orow][ocol].unid != 0)
            continue;
        // The record is filled in the first free slot and counted only if it gets a candidate;
        // otherwise the next objective starts over in the same slot.
        col* rec = &cm->rec[cm->dmax];
        col_start(rec, orow, ocol);
        rec->highatk = adj_enemy_count(bvf, orow, ocol);
        for (int m = 0; m < ml->dmax; m++) {
            int fr = ml->pos[m].r, fc = ml->pos[m].c;
            Unit* u = move_get_uni(bvf, fr, fc);
            if (!u || u->type == UT_GARRISON)
                continue;
            if (bvf->g.brd.hex[orow][ocol].sgt > 0 && hq_or_art(u))
                continue;
            if (co_reach(bvf, fr, fc, orow, ocol, &p))
                co_add_mover(bvf, rec, fr, fc, p.mvcost);
        }
        if (rec->dmax > 0)
            cm->dmax++;
    }
    // Least held objective to most.
    co_sort_recs(cm, [](const col& a, const col& b) { return a.highatk < b.highatk; });
    if (cm->dmax == 0)
        DebugLog("co_bld_mapobj: No objectives within range\n");
}

// Gives each objective one attempt, with the item that sorts first. It stops at the first success,
// because the other records were built from the board as it stood before that attack.
int co_tk_obj(BVF* bvf, com* cm, cobl* ol)
{
    cos_sgt_brd(bvf);
    for (int i = 0; i < cm->dmax; i++) {
        col* rec = &cm->rec[i];
        if (rec->highatk > 0)
            co_sort_items(rec, [](const col_item& a, const col_item& b) {
                // Beside enemies, strength leads and cost breaks ties: of atk 13 at cost 4, atk 13
                // at cost 2 and atk 9 at cost 1, the second is sent.
                return a.atk != b.atk ? a.atk > b.atk : a.sight < b.sight;
            });
        else
            co_sort_items(rec, [](const col_item& a, const col_item& b) {
                // With no enemy beside the objective the cheapest move leads and the weaker unit
                // wins a tie, so the same three units would send atk 9.
                return a.sight != b.sight ? a.sight < b.sight : a.atk < b.atk;
            });
        // Taken off before the attempt, so an objective whose attack fails is not tried again from
        // this list.
        co_rmobj(ol, rec->er, rec->ec);
        if (rec->dmax > 0 && stk_attack(bvf, rec->item[0].fr, rec->item[0].fc, rec->er, rec->ec))
            return 1;
    }
    DebugLog("co_tk_obj:5: done, returning 0\n");
    return 0;
}

// A battle between copies of the two units, the defender after `bombardments`
// bombardments; with a stack, the sighting the plan gives. 0 when a unit is missing.
static int estimate(BVF* bvf, int fr, int fc, int er, int ec, int bombardments, const StkList* stk,
                    bool with_stack, CombatRec* cr, const char* who)
{
    Unit* a = move_get_uni(bvf, fr, fc);
    Unit* d = move_get_uni(bvf, er, ec);
    if (!a || !d) {
        DebugLog("%s: can't get unit at %d, %d!\n", who, a ? er : fr, a ? ec : fc);
        return 0;
    }
    // Fighting with copies keeps the real units out of the estimate. The barrage count is
    // replaced, not added to, so bombardments already counted on the real defender do not enter.
    Unit au = *a, du = *d;
    du.barrage = bombardments;
    AtkItem atk{fr, fc, &au};
    AtkItem def{er, ec, &du};
    std::memset(cr, 0, sizeof *cr);
    if (with_stack)
        cos_sgt_combat(bvf, cr, &atk, &def, stk);
    else
        crt_do_combat(bvf, cr, &atk, &def, 0, 0);
    return 1;
}

void co_get_table(BVF* bvf, int fr, int fc, int er, int ec, int* table, int bombardments)
{
    CombatRec cr;
    *table = estimate(bvf, fr, fc, er, ec, bombardments, nullptr, false, &cr, "co_get_table")
                 ? cr.shift
                 : -1;
}

void co_full_get_table(BVF* bvf, int fr, int fc, int er, int ec, int* table, int* excess,
                       int bombardments, const StkList* stk)
{
    CombatRec cr;
    bool ok = estimate(bvf, fr, fc, er, ec, bombardments, stk, true, &cr, "co_full_get_table");
    *table = ok ? cr.shift : -1;
    *excess = ok ? cr.excess : 0;
}

// The unit is judged from its present hex (fr, fc); (er, ec) only decides which enemies are tried,
// each taken as bombarded twice. Since best starts at 0, a failed estimate of -1 never wins.
int co_chk_ene(BVF* bvf, int fr, int fc, int er, int ec)
{
    const Ring* ring = ring_of(bvf, ec, 1);
    int best = 0;
    if (!ring)
        return best;
    for (int k = 0; k < ring_count(ring); k++) {
        int hr = er + ring->off[k].dr, hc = ec + ring->off[k].dc;
        if (!brd_on_map(bvf, hr, hc))
            continue;
        Unit* u = move_get_uni(bvf, hr, hc);
        if (!u || u->side == bvf->g.curside)
            continue;
        int t;
        co_get_table(bvf, fr, fc, hr, hc, &t, 2);
        if (t > best)
            best = t;
    }
    return best;
}

void co_ene_cands(BVF* bvf, col* rec, cmvl* ml)
{
    static PathRec p;
    for (int m = 0; m < ml->dmax && rec->dmax < COL_MAX; m++) {
        int fr = ml->pos[m].r, fc = ml->pos[m].c;
        if (!co_reach(bvf, fr, fc, rec->er, rec->ec, &p))
            continue;
        // co_reach has already established that a unit stands here, so u is not null.
        Unit* u = move_get_uni(bvf, fr, fc);
        if (bvf->g.brd.hex[fr][fc].sgt > 0 && hq_or_art(u))
            continue;
        int table = co_chk_ene(bvf, fr, fc, rec->er, rec->ec);
        if (table < co_min_table())
            continue;
        col_item& it = rec->item[rec->dmax++];
        // The whole path is kept, unlike for an objective, and has to be copied because p is
        // reused for the next mover.
        it.cl = p;
        it.atk = table;
        it.fire = 0;
        it.sight = 0;
        it.fr = fr;
        it.fc = fc;
    }
}

void co_ene_sum(BVF* bvf, col* rec)
{
    co_sort_items(rec, [](const col_item& a, const col_item& b) {
        // Items from co_ene_cands all have sight 0, so equal tables keep the order of the mover
        // list.
        return a.atk != b.atk ? a.atk > b.atk : a.sight < b.sight;
    });
    rec->highatk = rec->dmax > 0 ? rec->item[0].atk : 0;
    int nobj = 0, nen = 0;
    if (const Ring* ring = ring_of(bvf, rec->ec, 1)) {
        for (int k = 0; k < ring_count(ring); k++) {
            int hr = rec->er + ring->off[k].dr, hc = rec->ec + ring->off[k].dc;
            if (!brd_on_map(bvf, hr, hc))
                continue;
            if (bvf->g.brd.hex[hr][hc].obj != OBJ_NONE)
                nobj++;
            Unit* u = move_get_uni(bvf, hr, hc);
            if (u && u->side != bvf->g.curside)
                nen++;
        }
    }
    // One step of the table weighs as much as two enemies. Table 6 with one objective and two
    // enemies beside the hex scores 24 + 1 - 4 = 21; table 5 with one enemy scores 20 - 2 = 18.
    rec->totf = 4 * rec->highatk + nobj - 2 * nen;
}

// An empty mover list needs no test of its own: no position gets a candidate and cm stays empty.
// CMV_MAX equals COM_MAX, so a full list of positions still fits.
void co_bld_eneobj(BVF* bvf, cmvl* ml, cmvl* el, com* cm)
{
    clear_com(cm);
    AsZocHold hold(bvf);
    for (int i = 0; i < el->dmax && cm->dmax < COM_MAX; i++) {
        col* rec = &cm->rec[cm->dmax];
        col_start(rec, el->pos[i].r, el->pos[i].c);
        co_ene_cands(bvf, rec, ml);
        if (rec->dmax < 1)
            continue;
        co_ene_sum(bvf, rec);
        cm->dmax++;
    }
    // Most desirable position to least.
    co_sort_recs(cm, [](const col& a, const col& b) { return a.totf > b.totf; });
}

static void log_path(const PathRec* p)
{
    // The count is cut to the record's bounds, so a path with a bad dmax can still be traced.
    int n = p->dmax < 0 ? 0 : p->dmax > PATH_LEN - 1 ? PATH_LEN - 1 : p->dmax;
    for (int i = 0; i < n; i++)
        DebugLog(" (%d,%d)", p->pos[i].r, p->pos[i].c);
    DebugLog("\n");
}

void co_logcm(const cmvl* l)
{
    for (int i = 0; i < l->dmax && i < CMV_MAX; i++)
        DebugLog("    item[%d]: r= %d, c= %d\n", i, l->pos[i].r, l->pos[i].c);
}

void co_logob(const cobl* l)
{
    for (int i = 0; i < l->dmax && i < COB_MAX; i++)
        DebugLog("    item[%d]: r= %d, c= %d, type= '%c'\n", i, l->item[i].r, l->item[i].c,
                 l->item[i].type);
}

void co_logl(const col* l)
{
    for (int i = 0; i < l->dmax && i < COL_MAX; i++) {
        const col_item& it = l->item[i];
        DebugLog("    item[%d]: fr= %d, fc= %d\n", i, it.fr, it.fc);
        DebugLog("              atk= %d, fire= %d, sight= %d, cl:", it.atk, it.fire, it.sight);
        log_path(&it.cl);
    }
}

// Records follow one another without a heading; a new one shows by its item numbers starting again
// at 0.
void co_logm(const com* m)
{
    for (int i = 0; i < m->dmax && i < COM_MAX; i++)
        co_logl(&m->rec[i]);
}
