// Scroll bars: an arrow at each end moves the value by 1, the trough beside the thumb by
// a page, and the thumb follows the pointer in proportion. The value stays in 0..maximum.
#include "toolkit/controls.h"
#include "toolkit/gfx_canvas.h"
#include "toolkit/paint.h"
#include "toolkit/style.h"

// Works out the parts along the bar, measured from its start. With length 124, maximum 90, page 10
// and value 45 the track is 100, the thumb's share of 10 is raised to 12, and its position is 12 +
// 88 * 45 / 90 = 56.
ScrollGeom ctl_scroll_geom(const Control* c)
{
    ScrollGeom g{};
    // A square bar counts as vertical.
    g.vertical = c->rect.width <= c->rect.height;
    g.length = g.vertical ? c->rect.height : c->rect.width;
    // A bar shorter than 24 is split between its two arrows and has no thumb. At length 15 each
    // arrow takes 7, and the pixel between them belongs to no part.
    g.arrow = g.length < 24 ? g.length / 2 : 12;
    if (g.length < 24)
        return g;
    int track = g.length - 24;
    long total = long(c->maximum) + c->page;
    g.thumb_len = total > 0 ? int(long(track) * c->page / total) : track;
    // The minimum comes before the limit of the track: at length 30 the track is 6, so the thumb
    // ends up 6 long, not 12.
    if (g.thumb_len < 12)
        g.thumb_len = 12;
    if (g.thumb_len > track)
        g.thumb_len = track;
    g.thumb_pos = 12;
    // The thumb travels over the track less its own length, so at the maximum its end touches the
    // far arrow. The test also avoids a division by zero.
    if (c->maximum > 0)
        g.thumb_pos += int(long(track - g.thumb_len) * c->value / c->maximum);
    return g;
}

// Looks at the position along the bar alone; a point before the start counts as the first arrow. A
// caller that cares whether the point is on the bar must test that itself.
int ctl_scroll_part(const Control* c, Point p)
{
    ScrollGeom g = ctl_scroll_geom(c);
    int along = g.vertical ? p.y - c->rect.y : p.x - c->rect.x;
    if (along < g.arrow)
        return SB_ARROW_LESS;
    if (along >= g.length - g.arrow)
        return SB_ARROW_MORE;
    if (g.length < 24)
        return SB_NONE;
    if (along < g.thumb_pos)
        return SB_TROUGH_LESS;
    if (along < g.thumb_pos + g.thumb_len)
        return SB_THUMB;
    return SB_TROUGH_MORE;
}

int ctl_scroll_set(Control* c, int value)
{
    // The upper limit goes first, so a negative maximum still ends in 0.
    if (value > c->maximum)
        value = c->maximum;
    if (value < 0)
        value = 0;
    if (value == c->value)
        return 0;
    c->value = value;
    return 1;
}

namespace {

// Four lines of 1, 3, 5 and 7 pixels, the point first for the arrow that lowers the value and last
// for the other.
void scroll_triangle(const Canvas& cv, Rect box, int vertical, int less)
{
    int cx = box.x + box.width / 2;
    int cy = box.y + box.height / 2;
    for (int i = 0; i < 4; i++) {
        int row = less ? i : 3 - i;
        if (vertical)
            cv_fill(cv, Rect{cx - row, cy - 2 + i, 2 * row + 1, 1}, STYLE_ARROW);
        else
            cv_fill(cv, Rect{cx - 2 + i, cy - row, 1, 2 * row + 1}, STYLE_ARROW);
    }
}

Rect scroll_span(const Control* c, int vertical, int from, int len)
{
    Rect r = c->rect;
    return vertical ? Rect{r.x, r.y + from, r.width, len} : Rect{r.x + from, r.y, len, r.height};
}

void scroll_draw(Control* c, Graphics* gfx)
{
    Canvas cv = gfx_canvas(gfx);
    ScrollGeom g = ctl_scroll_geom(c);
    cv_fill(cv, c->rect, STYLE_TROUGH);
    Rect less = scroll_span(c, g.vertical, 0, g.arrow);
    Rect more = scroll_span(c, g.vertical, g.length - g.arrow, g.arrow);
    cv_fill(cv, less, c->part == SB_ARROW_LESS ? STYLE_FACE_PRESSED : c->bg);
    cv_fill(cv, more, c->part == SB_ARROW_MORE ? STYLE_FACE_PRESSED : c->bg);
    scroll_triangle(cv, less, g.vertical, 1);
    scroll_triangle(cv, more, g.vertical, 0);
    if (g.length >= 24 && g.thumb_len > 0) {
        Rect t = scroll_span(c, g.vertical, g.thumb_pos, g.thumb_len);
        // The thumb is drawn 2 pixels narrower on each side and 1 shorter at each end, but the
        // area that takes the press is the full one.
        t = g.vertical ? Rect{t.x + 2, t.y + 1, t.width - 4, t.height - 2}
                       : Rect{t.x + 1, t.y + 2, t.width - 2, t.height - 4};
        cv_fill(cv, t, c->part == SB_THUMB ? STYLE_THUMB_PRESSED : STYLE_THUMB);
    }
    // A hairline frames the bar against whatever lies beside it.
    Rect r = c->rect;
    cv_fill(cv, Rect{r.x, r.y, r.width, 1}, STYLE_FACE);
    cv_fill(cv, Rect{r.x, r.y + r.height - 1, r.width, 1}, STYLE_FACE);
    cv_fill(cv, Rect{r.x, r.y, 1, r.height}, STYLE_FACE);
    cv_fill(cv, Rect{r.x + r.width - 1, r.y, 1, r.height}, STYLE_FACE);
}

// Changes the value; repaints and runs the action when it moved. 1 when the action ran.
int scroll_change(Control* c, int value)
{
    if (!ctl_scroll_set(c, value)) {
        // Repainted even when the value stays, because the part shown pressed may have changed.
        paint_control(c);
        return 0;
    }
    paint_control(c);
    // The action runs after the new value is stored, so it can read it from the control.
    if (c->action)
        c->action(c);
    return 1;
}

// Holding an arrow or the trough repeats its step, first after a pause.
constexpr int REPEAT_TIMER = -0x5CB;
constexpr int REPEAT_FIRST = 400;
constexpr int REPEAT_NEXT = 60;

// 0 means the part has no step, which also tells the callers not to repeat it.
int scroll_step(const Control* c, int part)
{
    switch (part) {
    case SB_ARROW_LESS: return -1;
    case SB_ARROW_MORE: return 1;
    case SB_TROUGH_LESS: return -c->page;
    case SB_TROUGH_MORE: return c->page;
    default: return 0;
    }
}

void scroll_repeat(Window* w, int)
{
    Control* c = w->holder;
    App* app = w->app;
    // The repeat ends itself when the held control is gone or is no scroll bar, its part has no
    // step, or no button is down any more.
    if (c == nullptr || c->kind != CTL_SCROLL || scroll_step(c, c->part) == 0 ||
        app->mouse_buttons == 0) {
        window_kill_timer(w, REPEAT_TIMER);
        return;
    }
    // Set again before the pointer is looked at, so stepping pauses while the pointer is off the
    // part and resumes when it returns.
    window_set_timer(w, REPEAT_TIMER, REPEAT_NEXT, scroll_repeat);
    Point p{app->mouse.x - w->client.x,
            app->mouse.y - w->client.y - (w->menubar ? MENUBAR_HEIGHT : 0)};
    // In the trough this also stops the paging once the thumb has arrived under the pointer, since
    // the part there is then the thumb.
    if (rect_contains(p.x, p.y, c->rect) && ctl_scroll_part(c, p) == c->part)
        scroll_change(c, c->value + scroll_step(c, c->part));
}

int scroll_mouse(Control* c, int kind, int, Point p)
{
    ScrollGeom g = ctl_scroll_geom(c);
    int along = g.vertical ? p.y - c->rect.y : p.x - c->rect.x;
    switch (kind) {
    case MEV_DOWN: {
        c->part = ctl_scroll_part(c, p);
        if (c->part == SB_THUMB) {
            // Where inside the thumb it was taken; drags subtract this so the thumb doesn't jump
            // to the pointer.
            c->grab = along - g.thumb_pos;
            paint_control(c);
        } else if (scroll_step(c, c->part) != 0) {
            window_set_timer(c->win, REPEAT_TIMER, REPEAT_FIRST, scroll_repeat);
            scroll_change(c, c->value + scroll_step(c, c->part));
        }
        return 1;
    }
    case MEV_DRAG: {
        if (c->part != SB_THUMB)
            return 1;
        int room = g.length - 24 - g.thumb_len;
        if (room <= 0)
            return 1;
        int at = along - c->grab - 12;
        // The reverse of the thumb position in ctl_scroll_geom, rounded to the nearest value. With
        // 88 pixels of room and a maximum of 90, at = 44 gives (3960 + 44) / 88 = 45.
        long v = (long(at) * c->maximum + room / 2) / room;
        if (at < 0)
            v = 0;
        scroll_change(c, int(v > c->maximum ? c->maximum : v));
        return 1;
    }
    case MEV_UP:
        // While another button is still down the part stays pressed.
        if (c->win->app->mouse_buttons == 0 && c->part != SB_NONE) {
            window_kill_timer(c->win, REPEAT_TIMER);
            c->part = SB_NONE;
            paint_control(c);
        }
        return 1;
    default: return 0;
    }
}

}  // namespace

void ctl_setup_scroll(Control* c)
{
    c->bg = STYLE_FACE;
    c->draw = scroll_draw;
    c->mouse = scroll_mouse;
}
