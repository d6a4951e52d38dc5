// The expert's look ahead over its policies, in slices on the game's timer, and its turn:
// the look first, then the chosen policy's steps on the game itself.
#include "rules/expert_look.h"

#include <chrono>
#include <memory>

#include "rules/astar.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/lists.h"
#include "rules/orders_start.h"
#include "rules/paths.h"
#include "rules/stack.h"
#include "rules/victory.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

// The plans of the high level, as that level plays them.
void high_step(BVF* bvf)
{
    co_as_level = AI_HIGH;
    co_phases_step(bvf);
    co_as_level = 0;
}

// The expert's stages in a posture of their own, whatever the objectives held.
void attack_step(BVF* bvf)
{
    ex_posture = EXP_ATTACK;
    ex_stages_step(bvf);
    ex_posture = EXP_BY_COUNT;
}

void defend_step(BVF* bvf)
{
    ex_posture = EXP_DEFEND;
    ex_stages_step(bvf);
    ex_posture = EXP_BY_COUNT;
}

// The storming turn: the high level's phases with the expert's holding, storms, march
// and fire around them.
void storm_step(BVF* bvf)
{
    ex_storming = 1;
    ex_stages_step(bvf);
    ex_storming = 0;
}

// The program-wide storage the plans work in: the game's while a slice runs on a copy,
// the copy's between slices. The plans' candidate matrix (co_work.mat) is made afresh by
// every step that reads it, so it is only kept aside once for the whole look: it is by
// far the largest.
struct Globals {
    CoPlan plan;
    cmvl movl, enel;
    cobl objl;
    StkWork stk;
    ExPlan ex;
    uint32_t random;
};

void save(Globals* g)
{
    g->plan = co_plan;
    g->movl = co_work.movl;
    g->enel = co_work.enel;
    g->objl = co_work.objl;
    g->stk = stk_work;
    g->ex = ex_plan;
    g->random = rnd_get_state();
}

void load(const Globals& g)
{
    co_plan = g.plan;
    co_work.movl = g.movl;
    co_work.enel = g.enel;
    co_work.objl = g.objl;
    stk_work = g.stk;
    ex_plan = g.ex;
    rnd_set_state(g.random);
}

// Where a trial stands: the side's own turn, the enemy's reply, the score.
enum Part { PART_SETUP, PART_OURS, PART_THEIRS, PART_SCORE };

enum LookState { LOOK_IDLE, LOOK_RUNNING, LOOK_PLAYING };

struct Look {
    int state;
    int32_t turn;  // the turn and side the look was made for
    char side;
    int cand, seed, part, steps;
    int played;         // 1 once every trial is scored
    int round, rounds;  // the rounds of both sides played in the trial, and how many it plays
    double sum[EX_POLICY_MAX];
    ExLookResult result;
    std::unique_ptr<BVF> probe;
    std::unique_ptr<PathRec[]> pool;
    Globals copy, live;
    std::unique_ptr<com> mat;  // the game's co_work.mat while the look runs
};

Look& look()
{
    static std::unique_ptr<Look> l;
    if (!l) {
        l = std::make_unique<Look>();
        l->probe = std::make_unique<BVF>();
        l->pool = std::make_unique<PathRec[]>(CDMAT_MAX);
        l->mat = std::make_unique<com>();
        l->state = LOOK_IDLE;
    }
    return *l;
}

// The change of turn on the copy: the next side's orders start as the game starts them
// (reinforcements, healing, allowances, sighting), after the victory check. 1 when the
// game ends there.
int turn_change(BVF* p)
{
    char next = bvf_other_side(p->g.curside);
    if (next == SIDE_US)
        p->g.scn.parms.turn++;
    eord_prepare(p, next);
    int us, sv, tot;
    if (vic_check(p, &us, &sv, &tot)) {
        p->g.gameover = 1;
        return 1;
    }
    return 0;
}

// The copy's own die sequence for a trial: the same for every policy of the turn, so
// that they are compared under the same luck.
uint32_t trial_seed(const Look& l)
{
    return uint32_t(l.turn) * 2654435761u + uint32_t(l.side) * 40503u + uint32_t(l.seed) * 97u + 1u;
}

void setup_trial(BVF* bvf, Look& l)
{
    BVF* p = l.probe.get();
    *p = *bvf;
    p->cdmat = l.pool.get();
    eord_clr_path(p);
    eord_clr_flags(p, CLR_CANFIRE);
    p->g.selr = p->g.selc = -1;
    p->show = nullptr;
    p->watch = nullptr;
    // When a group still to come arrives, and whether it does, was drawn when the game
    // began and is no more known to the side than the dice: the copy leaves such groups out.
    RGroupList& rl = p->g.scn.reinl;
    for (int i = 0; i < rl.dmax && i < MAX_RGROUP; i++)
        if (rl.g[i].startturn > p->g.scn.parms.turn)
            rl.g[i].startturn = rl.g[i].endturn = -1;
    co_plan_start();
    rnd_set_state(trial_seed(l));
    l.steps = 0;
    l.round = 0;
    l.part = PART_OURS;
}

void next_trial(Look& l)
{
    l.part = PART_SETUP;
    if (++l.seed < EX_LOOK_SEEDS)
        return;
    l.seed = 0;
    l.cand++;
}

// One step of the trial under way; 1 when the look is done.
int trial_step(BVF* bvf, Look& l)
{
    BVF* p = l.probe.get();
    switch (l.part) {
    case PART_SETUP: setup_trial(bvf, l); return 0;
    case PART_OURS:
        ex_policies[l.cand].step(p);
        if (co_plan.cotimer != COT_FINISHED && ++l.steps < EX_LOOK_STEPS_MAX)
            return 0;
        if (turn_change(p)) {
            l.part = PART_SCORE;
            return 0;
        }
        co_plan_start();
        l.steps = 0;
        l.part = PART_THEIRS;
        return 0;
    case PART_THEIRS:
        high_step(p);
        if (co_plan.cotimer != COT_FINISHED && ++l.steps < EX_LOOK_STEPS_MAX)
            return 0;
        co_plan_start();
        l.steps = 0;
        l.part = turn_change(p) || ++l.round >= l.rounds ? PART_SCORE : PART_OURS;
        return 0;
    default:
        l.sum[l.cand] += ex_look_value(p, l.side);
        next_trial(l);
        return l.cand >= ex_npolicies;
    }
}

// The expert's own stages unless another policy is clearly better: a rollout's small
// differences are the dice's, not the policy's.
void finish(Look& l)
{
    l.result.chosen = 0;
    for (int i = 0; i < ex_npolicies; i++) {
        l.result.score[i] = l.sum[i] / EX_LOOK_SEEDS;
        if (i > 0 && l.result.score[i] > l.result.score[0] + EX_LOOK_MARGIN &&
            l.result.score[i] > l.result.score[l.result.chosen])
            l.result.chosen = i;
    }
}

// The rounds a trial plays: to the game's end where that is cheap, fewer on the large
// maps, whose turns cost most (a round's work grows with the units on the map).
int rounds_for(BVF* bvf)
{
    const int left = bvf->g.scn.parms.end - bvf->g.scn.parms.turn + 1;
    int units = 0;
    for (int i = 0; i < bvf->g.unl.dmax && i < MAX_UN; i++)
        units += bvf->g.unl.u[i].id >= 1 && bvf->g.unl.u[i].type != UT_SIGN;
    int most = EX_LOOK_WORK / (units > 0 ? units : 1);
    most = most < 1 ? 1 : most > EX_LOOK_ROUNDS_MAX ? EX_LOOK_ROUNDS_MAX : most;
    return left < 1 ? 1 : left < most ? left : most;
}

double unit_value(const Unit& u) { return ex_worth(&u) * (u.sp + 0.3 * u.ef); }

}  // namespace

const ExPolicy ex_policies[] = {
    {"expert", ex_stages_step}, {"high", high_step},   {"attack", attack_step},
    {"defend", defend_step},    {"storm", storm_step},
};
const int ex_npolicies = int(sizeof ex_policies / sizeof ex_policies[0]);
static_assert(sizeof ex_policies / sizeof ex_policies[0] <= EX_POLICY_MAX);

void ex_look_begin(BVF* bvf)
{
    Look& l = look();
    l.state = LOOK_RUNNING;
    l.turn = bvf->g.scn.parms.turn;
    l.side = bvf->g.curside;
    l.cand = l.seed = 0;
    l.played = 0;
    l.part = PART_SETUP;
    l.steps = 0;
    l.rounds = rounds_for(bvf);
    for (double& s : l.sum)
        s = 0;
    l.result = ExLookResult{};
    // The copy's storage starts as the game's; each trial starts its plans afresh.
    save(&l.copy);
    *l.mat = co_work.mat;
}

int ex_look_slice(BVF* bvf, double budget_ms)
{
    Look& l = look();
    if (l.state != LOOK_RUNNING)
        return 1;
    if (l.played) {
        // The trials are over: the game's matrix goes back, a step of its own.
        finish(l);
        co_work.mat = *l.mat;
        l.state = LOOK_IDLE;
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    save(&l.live);
    const int trace = debuglog_on;
    // The copies' trace lines would read as orders given.
    debuglog_on = 0;
    load(l.copy);
    int done = 0;
    do {
        done = trial_step(bvf, l);
    } while (!done &&
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count() < budget_ms);
    save(&l.copy);
    load(l.live);
    debuglog_on = trace;
    l.result.slices++;
    l.played = done;
    return 0;
}

const ExLookResult& ex_look_result() { return look().result; }

int ex_look_run(BVF* bvf)
{
    ex_look_begin(bvf);
    while (!ex_look_slice(bvf, EX_LOOK_SLICE_MS)) {
    }
    return look().result.chosen;
}

double ex_look_value(BVF* bvf, char side)
{
    ex_locate(bvf);
    const GameData& g = bvf->g;
    int mine, theirs, tot;
    ex_count_obj(bvf, side, &mine, &theirs, &tot);
    double v = 0;
    if (g.gameover) {
        const int mode = vic_result(side == SIDE_US ? mine : theirs,
                                    side == SIDE_US ? theirs : mine, tot);
        const bool us_won = mode >= VIC_US_TOTAL && mode <= VIC_US_MINOR;
        const bool sov_won = mode >= VIC_SOV_TOTAL && mode <= VIC_SOV_MINOR;
        if (us_won || sov_won)
            v += (us_won == (side == SIDE_US)) ? 1000 : -1000;
    }
    // Objectives count for more as the last turn nears, and most when they make a victory.
    const int left = g.scn.parms.end - g.scn.parms.turn;
    const double urgency = 1 + 4.0 / (1 + (left < 0 ? 0 : left));
    const int need = (66 * tot + 99) / 100;
    double obj = 20.0 * (mine - theirs);
    if (tot > 0 && mine >= need)
        obj += 30;
    if (tot > 0 && theirs >= need)
        obj -= 30;
    v += urgency * obj;
    // Strength of both sides; the side's units the enemy can destroy next turn.
    const UnitList& ul = g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& u = ul.u[i];
        int r, c;
        if (u.id < 1 || u.type == UT_SIGN || !ex_where(bvf, u.id, &r, &c))
            continue;
        if (u.side != side) {
            v -= unit_value(u);
            continue;
        }
        v += unit_value(u);
        if (ex_threat(bvf, &u, r, c) >= 7)
            v -= 0.3 * unit_value(u);
    }
    // The way to the objectives the side lacks: its nearest fighting unit to each.
    const Board& b = g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++)
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            if (b.hex[r][c].obj == OBJ_NONE || b.hex[r][c].obj == side)
                continue;
            int best = 15;
            for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
                const Unit& u = ul.u[i];
                int ur, uc;
                if (u.id < 1 || u.side != side || u.type == UT_SIGN || u.type == UT_HQ ||
                    u.type == UT_ARTILLERY || u.type == UT_GARRISON ||
                    !ex_where(bvf, u.id, &ur, &uc))
                    continue;
                const int d = as_hex_dist(r, c, ur, uc);
                if (d < best)
                    best = d;
            }
            v -= 0.5 * best;
        }
    return v;
}

void ex_entry(BVF* bvf)
{
    Look& l = look();
    const bool same = l.turn == bvf->g.scn.parms.turn && l.side == bvf->g.curside;
    if (co_plan.cophase == 1 && (l.state == LOOK_IDLE || !same)) {
        // The start of the look keeps the game's storage aside: a step of its own.
        ex_look_begin(bvf);
        co_plan.cotimer = COT_IDLE;
        return;
    }
    if (l.state == LOOK_RUNNING) {
        co_plan.cotimer = COT_IDLE;
        if (!ex_look_slice(bvf, EX_LOOK_SLICE_MS))
            return;
        const ExLookResult& res = l.result;
        DebugLog("ex_look: side %c turn %d plays %s, score %.1f (expert %.1f, high %.1f, attack "
                 "%.1f, defend %.1f, storm %.1f), %d rounds, %d slices\n",
                 l.side, l.turn, ex_policies[res.chosen].name, res.score[res.chosen], res.score[0],
                 res.score[1], res.score[2], res.score[3], res.score[4], l.rounds, res.slices);
        l.state = LOOK_PLAYING;
        co_plan_start();
        return;
    }
    ex_policies[l.result.chosen].step(bvf);
    if (co_plan.cotimer == COT_FINISHED)
        l.state = LOOK_IDLE;
}
