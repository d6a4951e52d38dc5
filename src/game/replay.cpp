/*
 * Plays a side's last order entry again inside the live game data and then puts the game back. A
 * copy of the game is kept as an order entry begins, and it counts only while its log agrees with
 * the game now in play. The replay swaps that copy in, gives the logged orders one by one from a
 * window timer, and restores what it had set aside. After a load the copies are rebuilt from the
 * companion. All of this lives in variables of the file, one start for each side and a single run,
 * so two replays cannot overlap.
 */
#include "game/replay.h"

#include <cstdio>
#include <cstring>

#include "game/co_timer.h"
#include "game/dispf.h"
#include "game/init.h"
#include "game/saves.h"
#include "rules/orders_log.h"
#include "rules/paths.h"
#include "state/bvf.h"
#include "state/companion.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

GameData start_of[2];  // the start of each side's last order entry in this run
// start_of[slot] means something only while this is 1.
int start_kept[2];

// What the replay changes outside the game data block, kept to be put back.
struct Outside {
    int32_t vicmode, lastsign, hovr, hovc, scry, scrx;
    int32_t move_vehicle_turn, move_foot_turn, fire_vehicle_turn, fire_infantry_turn;
    uint32_t rnd;
};

GameData kept_game;
// bvf->cdmat lies outside the game data block, so it needs a copy of its own.
PathRec kept_paths[CDMAT_MAX];
TlogSide orders;

// main is the game's window and w the small replay window. next is the index of the order to give
// next, busy is 1 while one plays, done is set when they have run out, and stop when the person
// ends it.
struct Run {
    Window* main;
    Window* w;
    int next;
    int busy;
    int stop;
    int done;
};
Run run;

// The entries the log held when the order entry began come first in both logs.
bool same_game(const GameData& start, const GameData& now, int slot)
{
    const TlogSide& a = start.tlog.s[slot];
    const TlogSide& b = now.tlog.s[slot];
    // A start kept in one turn no longer matches once the side's log carries another turn. The
    // range test on a.n also bounds the comparison below.
    if (std::strcmp(start.scn.name, now.scn.name) != 0 || a.side != b.side || a.turn != b.turn ||
        a.n > b.n || a.n < 0 || a.n > TLOG_MAX)
        return false;
    // Only the start's own entries are compared: 5 kept entries match a log of 12 when its first 5
    // are the same byte for byte.
    return std::memcmp(a.e, b.e, sizeof(TlogEntry) * size_t(a.n)) == 0;
}

void replay_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(run.main);
    char line[96];
    std::snprintf(line, sizeof line, "Replay of the %s orders of turn %d",
                  orders.side == SIDE_US ? "US" : "Sov", orders.turn);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 18));
    gfx_draw_text(g, make_rect(10, 6, 300, 22), TEXT_LEFT, line, int(std::strlen(line)));
    const char* how = "Escape or Stop ends it";
    gfx_draw_text(g, make_rect(10, 30, 200, 22), TEXT_LEFT, how, int(std::strlen(how)));
}

// Stopping only sets a flag here, as it does for Escape and closing; replay_run's loop sees it and
// deletes the window outside the window's own callbacks.
void replay_stop(Control*) { run.stop = 1; }

void replay_key(Window*, unsigned long key)
{
    if (key == KEY_ESCAPE)
        run.stop = 1;
}

void replay_close(Window*) { run.stop = 1; }

// One order a tick; the animations of an order run inside it.
void replay_tick(Window*, int)
{
    // An order's animations may let further ticks through; busy keeps such a tick from starting
    // the next order inside the current one.
    if (run.busy || run.done || run.stop)
        return;
    run.busy = 1;
    const int n = orders.norders < 0             ? 0
                  : orders.norders > TLOG_ORDERS ? TLOG_ORDERS
                                                 : orders.norders;
    // The end is noticed one tick after the last order: three orders take three ticks and the
    // fourth sets done. With no orders the first tick does.
    if (run.next < n)
        tlog_replay_order(bvf_of(run.main), orders.o[run.next++]);
    else
        run.done = 1;
    run.busy = 0;
}

}  // namespace

void replay_keep_start(BVF* bvf)
{
    int slot = tlog_slot(bvf->g.curside);
    if (slot < 0)
        return;
    start_of[slot] = bvf->g;
    start_kept[slot] = 1;
}

// The pointers lead into start_of and stay owned here; keeping or taking a new start overwrites
// what they show.
void replay_starts_for(const GameData* g, const GameData* out[2])
{
    for (int slot = 0; slot < 2; slot++)
        out[slot] = start_kept[slot] && same_game(start_of[slot], *g, slot) ? &start_of[slot]
                                                                            : nullptr;
}

// bvf->g must already be the loaded game with its log, as each start begins as a copy of it and
// the companion's part is laid over that.
void replay_take_starts(BVF* bvf, const Companion* c)
{
    for (int slot = 0; slot < 2; slot++) {
        const CompanionStart& cs = c->start[slot];
        // Cleared first, so that a start from the game played before the load does not stay
        // behind.
        start_kept[slot] = 0;
        if (!cs.kept)
            continue;
        GameData& s = start_of[slot];
        s = bvf->g;
        s.unl = cs.unl;
        for (int r = 0; r < MAX_ROWS; r++)
            for (int col = 0; col < MAX_COLS; col++) {
                BoardHex& h = s.brd.hex[r][col];
                h.unid = cs.unid[r][col];
                h.obj = cs.obj[r][col];
                h.sgt = cs.sgt[r][col];
                h.infl = cs.infl[r][col];
                // These three do not come from the companion and would otherwise carry over from
                // the loaded board.
                h.canfire = 0;
                h.firing = 0;
                h.path = nullptr;
            }
        s.scn.parms.turn = cs.turn;
        s.curside = slot == 0 ? SIDE_US : SIDE_SOV;
        s.selr = s.selc = -1;
        s.tlog.cur = int8_t(slot + 1);
        // The loaded log may run past the moment the order entry began, so it is cut back: with n0
        // = 5 and 12 entries the start gets 5. A log shorter than n0 keeps its own count.
        s.tlog.s[slot].n = int16_t(cs.n0 < s.tlog.s[slot].n ? cs.n0 : s.tlog.s[slot].n);
        s.tlog.s[slot].norders = 0;
        start_kept[slot] = 1;
    }
}

int replay_available(BVF* bvf, char side)
{
    int slot = tlog_slot(side);
    return slot >= 0 && start_kept[slot] && same_game(start_of[slot], bvf->g, slot);
}

void replay_run(Window* w, char side)
{
    BVF* bvf = bvf_of(w);
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS) {
        dispf_msg(w, "Warning", "\n<C>Only allowed on Order Entry Phase!");
        return;
    }
    if (co_running()) {
        dispf_msg(w, "Warning", "\n<C>Not while the computer gives its orders!");
        return;
    }
    if (!replay_available(bvf, side)) {
        dispf_msg(w, "Replay",
                  "\n<C>That order entry was played before this game was loaded:\n"
                  "<C>its start is not kept.");
        return;
    }
    const int slot = tlog_slot(side);
    App* app = bvf->app;
    // The orders have to be copied out before the swap below, which replaces bvf->g together with
    // its log.
    orders = bvf->g.tlog.s[slot];
    kept_game = bvf->g;
    std::memcpy(kept_paths, bvf->cdmat, sizeof kept_paths);
    // The values follow the order of Outside's members. The random state is among them so that
    // draws during the replay do not change the game's later ones.
    const Outside out{bvf->vicmode,
                      bvf->lastsign,
                      bvf->hovr,
                      bvf->hovc,
                      bvf->scry,
                      bvf->scrx,
                      bvf->move_vehicle_turn,
                      bvf->move_foot_turn,
                      bvf->fire_vehicle_turn,
                      bvf->fire_infantry_turn,
                      rnd_get_state()};
    // The program may end during the replay: what it saves is the game kept here.
    saves_order_begin(bvf);
    const int trace = debuglog_on;
    debuglog_on = 0;  // the trace tells the game once

    bvf->g = start_of[slot];
    bvf->g.selr = bvf->g.selc = -1;
    eord_clr_path(bvf);
    bvf->vicmode = 0;

    run = Run{w, nullptr, 0, 0, 0, 0};
    Rect mr = window_get_rect(w);
    run.w = window_new(app, make_rect(mr.x + 10, mr.y + 600, 320, 90), "Replay", WIN_TITLEBAR);
    window_set_color(run.w, make_rgb(224, 224, 224));
    window_on_redraw(run.w, replay_draw);
    window_on_key(run.w, replay_key);
    window_on_close(run.w, replay_close);
    button_new(run.w, make_rect(220, 56, 90, 25), "Stop", replay_stop);
    window_show(run.w);
    // A click on the main window would act on the swapped-in game.
    window_enable(w, 0);
    window_set_topmost(run.w);
    window_redraw(w);
    window_set_timer(run.w, 1, 20, replay_tick);
    // The loop also ends when app_do_event returns 0, and the game is still put back below.
    while (!run.done && !run.stop) {
        if (!app_do_event(app))
            break;
    }
    window_kill_timer(run.w, 1);
    // Taken before the restore, which overwrites the log the replay has just made.
    const TlogSide played = bvf->g.tlog.s[slot];
    window_delete(run.w);
    run.w = nullptr;

    bvf->g = kept_game;
    std::memcpy(bvf->cdmat, kept_paths, sizeof kept_paths);
    bvf->vicmode = out.vicmode;
    bvf->lastsign = out.lastsign;
    bvf->hovr = out.hovr;
    bvf->hovc = out.hovc;
    bvf->scry = out.scry;
    bvf->scrx = out.scrx;
    bvf->move_vehicle_turn = out.move_vehicle_turn;
    bvf->move_foot_turn = out.move_foot_turn;
    bvf->fire_vehicle_turn = out.fire_vehicle_turn;
    bvf->fire_infantry_turn = out.fire_infantry_turn;
    rnd_set_state(out.rnd);
    debuglog_on = trace;
    // Comes after the restore: until here a save takes the copy made by saves_order_begin and not
    // the replayed board.
    saves_order_end(bvf);
    // A replay played to its end gives the order entry's log once more.
    const bool same = played.n == orders.n &&
                      std::memcmp(played.e, orders.e, sizeof(TlogEntry) * size_t(orders.n)) == 0;
    DebugLog("replay_run: %d of %d orders of %c turn %d, %s\n", run.next, orders.norders,
             orders.side, orders.turn,
             run.stop ? "stopped"
             : same   ? "the same as the order entry"
                      : "not the same");
    window_enable(w, 1);
    window_activate(w);
    window_redraw(w);
}
