// The event loop: one event a call, the toolkit's timers on a 5 ms step, and app_delay,
// which blocks like a sleep while the screen and the request to quit are still seen to.
#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/input.h"
#include "toolkit/records.h"
#include "toolkit/screen.h"
#include "toolkit/script.h"

namespace {

void run_timers(App* app)
{
    uint32_t now = app->plat->ticks(app->plat);
    // Unsigned subtraction carries over a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 is 32.
    // A clock that has not moved counts as 5 ms, so timers still advance.
    int elapsed = int(now - app->timer_last);
    if (elapsed <= 0)
        elapsed = 5;
    app->timer_last = now;
    std::vector<std::pair<Window*, int>> due;
    for (Timer& t : app->timers) {
        t.remaining -= elapsed;
        if (t.remaining <= 0) {
            due.emplace_back(t.win, t.id);
            // Adding the period keeps lateness from piling up: 3 left, 10 elapsed and a period of
            // 50 give 43. A timer more than a period late is set to 0, so it fires once a run and
            // drops the ticks it missed.
            t.remaining += t.period;
            if (t.remaining < 0)
                t.remaining = 0;
        }
    }
    // A callback may kill or set timers: each due one is looked up again.
    for (auto& d : due) {
        auto it = std::find_if(app->timers.begin(), app->timers.end(), [&d](const Timer& t) {
            return t.win == d.first && t.id == d.second;
        });
        if (it == app->timers.end())
            continue;
        // Copied out first, because the callback may change app->timers and make the iterator
        // invalid.
        TimerFunc f = it->f;
        app->depth++;
        f(d.first, d.second);
        app->depth--;
        // Once a callback has asked to quit, the remaining due timers are not called.
        if (app->quit)
            return;
    }
}

// Takes the next input: queued, from the platform, or from the script. 1 with an event;
// 0 when the input has ended. Waits when there is nothing yet.
int next_event(App* app, PlatEvent* ev)
{
    for (;;) {
        // Presented on each turn before any waiting, so earlier drawing is not held back until the
        // next input.
        scr_present(app);
        if (!app->queue.empty()) {
            *ev = app->queue.front();
            app->queue.pop_front();
            return 1;
        }
        if (app->plat->poll(app->plat, ev))
            return 1;
        if (app->script != nullptr) {
            int wait = 0;
            int r = script_step(app, &wait);
            if (r == SCRIPT_END)
                return 0;
            // Input that arrives during the script's pause is returned at once; otherwise the loop
            // asks the script for its next step.
            if (r == SCRIPT_WAIT && app->plat->wait(app->plat, ev, wait))
                return 1;
            continue;
        }
        // With no window system and no script nothing more can arrive, so waiting would never end.
        if (app->headless)
            return 0;
        if (app->plat->wait(app->plat, ev, -1))
            return 1;
    }
}

}  // namespace

int app_do_event(App* app)
{
    if (app == nullptr)
        return 0;
    if (app->quit)
        return input_end(app);
    // With timers set the call must not block: it handles what is there, sleeps 5 ms and runs the
    // timers. Without them it waits in next_event.
    if (!app->timers.empty()) {
        scr_present(app);
        PlatEvent ev;
        while (app->plat->poll(app->plat, &ev))
            app->queue.push_back(ev);
        if (app->queue.empty() && app->script != nullptr) {
            int wait = 0;
            if (script_step(app, &wait) == SCRIPT_END)
                return input_end(app);
        }
        // The count is fixed at the start, so events queued by a handler wait for the next call.
        // The test for empty is needed as well, since a handler may itself take events off the
        // queue.
        for (size_t n = app->queue.size(); n > 0 && !app->queue.empty(); n--) {
            ev = app->queue.front();
            app->queue.pop_front();
            input_dispatch(app, ev);
            if (app->quit)
                return input_end(app);
        }
        if (app->queue.empty() && app->script == nullptr && app->headless && app->shown_count == 0)
            return 0;
        app->plat->sleep(app->plat, 5);
        run_timers(app);
        return app->quit ? input_end(app) : 1;
    }
    if (app->shown_count == 0)
        return 0;
    PlatEvent ev;
    if (!next_event(app, &ev))
        return input_end(app);
    input_dispatch(app, ev);
    return app->quit ? input_end(app) : 1;
}

void app_main_loop(App* app)
{
    // The count is read after each event, so the loop ends when the last window is no longer
    // shown.
    while (app_do_event(app) && app->shown_count > 0) {
    }
}

void app_delay(App* app, int milliseconds)
{
    if (app == nullptr)
        return;
    scr_present(app);
    // A script speed shortens the pause: 300 ms at speed 3 becomes 100.
    if (app->speed > 1)
        milliseconds /= app->speed;
    if (app->headless) {
        app->plat->sleep(app->plat, milliseconds);
        return;
    }
    uint32_t end = app->plat->ticks(app->plat) + uint32_t(milliseconds > 0 ? milliseconds : 0);
    for (;;) {
        PlatEvent ev;
        while (app->plat->poll(app->plat, &ev)) {
            // A quit ends the delay early and is not queued.
            if (ev.kind == PE_QUIT) {
                input_end(app);
                return;
            }
            if (ev.kind == PE_EXPOSE) {
                app->present_due = 1;
                continue;
            }
            if (ev.kind == PE_MOUSE_MOVE) {
                app->mouse = Point{ev.x, ev.y};
                app->present_due = 1;
            }
            // Kept in order for the next app_do_event; no handler for them runs during the delay.
            app->queue.push_back(ev);
        }
        scr_present(app);
        // The signed difference stays right when the tick counter wraps, which comparing the two
        // times would not.
        int left = int(end - app->plat->ticks(app->plat));
        if (left <= 0)
            return;
        // Sleeps at most 10 ms at a time, so a move or a quit is seen soon.
        app->plat->sleep(app->plat, left < 10 ? left : 10);
    }
}
