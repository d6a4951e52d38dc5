// Menus: titles left to right on a 24-pixel strip at the top of the client area, and a
// pull-down below the title that was clicked, drawn above every window.
#include "toolkit/menus.h"

#include <algorithm>
#include <cctype>

#include "toolkit/fonts.h"
#include "toolkit/paint.h"
#include "toolkit/screen.h"
#include "toolkit/style.h"

namespace {

// Row heights reach the size, hit test and drawing of a pull-down through menu_item_height, so the
// three agree on where each row lies.
constexpr int ITEM_H = 24;
constexpr int SEP_H = 9;
constexpr int CHECK_W = 24;

int menu_is_separator(const MenuItem* mi) { return mi->text == "-"; }

// Places the titles side by side from x = 4, each as wide as its text plus 20 pixels of padding.
// Without a font a character counts as 8 pixels, so "File" takes 8 * 4 + 20 = 52 and the next
// title starts at 56. Positions are relative to the client area.
void menu_layout(MenuBar* mb)
{
    Font* f = font_ui(mb->win->app);
    int x = 4;
    for (Menu* m : mb->menus) {
        m->x = x;
        m->width = (f ? font_width(f, m->title.c_str(), int(m->title.size()))
                      : 8 * int(m->title.size())) +
                   20;
        x += m->width;
    }
}

std::string menu_accel_text(const MenuItem* mi)
{
    // An item without an accelerator gives an empty string, which menu_draw_popup takes as nothing
    // to draw.
    if (mi->accel == 0)
        return {};
    return std::string("Ctrl-") + char(mi->accel);
}

int menu_item_height(const MenuItem* mi) { return menu_is_separator(mi) ? SEP_H : ITEM_H; }

// The item under a screen point of the open pull-down, or -1.
int menu_item_at(App* app, int x, int y)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return -1;
    Rect r = menu_popup_rect(app);
    if (!rect_contains(x, y, r))
        return -1;
    // Rows start below the one-pixel frame, as in menu_draw_popup. Separators and greyed items are
    // returned like any other row, so callers must check enabled themselves.
    int top = r.y + 1;
    for (size_t i = 0; i < m->items.size(); i++) {
        int h = menu_item_height(m->items[i]);
        if (y >= top && y < top + h)
            return int(i);
        top += h;
    }
    return -1;
}

void menu_tick(const Canvas& cv, int x, int y, Colour c)
{
    // A check mark: a short stroke down and a long one up.
    for (int i = 0; i < 4; i++)
        cv_fill(cv, Rect{x + i, y + 4 + i, 2, 2}, c);
    for (int i = 0; i < 7; i++)
        cv_fill(cv, Rect{x + 4 + i, y + 7 - i, 2, 2}, c);
}

}  // namespace

MenuBar* menubar_new(Window* w)
{
    if (w == nullptr)
        return nullptr;
    // A window has one bar at most; asking again returns the existing one without growing the
    // window a second time.
    if (w->menubar != nullptr)
        return w->menubar;
    MenuBar* mb = new MenuBar;
    mb->win = w;
    w->menubar = mb;
    // The strip lies inside the client area, which grows to make room for it.
    w->normal.height += MENUBAR_HEIGHT;
    // A maximised window keeps its present rectangle; only its normal height has grown.
    if (!w->maximised)
        scr_place(
            w, Rect{w->client.x, w->client.y, w->client.width, w->client.height + MENUBAR_HEIGHT});
    if (w->shown)
        window_redraw(w);
    return mb;
}

Menu* menu_new(MenuBar* mb, const char* title)
{
    if (mb == nullptr)
        return nullptr;
    Menu* m = new Menu;
    m->bar = mb;
    m->title = title ? title : "";
    mb->menus.push_back(m);
    // The layout must come before the drawing, which reads the x and width set there.
    menu_layout(mb);
    if (mb->win->shown) {
        menu_draw_bar(mb->win);
    }
    return m;
}

MenuItem* menuitem_new(Menu* m, const char* text, int accelerator, MenuAction action)
{
    if (m == nullptr)
        return nullptr;
    MenuItem* mi = new MenuItem;
    mi->menu = m;
    mi->text = text ? text : "";
    // Letters are kept in upper case because menu_accelerator compares against an upper-case
    // letter: 's' and 'S' are both stored as 'S'. Zero means no accelerator.
    mi->accel = std::isalpha(accelerator)
                    ? std::toupper(accelerator)
                    : (accelerator > 0 && accelerator < 128 ? accelerator : 0);
    mi->action = action;
    // A separator starts disabled, which keeps it from being highlighted or chosen.
    mi->enabled = !menu_is_separator(mi);
    m->items.push_back(mi);
    return mi;
}

// Only the flag changes here; the tick shows when menu_draw_popup next draws the item.
void menuitem_check(MenuItem* mi)
{
    if (mi != nullptr)
        mi->checked = 1;
}

void menuitem_uncheck(MenuItem* mi)
{
    if (mi != nullptr)
        mi->checked = 0;
}

int menuitem_is_checked(MenuItem* mi) { return mi != nullptr && mi->checked; }

Window* menuitem_window(MenuItem* mi) { return mi ? mi->menu->bar->win : nullptr; }

void menubar_delete(MenuBar* mb)
{
    if (mb == nullptr)
        return;
    App* app = mb->win->app;
    // An open pull-down of this bar is closed while its menus still exist, since closing redraws
    // the bar and open_menu would otherwise point at freed memory. The bar owns its menus, and
    // they own their items.
    if (app->open_menu && app->open_menu->bar == mb)
        menu_close(app);
    for (Menu* m : mb->menus) {
        for (MenuItem* mi : m->items)
            delete mi;
        delete m;
    }
    delete mb;
}

void menu_draw_bar(Window* w)
{
    MenuBar* mb = w->menubar;
    if (mb == nullptr)
        return;
    // Drawing goes to the window's own store, with 0, 0 at the top left of the client area, and is
    // clipped to the strip so that a long title cannot spill below it.
    Canvas cv = paint_store_canvas(w);
    cv.clip = cv_intersect(cv.clip, Rect{0, 0, w->client.width, MENUBAR_HEIGHT});
    cv_fill(cv, Rect{0, 0, w->client.width, MENUBAR_HEIGHT - 1}, STYLE_MENUBAR);
    cv_fill(cv, Rect{0, MENUBAR_HEIGHT - 1, w->client.width, 1}, STYLE_MENU_EDGE);
    Font* f = font_ui(w->app);
    for (Menu* m : mb->menus) {
        Colour text = STYLE_MENU_TEXT;
        // The open menu's title is highlighted, so open_menu must already hold its new value when
        // the bar is redrawn.
        if (w->app->open_menu == m) {
            cv_fill(cv, Rect{m->x, 0, m->width, MENUBAR_HEIGHT - 1}, STYLE_MENU_HOT);
            text = STYLE_MENU_HOT_TEXT;
        }
        if (f != nullptr)
            font_draw(f, cv, m->x + 10, (MENUBAR_HEIGHT - 1 - f->height) / 2, m->title.c_str(),
                      int(m->title.size()), text);
    }
    scr_touch(w->app);
}

// Works out the pull-down's screen rectangle afresh from the items on each call, so nothing stored
// needs updating when an item is added.
Rect menu_popup_rect(App* app)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return Rect{0, 0, 0, 0};
    Window* w = m->bar->win;
    Font* f = font_ui(app);
    int textw = 0;
    int accw = 0;
    // Two pixels for the top and bottom frame lines.
    int h = 2;
    for (MenuItem* mi : m->items) {
        h += menu_item_height(mi);
        if (f != nullptr && !menu_is_separator(mi)) {
            textw = std::max(textw, font_width(f, mi->text.c_str(), int(mi->text.size())));
            std::string a = menu_accel_text(mi);
            accw = std::max(accw, font_width(f, a.c_str(), int(a.size())));
        }
    }
    // With text 60 wide and accelerators 40 wide this gives 24 + 60 + 32 + 40 + 16 = 172. With no
    // accelerators it would be 100, raised to the minimum of 160.
    int width = std::max(CHECK_W + textw + (accw ? 32 + accw : 0) + 16, 160);
    // Starting one pixel up lays the top frame line over the strip's bottom edge. A pull-down that
    // would pass the right or bottom of the screen is then moved back by the excess.
    Rect r{w->client.x + m->x, w->client.y + MENUBAR_HEIGHT - 1, width, h};
    if (r.x + r.width > SCREEN_W)
        r.x = SCREEN_W - r.width;
    if (r.y + r.height > SCREEN_H)
        r.y = SCREEN_H - r.height;
    return r;
}

void menu_draw_popup(App* app, const Canvas& screen)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return;
    Rect r = menu_popup_rect(app);
    // A soft shadow to lift it off the window below.
    Canvas cv = screen;
    cv_fill(cv, Rect{r.x + 3, r.y + r.height, r.width, 3}, style_rgb(90, 90, 90));
    cv_fill(cv, Rect{r.x + r.width, r.y + 3, 3, r.height}, style_rgb(90, 90, 90));
    // The whole rectangle is filled in the edge colour and then all but its outer pixel in the
    // background colour, which leaves a one-pixel frame.
    cv_fill(cv, r, STYLE_MENU_EDGE);
    cv_fill(cv, Rect{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, STYLE_MENU_BG);
    Font* f = font_ui(app);
    int top = r.y + 1;
    for (size_t i = 0; i < m->items.size(); i++) {
        MenuItem* mi = m->items[i];
        int h = menu_item_height(mi);
        if (menu_is_separator(mi)) {
            cv_fill(cv, Rect{r.x + 8, top + SEP_H / 2, r.width - 16, 1}, STYLE_MENU_EDGE);
            top += h;
            continue;
        }
        Colour text = mi->enabled ? STYLE_MENU_TEXT : STYLE_MENU_GREY;
        // menu_hot may be the index of a greyed item, so enabled is tested as well.
        if (int(i) == app->menu_hot && mi->enabled) {
            cv_fill(cv, Rect{r.x + 1, top, r.width - 2, h}, STYLE_MENU_HOT);
            text = STYLE_MENU_HOT_TEXT;
        }
        if (mi->checked)
            menu_tick(cv, r.x + 7, top + 6, text);
        if (f != nullptr) {
            int ty = top + (h - f->height) / 2;
            font_draw(f, cv, r.x + CHECK_W, ty, mi->text.c_str(), int(mi->text.size()), text);
            std::string a = menu_accel_text(mi);
            if (!a.empty()) {
                // Accelerators are right-aligned, ending 12 pixels from the edge, and stay grey
                // unless their row is highlighted.
                int aw = font_width(f, a.c_str(), int(a.size()));
                font_draw(f, cv, r.x + r.width - 12 - aw, ty, a.c_str(), int(a.size()),
                          int(i) == app->menu_hot && mi->enabled ? text : STYLE_MENU_GREY);
            }
        }
        top += h;
    }
}

Menu* menu_title_at(Window* w, int x, int y)
{
    if (w->menubar == nullptr)
        return nullptr;
    int lx = x - w->client.x;
    int ly = y - w->client.y;
    if (ly < 0 || ly >= MENUBAR_HEIGHT || lx < 0 || lx >= w->client.width)
        return nullptr;
    for (Menu* m : w->menubar->menus) {
        if (lx >= m->x && lx < m->x + m->width)
            return m;
    }
    return nullptr;
}

// Opens, switches or, with a null menu, closes the pull-down. Asking for the menu already open
// changes nothing, not even the highlighted row.
void menu_open(App* app, Menu* m)
{
    if (app->open_menu == m)
        return;
    // The old window is noted before open_menu is overwritten, because its bar must be redrawn to
    // lose the highlight.
    Window* old = app->open_menu ? app->open_menu->bar->win : nullptr;
    app->open_menu = m;
    app->menu_hot = -1;
    app->menu_hovered = 0;
    if (old != nullptr)
        menu_draw_bar(old);
    if (m != nullptr)
        menu_draw_bar(m->bar->win);
    scr_touch(app);
}

void menu_close(App* app) { menu_open(app, nullptr); }

void menu_mouse_move(App* app, int x, int y)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return;
    Menu* other = menu_title_at(m->bar->win, x, y);
    if (other != nullptr && other != m) {
        menu_open(app, other);
        // This must follow menu_open, which clears the flag.
        app->menu_hovered = 1;
        return;
    }
    int hot = menu_item_at(app, x, y);
    if (hot != app->menu_hot) {
        app->menu_hot = hot;
        scr_touch(app);
    }
}

void menu_mouse_down(App* app, int x, int y)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return;
    // A press on another title opens its menu. One on the open menu's title closes it,
    // unless the pointer only just opened it by passing over it on the way to the press.
    Menu* title = menu_title_at(m->bar->win, x, y);
    // The flag spares one press only: it is cleared here, so the next press on the same title
    // closes the menu.
    if (title == m && app->menu_hovered) {
        app->menu_hovered = 0;
        return;
    }
    if (title != nullptr) {
        menu_open(app, title == m ? nullptr : title);
        return;
    }
    // A press on any row leaves the menu open, as the choice is made on release.
    if (menu_item_at(app, x, y) < 0)
        menu_close(app);
}

void menu_mouse_up(App* app, int x, int y)
{
    Menu* m = app->open_menu;
    if (m == nullptr)
        return;
    int i = menu_item_at(app, x, y);
    // A release away from the rows leaves the menu open, so a plain click on a title opens it and
    // it stays.
    if (i < 0)
        return;
    MenuItem* mi = m->items[size_t(i)];
    if (!mi->enabled)
        return;
    // The menu closes before the action runs. An action may start an event loop of its own, as a
    // message box does, and an open menu would take that loop's pointer and key events.
    menu_close(app);
    menu_choose(mi);
}

void menu_choose(MenuItem* mi)
{
    Window* w = mi->menu->bar->win;
    // Accelerators and script choices arrive here without passing menu_mouse_up, so the state is
    // tested again. A window disabled by a message box refuses the choice.
    if (!w->enabled || !mi->enabled || mi->action == nullptr)
        return;
    mi->action(mi);
}

int menu_accelerator(Window* w, int letter)
{
    if (w->menubar == nullptr)
        return 0;
    int up = std::toupper(letter);
    for (Menu* m : w->menubar->menus) {
        for (MenuItem* mi : m->items) {
            // A disabled item is passed over, so a later enabled one with the same letter can
            // still match. The result is 1 even if menu_choose declines to run the action, and the
            // key then counts as used. Returning at once means the lists are not walked after an
            // action that may have changed them.
            if (mi->accel == up && mi->enabled) {
                menu_choose(mi);
                return 1;
            }
        }
    }
    return 0;
}
