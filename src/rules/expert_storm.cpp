// The storming turn's own stages: storms on the objectives the side lacks (their
// defenders bombarded first, the lead's move called off when its table has fallen) and a
// march of the nearest units on a lightly held focus; the survey, the holding of its own
// objectives, the high level's phases and the fire around them are the stages' own.
#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/neighbour.h"
#include "rules/sight.h"
#include "rules/stack.h"
#include "state/debuglog.h"
#include "state/ring.h"

int ex_storming = 0;

namespace {

// A march on the focus sends strength until it passes this many times the guard's, and
// this much more; it is not tried on a focus guarded by more than MARCH_GUARD_MAX.
constexpr double MARCH_MARGIN = 1.5;
constexpr int MARCH_LEAST = 25;
constexpr int MARCH_GUARD_MAX = 40;
// A winning side keeps its units this near its threatened objectives where they stand.
constexpr int GUARD_RING = 1;

// ---- Storming an objective -----------------------------------------------------

// The artillery of the side that can bombard the enemy on (er, ec) from where it stands.
int gunners_on(BVF* bvf, int er, int ec, int32_t* ids, int max)
{
    int n = 0;
    if (cos_sgt_hex(bvf, er, ec, bvf->g.curside, nullptr) < 1)
        return 0;
    for (int i = 0; i < ex_plan.nunits && n < max; i++) {
        int id = ex_plan.units[i], r, c;
        if (ex_plan.gun_used[id] || !ex_where(bvf, id, &r, &c))
            continue;
        Unit* u = move_get_uni(bvf, r, c);
        if (!u || u->range < 2 || u->mode == MODE_FIRED || u->cmove < 1)
            continue;
        int d = as_hex_dist(r, c, er, ec);
        if (d >= 2 && d <= u->range)
            ids[n++] = id;
    }
    return n;
}

void to_high()
{
    ex_plan.stage = EXS_HIGH;
    ex_plan.hphase = 1;
    co_plan.cosubphase = 1;
}

// The least table a storm must still reach: lower as the turns run out.
int storm_need(int turns_left) { return turns_left <= 1 ? 1 : turns_left <= 3 ? 2 : 3; }

// The worst table `u` reaches from (tr, tc) against the enemies next to it, each after
// the guns free for it fire.
int storm_table(BVF* bvf, const Unit* u, int tr, int tc)
{
    char side = bvf->g.curside;
    int worst = 99;
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        Unit* e = ex_enemy_beside(bvf, tr, tc, dir, &nr, &nc);
        if (!e)
            continue;
        int32_t ids[8];
        int n = gunners_on(bvf, nr, nc, ids, 8);
        int barrage = e->barrage + n > 2 ? 2 : e->barrage + n;
        int seen = cos_sgt_hex(bvf, nr, nc, side, nullptr) + 1;
        int t = ex_table(bvf, u, tr, tc, e, nr, nc, barrage, seen, bvf->g.brd.hex[tr][tc].sgt);
        if (t < worst)
            worst = t;
    }
    return worst;
}

struct StormPick {
    int t = -1, k = -1, r = 0, c = 0;
    bool onto = false;  // the lead ends on the objective itself
};

// The best lead for an assault from (tr, tc), next to enemies.
void storm_leads(BVF* bvf, int tr, int tc, bool onto, StormPick* best)
{
    for (int k = 0; k < ex_plan.nreach; k++) {
        const ExReach& x = ex_plan.reach[k];
        Unit* u = move_get_uni(bvf, x.r, x.c);
        bool here = x.r == tr && x.c == tc;
        if (!ex_movable(u) || u->id != x.id || (ex_plan.holder[u->id] && !here) ||
            ex_plan.led[u->id] || u->type == UT_HQ || u->type == UT_ARTILLERY || u->range < 1 ||
            (!here && u->cmove < 1))
            continue;
        bool reaches = here;
        for (int q = 0; q < x.n && !reaches; q++)
            reaches = x.hex[q].r == tr && x.hex[q].c == tc;
        if (!reaches)
            continue;
        int t = storm_table(bvf, u, tr, tc);
        if (t > best->t) {
            *best = StormPick{t, k, tr, tc, onto};
        }
    }
}

}  // namespace

void ex_storm_step(BVF* bvf)
{
    if (ex_plan.defend) {
        to_high();
        return;
    }
    if (!ex_reaches_ready(bvf))
        return;
    char side = bvf->g.curside;
    const Board& b = bvf->g.brd;
    int need = storm_need(ex_plan.turns_left);
    StormPick best;
    for (int i = 0; i < ex_plan.ngoals; i++) {
        int gr = ex_plan.goal_r[i], gc = ex_plan.goal_c[i];
        const BoardHex& h = b.hex[gr][gc];
        if (h.obj == side)
            continue;
        // An empty one with no enemy next to it is a plain move, the high level's.
        if (h.unid == 0) {
            if (adj_enemy_count(bvf, gr, gc) > 0)
                storm_leads(bvf, gr, gc, true, &best);
            continue;
        }
        Unit* occ = move_get_uni(bvf, gr, gc);
        if (!occ || occ->side == side)
            continue;
        // An enemy on it is assaulted from a hex next to it, or the enemies about it
        // from a hex next to them.
        for (int d = 1; d <= 2; d++) {
            const Ring* ring = ring_of(bvf, gc, d);
            for (int k = 0; ring && k < ring_count(ring); k++) {
                int nr = gr + ring->off[k].dr, nc = gc + ring->off[k].dc;
                if (!brd_on_map(bvf, nr, nc) || adj_enemy_count(bvf, nr, nc) == 0)
                    continue;
                Unit* on = move_get_uni(bvf, nr, nc);
                if (b.hex[nr][nc].unid == 0 || (on && on->side == side))
                    storm_leads(bvf, nr, nc, false, &best);
            }
        }
    }
    if (best.k < 0 || best.t < need) {
        ex_plan.stage = EXS_MARCH;
        ex_plan.guard = -1;
        ex_plan.sent = 0;
        return;
    }
    const ExReach& x = ex_plan.reach[best.k];
    int lead = x.id;
    DebugLog("ex_storm: unit %d onto %d,%d, table %d\n", lead, best.r, best.c, best.t);
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        if (!as_get_square(bvf, dir, best.r, best.c, &nr, &nc))
            continue;
        Unit* e = move_get_uni(bvf, nr, nc);
        if (!e || e->side == side)
            continue;
        int32_t ids[8];
        int n = gunners_on(bvf, nr, nc, ids, 8);
        for (int j = 0; j < n && e->barrage + j < 2; j++) {
            ex_plan.gun_used[ids[j]] = 1;
            ex_push_order(EXO_BOMBARD, ids[j], nr, nc, 0);
        }
    }
    ex_plan.led[lead] = 1;
    ex_plan.tried[lead] = 1;
    if (best.onto)
        ex_plan.holder[lead] = 1;
    bool here = x.r == best.r && x.c == best.c;
    ex_push_order(here ? EXO_ASSAULT : EXO_MOVE, lead, best.r, best.c, need);
}

namespace {

// ---- Marching on the focus ------------------------------------------------------

// Enemy strength within two hexes of (r, c).
int guard_of(BVF* bvf, int r, int c)
{
    int sp = 0;
    const UnitList& ul = bvf->g.unl;
    for (int k = 0; k < ul.dmax && k < MAX_UN; k++) {
        const Unit& u = ul.u[k];
        int ur, uc;
        if (u.id < 1 || u.side == bvf->g.curside || u.type == UT_SIGN ||
            !ex_where(bvf, u.id, &ur, &uc))
            continue;
        if (as_hex_dist(ur, uc, r, c) <= 2)
            sp += u.sp;
    }
    return sp;
}

}  // namespace

// One unit a step, nearest first, until the strength sent outweighs the guard: each
// moves as far along the way to the focus as it can without ending next to an enemy, and
// is left out of the high level's phases.
void ex_march_step(BVF* bvf)
{
    // Short by more than one, the first turn goes to what is free for the taking; the march
    // starts from the second.
    bool marches = !ex_plan.defend && ex_plan.focus >= 0 &&
                   (ex_plan.short_by <= 1 || bvf->g.scn.parms.turn > 1);
    if (!marches || !ex_reaches_ready(bvf)) {
        if (!marches)
            to_high();
        return;
    }
    const auto& gm = ex_plan.goal_map[ex_plan.focus];
    int gr = ex_plan.goal_r[ex_plan.focus], gc = ex_plan.goal_c[ex_plan.focus];
    if (ex_plan.guard < 0)
        ex_plan.guard = guard_of(bvf, gr, gc);
    if (ex_plan.guard > MARCH_GUARD_MAX ||
        ex_plan.sent > MARCH_MARGIN * ex_plan.guard + MARCH_LEAST) {
        to_high();
        return;
    }
    int best = -1;
    uint16_t best_d = 65535;
    for (int k = 0; k < ex_plan.nreach; k++) {
        const ExReach& x = ex_plan.reach[k];
        Unit* u = move_get_uni(bvf, x.r, x.c);
        if (!ex_movable(u) || u->id != x.id || ex_plan.holder[u->id] || ex_plan.tried[u->id] ||
            u->type == UT_HQ || u->type == UT_ARTILLERY || u->cmove < 1)
            continue;
        if (gm[x.r][x.c] < best_d) {
            best_d = gm[x.r][x.c];
            best = k;
        }
    }
    if (best < 0 || best_d == 65535) {
        to_high();
        return;
    }
    const ExReach& x = ex_plan.reach[best];
    Unit* u = move_get_uni(bvf, x.r, x.c);
    ex_plan.tried[x.id] = 1;
    int br = x.r, bc = x.c;
    uint16_t bd = gm[x.r][x.c];
    for (int h = 0; h < x.n; h++) {
        const ExReachHex& at = x.hex[h];
        if (gm[at.r][at.c] >= bd)
            continue;
        if (adj_enemy_count(bvf, at.r, at.c) > 0 &&
            ex_worst_table(bvf, u, x.r, x.c, at.r, at.c) < STK_MINTABLE)
            continue;
        bd = gm[at.r][at.c];
        br = at.r;
        bc = at.c;
    }
    DebugLog("ex_march: unit %d from %d,%d to %d,%d toward %d,%d\n", x.id, x.r, x.c, br, bc, gr,
             gc);
    // A unit that cannot get nearer is left to the high level's phases.
    if (br == x.r && bc == x.c)
        return;
    ex_plan.holder[x.id] = 1;
    ex_plan.sent += u->sp;
    ex_push_order(EXO_MOVE, x.id, br, bc, adj_enemy_count(bvf, br, bc) > 0 ? STK_MINTABLE : 0);
}

bool ex_guards_objective(BVF* bvf, int r, int c, char side)
{
    for (int i = 0; i < ex_plan.ngoals; i++) {
        int gr = ex_plan.goal_r[i], gc = ex_plan.goal_c[i];
        if (as_hex_dist(r, c, gr, gc) <= GUARD_RING && bvf->g.brd.hex[gr][gc].obj == side &&
            ex_enemy_near(bvf, gr, gc, side))
            return true;
    }
    return false;
}
