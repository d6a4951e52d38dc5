/*
 * Shows the saved games in a window and loads, deletes or writes one under a name typed in. One
 * view object, allocated when the window opens and freed after it closes, is shared by the draw,
 * mouse, key and button handlers through a file-level pointer. The typed name links them: a click
 * on a line copies a name into it, Load and Delete need it to match a listed game, and Save makes
 * a file name from it. Saving and deleting reread the folder and rebuild the text, while loading
 * waits until the window has closed and the view is gone.
 */
#include "game/saves_window.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "game/dispf.h"
#include "game/init.h"
#include "game/saves.h"
#include "state/bvf.h"
#include "state/companion.h"
#include "toolkit/msgbox.h"

namespace {

struct SavesView {
    DISPF* df;
    BVF* bvf;
    SaveInfo list[SAVES_MAX];
    int n;
    int sel;                        // the line of the name typed in, -1 none
    char name[SAVE_NAME_MAX + 24];  // the name typed in (longer ones are refused on Save)
    char load[256];                 // the file to load once the window has closed
    Rect name_box;
};

// Non-null only while the window is up. The toolkit hands the handlers just a window or a control,
// so this is how they reach their state, and it also stops a second window from opening.
SavesView* view = nullptr;

const char* side_text(char side) { return side == SIDE_US ? "US" : side == SIDE_SOV ? "Sov" : "?"; }

// The line of the saved game named in the box, or -1: only a listed game is loaded or
// deleted, whatever is typed.
int named_line(const SavesView* v)
{
    for (int i = 0; i < v->n; i++)
        if (std::strcmp(v->list[i].name, v->name) == 0)
            return i;
    return -1;
}

// The list as it stands, the line of the name in the box in red.
void saves_show(SavesView* v)
{
    // Read before the text is replaced, because the position is put back from it below.
    const int first = v->df->first;
    v->sel = named_line(v);
    static char text[DISPF_TEXT_MAX + 1];
    size_t used = 0;
    text[0] = '\0';
    if (v->n == 0)
        used += size_t(std::snprintf(text, sizeof text, "<C>No saved games yet\n"));
    // A line takes at most 414 bytes: mark 3, name 255, title 95, side 3, turn 11, time 31 and 16
    // of fixed text. With 600 free, snprintf never cuts a line, so adding its result keeps used
    // inside the buffer. When the room runs out, the oldest games are not shown.
    for (int i = 0; i < v->n && used + 600 < sizeof text; i++) {
        const SaveInfo& s = v->list[i];
        char when[32];
        struct tm tmv;
        localtime_r(&s.written, &tmv);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tmv);
        const char* mark = i == v->sel ? "<R>" : "";
        int k;
        if (s.side == 0)
            k = std::snprintf(text + used, sizeof text - used, "%s%s - unreadable - %s\n", mark,
                              s.name, when);
        else
            k = std::snprintf(text + used, sizeof text - used, "%s%s - %s - %s turn %d - %s\n",
                              mark, s.name, s.title, side_text(s.side), s.turn, when);
        if (k > 0)
            used += size_t(k);
    }
    dispf_set_text(v->df, "<C><U>Saved Games", text);
    // The list stays where it was scrolled to.
    if (v->df->scroll && first > 0) {
        // dispf_scroll is handed only the bar, so the bar's value must be set first.
        control_set_value(v->df->scroll, first);
        dispf_scroll(v->df->scroll);
    }
}

// Reads the folder again.
void saves_fill(SavesView* v)
{
    v->n = saves_list(v->list, SAVES_MAX);
    saves_show(v);
}

void saves_draw(Window* w, Graphics* g)
{
    // The list is painted first so that the name box lies on top of it.
    dispf_draw_s(w, g);
    if (!view)
        return;
    Rect r = view->name_box;
    gfx_set_color(g, make_rgb(255, 255, 255));
    gfx_fill_rect(g, r);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_draw_rect(g, r);
    gfx_set_font(g, init_font(view->bvf, FONT_ARIAL, 18));
    // The underscore serves as a cursor; it can stay at the end because typing only adds or
    // removes the last character.
    std::string t = std::string("Name: ") + view->name + "_";
    gfx_draw_text(g, make_rect(r.x + 6, r.y, r.width - 12, r.height), TEXT_LEFT | TEXT_MIDDLE,
                  t.c_str(), int(t.size()));
}

// Callers go on only when the result is 1, taken as "Yes"; any other result leaves the files
// alone.
int ask(const char* title, const std::string& q)
{
    return msgbox_run(view->bvf->app, title, q.c_str(), {"Yes", "No"});
}

// A click on a line puts its name in the box.
void saves_click(Window*, int, Point p)
{
    if (!view)
        return;
    // The line number is used directly as an index into the list, which holds because saves_show
    // writes one line a game in list order. With no games n is 0, so the "No saved games yet" line
    // is refused too.
    int line = dispf_line_at(view->df, p.x, p.y);
    if (line < 0 || line >= view->n)
        return;
    std::snprintf(view->name, sizeof view->name, "%.*s", int(sizeof view->name - 1),
                  view->list[line].name);
    saves_show(view);
}

// The listed game named in the box; else the error box and -1.
int chosen()
{
    int i = named_line(view);
    if (i < 0)
        app_message_box(view->bvf->app, "Error",
                        (std::string("No saved game is named '") + view->name + "'.").c_str());
    return i;
}

void saves_load_button(Control* c)
{
    int i = view ? chosen() : -1;
    if (i < 0)
        return;
    std::snprintf(view->load, sizeof view->load, "%s", view->list[i].file);
    window_hide(control_window(c));
}

void saves_delete_button(Control*)
{
    int i = view ? chosen() : -1;
    if (i < 0)
        return;
    // Taken by value, so the name asked about and the file removed belong to the same entry
    // whatever happens to the list meanwhile.
    const SaveInfo s = view->list[i];
    if (ask("Delete", std::string("Delete the saved game '") + s.name + "'?") != 1)
        return;
    if (unlink(s.file) != 0) {
        app_message_box(view->bvf->app, "Error",
                        (std::string("Failed to delete file '") + s.file + "'!").c_str());
        return;
    }
    // The companion goes only after its save is gone, and the result is ignored so that a save
    // without one can be deleted too.
    unlink(companion_path(s.file).c_str());
    saves_fill(view);
}

void saves_save_button(Control*)
{
    if (!view)
        return;
    App* app = view->bvf->app;
    if (!saves_name_ok(view->name)) {
        app_message_box(app, "Error", "A name is 1 to 40 letters, digits, spaces, - and _.");
        return;
    }
    std::string file = std::string(view->name) + ".sav";
    // Asks the file system and not the list, which holds at most 200 games and may be older than
    // the folder.
    if (access(file.c_str(), F_OK) == 0 &&
        ask("Replace", "A saved game '" + std::string(view->name) + "' exists. Replace it?") != 1)
        return;
    int rc = saves_write(view->bvf, file.c_str());
    if (rc == SAVES_ERR_NO_GAME) {
        app_message_box(app, "Error", "There is no game to save.");
        return;
    }
    if (rc != 0) {
        app_message_box(app, "Error", ("Failed to write file '" + file + "'!").c_str());
        return;
    }
    saves_fill(view);
}

void saves_key(Window* w, unsigned long key)
{
    if (!view)
        return;
    size_t n = std::strlen(view->name);
    if (key == KEY_ESCAPE) {
        window_hide(w);
        return;
    }
    // Enter saves, it does not load; the button's handler ignores its argument, so null will do.
    if (key == KEY_ENTER) {
        saves_save_button(nullptr);
        return;
    }
    // Both keys remove the last character. Otherwise printable ASCII is added while there is room
    // for it and the terminator: 63 characters in the 64 bytes of the name.
    if (key == KEY_BACKSPACE || key == KEY_DELETE) {
        if (n > 0)
            view->name[n - 1] = '\0';
    } else if (key >= 32 && key < 127 && n + 1 < sizeof view->name) {
        view->name[n] = char(key);
        view->name[n + 1] = '\0';
    } else {
        return;
    }
    saves_show(view);
}

}  // namespace

void saves_window(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(w);
    if (view)
        return;
    // The code relies on this block starting zeroed: the name box begins empty, and an empty load
    // means that no game was picked.
    SavesView* v = static_cast<SavesView*>(app_zalloc(sizeof(SavesView)));
    v->bvf = bvf;
    v->sel = -1;
    int width = bvf->scrw - 200, height = bvf->scrh - 200;
    v->df = dispf_open(bvf->app, 100, 100, width, height, "Saved Games", "", "", 24, 18,
                       make_rgb(224, 224, 224));
    // The name box sits between the list and the buttons.
    DISPF* df = v->df;
    // The 40 pixels hold a gap of 6, the box of 28 and 6 more below it. The text box and the row
    // count must be set again to fit the shorter body.
    df->body.height -= 40;
    txt_set_rows(&df->bbox, df->body.x, df->body.y, df->body.width, df->body.height, 16);
    df->rows = df->bbox.n;
    v->name_box = make_rect(10, df->body.y + df->body.height + 6, width - 100, 28);
    button_new(v->df->w, make_rect(10, height - 40, 100, 25), "Load", saves_load_button);
    button_new(v->df->w, make_rect(120, height - 40, 100, 25), "Delete", saves_delete_button);
    button_new(v->df->w, make_rect(230, height - 40, 100, 25), "Save", saves_save_button);
    window_on_mouse_down(v->df->w, saves_click);
    window_on_key(v->df->w, saves_key);
    window_on_redraw(v->df->w, saves_draw);
    // Set only once df and name_box are ready, as the handlers read both, and cleared again before
    // v is freed.
    view = v;
    saves_fill(v);
    dispf_run(v->df, w, 1);
    view = nullptr;
    // Copied out first, because the name lives inside the view that is freed next.
    std::string load = v->load;
    app_free(v);
    if (!load.empty())
        saves_load(w, load.c_str());
}
