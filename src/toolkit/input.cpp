// Dispatching input. A press goes to the window under the pointer (if it takes input)
// and stays with it until the last button is released; keys go to the topmost window
// that takes input; a pull-down menu takes every pointer event while it is open.
#include "toolkit/input.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/menus.h"
#include "toolkit/paint.h"
#include "toolkit/screen.h"

int input_buttons_value(int held, int shift, int ctrl)
{
    int v = 0;
    if (held & 1)
        v = (shift || ctrl) ? (shift ? 2 : 0) + (ctrl ? 4 : 0) : 1;
    if (held & 2)
        v += 2;
    if (held & 4)
        v += 4;
    return v;
}

int input_key_code(int key, int ctrl)
{
    if (ctrl && key < 128 && std::isalpha(key))
        return std::tolower(key) - 'a' + 1;
    return key;
}

int input_end(App* app)
{
    app->quit = 1;
    if (app->depth > 0)
        app_exit(app, app->end_code);
    return 0;
}

void input_close_window(Window* w)
{
    if (w->on_close != nullptr)
        w->on_close(w);
    else
        window_hide(w);
}

namespace {

int button_bit(int button) { return button == 1 ? 1 : button == 2 ? 2 : 4; }

Point client_point(Window* w, int x, int y)
{
    return Point{x - w->client.x, y - w->client.y - scr_menubar_height(w)};
}

void mouse_down(App* app, const PlatEvent& ev)
{
    app->mod_shift = ev.shift;
    app->mod_ctrl = ev.ctrl;
    int first = app->mouse_buttons == 0;
    app->mouse_buttons |= button_bit(ev.button);
    if (app->open_menu != nullptr) {
        app->menu_press = 1;
        menu_mouse_down(app, ev.x, ev.y);
        return;
    }
    Window* held = app->mouse_window;
    if (!first && held != nullptr) {
        if (!held->moving)
            ctl_route(held, MEV_DOWN, input_buttons_value(app->mouse_buttons, ev.shift, ev.ctrl),
                      client_point(held, ev.x, ev.y));
        return;
    }
    Window* w = scr_window_at(app, ev.x, ev.y);
    if (w == nullptr || !w->enabled)
        return;
    // A click brings a window forward; the maximised main window stays where it is, or
    // it would bury every window the game opened over it.
    if (!w->maximised)
        scr_raise(w);
    if (rect_contains(ev.x, ev.y, scr_close_rect(w))) {
        input_close_window(w);
        return;
    }
    if (rect_contains(ev.x, ev.y, scr_title_rect(w))) {
        if (!w->maximised) {
            Rect o = scr_outer(w);
            w->moving = 1;
            w->move_grab = Point{ev.x - o.x, ev.y - o.y};
            app->mouse_window = w;
        }
        return;
    }
    if (!rect_contains(ev.x, ev.y, w->client))
        return;
    if (Menu* m = menu_title_at(w, ev.x, ev.y)) {
        app->menu_press = 1;
        menu_open(app, m);
        return;
    }
    if (ev.y < w->client.y + scr_menubar_height(w))
        return;
    app->mouse_window = w;
    ctl_route(w, MEV_DOWN, input_buttons_value(app->mouse_buttons, ev.shift, ev.ctrl),
              client_point(w, ev.x, ev.y));
}

void mouse_up(App* app, const PlatEvent& ev)
{
    app->mod_shift = ev.shift;
    app->mod_ctrl = ev.ctrl;
    int value = input_buttons_value(app->mouse_buttons | button_bit(ev.button), ev.shift, ev.ctrl);
    app->mouse_buttons &= ~button_bit(ev.button);
    if (app->menu_press || app->open_menu != nullptr) {
        if (app->mouse_buttons == 0)
            app->menu_press = 0;
        menu_mouse_up(app, ev.x, ev.y);
        return;
    }
    Window* w = app->mouse_window;
    if (w == nullptr || !scr_window_alive(app, w))
        return;
    if (w->moving) {
        if (app->mouse_buttons == 0) {
            w->moving = 0;
            app->mouse_window = nullptr;
        }
        return;
    }
    ctl_route(w, MEV_UP, value, client_point(w, ev.x, ev.y));
    if (app->mouse_buttons == 0) {
        if (scr_window_alive(app, w))
            w->holder = nullptr;
        app->mouse_window = nullptr;
    }
}

void mouse_move(App* app, const PlatEvent& ev)
{
    if (app->open_menu != nullptr) {
        menu_mouse_move(app, ev.x, ev.y);
        return;
    }
    Window* w = app->mouse_window;
    if (w != nullptr && scr_window_alive(app, w) && app->mouse_buttons != 0) {
        if (w->moving) {
            int b = scr_border(w);
            int t = scr_title_height(w);
            window_move(w, Rect{ev.x - w->move_grab.x + b, ev.y - w->move_grab.y + b + t, 0, 0});
            return;
        }
        ctl_route(w, MEV_DRAG,
                  input_buttons_value(app->mouse_buttons, app->mod_shift, app->mod_ctrl),
                  client_point(w, ev.x, ev.y));
        return;
    }
    w = scr_window_at(app, ev.x, ev.y);
    if (w == nullptr || !w->enabled || !rect_contains(ev.x, ev.y, w->client) ||
        ev.y < w->client.y + scr_menubar_height(w))
        return;
    ctl_route(w, MEV_MOVE, 0, client_point(w, ev.x, ev.y));
}

// Enter presses a window's one "OK" push button, as a click would; 0 when it has none,
// or more than one.
int press_single_ok(Window* w)
{
    Control* ok = nullptr;
    for (Control* c : w->controls) {
        if (c->kind != CTL_BUTTON || !c->shown || c->text != "OK")
            continue;
        if (ok != nullptr)
            return 0;
        ok = c;
    }
    if (ok == nullptr || !ok->enabled || ok->action == nullptr)
        return 0;
    ok->action(ok);
    return 1;
}

void key(App* app, const PlatEvent& ev)
{
    if (app->open_menu != nullptr) {
        if (ev.key == KEY_ESCAPE)
            menu_close(app);
        return;
    }
    Window* w = scr_key_window(app);
    if (w == nullptr)
        return;
    int code = input_key_code(ev.key, ev.ctrl);
    if (w->on_key_internal != nullptr) {
        w->on_key_internal(w, unsigned(code));
        return;
    }
    if (w->on_key_press != nullptr) {
        const bool letter = ev.key < 128 && std::isalpha(ev.key);
        if (ev.ctrl && letter && menu_accelerator(w, ev.key))
            return;
        const int mods = (ev.shift ? KEYMOD_SHIFT : 0) | (ev.ctrl ? KEYMOD_CTRL : 0);
        if (w->on_key_press(w, ev.ctrl && letter ? std::tolower(ev.key) : ev.key, mods))
            return;
    }
    if (code >= 0x10000) {
        if (w->on_key_action != nullptr)
            w->on_key_action(w, unsigned(code));
        return;
    }
    // A menu accelerator goes to its item before the window sees the key.
    if (ev.ctrl && code >= 1 && code <= 26 && menu_accelerator(w, 'A' + code - 1))
        return;
    // Enter presses the window's one OK, whatever else the window does with keys.
    if (code == KEY_ENTER && !ev.ctrl && press_single_ok(w))
        return;
    if (w->on_key != nullptr)
        w->on_key(w, unsigned(code));
}

// The wheel turns a scroll bar of the window under the pointer (of the modal window, when
// the one under it takes no input): the bar under the pointer, else the window's first
// bar of that direction, three steps a notch and at most a page, its action run as for a
// click on its arrow. Shift turns a plain wheel into a sideways one.
void wheel_bar(Window* w, int vertical, Point p, int notches)
{
    Control* bar = nullptr;
    // Newest first in the list: the window's first bar is the last one there.
    for (auto it = w->controls.rbegin(); it != w->controls.rend(); ++it) {
        Control* c = *it;
        if (c->kind != CTL_SCROLL || !c->shown || !c->enabled ||
            ctl_scroll_geom(c).vertical != vertical)
            continue;
        if (rect_contains(p.x, p.y, c->rect)) {
            bar = c;
            break;
        }
        if (bar == nullptr)
            bar = c;
    }
    if (bar == nullptr)
        return;
    int step = bar->page < 3 ? (bar->page < 1 ? 1 : bar->page) : 3;
    if (ctl_scroll_set(bar, bar->value + notches * step)) {
        paint_control(bar);
        if (bar->action)
            bar->action(bar);
    }
}

void wheel(App* app, const PlatEvent& ev)
{
    if (app->open_menu != nullptr)
        return;
    Window* w = scr_window_at(app, ev.x, ev.y);
    if (w == nullptr || !w->enabled)
        w = scr_key_window(app);
    if (w == nullptr)
        return;
    int down = ev.wheel_y, right = ev.wheel_x;
    if (ev.shift && right == 0) {
        right = down;
        down = 0;
    }
    Point p = client_point(w, ev.x, ev.y);
    if (down != 0)
        wheel_bar(w, 1, p, down);
    if (right != 0)
        wheel_bar(w, 0, p, right);
}

// A script's menu choice, looked up again: the item must still be on a live window.
void choose(App* app, MenuItem* mi)
{
    for (Window* w : app->windows) {
        if (w->menubar == nullptr)
            continue;
        for (Menu* m : w->menubar->menus) {
            for (MenuItem* it : m->items) {
                if (it == mi) {
                    menu_choose(mi);
                    return;
                }
            }
        }
    }
}

}  // namespace

void input_dispatch(App* app, const PlatEvent& ev)
{
    app->depth++;
    switch (ev.kind) {
    case PE_QUIT:
        app->depth--;
        input_end(app);
        return;
    case PE_EXPOSE: app->present_due = 1; break;
    case PE_MOUSE_MOVE:
        app->mouse = Point{ev.x, ev.y};
        app->present_due = 1;
        mouse_move(app, ev);
        break;
    case PE_MOUSE_DOWN:
        app->mouse = Point{ev.x, ev.y};
        app->present_due = 1;
        mouse_down(app, ev);
        break;
    case PE_MOUSE_UP:
        app->mouse = Point{ev.x, ev.y};
        app->present_due = 1;
        mouse_up(app, ev);
        break;
    case PE_KEY: key(app, ev); break;
    case PE_WHEEL: wheel(app, ev); break;
    case PE_MENU: choose(app, ev.item); break;
    case PE_CLOSE:
        if (scr_window_alive(app, ev.win) && ev.win->shown)
            input_close_window(ev.win);
        break;
    default: break;
    }
    app->depth--;
}

int key_code_of_name(const char* name)
{
    struct Named {
        const char* name;
        int code;
    };
    static const Named NAMES[] = {
        {"enter", KEY_ENTER},        {"return", KEY_ENTER},  {"escape", KEY_ESCAPE},
        {"esc", KEY_ESCAPE},         {"tab", KEY_TAB},       {"backspace", KEY_BACKSPACE},
        {"delete", KEY_DELETE},      {"space", ' '},         {"left", KEY_LEFT},
        {"right", KEY_RIGHT},        {"up", KEY_UP},         {"down", KEY_DOWN},
        {"home", KEY_HOME},          {"end", KEY_END},       {"pageup", KEY_PAGE_UP},
        {"pagedown", KEY_PAGE_DOWN}, {"insert", KEY_INSERT},
    };
    std::string low;
    for (const char* c = name; *c; c++)
        low += char(std::tolower(static_cast<unsigned char>(*c)));
    for (const Named& n : NAMES)
        if (low == n.name)
            return n.code;
    if (low.size() >= 2 && low[0] == 'f' && std::isdigit(static_cast<unsigned char>(low[1]))) {
        int n = std::atoi(low.c_str() + 1);
        if (n >= 1 && n <= 12 && low.compare(1, std::string::npos, std::to_string(n)) == 0)
            return KEY_F1 + n - 1;
    }
    return 0;
}
