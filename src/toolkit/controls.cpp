// Controls in general: making, deleting, values and check states, and the mouse routing
// that gives a press to the control under it and keeps the rest of it there.
#include "toolkit/controls.h"

#include <algorithm>

#include "toolkit/paint.h"
#include "toolkit/screen.h"

// Goes in at the front of w->controls, so the scans in ctl_at and radio_button_new meet the newest
// control first. The list holds plain pointers; control_delete takes the control off it and frees
// it.
Control* ctl_make(Window* w, int kind, Rect r, const char* text, ControlFunc action)
{
    Control* c = new Control;
    c->win = w;
    c->kind = kind;
    c->rect = cv_normalise(r);
    c->text = text ? text : "";
    c->action = action;
    w->controls.insert(w->controls.begin(), c);
    return c;
}

Control* ctl_at(Window* w, Point p)
{
    for (Control* c : w->controls) {
        // Disabled controls are found too, so that ctl_route can let them swallow the event.
        if (c->shown && c->kind != CTL_GROUP && rect_contains(p.x, p.y, c->rect))
            return c;
    }
    return nullptr;
}

namespace {

void window_callback(Window* w, int kind, int buttons, Point p)
{
    MouseFunc f = nullptr;
    switch (kind) {
    case MEV_DOWN: f = w->on_mouse_down; break;
    case MEV_UP: f = w->on_mouse_up; break;
    case MEV_DRAG: f = w->on_mouse_drag; break;
    // Any other kind is handed on as a move, with the buttons reported as 0.
    default:
        f = w->on_mouse_move;
        buttons = 0;
        break;
    }
    if (f != nullptr)
        f(w, buttons, p);
}

}  // namespace

void ctl_route(Window* w, int kind, int buttons, Point p)
{
    // The holder comes before the control under the point, so a drag or release outside its
    // rectangle still reaches the control that took the press.
    Control* c = w->holder ? w->holder : ctl_at(w, p);
    while (c != nullptr) {
        if (!c->enabled) {
            // A disabled control swallows what falls on it.
            return;
        }
        if (c->mouse != nullptr) {
            // Set before the handler runs: if the action deletes c, control_delete finds it as the
            // holder and clears it. Setting it afterwards would leave the window with a dead
            // pointer.
            if (kind == MEV_DOWN)
                w->holder = c;
            // A handler that takes the event may run the game's action, which may delete
            // the control: nothing of it is touched after a 1.
            if (c->mouse(c, kind, buttons, p))
                return;
            // A 0 means the press was not taken, so the hold is undone and the parent gets its
            // chance to become the holder.
            if (kind == MEV_DOWN && w->holder == c)
                w->holder = nullptr;
        }
        c = c->parent;
    }
    window_callback(w, kind, buttons, p);
}

Window* control_window(Control* c) { return c ? c->win : nullptr; }

void control_delete(Control* c)
{
    if (c == nullptr)
        return;
    Window* w = c->win;
    auto& list = w->controls;
    // The children are gathered first because each control_delete erases from the same list, which
    // would break a loop running over it.
    std::vector<Control*> inside;
    for (Control* o : list) {
        if (o->parent == c)
            inside.push_back(o);
        // Radio buttons outlive their group. With group null they still exclude one another, since
        // control_check compares the group pointers and null equals null.
        if (o->group == c)
            o->group = nullptr;
    }
    for (Control* o : inside)
        control_delete(o);
    // The control leaves the list and the hold before it is freed, so neither is left pointing at
    // it.
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    if (w->holder == c)
        w->holder = nullptr;
    delete c;
}

void control_set_value(Control* c, int value)
{
    if (c == nullptr)
        return;
    // A scroll bar's value goes through ctl_scroll_set to be clamped; other kinds store the number
    // as given.
    if (c->kind == CTL_SCROLL)
        ctl_scroll_set(c, value);
    else
        c->value = value;
    paint_control(c);
}

int control_get_value(Control* c) { return c ? c->value : 0; }

// Switches off the other checked radio buttons of the same group on this window, then sets c. It
// runs no action; radio_mouse calls that itself.
void control_check(Control* c)
{
    if (c == nullptr)
        return;
    if (c->kind == CTL_RADIO) {
        for (Control* o : c->win->controls) {
            if (o != c && o->kind == CTL_RADIO && o->group == c->group && o->checked) {
                o->checked = 0;
                paint_control(o);
            }
        }
    }
    c->checked = 1;
    paint_control(c);
}

void control_uncheck(Control* c)
{
    if (c == nullptr || !c->checked)
        return;
    c->checked = 0;
    paint_control(c);
}

int control_is_checked(Control* c) { return c != nullptr && c->checked; }

// The pointer belongs to c->text: it is good only until the text is changed or the control
// deleted.
const char* control_text(Control* c) { return c ? c->text.c_str() : ""; }

void control_set_text(Control* c, const char* text)
{
    if (c == nullptr || text == nullptr)
        return;
    c->text = text;
    paint_control(c);
}

Control* button_new(Window* w, Rect r, const char* text, ControlFunc action)
{
    if (w == nullptr)
        return nullptr;
    Control* c = ctl_make(w, CTL_BUTTON, r, text, action);
    // Sets the draw and mouse functions, so it has to come before the control is painted.
    ctl_setup_button(c);
    paint_control(c);
    return c;
}

Control* check_box_new(Window* w, Rect r, const char* text, ControlFunc action)
{
    if (w == nullptr)
        return nullptr;
    Control* c = ctl_make(w, CTL_CHECK, r, text, action);
    ctl_setup_check(c);
    paint_control(c);
    return c;
}

// A group has an empty rectangle and serves as a shared mark for radio buttons. Calling this
// between two runs of radio_button_new splits them into two sets, as the later ones join the newer
// group.
Control* radio_group_new(Window* w)
{
    if (w == nullptr)
        return nullptr;
    Control* c = ctl_make(w, CTL_GROUP, Rect{0, 0, 0, 0}, "", nullptr);
    c->bg = 0xFFFFFFFFu;
    return c;
}

Control* radio_button_new(Window* w, Rect r, const char* text, ControlFunc action)
{
    if (w == nullptr)
        return nullptr;
    // The group is the newest one on the window; the first radio button makes one.
    Control* group = nullptr;
    for (Control* o : w->controls) {
        if (o->kind == CTL_GROUP) {
            group = o;
            break;
        }
    }
    if (group == nullptr)
        group = radio_group_new(w);
    Control* c = ctl_make(w, CTL_RADIO, r, text, action);
    c->group = group;
    ctl_setup_radio(c);
    paint_control(c);
    return c;
}

Control* scroll_bar_new(Window* w, Rect r, int maximum, int page, ControlFunc action)
{
    if (w == nullptr)
        return nullptr;
    Control* c = ctl_make(w, CTL_SCROLL, r, "", action);
    // A negative maximum or page is taken as 0.
    c->maximum = maximum < 0 ? 0 : maximum;
    c->page = page < 0 ? 0 : page;
    ctl_setup_scroll(c);
    paint_control(c);
    return c;
}
