// Planning an attack stack: the lead's move, the bombardments each enemy next to the
// target needs, and the moves that bring those enemies into sight. Nothing on the board
// changes until stk_do carries out a plan that reaches its table against every enemy.
#include <cstddef>
#include <cstring>

#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/order.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "rules/stack.h"
#include "state/debuglog.h"
#include "state/ring.h"

// Builds a plan for one lead unit as a list of moves and shots, judging it twice before handing it
// over. stk_attack puts the lead in item 0 through stk_set, which also adds bombardments by the
// plain table; stk_adj_sgt then rates every adjacent enemy again with sighting and the planned
// moves counted, adding or dropping items. Candidates for each enemy are gathered in a work list,
// sorted, and the best pushed on the stack. All steps share the single stk_work, so the plan, its
// work lists and its unit lists are overwritten by the next attack and two plans cannot be built
// at once.
StkWork stk_work;

// The path of a unit that acts from where it stands: its own hex as the only position, at no cost.
// It differs from an empty path, which means no path was found.
static void one_position(PathRec* p, int r, int c)
{
    p->pos[0] = PathPos{r, c};
    p->pos[1] = PathPos{-1, -1};
    p->dmax = 1;
    p->mvcost = 0;
}

// Callers read failure from `dmax` 0, so the searches empty the path first and fill it only on
// success.
static void empty_path(PathRec* p)
{
    p->pos[0] = PathPos{-1, -1};
    p->dmax = 0;
    p->mvcost = 0;
}

// The last position is at dmax - 1, so a path with `dmax` 3 ends at pos[2]. An empty path or a
// `dmax` out of bounds gives (r, c), the hex the unit starts from.
static PathPos path_end(const PathRec* p, int r, int c)
{
    if (p->dmax < 1 || p->dmax > PATH_LEN - 1)
        return PathPos{r, c};
    return p->pos[p->dmax - 1];
}

// Appends an item; a full stack drops it. 1 when it was added.
static int stk_push(StkList* stk, const cosai& item)
{
    if (stk->dmax >= STK_MAX) {
        DebugLog("stk_push: stack full at %d items, dropping\n", stk->dmax);
        return 0;
    }
    stk->item[stk->dmax++] = item;
    return 1;
}

// Gives 0 when no plan touches the hex, 1 when a unit leaves it, 2 when one arrives, 3 when one
// acts in place. The first match decides, the stack before the work list: with an item from (4,5)
// to (4,6), hex (4,5) gives 1 even if a later item arrives there.
int cos_on_stack(int r, int c, const StkList* stk, const col* work)
{
    if (stk) {
        int n = stk->dmax < 0 ? 0 : stk->dmax > STK_MAX ? STK_MAX : stk->dmax;
        for (int i = 0; i < n; i++) {
            const cosai& it = stk->item[i];
            bool from = it.fr == r && it.fc == c;
            bool to = it.tr == r && it.tc == c;
            if (from && to)
                return 3;
            if (from)
                return 1;
            if (to)
                return 2;
        }
    }
    if (work) {
        int n = work->dmax < 0 ? 0 : work->dmax > COL_MAX ? COL_MAX : work->dmax;
        for (int i = 0; i < n; i++) {
            const col_item& it = work->item[i];
            // A candidate without a path has no plan yet. Its path end would fall back to its own
            // hex and wrongly report 3.
            if (it.cl.dmax < 1)
                continue;
            PathPos e = path_end(&it.cl, it.fr, it.fc);
            bool from = it.fr == r && it.fc == c;
            bool to = e.r == r && e.c == c;
            if (from && to)
                return 3;
            if (from)
                return 1;
            if (to)
                return 2;
        }
    }
    return 0;
}

// The lead is rated at the end of its planned path, although it still stands on its old hex. Only
// the attacker's sight of the defender counts the planned moves; the defender's sight of the
// lead's new hex is counted from the board as it stands.
void cos_sgt_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, const StkList* stk)
{
    PathPos pos{atk->r, atk->c};
    if (stk && stk->dmax > 0)
        pos = path_end(&stk->item[0].cl, atk->r, atk->c);
    int atksgt = cos_sgt_hex(bvf, def->r, def->c, bvf->g.curside, stk);
    int defsgt = cos_sgt_hex(bvf, pos.r, pos.c, bvf_other_side(bvf->g.curside), nullptr);
    crt_do_combat(bvf, cr, atk, def, atksgt, defsgt);
}

// Units that fire in place count too, since only the starting hex is compared.
int stk_is_mover(const StkList* stk, int r, int c)
{
    for (int i = 0; i < stk->dmax && i < STK_MAX; i++)
        if (stk->item[i].fr == r && stk->item[i].fc == c)
            return 1;
    return 0;
}

// Lists the units free to help, nearest ring first, so a full list drops the farthest. Rings start
// at 1, which leaves out the target hex itself. Units already on the stack, the lead among them,
// are passed over.
void stk_load_avail(BVF* bvf, StkList* stk, cmvl* avail, int tr, int tc)
{
    std::memset(avail, 0, sizeof *avail);
    for (int d = 1; d <= 12; d++) {
        const Ring* ring = ring_of(bvf, tc, d);
        if (!ring)
            break;
        for (int k = 0; k < ring_count(ring); k++) {
            int hr = tr + ring->off[k].dr, hc = tc + ring->off[k].dc;
            if (!brd_on_map(bvf, hr, hc))
                continue;
            Unit* u = move_get_uni(bvf, hr, hc);
            if (!u || u->side != bvf->g.curside || u->cmove < 1 || co_stays(u->id))
                continue;
            if (cos_on_stack(hr, hc, stk, nullptr) != 0)
                continue;
            if (avail->dmax >= CMV_MAX)
                return;
            avail->pos[avail->dmax++] = cmvl_pos{hr, hc};
        }
    }
}

// Finds a hex between `lo` and `hi` from the target that the unit can reach, trying the farthest
// ring first. The first ring with a usable hex ends the search, and within it the cheapest path
// wins, the earlier hex on a tie. With lo 2 and hi 3, a path to ring 3 costing 4 is taken before
// one to ring 2 costing 2. `p` stays empty when nothing fits.
void stk_path_in_range(BVF* bvf, int fr, int fc, int tr, int tc, int lo, int hi, PathRec* p,
                       StkList* stk, col* work)
{
    static PathRec trial;
    empty_path(p);
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u)
        return;
    bool art = u->type == UT_ARTILLERY;
    int s = cos_sgt_hex(bvf, tr, tc, bvf->g.curside, nullptr);
    bool found = false;
    int best = 0;
    for (int d = hi; d >= lo && d >= 1 && !found; d--) {
        const Ring* ring = ring_of(bvf, tc, d);
        if (!ring)
            continue;
        for (int k = 0; k < ring_count(ring); k++) {
            int hr = tr + ring->off[k].dr, hc = tc + ring->off[k].dc;
            if (!brd_on_map(bvf, hr, hc))
                continue;
            const BoardHex& h = bvf->g.brd.hex[hr][hc];
            if (h.unid >= 1)
                continue;
            // With a `hi` above 1 the unit keeps its distance, so hexes next to an enemy are
            // refused.
            if (hi > 1 && adj_enemy_count(bvf, hr, hc) != 0)
                continue;
            // Artillery does not move to a hex that `sgt` marks as sighted.
            if (art && h.sgt > 0)
                continue;
            if (as_hex_dist(hr, hc, tr, tc) > hi)
                continue;
            if (cos_on_stack(hr, hc, stk, work) != 0)
                continue;
            // The callers add the unit to `work` before searching, so `dmax` below 2 means it is
            // the first candidate. Artillery in that place gets no hex while no unit of its side
            // sights the target.
            if (art && work && work->dmax < 2 && s < 1) {
                DebugLog("stk_path_in_r:3.5: type=U_ART, col->dmax=%d, sight=%d\n", work->dmax, s);
                continue;
            }
            // The plain distance is tested first to spare a path search for hexes out of reach.
            if (as_hex_dist(fr, fc, hr, hc) > u->cmove)
                continue;
            if (as_find_path(bvf, fr, fc, hr, hc, &trial, u->cmove, 0, 0) != 1)
                continue;
            // The path is costed on the current board; a forbidden step gives PATH_BLOCKED, which
            // fails the allowance test below.
            int cost = eord_path_cost(bvf, &trial);
            // A move must fit the allowance, as the marks of a person's move do.
            if (cost > u->cmove)
                continue;
            if (!found || cost < best) {
                *p = trial;
                best = cost;
                found = true;
            }
        }
    }
}

// Sets `fire` to 2 when the unit can bombard from its own hex, 1 when it must move first, and 0
// when it cannot. `p` holds the matching path.
void stk_chk_bom(BVF* bvf, int* fire, int fr, int fc, int er, int ec, PathRec* p, StkList* stk,
                 col* work)
{
    *fire = 0;
    empty_path(p);
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u || u->cmove < 1 || u->range < 2)
        return;
    int d = co_hex_dist(bvf, fr, fc, er, ec);
    // Artillery that is sighted where it stands does not fire from there, but goes on to look for
    // another hex.
    if (d >= 2 && d <= u->range && !(u->type == UT_ARTILLERY && bvf->g.brd.hex[fr][fc].sgt > 0)) {
        one_position(p, fr, fc);
        *fire = 2;
        return;
    }
    // A garrison bombards only from its own hex.
    if (u->type == UT_GARRISON)
        return;
    // Two movement points stay reserved for firing.
    int keep = u->cmove;
    // stk_path_in_range reads the allowance from the unit itself, so it is lowered for the search
    // and must be put back afterwards. With `cmove` 6 the path may cost at most 4; with 2 there is
    // no search.
    u->cmove -= 2;
    if (u->cmove >= 1)
        stk_path_in_range(bvf, fr, fc, er, ec, 2, u->range, p, stk, work);
    u->cmove = keep;
    if (p->dmax > 1)
        *fire = 1;
}

// The work items of one enemy in the order they are tried: highest `key` first.
static void sort_work(col* work, bool by_fire)
{
    // Value 2 comes before 1, so units that can act without moving are used before those that must
    // move.
    if (by_fire)
        co_sort_items(work, [](const col_item& a, const col_item& b) { return a.fire > b.fire; });
    else
        co_sort_items(work, [](const col_item& a, const col_item& b) { return a.sight > b.sight; });
}

// The destination is the path's end, so a unit acting in place gets equal start and destination,
// which cos_on_stack reports as 3.
static cosai item_from(const col_item& it, int er, int ec, char order)
{
    cosai s;
    std::memset(&s, 0, sizeof s);
    s.er = er;
    s.ec = ec;
    s.cl = it.cl;
    PathPos e = path_end(&it.cl, it.fr, it.fc);
    s.tr = e.r;
    s.tc = e.c;
    s.fr = it.fr;
    s.fc = it.fc;
    s.order = order;
    return s;
}

// The new item starts with an empty path, which keeps cos_on_stack from counting it before a hex
// is found. Gives nullptr when the list is full.
static col_item* work_add(col* work, int fr, int fc)
{
    if (work->dmax >= COL_MAX)
        return nullptr;
    col_item* it = &work->item[work->dmax++];
    std::memset(it, 0, sizeof *it);
    it->fr = fr;
    it->fc = fc;
    empty_path(&it->cl);
    return it;
}

// Tries every free unit first, each avoiding the hexes earlier candidates took, then pushes the
// best until `count` are added. With count 2 and fire values 2, 0, 1, the units with 2 and 1 are
// pushed and the result is 1. When too few are found it gives 0, and those already pushed stay on
// the stack.
int stk_add_bom(BVF* bvf, StkList* stk, cmvl* avail, int er, int ec, int count)
{
    col* work = &stk_work.bomwork;
    col_start(work, er, ec);
    for (int i = 0; i < avail->dmax; i++) {
        int ar = avail->pos[i].r, ac = avail->pos[i].c;
        // `avail` is loaded once for all the enemies, so a unit may have been given a task since
        // then.
        if (stk_is_mover(stk, ar, ac))
            continue;
        col_item* it = work_add(work, ar, ac);
        if (!it)
            break;
        int fire = 0;
        stk_chk_bom(bvf, &fire, ar, ac, er, ec, &it->cl, stk, work);
        it->fire = fire;
    }
    sort_work(work, true);
    for (int i = 0; i < work->dmax && count >= 1; i++) {
        if (work->item[i].fire <= 0)
            continue;
        if (!stk_push(stk, item_from(work->item[i], er, ec, 'f')))
            break;
        count--;
    }
    return count == 0;
}

// Sets `sight` like `fire` in stk_chk_bom: 2 in place, 1 after a move, 0 not at all. No movement
// points are held back here, since no shot follows the move.
void stk_chk_sight(BVF* bvf, int* sight, int fr, int fc, int er, int ec, PathRec* p, StkList* stk,
                   col* work, int range)
{
    *sight = 0;
    empty_path(p);
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u)
        return;
    int d = co_hex_dist(bvf, fr, fc, er, ec);
    // Sighting from the present hex needs no movement, so it is tested before `cmove`. A negative
    // distance does not count as in range.
    if (d >= 0 && d <= range) {
        one_position(p, fr, fc);
        *sight = 2;
        return;
    }
    if (u->cmove < 1)
        return;
    // The lower bound 2 keeps the unit off the hexes next to the enemy.
    stk_path_in_range(bvf, fr, fc, er, ec, 2, range, p, stk, work);
    if (p->dmax >= 2)
        *sight = 1;
}

// Brings up to two more units within sighting distance of the enemy, which depends on the terrain
// of the enemy's hex. It gives 1 only when both were added; a single one stays on the stack
// although the result is 0.
int stk_add_sight(BVF* bvf, StkList* stk, int er, int ec, cmvl* avail)
{
    int range = cos_sight_range(bvf->g.scn.parms.baseter, bvf->g.brd.hex[er][ec].terrain);
    col* work = &stk_work.sgtwork;
    col_start(work, er, ec);
    for (int i = 0; i < avail->dmax; i++) {
        int ar = avail->pos[i].r, ac = avail->pos[i].c;
        if (stk_is_mover(stk, ar, ac))
            continue;
        int d = co_hex_dist(bvf, ar, ac, er, ec);
        if (d >= 0 && d <= range)
            continue;  // it sees the enemy already
        col_item* it = work_add(work, ar, ac);
        if (!it)
            break;
        int sight = 0;
        stk_chk_sight(bvf, &sight, ar, ac, er, ec, &it->cl, stk, work, range);
        it->sight = sight;
    }
    sort_work(work, false);
    int added = 0;
    for (int i = 0; i < work->dmax && added < 2; i++) {
        if (work->item[i].sight <= 0)
            continue;
        if (!stk_push(stk, item_from(work->item[i], er, ec, 'n')))
            break;
        added++;
    }
    return added == 2;
}

// Gives how many bombardments to add, or -1 when the hex has no unit or the table stays below
// `mintable`. The table is first read with a barrage of at least 1, and with 2 if that gives less
// than 6. An enemy with barrage 0 therefore needs 1 or 2, one with barrage 1 needs 0 or 1, and one
// with 2 or more needs none.
int stk_get_nbmb(BVF* bvf, int fr, int fc, int er, int ec, int mintable)
{
    Unit* e = move_get_uni(bvf, er, ec);
    if (!e)
        return -1;
    int b = e->barrage < 2 ? 1 : e->barrage;
    int t;
    co_get_table(bvf, fr, fc, er, ec, &t, b);
    if (t < 6 && b == 1) {
        b = 2;
        co_get_table(bvf, fr, fc, er, ec, &t, 2);
    }
    if (t < mintable)
        return -1;
    return b > e->barrage ? b - e->barrage : 0;
}

// The table is read from the lead's starting hex, because the lead has not moved yet. A 0 here
// ends the whole plan.
int stk_set_enemy(BVF* bvf, int er, int ec, StkList* stk, int mintable, cmvl* avail)
{
    int n = stk_get_nbmb(bvf, stk->item[0].fr, stk->item[0].fc, er, ec, mintable);
    if (n < 0)
        return 0;
    if (n == 0)
        return 1;
    return stk_add_bom(bvf, stk, avail, er, ec, n);
}

// fn(er, ec) for every enemy unit on ring 1 around (tr, tc), in table order, while it
// gives 1; 0 as soon as one gives 0.
template <typename Fn>
int each_enemy_next_to(BVF* bvf, int tr, int tc, Fn&& fn)
{
    const Ring* ring = ring_of(bvf, tc, 1);
    // No ring means no enemy to deal with, which counts as success.
    if (!ring)
        return 1;
    for (int k = 0; k < ring_count(ring); k++) {
        int hr = tr + ring->off[k].dr, hc = tc + ring->off[k].dc;
        if (!brd_on_map(bvf, hr, hc))
            continue;
        Unit* u = move_get_uni(bvf, hr, hc);
        if (!u || u->side == bvf->g.curside)
            continue;
        if (!fn(hr, hc))
            return 0;
    }
    return 1;
}

// Writes the lead's move as item 0, which later steps rely on for the attacker's place. Then each
// adjacent enemy must get the bombardments it needs, or the plan fails.
int stk_set(BVF* bvf, StkList* stk, int fr, int fc, int tr, int tc)
{
    cosai& lead = stk->item[0];
    std::memset(&lead, 0, sizeof lead);
    // The lead is not tied to one enemy, as the other items are.
    lead.er = lead.ec = -1;
    lead.tr = tr;
    lead.tc = tc;
    lead.fr = fr;
    lead.fc = fc;
    lead.order = stk->eadj > 0 ? 'a' : 'n';
    if (!co_reach(bvf, fr, fc, tr, tc, &lead.cl)) {
        DebugLog("stk_set: can't move from %d,%d to %d,%d\n", fr, fc, tr, tc);
        return 0;
    }
    // The item counts only from here on. This must come before stk_load_avail, or the lead would
    // be listed as a free helper.
    stk->dmax = 1;
    if (stk->eadj == 0)
        return 1;
    stk_load_avail(bvf, stk, &stk_work.avail_set, tr, tc);
    return each_enemy_next_to(bvf, tr, tc, [&](int er, int ec) {
        return stk_set_enemy(bvf, er, ec, stk, co_min_table(), &stk_work.avail_set);
    });
}

// Takes away one bombardment of this enemy, the first found, and closes the gap so the order of
// the rest is kept. Item 0 is never removed, because the lead's order is not 'f'.
void stk_rm_bomb(BVF*, StkList* stk, int er, int ec)
{
    for (int i = 0; i < stk->dmax && i < STK_MAX; i++) {
        const cosai& it = stk->item[i];
        if (it.order != 'f' || it.er != er || it.ec != ec)
            continue;
        for (int k = i + 1; k < stk->dmax; k++)
            stk->item[k - 1] = stk->item[k];
        stk->dmax--;
        return;
    }
}

// Rates one enemy again with sighting and the stack counted, and mends the plan in steps: drop a
// bombardment, add one, then bring up sighting units. It gives 1 when the enemy can be attacked at
// `mintable` or better, or when `x` is 3 or more.
int stk_adj_enemy(BVF* bvf, int er, int ec, StkList* stk, int mintable, cmvl* avail)
{
    Unit* e = move_get_uni(bvf, er, ec);
    int barrage = e ? e->barrage : 0;
    int bom = 0;
    for (int i = 0; i < stk->dmax && i < STK_MAX; i++)
        if (stk->item[i].order == 'f' && stk->item[i].er == er && stk->item[i].ec == ec)
            bom++;
    // Bombardments already suffered and those only planned count alike.
    int dis = bom + barrage;
    int lr = stk->item[0].fr, lc = stk->item[0].fc;
    int t, x;
    co_full_get_table(bvf, lr, lc, er, ec, &t, &x, dis, stk);
    if (x >= 3) {
        stk_rm_bomb(bvf, stk, er, ec);
        return 1;
    }
    // One more is added only while the total is below 2: with barrage 0 and one planned, `dis` is
    // 1 and a second is sought.
    if (t < 7 && dis < 2 && stk_add_bom(bvf, stk, avail, er, ec, 1)) {
        bom++;
        co_full_get_table(bvf, lr, lc, er, ec, &t, &x, bom + barrage, stk);
    }
    // More than one table short is given up before sighting units are spent. With `mintable` 6,
    // table 4 fails here, while 5 goes on and must be raised to 6 by the added sight.
    if (t < mintable - 1) {
        DebugLog("stk_adj_enemy: atk table is %d, can't fix\n", t);
        return 0;
    }
    // Units are sought for any table below 7, even when `mintable` is already met. The table is
    // read again only when two were added.
    if (t < 7 && stk_add_sight(bvf, stk, er, ec, avail))
        co_full_get_table(bvf, lr, lc, er, ec, &t, &x, bom + barrage, stk);
    return t >= mintable;
}

int stk_adj_sgt(BVF* bvf, StkList* stk, int tr, int tc)
{
    if (stk->eadj == 0)
        return 1;
    // The list is loaded anew because stk_set may have put units on the stack. A bomber dropped
    // during this pass is not in it and is not used for the next enemy.
    stk_load_avail(bvf, stk, &stk_work.avail_adj, tr, tc);
    return each_enemy_next_to(bvf, tr, tc, [&](int er, int ec) {
        return stk_adj_enemy(bvf, er, ec, stk, co_min_table(), &stk_work.avail_adj);
    });
}

// Gives 1 once the plan was handed to stk_do, and 0 when it failed.
int stk_attack(BVF* bvf, int fr, int fc, int tr, int tc)
{
    StkList* stk = &stk_work.cosal;
    // Only the fields before the items are cleared; `dmax` decides which items count, and each is
    // written whole when it is added.
    std::memset(stk, 0, offsetof(StkList, item));
    stk->dmax = 0;
    stk->er = tr;
    stk->ec = tc;
    stk->eadj = adj_enemy_count(bvf, tr, tc);
    {
        // Nothing moves while the plan is made.
        AsZocHold hold(bvf);
        // `hold` ends with this block on either way out, so it is gone before stk_do starts moving
        // units.
        if (!stk_set(bvf, stk, fr, fc, tr, tc))
            return 0;
        DebugLog("\nstk_attack: before adj_sgt, stack is:\n");
        co_logcosal(stk);
        if (!stk_adj_sgt(bvf, stk, tr, tc))
            return 0;
    }
    stk_do(bvf, stk);
    return 1;
}

void co_logcosai(const cosai* item)
{
    DebugLog("co_logcosai: er= %d, ec= %d, tr=%d, tc=%d\n", item->er, item->ec, item->tr, item->tc);
    DebugLog("      fr= %d, fc= %d, order='%c', cl:", item->fr, item->fc, item->order);
    // The count is clamped so that a damaged path cannot make the log read past its positions.
    int n = item->cl.dmax < 0 ? 0 : item->cl.dmax > PATH_LEN - 1 ? PATH_LEN - 1 : item->cl.dmax;
    for (int i = 0; i < n; i++)
        DebugLog(" (%d,%d)", item->cl.pos[i].r, item->cl.pos[i].c);
    DebugLog("\n");
}

void co_logcosal(const StkList* stk)
{
    DebugLog("co_logcosal: start, cosal->dmax = %d, er=%d, ec=%d, eadj=%d\n", stk->dmax, stk->er,
             stk->ec, stk->eadj);
    for (int i = 0; i < stk->dmax && i < STK_MAX; i++)
        co_logcosai(&stk->item[i]);
}
