// The computer opponent's timer: a step of its plan a tick, then the end of its phase.
#include "game/co_timer.h"

#include "game/eord.h"
#include "game/init.h"
#include "game/phase.h"
#include "rules/driver.h"
#include "rules/paths.h"
#include "state/bvf.h"

namespace {

// The order entry the computer finishes for a person, while it does.
struct Finish {
    int on;
    int st, turn;
    char side;
};

Finish finish = {0, 0, 0, 0};

}  // namespace

// The timer's period for the level, and now: while the player holds the space bar the
// plan's steps follow each other at once, in the same order.
static int co_base = CO_TIMER_MS;
static int co_period = CO_TIMER_MS;

// The space bar has been held down since it hurried the computer.
static int space_hold = 0;

static void co_pace(Window* w)
{
    const int want = app_space_held(window_app(w)) ? 1 : co_base;
    if (want == 1 && co_plan.running)
        space_hold = 1;
    if (want != co_period && co_plan.running) {
        co_period = want;
        window_set_timer(w, CO_TIMER_ID, want, co_rcvtmr);
    }
}

void co_cstart(Window* w)
{
    co_plan_start();
    // The expert takes more, shorter steps: planning slices and orders alike.
    bool expert = globvf && co_level(globvf) == AI_EXPERT;
    co_base = expert ? CO_EXPERT_MS : CO_TIMER_MS;
    co_period = co_base;
    window_set_timer(w, CO_TIMER_ID, co_base, co_rcvtmr);
    co_plan.running = 1;
}

int co_hurried(BVF* bvf)
{
    const GameData& g = bvf->g;
    const bool computer = g.compside == COMP_BOTH || g.compside == g.curside || finish.on;
    return computer && co_plan.running && app_space_held(bvf->app);
}

int co_space_holding(App* app)
{
    if (!app_space_held(app))
        space_hold = 0;
    return space_hold;
}

int co_running() { return co_plan.running; }

// The computer still plays the phase it was started for: not when a new or loaded game
// has replaced it, or a person's side is up.
static bool still_ours(const BVF* bvf)
{
    const GameData& g = bvf->g;
    if (!(bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) || g.gameover)
        return false;
    if (finish.on)
        return bvf->st == finish.st && g.scn.parms.turn == finish.turn && g.curside == finish.side;
    return g.compside == COMP_BOTH || g.compside == g.curside;
}

void co_rcvtmr(Window*, int)
{
    if (!globvf || !globvf->window)
        return;
    if (co_plan.cotimer == COT_IDLE && !still_ours(globvf)) {
        window_kill_timer(globvf->window, CO_TIMER_ID);
        co_plan.running = 0;
        co_plan.cotimer = COT_STOPPED;
        finish.on = 0;
        return;
    }
    switch (co_plan.cotimer) {
    case COT_IDLE:
        co_plan.cotimer = COT_WORKING;
        co_entry(globvf);
        break;
    case COT_FINISHED:
        // Stopped first: handing the turn back runs the next phase, whose own start may
        // start the computer again.
        co_plan.cotimer = COT_STOPPED;
        co_cend();
        break;
    default: break;
    }
    if (globvf && globvf->window)
        co_pace(globvf->window);
}

void co_cend()
{
    BVF* bvf = globvf;
    if (!bvf || !bvf->window)
        return;
    Window* w = bvf->window;
    window_kill_timer(w, CO_TIMER_ID);
    co_plan.running = 0;
    eord_scroll(w, bvf->g.brd.omax, bvf->g.brd.dmax);
    // A person's orders the computer finished wait for END TURN.
    if (finish.on) {
        finish.on = 0;
        return;
    }
    if (bvf->g.compside == SIDE_US || bvf->g.compside == SIDE_SOV)
        end_hndlr(w, 1);
}

int co_finishing() { return finish.on; }

void co_finish_drop(Window* w)
{
    if (!finish.on)
        return;
    finish.on = 0;
    window_kill_timer(w, CO_TIMER_ID);
    co_plan.running = 0;
    co_plan.cotimer = COT_STOPPED;
}

int co_finish(Window* w)
{
    BVF* bvf = bvf_of(w);
    const GameData& g = bvf->g;
    if (!(bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS) || g.gameover || finish.on ||
        co_plan.running || g.compside == COMP_BOTH || g.compside == g.curside)
        return 0;
    // As on the computer's own turn: no selection and no marks, no END TURN, no scroll bars.
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE);
    bvf->g.selr = bvf->g.selc = -1;
    eord_destroy(w, g.curside);
    finish = Finish{1, bvf->st, g.scn.parms.turn, g.curside};
    window_redraw(w);
    co_cstart(w);
    return 1;
}
