// The expert's plan for a turn: the survey of the objectives, then bombarded assaults
// while one is worth its cost, free objectives taken, the side's own threatened
// objectives manned, artillery fire, and every other unit to the hex that serves the plan
// best without handing the enemy a cheap kill.
#include "rules/astar.h"
#include "rules/crt.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/neighbour.h"
#include "rules/sight.h"
#include "state/debuglog.h"

int ex_posture = EXP_BY_COUNT;

namespace {

constexpr int BOMB_OPT_MAX = 8;  // firing options kept for one enemy
// The focus: enemy strength within two hexes of an objective counts as this many
// movement points more on the way there, and a unit makes for another objective only
// when it is this many hexes nearer than the focus.
constexpr double GUARD_WEIGHT = 0.2;
constexpr int FOCUS_DETOUR = 8;

}  // namespace

bool ex_movable(const Unit* u)
{
    return u && u->type != UT_SIGN && u->type != UT_GARRISON && u->mode != MODE_FIRED;
}

void ex_push_order(int kind, int id, int tr, int tc, int need)
{
    if (ex_plan.nq < EX_ORDER_MAX)
        ex_plan.queue[ex_plan.nq++] = ExOrder{kind, id, tr, tc, need};
}

// Reaches of every unit of the side that can still act, EX_FLOODS_PER_STEP a step. 1 when
// they are all made.
bool ex_reaches_ready(BVF* bvf)
{
    if (ex_plan.nreach == 0 && ex_plan.reach_done == 0) {
        for (int i = 0; i < ex_plan.nunits; i++) {
            int r, c;
            if (!ex_where(bvf, ex_plan.units[i], &r, &c))
                continue;
            Unit* u = move_get_uni(bvf, r, c);
            if (!ex_movable(u) && !(u && u->type == UT_GARRISON && u->mode != MODE_FIRED))
                continue;
            ExReach& x = ex_plan.reach[ex_plan.nreach++];
            x.id = u->id;
            x.r = int16_t(r);
            x.c = int16_t(c);
            x.n = 0;
        }
        if (ex_plan.nreach == 0)
            return true;
    }
    AsZocHold hold(bvf);
    int end = ex_plan.reach_done + EX_FLOODS_PER_STEP;
    for (; ex_plan.reach_done < ex_plan.nreach && ex_plan.reach_done < end; ex_plan.reach_done++) {
        ExReach& x = ex_plan.reach[ex_plan.reach_done];
        ex_flood(bvf, x.r, x.c, &x);
    }
    return ex_plan.reach_done >= ex_plan.nreach;
}

namespace {

// ---- The survey -------------------------------------------------------------

// The objective to mass on: of those the side does not hold, the one its fighting units
// reach soonest on the whole, against the enemy strength on and around it.
void choose_focus(BVF* bvf)
{
    char side = bvf->g.curside;
    ex_plan.focus = -1;
    double best = 1e18;
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ex_plan.ngoals; i++) {
        int gr = ex_plan.goal_r[i], gc = ex_plan.goal_c[i];
        if (bvf->g.brd.hex[gr][gc].obj == side)
            continue;
        double way = 0, guard = 0;
        int n = 0;
        for (int k = 0; k < ul.dmax && k < MAX_UN; k++) {
            const Unit& u = ul.u[k];
            int r, c;
            if (u.id < 1 || u.type == UT_SIGN || !ex_where(bvf, u.id, &r, &c))
                continue;
            if (u.side == side) {
                if (u.type == UT_HQ || u.type == UT_ARTILLERY || u.type == UT_GARRISON)
                    continue;
                uint16_t v = ex_plan.goal_map[i][r][c];
                way += v == 65535 ? 200 : v;
                n++;
            } else if (as_hex_dist(r, c, gr, gc) <= 2) {
                guard += u.sp;
            }
        }
        double score = (n ? way / n : 200) + GUARD_WEIGHT * guard;
        if (score < best) {
            best = score;
            ex_plan.focus = i;
        }
    }
}

void survey(BVF* bvf)
{
    char side = bvf->g.curside;
    // The ways to the objectives first, a few a step.
    if (ex_plan.goals_done == 0 && ex_plan.ngoals == 0) {
        const Board& b = bvf->g.brd;
        for (int r = 0; r < b.dmax && r < MAX_ROWS; r++)
            for (int c = 0; c < b.omax && c < MAX_COLS; c++)
                if (b.hex[r][c].obj != OBJ_NONE && ex_plan.ngoals < EX_GOAL_MAX) {
                    ex_plan.goal_r[ex_plan.ngoals] = int16_t(r);
                    ex_plan.goal_c[ex_plan.ngoals++] = int16_t(c);
                }
    }
    for (int n = 0; n < EX_GOALS_PER_STEP && ex_plan.goals_done < ex_plan.ngoals; n++) {
        int i = ex_plan.goals_done++;
        ex_goal_map(bvf, ex_plan.goal_r[i], ex_plan.goal_c[i], ex_plan.goal_map[i]);
    }
    if (ex_plan.goals_done < ex_plan.ngoals)
        return;
    int mine, theirs, tot;
    ex_count_obj(bvf, side, &mine, &theirs, &tot);
    // The least number of objectives that wins: 66 per cent of them.
    int need = (66 * tot + 99) / 100;
    ex_plan.defend = ex_posture == EXP_ATTACK   ? 0
                     : ex_posture == EXP_DEFEND ? 1
                                                : tot > 0 && mine >= need;
    ex_plan.short_by = need - mine;
    ex_plan.turns_left = bvf->g.scn.parms.end - bvf->g.scn.parms.turn;
    ex_plan.nunits = 0;
    ex_plan.index = 0;
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& u = ul.u[i];
        int r, c;
        if (u.id < 1 || u.id > UNIT_ID_MAX || u.side != side || u.type == UT_SIGN ||
            !ex_where(bvf, u.id, &r, &c))
            continue;
        ex_plan.holder[u.id] = bvf->g.brd.hex[r][c].obj == side && ex_enemy_near(bvf, r, c, side);
        // Storming, a side that wins as things stand also keeps the units beside its
        // threatened objectives where they are.
        if (ex_storming && ex_plan.defend && !ex_plan.holder[u.id] && u.type != UT_HQ &&
            u.type != UT_ARTILLERY)
            ex_plan.holder[u.id] = ex_guards_objective(bvf, r, c, side);
        ex_plan.tried[u.id] = 0;
        ex_plan.led[u.id] = 0;
        ex_plan.gun_used[u.id] = 0;
        ex_plan.units[ex_plan.nunits++] = u.id;
    }
    DebugLog("ex_survey: side %c holds %d of %d (%d to win), %d turns left, %s\n", side, mine, tot,
             need, ex_plan.turns_left, ex_plan.defend ? "defends" : "attacks");
    choose_focus(bvf);
    ex_plan.stage = ex_storming ? EXS_HOLD : EXS_ATTACK;
}

// ---- Assaults ---------------------------------------------------------------

// One way an artillery unit can fire at an enemy: from (r, c), where it stands or after
// a move.
struct BombOpt {
    int32_t id;
    int16_t r, c;
    int16_t cost;
    int16_t in_place;
};

struct Foe {
    int32_t id;
    int16_t r, c;
    int16_t seen;  // the side's units that sight it now
    int32_t spot;  // unseen: the unit that can move where it sights it, 0 none
    int16_t spot_r, spot_c;
    BombOpt opt[BOMB_OPT_MAX];
    int32_t nopt;
};

Foe foes[MAX_UN];
int nfoes;
int16_t foe_at[MAX_ROWS][MAX_COLS];  // index in foes + 1, 0 none

void add_opt(Foe& f, const BombOpt& o)
{
    for (int i = 0; i < f.nopt; i++)
        if (f.opt[i].id == o.id) {
            if (o.in_place > f.opt[i].in_place ||
                (o.in_place == f.opt[i].in_place && o.cost < f.opt[i].cost))
                f.opt[i] = o;
            return;
        }
    if (f.nopt < BOMB_OPT_MAX)
        f.opt[f.nopt++] = o;
}

void list_foes(BVF* bvf)
{
    char side = bvf->g.curside;
    nfoes = 0;
    for (auto& row : foe_at)
        for (int16_t& v : row)
            v = 0;
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& e = ul.u[i];
        int r, c;
        if (e.id < 1 || e.side == side || e.type == UT_SIGN || !ex_where(bvf, e.id, &r, &c))
            continue;
        Foe& f = foes[nfoes];
        f.id = e.id;
        f.r = int16_t(r);
        f.c = int16_t(c);
        f.seen = int16_t(cos_sgt_hex(bvf, r, c, side, nullptr));
        f.nopt = 0;
        f.spot = 0;
        foe_at[r][c] = int16_t(++nfoes);
    }
    // An enemy no unit sees can only be bombarded once one moves where it sees it: the
    // cheapest such move of a fighting unit, onto a hex next to no enemy.
    const int baseter = bvf->g.scn.parms.baseter;
    for (int i = 0; i < nfoes; i++) {
        Foe& f = foes[i];
        if (f.seen > 0)
            continue;
        const int range = cos_sight_range(baseter, bvf->g.brd.hex[f.r][f.c].terrain);
        int best = 1 << 20;
        for (int k = 0; k < ex_plan.nreach; k++) {
            const ExReach& x = ex_plan.reach[k];
            Unit* u = move_get_uni(bvf, x.r, x.c);
            if (!ex_movable(u) || u->id != x.id || u->type == UT_HQ || u->type == UT_ARTILLERY ||
                ex_plan.holder[u->id] || as_hex_dist(x.r, x.c, f.r, f.c) > range + 12)
                continue;
            for (int h = 1; h < x.n; h++) {
                const ExReachHex& at = x.hex[h];
                int d = as_hex_dist(at.r, at.c, f.r, f.c);
                if (at.cost >= best || d < 2 || d > range || adj_enemy_count(bvf, at.r, at.c) > 0)
                    continue;
                best = at.cost;
                f.spot = u->id;
                f.spot_r = at.r;
                f.spot_c = at.c;
            }
        }
    }
    // Where the side's artillery can fire from: its own hex, or a hex it can reach that is
    // next to no enemy (a move there would assault) and, out of the enemy's sight.
    for (int k = 0; k < ex_plan.nreach; k++) {
        const ExReach& x = ex_plan.reach[k];
        Unit* a = move_get_uni(bvf, x.r, x.c);
        if (!a || a->id != x.id || a->range < 2 || a->mode == MODE_FIRED)
            continue;
        for (int h = 0; h < x.n; h++) {
            const ExReachHex& at = x.hex[h];
            bool here = at.r == x.r && at.c == x.c;
            if (!here &&
                (adj_enemy_count(bvf, at.r, at.c) > 0 || bvf->g.brd.hex[at.r][at.c].sgt > 0))
                continue;
            for (int i = 0; i < nfoes; i++) {
                Foe& f = foes[i];
                int d = as_hex_dist(at.r, at.c, f.r, f.c);
                if ((f.seen < 1 && !f.spot) || f.spot == a->id || d < 2 || d > a->range)
                    continue;
                add_opt(f, BombOpt{a->id, at.r, at.c, at.cost, int16_t(here ? 1 : 0)});
            }
        }
    }
}

struct Assault {
    double value;
    int32_t lead;
    int16_t fr, fc, tr, tc;
    int32_t need;
    int32_t nbomb;
    BombOpt bomb[12];
    int32_t bomb_foe[12];  // index in foes
    int32_t nspot;
    int32_t spot_foe[6];  // foes whose spotter moves first
};

// Strength and efficiency lost in a battle of table t by a unit with efficiency ef.
void losses(int t, int ef, bool attacker, int* str, int* eff)
{
    int as, ae, ds, de;
    crt_get_losses(t, &as, &ae, &ds, &de);
    *str = attacker ? as : ds;
    *eff = attacker ? ae : de;
    if (ef < *eff) {
        *str += *eff - ef;
        *eff = ef;
    }
}

bool used_in(const Assault& a, int id)
{
    if (a.lead == id)
        return true;
    for (int i = 0; i < a.nbomb; i++)
        if (a.bomb[i].id == id)
            return true;
    for (int i = 0; i < a.nspot; i++)
        if (foes[a.spot_foe[i]].spot == id)
            return true;
    return false;
}

// The assault of the unit `u` (its reach x) from (hr, hc) on every enemy next to it, with
// the bombardments it needs; false when it cannot reach the table the posture asks.
bool weigh(BVF* bvf, const Unit* u, const ExReach& x, int hr, int hc, Assault* out)
{
    char side = bvf->g.curside;
    const Board& b = bvf->g.brd;
    Assault a{};
    a.lead = u->id;
    a.fr = x.r;
    a.fc = x.c;
    a.tr = int16_t(hr);
    a.tc = int16_t(hc);
    bool on_obj = false;
    int adj[6], nadj = 0;
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        if (!as_get_square(bvf, dir, hr, hc, &nr, &nc) || !foe_at[nr][nc])
            continue;
        adj[nadj++] = foe_at[nr][nc] - 1;
        if (b.hex[nr][nc].obj != OBJ_NONE)
            on_obj = true;
    }
    if (nadj == 0)
        return false;
    char hobj = b.hex[hr][hc].obj;
    bool takes = hobj != OBJ_NONE && hobj != side;
    int need = ex_plan.defend ? 6 : 5;
    if (!ex_plan.defend && ex_plan.turns_left <= 2 && (on_obj || takes))
        need = 4;
    int dsight = b.hex[hr][hc].sgt;
    int worst = 99;
    double gain = 0;
    for (int k = 0; k < nadj; k++) {
        Foe& f = foes[adj[k]];
        Unit* e = move_get_uni(bvf, f.r, f.c);
        if (!e)
            return false;
        const int range = cos_sight_range(bvf->g.scn.parms.baseter, b.hex[f.r][f.c].terrain);
        int seen = f.seen + (as_hex_dist(x.r, x.c, f.r, f.c) > range ? 1 : 0);
        // Bombardments until the table is reached, each one softening the defence by 4
        // while the enemy has had fewer than two.
        int barrage = e->barrage, sp = e->sp, ef = e->ef;
        int t = ex_table(bvf, u, hr, hc, e, f.r, f.c, barrage, seen, dsight);
        for (int o = 0; o < f.nopt && t < need + 1 && barrage < 2 && a.nbomb < 12; o++) {
            const BombOpt& bo = f.opt[o];
            if (used_in(a, bo.id))
                continue;
            if (f.seen < 1) {
                bool spotted = false;
                for (int i = 0; i < a.nspot; i++)
                    spotted = spotted || a.spot_foe[i] == adj[k];
                if (!spotted) {
                    if (f.spot == a.lead || used_in(a, f.spot) || a.nspot >= 6)
                        break;
                    a.spot_foe[a.nspot++] = adj[k];
                }
            }
            a.bomb[a.nbomb] = bo;
            a.bomb_foe[a.nbomb++] = adj[k];
            if (ef >= 1)
                ef--;
            else
                sp--;
            if (bo.in_place)
                sp--;
            barrage++;
            Unit soft = *e;
            soft.sp = sp < 0 ? 0 : sp;
            soft.ef = ef;
            t = ex_table(bvf, u, hr, hc, &soft, f.r, f.c, barrage, seen, dsight);
        }
        if (sp <= 0) {
            gain += ex_worth(e) * (e->sp + 6) + (b.hex[f.r][f.c].obj != OBJ_NONE ? 8 : 0);
            continue;
        }
        if (t < worst)
            worst = t;
        int ds, de;
        losses(t, ef, false, &ds, &de);
        int lost = e->sp - sp + ds;
        bool dies = ds >= sp;
        gain += ex_worth(e) * ((lost > e->sp ? e->sp : lost) + 0.3 * de + (dies ? 6 : 0));
        // A beaten defender leaves its hex: from an objective, the objective is open. The
        // retreat comes when the table and the die (0..3) pass 6.
        double leaves = dies                     ? 1.0
                        : e->type == UT_GARRISON ? 0
                        : t >= 7                 ? 1.0
                        : t == 6                 ? 0.75
                        : t == 5                 ? 0.5
                        : t == 4                 ? 0.25
                                                 : 0;
        if (b.hex[f.r][f.c].obj != OBJ_NONE && b.hex[f.r][f.c].obj != side)
            gain += leaves * (ex_plan.defend ? 6 : 10);
    }
    if (worst == 99)
        worst = 8;
    // A move onto an objective takes it whatever the battle: only the lead's life counts.
    if (takes)
        need = 0;
    if (worst < need)
        return false;
    int as, ae;
    losses(worst, u->ef, true, &as, &ae);
    double cost = as >= u->sp ? ex_worth(u) * (u->sp + 6) : ex_worth(u) * (as + 0.3 * ae);
    if (takes)
        gain += (ex_plan.defend ? 6 : 10) + (ex_plan.turns_left <= 2 ? 15 : 0);
    if (takes && as >= u->sp)
        return false;
    // A lead that leaves an objective of its own that the enemy can reach opens it.
    if (ex_plan.holder[u->id] && (hr != x.r || hc != x.c))
        cost += 12;
    a.value = gain - cost;
    a.need = need - 1;
    if (a.value <= 0.5)
        return false;
    *out = a;
    return true;
}

void attack(BVF* bvf)
{
    if (!ex_reaches_ready(bvf))
        return;
    list_foes(bvf);
    Assault best{};
    best.value = 0;
    bool found = false;
    for (int k = 0; k < ex_plan.nreach; k++) {
        const ExReach& x = ex_plan.reach[k];
        Unit* u = move_get_uni(bvf, x.r, x.c);
        if (!u || u->id != x.id || u->mode == MODE_FIRED || ex_plan.led[u->id] ||
            u->type == UT_HQ || u->type == UT_ARTILLERY || u->type == UT_SIGN || u->range < 1)
            continue;
        for (int h = 0; h < x.n; h++) {
            const ExReachHex& at = x.hex[h];
            bool here = at.r == x.r && at.c == x.c;
            if (!here && ex_plan.holder[u->id])
                continue;
            if (adj_enemy_count(bvf, at.r, at.c) == 0)
                continue;
            Assault a;
            if (weigh(bvf, u, x, at.r, at.c, &a) && a.value > best.value) {
                best = a;
                found = true;
            }
        }
    }
    if (!found) {
        ex_plan.stage = EXS_TAKE;
        return;
    }
    DebugLog("ex_attack: unit %d from %d,%d on %d,%d, %d bombardments, worth %d\n", best.lead,
             best.fr, best.fc, best.tr, best.tc, best.nbomb, int(best.value));
    for (int i = 0; i < best.nspot; i++) {
        const Foe& f = foes[best.spot_foe[i]];
        ex_push_order(EXO_MOVE, f.spot, f.spot_r, f.spot_c, 0);
    }
    for (int i = 0; i < best.nbomb; i++) {
        const BombOpt& bo = best.bomb[i];
        const Foe& f = foes[best.bomb_foe[i]];
        if (!bo.in_place)
            ex_push_order(EXO_MOVE, bo.id, bo.r, bo.c, 0);
        ex_push_order(EXO_BOMBARD, bo.id, f.r, f.c, 0);
    }
    bool here = best.tr == best.fr && best.tc == best.fc;
    ex_plan.led[best.lead] = 1;
    ex_push_order(here ? EXO_ASSAULT : EXO_MOVE, best.lead, best.tr, best.tc, best.need);
}

// ---- Objectives -------------------------------------------------------------

}  // namespace

// The cheapest unit that can stand on (r, c) this turn, HQs and artillery only where the
// enemy does not see; the reach's index, or -1.
int ex_cheapest_to(BVF* bvf, int r, int c)
{
    int best = -1, best_cost = 1 << 20;
    for (int k = 0; k < ex_plan.nreach; k++) {
        const ExReach& x = ex_plan.reach[k];
        Unit* u = move_get_uni(bvf, x.r, x.c);
        if (!ex_movable(u) || u->id != x.id || ex_plan.holder[u->id] || ex_plan.tried[u->id] ||
            u->cmove < 1)
            continue;
        bool support = u->type == UT_HQ || u->type == UT_ARTILLERY;
        if (support && bvf->g.brd.hex[r][c].sgt > 0)
            continue;
        for (int h = 0; h < x.n; h++) {
            if (x.hex[h].r != r || x.hex[h].c != c)
                continue;
            int cost = x.hex[h].cost + (support ? 20 : 0);
            if (cost < best_cost) {
                best_cost = cost;
                best = k;
            }
        }
    }
    return best;
}

namespace {

// One empty objective the side does not hold (EXS_TAKE), or holds within the enemy's
// reach (EXS_HOLD), gets a unit; the stage moves on when none is left.
void objectives(BVF* bvf, bool own)
{
    if (!ex_reaches_ready(bvf))
        return;
    char side = bvf->g.curside;
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++)
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            const BoardHex& h = b.hex[r][c];
            if (h.obj == OBJ_NONE || h.unid != 0 || (h.obj == side) != own)
                continue;
            // Next to enemies a move is an assault, weighed as one.
            if (adj_enemy_count(bvf, r, c) > 0)
                continue;
            if (own && !ex_enemy_near(bvf, r, c, side))
                continue;
            int k = ex_cheapest_to(bvf, r, c);
            if (k < 0)
                continue;
            int id = ex_plan.reach[k].id;
            ex_plan.tried[id] = 1;
            if (own)
                ex_plan.holder[id] = 1;
            ex_push_order(EXO_MOVE, id, r, c, 0);
            return;
        }
    ex_plan.stage = !own ? EXS_HOLD : ex_storming ? EXS_STORM : EXS_FIRE;
}

// ---- Artillery fire ------------------------------------------------------------

void fire(BVF* bvf)
{
    for (; ex_plan.index < ex_plan.nunits; ex_plan.index++) {
        int id = ex_plan.units[ex_plan.index];
        int r, c;
        if (!ex_where(bvf, id, &r, &c))
            continue;
        Unit* u = move_get_uni(bvf, r, c);
        if (!u || u->range < 2 || u->mode == MODE_FIRED)
            continue;
        // Artillery the enemy can overrun where it stands moves away first, and fires from
        // its new hex.
        if (u->type == UT_ARTILLERY && ex_threat(bvf, u, r, c) >= 6 && u->cmove > 0)
            continue;
        ex_plan.index++;
        ex_push_order(EXO_BOMBARD, id, -1, -1, 0);
        return;
    }
    ex_plan.index = 0;
    ex_plan.stage = ex_storming ? EXS_DONE : EXS_POSITION;
}

// ---- Positions --------------------------------------------------------------

struct Goal {
    int r, c;
    int map;  // index of the goal's map in ex_plan, -1 for a goal measured in hexes
};

// Hexes from (r, c) to the goal: by its map where it has one (movement points over the
// terrain, two to a hex of open ground).
double goal_dist(const Goal& g, int r, int c)
{
    if (g.map < 0)
        return as_hex_dist(r, c, g.r, g.c);
    uint16_t v = ex_plan.goal_map[g.map][r][c];
    return v == 65535 ? 99 : v / 2.0;
}

// The hex `u` should make for: an objective to take when attacking, the side's own
// threatened objective when defending, an HQ for a worn unit.
bool goal_of(BVF* bvf, const Unit* u, int ur, int uc, Goal* g)
{
    char side = bvf->g.curside;
    int best = 1 << 20;
    bool worn = u->sp <= 5 || u->ef <= 2;
    if (worn) {
        for (int i = 0; i < ex_plan.nunits; i++) {
            int r, c;
            if (!ex_where(bvf, ex_plan.units[i], &r, &c))
                continue;
            Unit* h = move_get_uni(bvf, r, c);
            if (!h || h->type != UT_HQ || h == u)
                continue;
            int d = as_hex_dist(ur, uc, r, c);
            if (d < best) {
                best = d;
                *g = Goal{r, c, -1};
            }
        }
        if (best < (1 << 20))
            return true;
    }
    for (int i = 0; i < ex_plan.ngoals; i++) {
        int r = ex_plan.goal_r[i], c = ex_plan.goal_c[i];
        char o = bvf->g.brd.hex[r][c].obj;
        int d = int(goal_dist(Goal{r, c, i}, ur, uc));
        if (!ex_plan.defend && i != ex_plan.focus && ex_plan.focus >= 0)
            d += FOCUS_DETOUR;
        // Attacking, the side's own objectives are left to their holders; defending,
        // the threatened ones come first.
        if (ex_plan.defend) {
            if (o != side)
                d += 6;
            else if (!ex_enemy_near(bvf, r, c, side))
                d += 3;
        } else if (o == side) {
            continue;
        }
        if (d < best) {
            best = d;
            *g = Goal{r, c, i};
        }
    }
    if (best < (1 << 20))
        return true;
    for (int i = 0; i < nfoes; i++) {
        int d = as_hex_dist(ur, uc, foes[i].r, foes[i].c);
        if (d < best) {
            best = d;
            *g = Goal{foes[i].r, foes[i].c, -1};
        }
    }
    return best < (1 << 20);
}

int nearest_foe(int r, int c)
{
    int best = 99;
    for (int i = 0; i < nfoes; i++) {
        int d = as_hex_dist(r, c, foes[i].r, foes[i].c);
        if (d < best)
            best = d;
    }
    return best;
}

// What standing where the enemy can reach a table `threat` costs. An attacker that is
// short of objectives must close in and weighs it lightly: a unit that waits out of reach
// takes nothing.
double risk(int threat, const Unit* u)
{
    double w = ex_worth(u);
    double v = threat >= 7 ? 18 + u->sp : threat == 6 ? 12 : threat == 5 ? 4 : 0;
    return v * w * (ex_plan.defend ? 1.0 : 0.03);
}

double place_score(BVF* bvf, const Unit* u, int ur, int uc, int r, int c, const Goal* g, int mr,
                   int mc)
{
    const BoardHex& h = bvf->g.brd.hex[r][c];
    char side = bvf->g.curside;
    double s = 0;
    int hq = ex_hq_dist(bvf, r, c, side);
    if (u->type == UT_HQ) {
        s -= 2.0 * as_hex_dist(r, c, mr, mc);
        if (h.sgt > 0)
            s -= 30;
        if (nearest_foe(r, c) <= 3)
            s -= 20;
    } else if (u->type == UT_ARTILLERY) {
        int d = nearest_foe(r, c);
        if (d >= 3 && d <= u->range)
            s += 12;
        else if (d > u->range)
            s -= 2.0 * (d - u->range);
        else
            s -= 10;
        if (h.sgt > 0)
            s -= 20;
        s += hq <= 4 ? 2 : 0;
        if (g)
            s -= 0.5 * goal_dist(*g, r, c);
    } else {
        if (g) {
            double d = goal_dist(*g, r, c);
            bool worn = u->sp <= 5 || u->ef <= 2;
            s -= worn ? 3.0 * (d > 3 ? d - 3 : 0) : 6.0 * d;
        }
        s += (ex_plan.defend ? 1.5 : 0.5) * crt_ter_shift(bvf->g.scn.parms.baseter, h.terrain);
        s += hq <= 4 ? 2 : hq <= 9 ? 1 : 0;
    }
    s -= risk(ex_threat(bvf, u, r, c), u);
    if (r == ur && c == uc)
        s += 0.5;
    return s;
}

void position(BVF* bvf)
{
    char side = bvf->g.curside;
    list_foes(bvf);
    // The centre of the side's fighting units, where its HQs belong.
    long sr = 0, sc = 0, n = 0;
    for (int i = 0; i < ex_plan.nunits; i++) {
        int r, c;
        if (!ex_where(bvf, ex_plan.units[i], &r, &c))
            continue;
        Unit* u = move_get_uni(bvf, r, c);
        if (u && u->type != UT_HQ && u->type != UT_ARTILLERY) {
            sr += r;
            sc += c;
            n++;
        }
    }
    int mr = n ? int(sr / n) : 0, mc = n ? int(sc / n) : 0;
    // Fighting units first, then artillery, then HQs, which follow them.
    for (int pass = 0; pass < 3; pass++) {
        for (int i = 0; i < ex_plan.nunits; i++) {
            int id = ex_plan.units[i];
            int r, c;
            if (ex_plan.tried[id] || !ex_where(bvf, id, &r, &c))
                continue;
            Unit* u = move_get_uni(bvf, r, c);
            int want = !u ? -1 : u->type == UT_HQ ? 2 : u->type == UT_ARTILLERY ? 1 : 0;
            if (want != pass)
                continue;
            ex_plan.tried[id] = 1;
            if (!ex_movable(u) || u->cmove < 1 || ex_plan.holder[id] || u->side != side)
                continue;
            static ExReach x;
            {
                AsZocHold hold(bvf);
                ex_flood(bvf, r, c, &x);
            }
            Goal g{};
            bool has_goal = goal_of(bvf, u, r, c, &g);
            double best = -1e18;
            int br = r, bc = c;
            for (int h = 0; h < x.n; h++) {
                const ExReachHex& at = x.hex[h];
                bool here = at.r == r && at.c == c;
                if (!here && adj_enemy_count(bvf, at.r, at.c) > 0)
                    continue;
                double s = place_score(bvf, u, r, c, at.r, at.c, has_goal ? &g : nullptr, mr, mc);
                if (s > best) {
                    best = s;
                    br = at.r;
                    bc = at.c;
                }
            }
            DebugLog(
                "ex_position: unit %d at %d,%d goal %d,%d reach %d best %d,%d score %d stay %d\n",
                id, r, c, g.r, g.c, x.n, br, bc, int(best),
                int(place_score(bvf, u, r, c, r, c, has_goal ? &g : nullptr, mr, mc)));
            if (br != r || bc != c)
                ex_push_order(EXO_MOVE, id, br, bc, 0);
            if (u->range >= 2)
                ex_push_order(EXO_BOMBARD, id, -1, -1, 0);
            if (ex_plan.nq > 0)
                return;
        }
    }
    ex_plan.stage = EXS_DONE;
}

}  // namespace

// What a unit is worth to its side, per point of strength.
double ex_worth(const Unit* u)
{
    switch (u->type) {
    case UT_TANK: return 1.3;
    case UT_HQ: return 1.6;
    case UT_ARTILLERY: return 1.2;
    case UT_GARRISON: return 0.8;
    case UT_PARA: return 1.1;
    default: return 1.0;
    }
}

void ex_plan_step(BVF* bvf)
{
    ex_plan.nq = ex_plan.next = 0;
    cos_sgt_brd(bvf);
    switch (ex_plan.stage) {
    case EXS_SURVEY: survey(bvf); break;
    case EXS_ATTACK: attack(bvf); break;
    case EXS_TAKE: objectives(bvf, false); break;
    case EXS_HOLD: objectives(bvf, true); break;
    case EXS_FIRE: fire(bvf); break;
    case EXS_POSITION: position(bvf); break;
    case EXS_STORM: ex_storm_step(bvf); break;
    case EXS_MARCH: ex_march_step(bvf); break;
    default: ex_plan.stage = EXS_DONE; break;
    }
}
