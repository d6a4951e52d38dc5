// The paint protocol. The game's redraw callback paints its screen as a whole; the
// toolkit clips it to the part being painted and puts the controls over it.
#include "toolkit/paint.h"

#include <vector>

#include "toolkit/menus.h"
#include "toolkit/screen.h"
#include "toolkit/style.h"

void paint_settle(Window* w)
{
    OwedFunc f = w->owed;
    if (f == nullptr)
        return;
    // Cleared first: the picture is drawn through the canvases, which settle again.
    w->owed = nullptr;
    f(w, 1);
}

void paint_settle_for(Window* w, Rect r)
{
    if (w->owed != nullptr && !cv_empty(cv_intersect(r, w->owed_area)))
        paint_settle(w);
}

void paint_drop(Window* w)
{
    OwedFunc f = w->owed;
    if (f == nullptr)
        return;
    w->owed = nullptr;
    f(w, 0);
}

Canvas paint_store_canvas(Window* w)
{
    Canvas cv;
    cv.pix = w->store;
    cv.stride = w->store_w;
    cv.width = w->client.width;
    cv.height = w->client.height;
    cv.clip = Rect{0, 0, cv.width, cv.height};
    return cv;
}

Canvas paint_client_canvas(Window* w)
{
    Canvas cv = paint_store_canvas(w);
    int mb = scr_menubar_height(w);
    if (mb > cv.height)
        mb = cv.height;
    cv.pix += size_t(mb) * cv.stride;
    cv.height -= mb;
    cv.clip = Rect{0, 0, cv.width, cv.height};
    return cv;
}

void paint_window(Window* w, Rect area)
{
    // A redraw callback that asks for a repaint (a control_check in it, say) is served by
    // the paint already running, which puts every control on last.
    if (!w->shown || w->painting)
        return;
    App* app = w->app;
    w->painting = 1;
    Graphics* g = gfx_on_window(w);
    gfx_set_clip(g, area);
    gfx_set_color(g, w->bg);
    // A transparent background still needs a clean plane beneath the game's drawing.
    if (!cv_paints(w->bg))
        gfx_set_color(g, STYLE_WHITE);
    if (w->on_redraw == nullptr || w->on_covers == nullptr || !w->on_covers(w))
        gfx_fill_rect(g, Rect{0, 0, w->client.width, w->client.height});
    gfx_set_color(g, make_rgb(0, 0, 0));
    if (w->on_redraw != nullptr) {
        app->depth++;
        w->on_redraw(w, g);
        app->depth--;
    }
    if (!scr_window_alive(app, w)) {
        gfx_delete(g);
        return;
    }
    w->painting = 0;
    // Oldest first, so the newest control lies on top. The callbacks of a control's
    // drawing never change the list, but copy it all the same: the redraw above may have.
    std::vector<Control*> list(w->controls.rbegin(), w->controls.rend());
    for (Control* c : list) {
        if (!c->shown || c->draw == nullptr)
            continue;
        gfx_set_clip(g, cv_intersect(area, c->rect));
        gfx_set_font(g, nullptr);
        c->draw(c, g);
    }
    gfx_delete(g);
    scr_touch(app);
}

void paint_window_all(Window* w)
{
    if (!w->shown)
        return;
    // The menu bar and the whole client area are painted: nothing owed could be seen.
    if (!w->painting)
        paint_drop(w);
    menu_draw_bar(w);
    paint_window(w, Rect{0, 0, w->client.width, w->client.height});
}

void paint_control(Control* c)
{
    Window* w = c->win;
    if (!w->shown || !c->shown || w->painting)
        return;
    int has_face = (c->kind == CTL_BUTTON || c->kind == CTL_SCROLL) && cv_paints(c->bg);
    if (!has_face) {
        paint_window(w, c->rect);
        return;
    }
    Graphics* g = gfx_on_window(w);
    gfx_set_clip(g, c->rect);
    c->draw(c, g);
    gfx_delete(g);
    scr_touch(w->app);
}

void paint_expose(App* app, Rect outer)
{
    std::vector<Window*> under(app->zorder.begin(), app->zorder.end());
    for (Window* w : under) {
        if (!scr_window_alive(app, w) || !w->shown)
            continue;
        if (!cv_empty(cv_intersect(outer, scr_outer(w))))
            paint_window_all(w);
    }
    scr_touch(app);
}
