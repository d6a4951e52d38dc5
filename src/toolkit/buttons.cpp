// Push buttons, check boxes and radio buttons: their faces and their press, drag and
// release. The action runs last, since it may delete the control.
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/gfx_canvas.h"
#include "toolkit/paint.h"
#include "toolkit/style.h"

namespace {

// Draws the caption of c either centred on its rectangle or starting at x. A control at x 10, 100
// wide, with a 40 wide caption gets it at 10 + 30 = 40. The x passed in is ignored when centred is
// set, which is why button_draw gives 0.
void ctl_text(Control* c, Graphics* g, int x, int y_centre, int centred, Colour colour)
{
    Font* f = font_ui(c->win->app);
    if (f == nullptr || c->text.empty())
        return;
    Canvas cv = gfx_canvas(g);
    int w = font_width(f, c->text.c_str(), int(c->text.size()));
    int tx = centred ? c->rect.x + (c->rect.width - w) / 2 : x;
    font_draw(f, cv, tx, y_centre - f->height / 2, c->text.c_str(), int(c->text.size()), colour);
}

void button_draw(Control* c, Graphics* g)
{
    Canvas cv = gfx_canvas(g);
    Rect r = c->rect;
    // The pressed look needs both flags: a pointer dragged off the button lifts it while the press
    // itself goes on.
    int down = c->pressed && c->inside;
    Colour face = c->bg;
    if (down)
        face = STYLE_FACE_PRESSED;
    // The edge colour goes over the whole rectangle first; the face, one pixel smaller on each
    // side, leaves it showing as the border.
    cv_fill(cv, r, STYLE_EDGE);
    cv_fill(cv, Rect{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, face);
    if (!down)
        cv_fill(cv, Rect{r.x + 1, r.y + 1, r.width - 2, 1}, STYLE_HIGHLIGHT);
    // down is 0 or 1, so adding it drops the caption one pixel along with the pressed face.
    ctl_text(c, g, 0, r.y + r.height / 2 + down, 1, c->enabled ? STYLE_TEXT : STYLE_TEXT_GREY);
}

void check_draw(Control* c, Graphics* g)
{
    Canvas cv = gfx_canvas(g);
    Rect r = c->rect;
    cv_fill(cv, r, c->bg);
    // Centres the 14 pixel box in the height: a 20 high control gets it 3 pixels down.
    int by = r.y + (r.height - 14) / 2;
    cv_fill(cv, Rect{r.x + 1, by, 14, 14}, STYLE_EDGE);
    cv_fill(cv, Rect{r.x + 2, by + 1, 12, 12}, c->pressed && c->inside ? STYLE_TROUGH : STYLE_BOX);
    if (c->checked) {
        // The tick is two strokes of 2 x 2 dots: down from (4, 6) to (6, 8), then up from (7, 8)
        // to (12, 3), counted from r.x and by.
        for (int i = 0; i < 3; i++)
            cv_fill(cv, Rect{r.x + 4 + i, by + 6 + i, 2, 2}, STYLE_MARK);
        for (int i = 0; i < 6; i++)
            cv_fill(cv, Rect{r.x + 7 + i, by + 8 - i, 2, 2}, STYLE_MARK);
    }
    ctl_text(c, g, r.x + 21, r.y + r.height / 2, 0, STYLE_TEXT);
}

void radio_draw(Control* c, Graphics* g)
{
    Canvas cv = gfx_canvas(g);
    Rect r = c->rect;
    cv_fill(cv, r, c->bg);
    int cx = r.x + 8;
    int cy = r.y + r.height / 2;
    // Three discs on one centre: radius 6 over radius 7 leaves a thin ring, and the mark sits
    // inside.
    cv_disc(cv, cx, cy, 7, STYLE_EDGE);
    cv_disc(cv, cx, cy, 6, c->pressed && c->inside ? STYLE_TROUGH : STYLE_BOX);
    if (c->checked)
        cv_disc(cv, cx, cy, 3, STYLE_MARK);
    ctl_text(c, g, r.x + 21, cy, 0, STYLE_TEXT);
}

// Press and drag keep the highlight in step with the pointer; 1 on the release that ends
// a press over the control, after the last button went up.
int press_track(Control* c, int kind, Point p)
{
    int over = rect_contains(p.x, p.y, c->rect);
    switch (kind) {
    case MEV_DOWN:
        c->pressed = 1;
        c->inside = over;
        paint_control(c);
        return 0;
    case MEV_DRAG:
        if (c->pressed && over != c->inside) {
            c->inside = over;
            paint_control(c);
        }
        return 0;
    case MEV_UP: {
        // A release with another button still held leaves the press standing; the last one up
        // decides.
        if (!c->pressed || c->win->app->mouse_buttons != 0)
            return 0;
        int fire = over;
        // The press is cleared and painted here, before the caller runs the action, because c may
        // be gone after that.
        c->pressed = 0;
        c->inside = 0;
        paint_control(c);
        return fire;
    }
    default: return 0;
    }
}

int button_mouse(Control* c, int kind, int, Point p)
{
    // A 0 lets ctl_route offer a plain move to the parents and then the window; other kinds are
    // claimed with 1.
    if (kind == MEV_MOVE)
        return 0;
    if (press_track(c, kind, p) && c->action)
        c->action(c);
    return 1;
}

int check_mouse(Control* c, int kind, int, Point p)
{
    if (kind == MEV_MOVE)
        return 0;
    if (press_track(c, kind, p)) {
        // Flipped before the action runs, so the action reads the new state.
        c->checked = !c->checked;
        paint_control(c);
        if (c->action)
            c->action(c);
    }
    return 1;
}

int radio_mouse(Control* c, int kind, int, Point p)
{
    if (kind == MEV_MOVE)
        return 0;
    if (press_track(c, kind, p)) {
        // Read before control_check sets it: a click on the radio button already chosen runs no
        // action.
        int was = c->checked;
        control_check(c);
        if (!was && c->action)
            c->action(c);
    }
    return 1;
}

}  // namespace

void ctl_setup_button(Control* c)
{
    c->bg = STYLE_FACE;
    c->draw = button_draw;
    c->mouse = button_mouse;
}

void ctl_setup_check(Control* c)
{
    c->bg = STYLE_TRANSPARENT;
    c->draw = check_draw;
    c->mouse = check_mouse;
}

void ctl_setup_radio(Control* c)
{
    c->bg = STYLE_TRANSPARENT;
    c->draw = radio_draw;
    c->mouse = radio_mouse;
}
