// The expert's orders, given as a person gives them: the unit is selected (its marks are
// laid as the order entry lays them), and the click's own step follows: a move along the
// marked path (ending next to enemies, the assault of all of them), a bombardment of a
// hex marked for it, an assault of an adjacent enemy.
#include "rules/astar.h"
#include "rules/atk.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/move.h"
#include "rules/paths.h"
#include "rules/sight.h"
#include "state/debuglog.h"

ExPlan ex_plan;

namespace {

struct Where {
    int16_t r, c;
};

Where where_of[UNIT_ID_MAX + 1];

void clear_marks(BVF* bvf)
{
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE);
}

// The marks a person's selection lays on (tr, tc) for the unit on (r, c).
void mark(BVF* bvf, Unit* u, int r, int c, int tr, int tc)
{
    clear_marks(bvf);
    bool fixed = u->type == UT_GARRISON || u->type == UT_SIGN;
    int mr = fixed ? 0 : u->cmove > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : u->cmove;
    int fr = u->range > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : u->range;
    eord_path_hex(bvf, u, r, c, tr, tc, mr, fr);
}

void order_move(BVF* bvf, Unit* u, int r, int c, int tr, int tc)
{
    mark(bvf, u, r, c, tr, tc);
    PathRec* p = bvf->g.brd.hex[tr][tc].path;
    if (p && move_to_pos(bvf, r, c, tr, tc, p))
        attack_unit(bvf, tr, tc);
    clear_marks(bvf);
}

int order_bombard(BVF* bvf, Unit* u, int r, int c, int tr, int tc)
{
    mark(bvf, u, r, c, tr, tc);
    int rc = bvf->g.brd.hex[tr][tc].canfire == 1 ? atk_chk_bombard(bvf, r, c, tr, tc, 0) : 0;
    clear_marks(bvf);
    return rc;
}

void order_assault(BVF* bvf, Unit* u, int r, int c)
{
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        if (!ex_enemy_beside(bvf, r, c, dir, &nr, &nc))
            continue;
        mark(bvf, u, r, c, nr, nc);
        if (bvf->g.brd.hex[nr][nc].canfire == 2)
            attack_unit(bvf, r, c);
        clear_marks(bvf);
        return;
    }
}

// The target an artillery unit on (r, c) fires at when its order names none: the sighted
// enemy in range that is worth most (on or next to an objective, not yet bombarded twice,
// weakest).
int best_target(BVF* bvf, const Unit* u, int r, int c, int* tr, int* tc)
{
    int best = -1;
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& e = ul.u[i];
        int er, ec;
        if (e.id < 1 || e.side == bvf->g.curside || e.type == UT_SIGN ||
            !ex_where(bvf, e.id, &er, &ec))
            continue;
        int d = as_hex_dist(r, c, er, ec);
        if (d < 2 || d > u->range || cos_sgt_hex(bvf, er, ec, bvf->g.curside, nullptr) < 1)
            continue;
        int score = 40 - e.sp;
        if (bvf->g.brd.hex[er][ec].obj != OBJ_NONE)
            score += 10;
        if (e.barrage < 2)
            score += 5;
        if (e.type == UT_HQ || e.type == UT_ARTILLERY)
            score += 4;
        if (score > best) {
            best = score;
            *tr = er;
            *tc = ec;
        }
    }
    return best >= 0;
}

// One step of the high level's phases inside the storming turn, on a phase of their own,
// with the holders left out and the storming turn's least attack table.
void high_phases(BVF* bvf)
{
    const int32_t phase = co_plan.cophase;
    co_plan.cophase = ex_plan.hphase;
    co_as_level = AI_HIGH;
    co_staying = ex_plan.holder;
    co_attack_table = EX_STORM_TABLE;
    co_phases_step(bvf);
    co_as_level = 0;
    co_staying = nullptr;
    co_attack_table = 0;
    ex_plan.hphase = co_plan.cophase;
    co_plan.cophase = phase;
    if (ex_plan.hphase >= 4) {
        ex_plan.stage = EXS_FIRE;
        ex_plan.index = 0;
        ex_plan.reach_done = ex_plan.nreach = 0;
    }
}

}  // namespace

Unit* ex_enemy_beside(BVF* bvf, int r, int c, int dir, int* nr, int* nc)
{
    if (!as_get_square(bvf, dir, r, c, nr, nc))
        return nullptr;
    Unit* e = move_get_uni(bvf, *nr, *nc);
    return e && e->side != bvf->g.curside && e->type != UT_SIGN ? e : nullptr;
}

int ex_worst_table(BVF* bvf, const Unit* u, int ur, int uc, int r, int c)
{
    int worst = 99;
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        Unit* e = ex_enemy_beside(bvf, r, c, dir, &nr, &nc);
        if (!e)
            continue;
        int seen = cos_sgt_hex(bvf, nr, nc, bvf->g.curside, nullptr);
        const int range = cos_sight_range(bvf->g.scn.parms.baseter, bvf->g.brd.hex[nr][nc].terrain);
        if (as_hex_dist(ur, uc, nr, nc) > range)
            seen++;
        int t = ex_table(bvf, u, r, c, e, nr, nc, e->barrage, seen, bvf->g.brd.hex[r][c].sgt);
        if (t < worst)
            worst = t;
    }
    return worst;
}

void ex_locate(BVF* bvf)
{
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++)
        if (ul.u[i].id >= 1 && ul.u[i].id <= UNIT_ID_MAX)
            where_of[ul.u[i].id] = Where{-1, -1};
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++)
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            int id = b.hex[r][c].unid;
            if (id >= 1 && id <= UNIT_ID_MAX)
                where_of[id] = Where{int16_t(r), int16_t(c)};
        }
}

int ex_where(BVF* bvf, int id, int* r, int* c)
{
    if (id < 1 || id > UNIT_ID_MAX || where_of[id].r < 0)
        return 0;
    const Where w = where_of[id];
    // A unit that has left the hex since (it moved, died or retreated) is nowhere.
    if (!brd_on_map(bvf, w.r, w.c) || bvf->g.brd.hex[w.r][w.c].unid != id)
        return 0;
    *r = w.r;
    *c = w.c;
    return 1;
}

void ex_do_order(BVF* bvf)
{
    const ExOrder o = ex_plan.queue[ex_plan.next++];
    // Whatever happens, the reaches are worked out again for the next plan.
    ex_plan.reach_done = 0;
    ex_plan.nreach = 0;
    int r, c;
    if (!ex_where(bvf, o.id, &r, &c))
        return;
    Unit* u = move_get_uni(bvf, r, c);
    if (!u || u->side != bvf->g.curside || u->mode == MODE_FIRED)
        return;
    cos_sgt_brd(bvf);
    DebugLog("ex_do_order: kind %d, unit %d at %d,%d, to %d,%d\n", o.kind, o.id, r, c, o.tr, o.tc);
    switch (o.kind) {
    case EXO_MOVE:
        if (!brd_on_map(bvf, o.tr, o.tc) || bvf->g.brd.hex[o.tr][o.tc].unid != 0)
            return;
        if (o.need > 0 && ex_worst_table(bvf, u, r, c, o.tr, o.tc) < o.need) {
            DebugLog("ex_do_order: the assault from %d,%d is called off\n", o.tr, o.tc);
            return;
        }
        order_move(bvf, u, r, c, o.tr, o.tc);
        break;
    case EXO_BOMBARD: {
        int tr = o.tr, tc = o.tc;
        if (tr < 0 && !best_target(bvf, u, r, c, &tr, &tc))
            return;
        if (brd_on_map(bvf, tr, tc))
            order_bombard(bvf, u, r, c, tr, tc);
        break;
    }
    case EXO_ASSAULT:
        if (o.need > 0 && ex_worst_table(bvf, u, r, c, r, c) < o.need)
            return;
        order_assault(bvf, u, r, c);
        break;
    default: break;
    }
    ex_locate(bvf);
}

void ex_stages_step(BVF* bvf)
{
    if (co_plan.cophase == 1) {
        // A new turn: the plan starts with its survey.
        ex_plan.stage = EXS_SURVEY;
        ex_plan.nq = ex_plan.next = 0;
        ex_plan.reach_done = ex_plan.nreach = 0;
        ex_plan.ngoals = ex_plan.goals_done = 0;
        co_plan.cophase = 2;
    }
    ex_locate(bvf);
    if (ex_plan.next < ex_plan.nq)
        ex_do_order(bvf);
    else if (ex_plan.stage == EXS_HIGH)
        high_phases(bvf);
    else if (ex_plan.stage != EXS_DONE)
        ex_plan_step(bvf);
    // The high level's phases keep their own step count in cosubphase.
    if (ex_plan.stage != EXS_HIGH)
        co_plan.cosubphase = ex_plan.stage;
    if (ex_plan.stage == EXS_DONE && ex_plan.next >= ex_plan.nq) {
        co_plan.cophase = 4;
        co_plan.cotimer = COT_FINISHED;
        return;
    }
    co_plan.cotimer = COT_IDLE;
}
