// Top-level windows: made hidden, shown and hidden, moved and resized by the frame
// rules, stacked, enabled and disabled. Hiding or deleting a window redraws every
// window it covered, as the game relies on.
#include <algorithm>

#include "toolkit/controls.h"
#include "toolkit/menus.h"
#include "toolkit/paint.h"
#include "toolkit/records.h"
#include "toolkit/screen.h"
#include "toolkit/style.h"

// Keeps each window's state in step with its App: the window list, the stacking order, the shown
// count, the timers and the pointers to the window under the mouse or with an open menu. Creation
// leaves a window hidden until a show function counts, raises and paints it; hiding reverses the
// count and exposes the area behind. Moves and resizes both end in window_set_rect, which treats a
// maximised window apart. The handler setters just store a pointer, replacing the one before.
Window* window_new(App* app, Rect client, const char* title, long flags)
{
    if (app == nullptr)
        return nullptr;
    Window* w = new Window;
    w->app = app;
    w->title = title ? title : "";
    // Without a title bar the box bits are dropped, so asking for WIN_CLOSEBOX alone stores no box
    // at all.
    if (!(flags & WIN_TITLEBAR))
        flags &= ~long(WIN_CLOSEBOX | WIN_MAXIMIZE | WIN_MINIMIZE);
    w->flags = flags;
    w->bg = make_rgb(255, 255, 255);
    w->layer = (flags & WIN_FLOAT) ? LAYER_FLOAT : LAYER_NORMAL;
    scr_place(w, cv_normalise(client));
    // Copied after scr_place, so normal holds the rectangle as placed, not the one asked for.
    w->normal = w->client;
    app->windows.push_back(w);
    scr_raise(w);
    // Only a window created while the app has no other names the platform window.
    if (app->windows.size() == 1)
        app->plat->set_title(app->plat, w->title.c_str());
    return w;
}

void window_delete(Window* w)
{
    if (w == nullptr)
        return;
    App* app = w->app;
    // A window going away owes nothing: its picture can no longer be seen.
    paint_drop(w);
    // Hiding comes first, while the window is still whole and listed, so the count, menu and
    // exposed area are settled the usual way.
    if (w->shown)
        window_hide(w);
    // The oldest control first.
    while (!w->controls.empty())
        control_delete(w->controls.back());
    menubar_delete(w->menubar);
    w->menubar = nullptr;
    auto& t = app->timers;
    // Timers hold a bare pointer to their window; one left behind would point at freed memory.
    t.erase(std::remove_if(t.begin(), t.end(), [w](const Timer& tm) { return tm.win == w; }),
            t.end());
    app->windows.erase(std::remove(app->windows.begin(), app->windows.end(), w),
                       app->windows.end());
    app->zorder.erase(std::remove(app->zorder.begin(), app->zorder.end(), w), app->zorder.end());
    if (app->mouse_window == w)
        app->mouse_window = nullptr;
    app_free(w->store);
    delete w;
    scr_touch(app);
}

namespace {

void window_show_common(Window* w)
{
    // Showing a window twice counts it once, but still raises and repaints it.
    if (!w->shown) {
        w->shown = 1;
        w->app->shown_count++;
        // The store is painted whole next.
        app_populate(w->store, long(w->store_w) * w->store_h * long(sizeof(Colour)));
    }
    scr_raise(w);
    paint_window_all(w);
}

}  // namespace

void window_show(Window* w)
{
    if (w == nullptr)
        return;
    window_show_common(w);
}

void window_show_maximised(Window* w)
{
    if (w == nullptr)
        return;
    if (!w->maximised) {
        Rect before = w->client;
        w->maximised = 1;
        scr_place(w, w->client);
        // A change of position alone does not call the handler. It runs before the painting below,
        // so that shows whatever it changed.
        if ((before.width != w->client.width || before.height != w->client.height) && w->on_resize)
            w->on_resize(w);
    }
    window_show_common(w);
}

void window_hide(Window* w)
{
    // The early return keeps shown_count balanced when a window is hidden twice.
    if (w == nullptr || !w->shown)
        return;
    App* app = w->app;
    w->shown = 0;
    app->shown_count--;
    w->holder = nullptr;
    w->moving = 0;
    if (app->mouse_window == w)
        app->mouse_window = nullptr;
    if (app->open_menu && app->open_menu->bar->win == w)
        menu_close(app);
    if (!app->closing)
        paint_expose(app, scr_outer(w));
    scr_touch(app);
}

int window_is_shown(Window* w) { return w != nullptr && w->shown; }

namespace {

// Moves or resizes: a maximised window only records the new rectangle.
void window_set_rect(Window* w, Rect r)
{
    // Nothing is placed, painted or reported here; client keeps the maximised rectangle.
    if (w->maximised) {
        w->normal = r;
        return;
    }
    // Taken before scr_place, which changes the position this is worked out from.
    Rect before_outer = scr_outer(w);
    Rect before = w->client;
    scr_place(w, r);
    w->normal = w->client;
    if (!w->shown)
        return;
    if (w->client.width != before.width || w->client.height != before.height) {
        if (w->on_resize)
            w->on_resize(w);
    }
    paint_window_all(w);
    // The place left behind is exposed last, once the window is painted in its new one.
    if (!w->app->closing)
        paint_expose(w->app, before_outer);
}

}  // namespace

void window_move(Window* w, Rect r)
{
    if (w == nullptr)
        return;
    // With normal 400 by 300 and the window maximised, a move to (50, 60) records {50, 60, 400,
    // 300}; client would give the maximised size instead.
    Rect n = w->maximised ? w->normal : w->client;
    window_set_rect(w, Rect{r.x, r.y, n.width, n.height});
}

void window_resize(Window* w, Rect r)
{
    if (w == nullptr)
        return;
    // Only the width and height of r count. Asking for 300 high under a 20-pixel menu bar gives a
    // client height of 320.
    Rect n = w->maximised ? w->normal : w->client;
    // The size asked for is the game's area; the menu bar strip comes on top of it.
    window_set_rect(w, Rect{n.x, n.y, r.width, r.height + scr_menubar_height(w)});
}

void window_redraw(Window* w)
{
    if (w == nullptr || !w->shown)
        return;
    paint_window_all(w);
}

void window_draw_now(Window* w)
{
    if (w == nullptr || !w->shown || w->on_redraw == nullptr)
        return;
    // The Graphics lives only for this call, so the handler must not keep it.
    Graphics* g = gfx_on_window(w);
    w->on_redraw(w, g);
    gfx_delete(g);
    scr_touch(w->app);
}

// The box of both; an empty one adds nothing.
static Rect box_of(Rect a, Rect b)
{
    if (cv_empty(a))
        return b;
    if (cv_empty(b))
        return a;
    // {10, 10, 20, 20} and {25, 5, 10, 10} span x 10 to 35 and y 5 to 30, giving {10, 5, 25, 25}.
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// One drawing function is kept per window: a later call replaces the function, while the area
// grows to cover both.
void window_owe_draw(Window* w, Rect area, OwedFunc f)
{
    if (w == nullptr)
        return;
    area = cv_normalise(area);
    // The picture replaced may already have been meant for more of the window.
    if (w->owed != nullptr)
        area = box_of(w->owed_area, area);
    w->owed = f;
    w->owed_area = area;
    scr_touch(w->app);
}

void window_set_color(Window* w, Colour c)
{
    if (w == nullptr)
        return;
    w->bg = c;
    window_redraw(w);
}

void window_set_data(Window* w, void* data)
{
    if (w)
        w->data = data;
}

void* window_get_data(Window* w) { return w ? w->data : nullptr; }

Rect window_get_rect(Window* w) { return w ? w->client : Rect{0, 0, 0, 0}; }

App* window_app(Window* w) { return w ? w->app : nullptr; }

void window_on_close(Window* w, WindowFunc f)
{
    if (w)
        w->on_close = f;
}
void window_on_resize(Window* w, WindowFunc f)
{
    if (w)
        w->on_resize = f;
}
void window_on_redraw(Window* w, DrawFunc f)
{
    if (w)
        w->on_redraw = f;
}

void window_on_covers(Window* w, CoversFunc f)
{
    if (w != nullptr)
        w->on_covers = f;
}

void window_on_mouse_down(Window* w, MouseFunc f)
{
    if (w)
        w->on_mouse_down = f;
}
void window_on_mouse_up(Window* w, MouseFunc f)
{
    if (w)
        w->on_mouse_up = f;
}
void window_on_mouse_drag(Window* w, MouseFunc f)
{
    if (w)
        w->on_mouse_drag = f;
}
void window_on_mouse_move(Window* w, MouseFunc f)
{
    if (w)
        w->on_mouse_move = f;
}
void window_on_key(Window* w, KeyFunc f)
{
    if (w)
        w->on_key = f;
}
void window_on_key_action(Window* w, KeyFunc f)
{
    if (w)
        w->on_key_action = f;
}
void window_on_key_press(Window* w, KeyPressFunc f)
{
    if (w)
        w->on_key_press = f;
}

void* window_handle(Window* w) { return w; }

// Disabling lets go of the mouse and closes the window's menu, as hiding does, but leaves it
// shown.
void window_enable(Window* w, int enabled)
{
    if (w == nullptr)
        return;
    w->enabled = enabled != 0;
    if (!w->enabled) {
        w->holder = nullptr;
        if (w->app->mouse_window == w)
            w->app->mouse_window = nullptr;
        if (w->app->open_menu && w->app->open_menu->bar->win == w)
            menu_close(w->app);
    }
    scr_touch(w->app);
}

void window_set_topmost(Window* w)
{
    if (w == nullptr)
        return;
    w->layer = LAYER_TOP;
    scr_raise(w);
}

void window_activate(Window* w)
{
    if (w == nullptr)
        return;
    scr_raise(w);
}

// A timer is known by its window and id together. Setting it again restarts the full new period,
// so there is never a second entry for the pair.
void window_set_timer(Window* w, int id, int milliseconds, TimerFunc f)
{
    if (w == nullptr || f == nullptr)
        return;
    App* app = w->app;
    if (milliseconds < 1)
        milliseconds = 1;
    for (Timer& t : app->timers) {
        if (t.win == w && t.id == id) {
            t.period = milliseconds;
            t.remaining = milliseconds;
            t.f = f;
            return;
        }
    }
    // The clock is read afresh for the first timer, so time passed with none running is not
    // charged to it.
    if (app->timers.empty())
        app->timer_last = app->plat->ticks(app->plat);
    app->timers.push_back(Timer{w, id, milliseconds, milliseconds, f});
}

// An id that was never set changes nothing.
void window_kill_timer(Window* w, int id)
{
    if (w == nullptr)
        return;
    auto& t = w->app->timers;
    t.erase(std::remove_if(t.begin(), t.end(),
                           [w, id](const Timer& tm) { return tm.win == w && tm.id == id; }),
            t.end());
}
