// Composing the screen: each shown window from the bottom up, frame first, then its
// backing store, then an open pull-down menu; the pointer goes on last.
#include "toolkit/screen.h"

#include <algorithm>
#include <cstddef>

#include "toolkit/cursors.h"
#include "toolkit/fonts.h"
#include "toolkit/menus.h"
#include "toolkit/paint.h"
#include "toolkit/style.h"

// A maximised window has no border even when it can be resized, so its title bar and client area
// fill the screen.
int scr_border(const Window* w)
{
    if (w->maximised)
        return 0;
    return (w->flags & WIN_RESIZE) ? BORDER_THICK : BORDER_THIN;
}

int scr_title_height(const Window* w) { return (w->flags & WIN_TITLEBAR) ? TITLE_H : 0; }

// Grows the client area by the border on all four sides and by the title bar above. With a border
// of 4 and a title of 20, a client of 100,100 200x150 gives an outer rectangle of 96,76 208x178.
Rect scr_outer(const Window* w)
{
    int b = scr_border(w);
    int t = scr_title_height(w);
    return Rect{w->client.x - b, w->client.y - b - t, w->client.width + 2 * b,
                w->client.height + 2 * b + t};
}

Rect scr_title_rect(const Window* w)
{
    int t = scr_title_height(w);
    Rect o = scr_outer(w);
    int b = scr_border(w);
    return Rect{o.x + b, o.y + b, o.width - 2 * b, t};
}

// The rightmost 34 columns of the title bar. Without a close box the rectangle is empty, and its
// zero width lets the title text run further right in scr_draw_frame.
Rect scr_close_rect(const Window* w)
{
    if (!(w->flags & WIN_CLOSEBOX))
        return Rect{0, 0, 0, 0};
    Rect t = scr_title_rect(w);
    return Rect{t.x + t.width - 34, t.y, 34, t.height};
}

int scr_menubar_height(const Window* w) { return w->menubar ? MENUBAR_HEIGHT : 0; }

void scr_place(Window* w, Rect client)
{
    // What the window owes goes into the store it was owed on, as if drawn at once.
    if (w->store != nullptr)
        paint_settle(w);
    App* app = w->app;
    int old_w = w->store_w;
    int old_h = w->store_h;
    if (w->maximised) {
        int t = scr_title_height(w);
        w->client = Rect{0, t, SCREEN_W, SCREEN_H - t};
    } else {
        if (client.width < 0)
            client.width = 0;
        if (client.height < 0)
            client.height = 0;
        int b = (w->flags & WIN_RESIZE) ? BORDER_THICK : BORDER_THIN;
        int t = scr_title_height(w);
        int fw = 2 * b;
        int fh = 2 * b + t;
        Rect o{client.x - b, client.y - b - t, client.width + fw, client.height + fh};
        if (o.width > SCREEN_W)
            o.width = SCREEN_W;
        if (o.height > SCREEN_H)
            o.height = SCREEN_H;
        if (w->flags & WIN_CENTRED) {
            o.x = (SCREEN_W - o.width) / 2;
            o.y = (SCREEN_H - o.height) / 2;
        }
        if (o.x < 0)
            o.x = 0;
        if (o.y < 0)
            o.y = 0;
        if (o.x + o.width > SCREEN_W)
            o.x = SCREEN_W - o.width;
        if (o.y + o.height > SCREEN_H)
            o.y = SCREEN_H - o.height;
        w->client = Rect{o.x + b, o.y + b + t, o.width - fw, o.height - fh};
    }
    int sw = std::max(1, int(w->client.width));
    int sh = std::max(1, int(w->client.height));
    if (w->store == nullptr || sw != old_w || sh != old_h) {
        app_free(w->store);
        // A window not shown yet is painted whole when it is shown: until then its store
        // is left as the allocator gives it, zero pages not yet touched.
        w->store = static_cast<Colour*>(app_zalloc(long(sw) * sh * long(sizeof(Colour))));
        if (w->shown) {
            app_populate(w->store, long(sw) * sh * long(sizeof(Colour)));
            std::fill(w->store, w->store + size_t(sw) * sh, cv_solid(w->bg));
        }
        w->store_w = sw;
        w->store_h = sh;
    }
    scr_touch(app);
}

// The list runs from bottom to top, ordered by layer. The window is taken out and put back above
// the last one whose layer is not higher: raising a layer 0 window among layers 0, 0, 1, 2 puts it
// at index 2. A window not yet in the list is simply added.
void scr_raise(Window* w)
{
    auto& z = w->app->zorder;
    z.erase(std::remove(z.begin(), z.end(), w), z.end());
    size_t at = z.size();
    while (at > 0 && z[at - 1]->layer > w->layer)
        at--;
    z.insert(z.begin() + long(at), w);
    scr_touch(w->app);
}

// Searches from the top down, so the window drawn last wins where windows overlap. The frame
// counts as part of the window, and a disabled window is found as well.
Window* scr_window_at(App* app, int x, int y)
{
    for (size_t i = app->zorder.size(); i-- > 0;) {
        Window* w = app->zorder[i];
        if (w->shown && rect_contains(x, y, scr_outer(w)))
            return w;
    }
    return nullptr;
}

Window* scr_topmost(App* app)
{
    for (size_t i = app->zorder.size(); i-- > 0;) {
        if (app->zorder[i]->shown)
            return app->zorder[i];
    }
    return nullptr;
}

// A shown but disabled window is passed over, so the keys go to the next enabled one below it.
// scr_compose draws this window's frame as the active one.
Window* scr_key_window(App* app)
{
    for (size_t i = app->zorder.size(); i-- > 0;) {
        Window* w = app->zorder[i];
        if (w->shown && w->enabled)
            return w;
    }
    return nullptr;
}

// The pointer is compared with the list and not followed, so a window that may already be deleted
// can be asked about.
int scr_window_alive(App* app, const Window* w)
{
    return w != nullptr &&
           std::find(app->windows.begin(), app->windows.end(), w) != app->windows.end();
}

Canvas scr_band(App* app, int y, int rows)
{
    Canvas cv;
    // The band holds screen rows y on: the canvas is addressed in screen rows, and its
    // clip keeps every operation inside the band.
    cv.pix = app->screen;
    cv.row0 = y;
    cv.stride = SCREEN_W;
    cv.width = SCREEN_W;
    cv.height = SCREEN_H;
    cv.clip = Rect{0, y, SCREEN_W, rows};
    return cv;
}

namespace {

// Two crossing diagonals of 11 rows about the middle of the rectangle, each row's mark two pixels
// wide.
void scr_draw_close_box(const Canvas& cv, Rect r, Colour c)
{
    int cx = r.x + r.width / 2;
    int cy = r.y + r.height / 2;
    for (int d = -5; d <= 5; d++) {
        cv_fill(cv, Rect{cx + d, cy + d, 2, 1}, c);
        cv_fill(cv, Rect{cx + d, cy - d, 2, 1}, c);
    }
}

void scr_draw_frame(const Canvas& cv, App* app, Window* w, int active)
{
    Rect o = scr_outer(w);
    int b = scr_border(w);
    if (b > 0) {
        Colour edge = (w->flags & WIN_TITLEBAR)
                          ? (active ? STYLE_TITLE_ACTIVE : STYLE_TITLE_INACTIVE)
                          : STYLE_BORDER;
        cv_fill(cv, Rect{o.x, o.y, o.width, b}, edge);
        cv_fill(cv, Rect{o.x, o.y + o.height - b, o.width, b}, edge);
        cv_fill(cv, Rect{o.x, o.y, b, o.height}, edge);
        cv_fill(cv, Rect{o.x + o.width - b, o.y, b, o.height}, edge);
    }
    if (!(w->flags & WIN_TITLEBAR))
        return;
    Rect t = scr_title_rect(w);
    cv_fill(cv, t, active ? STYLE_TITLE_ACTIVE : STYLE_TITLE_INACTIVE);
    Canvas tc = cv;
    tc.clip = cv_intersect(cv.clip, t);
    int tx = t.x + 10;
    if (!w->icon_small.empty()) {
        cv_copy(tc, t.x + 6, t.y + (t.height - 16) / 2, w->icon_small.data(), w->icon_mask.data(),
                16, 16, 16, Rect{0, 0, 16, 16});
        tx = t.x + 28;
    }
    Font* f = font_title(app);
    if (f != nullptr) {
        Rect close = scr_close_rect(w);
        tc.clip = cv_intersect(tc.clip, Rect{t.x, t.y, t.width - close.width - 4, t.height});
        font_draw(f, tc, tx, t.y + (t.height - f->height) / 2, w->title.c_str(),
                  int(w->title.size()), STYLE_TITLE_TEXT);
    }
    if (w->flags & WIN_CLOSEBOX) {
        Rect c = scr_close_rect(w);
        scr_draw_close_box(cv, c, STYLE_TITLE_TEXT);
    }
}

}  // namespace

void scr_settle(App* app)
{
    for (Window* w : app->zorder)
        if (w->shown)
            paint_settle(w);
    app->screen_dirty = 0;
}

namespace {

// The desktop where the bottom shown window leaves it bare: a window's frame and store
// paint every pixel of its outer rectangle, so the desktop under it is never seen.
void scr_fill_desktop(App* app, const Canvas& cv)
{
    Rect c = cv.clip;
    Rect o{0, 0, 0, 0};
    for (Window* w : app->zorder) {
        if (w->shown) {
            o = cv_intersect(scr_outer(w), c);
            break;
        }
    }
    if (cv_empty(o)) {
        cv_fill(cv, c, STYLE_DESKTOP);
        return;
    }
    cv_fill(cv, Rect{c.x, c.y, c.width, o.y - c.y}, STYLE_DESKTOP);
    cv_fill(cv, Rect{c.x, o.y + o.height, c.width, c.y + c.height - o.y - o.height}, STYLE_DESKTOP);
    cv_fill(cv, Rect{c.x, o.y, o.x - c.x, o.height}, STYLE_DESKTOP);
    cv_fill(cv, Rect{o.x + o.width, o.y, c.x + c.width - o.x - o.width, o.height}, STYLE_DESKTOP);
}

}  // namespace

void scr_compose(App* app, const Canvas& cv)
{
    scr_fill_desktop(app, cv);
    Window* active = scr_key_window(app);
    for (Window* w : app->zorder) {
        if (!w->shown)
            continue;
        scr_draw_frame(cv, app, w, w == active);
        cv_copy(cv, w->client.x, w->client.y, w->store, nullptr, w->store_w, w->store_w, w->store_h,
                Rect{0, 0, w->client.width, w->client.height});
    }
    menu_draw_popup(app, cv);
}

namespace {

// The rows of the main window's painted title bar, for a platform whose window has a
// title bar of its own: the bottom window, shown maximised, is the main window.
void scr_tell_caption(App* app)
{
    int rows = 0;
    for (Window* w : app->zorder) {
        if (w->shown) {
            rows = w->maximised ? scr_title_height(w) : 0;
            break;
        }
    }
    // The platform is told just when the number changes, and caption_rows holds what it was last
    // told.
    if (rows == app->caption_rows || app->plat->set_caption == nullptr)
        return;
    app->caption_rows = rows;
    app->plat->set_caption(app->plat, rows);
}

// The window recorded for the mouse comes first, even when the pointer has left it; if that window
// is gone, the one under the pointer serves. Over a frame, a menu bar or with a menu open the
// arrow is used.
Cursor* scr_pointer(App* app)
{
    Window* w = app->mouse_window;
    if (w == nullptr || !scr_window_alive(app, w))
        w = scr_window_at(app, app->mouse.x, app->mouse.y);
    // The window's own pointer is for its client area below the menu bar: the window
    // hears no moves over the bar, so the pointer it chose for the last spot stays there.
    if (w != nullptr && w->cursor != nullptr &&
        rect_contains(app->mouse.x, app->mouse.y, w->client) &&
        app->mouse.y >= w->client.y + scr_menubar_height(w) && app->open_menu == nullptr)
        return w->cursor;
    return app->arrow;
}

}  // namespace

void scr_present(App* app)
{
    if (!app->present_due)
        return;
    if (app->headless) {
        app->present_due = 0;
        return;
    }
    if (app->screen_dirty)
        scr_settle(app);
    scr_tell_caption(app);
    // After settling: the pictures windows owed, drawn there, are in this present.
    app->present_due = 0;
    Cursor* c = scr_pointer(app);
    if (app->mouse.x < 0)
        c = nullptr;
    for (int y = 0; y < SCREEN_H; y += SCREEN_BAND) {
        const int rows = std::min(SCREEN_BAND, SCREEN_H - y);
        Canvas cv = scr_band(app, y, rows);
        scr_compose(app, cv);
        if (c != nullptr)
            cursor_draw(c, cv, app->mouse.x - c->hotx, app->mouse.y - c->hoty);
        app->plat->present(app->plat, app->screen, y, rows, SCREEN_W, SCREEN_H);
    }
}

void scr_snapshot(App* app, Colour* out)
{
    scr_settle(app);
    Canvas cv;
    cv.pix = out;
    cv.stride = SCREEN_W;
    cv.width = SCREEN_W;
    cv.height = SCREEN_H;
    cv.clip = Rect{0, 0, SCREEN_W, SCREEN_H};
    scr_compose(app, cv);
    Cursor* c = scr_pointer(app);
    if (c == nullptr || app->mouse.x < 0)
        return;
    cursor_draw(c, cv, app->mouse.x - c->hotx, app->mouse.y - c->hoty);
}
