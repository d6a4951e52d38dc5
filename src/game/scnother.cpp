// The player's own scenarios on the scenario screen, and the screen's way into the editor.
#include "game/scnother.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

#include "game/editor_hook.h"
#include "game/init.h"
#include "game/scnscr.h"
#include "state/bvf.h"
#include "state/paths.h"
#include "state/scnfile.h"

// While this is null, the new and edit menu actions do nothing. It returns the path of the file
// saved, or an empty string, on which the callers leave the screen as it is.
EditorFunc game_editor = nullptr;

namespace {

// When it is set, scnsel is SCN_COUNT and the list entry after the nine holds the title and
// description. Clearing it does not move scnsel back; scnscr_radio and scnscr_create do that
// themselves.
std::string other;  // the scenario shown in place of the selection

constexpr int LIST_MAX = 20;  // files a page of the list window shows
constexpr int LIST_W = 600;

// Shared by run_list and the handlers through the window's data. It outlives each window, since
// every page gets a new one, and so carries the page position and the choice across.
struct OtherList {
    std::vector<ScnOtherEntry> entries;
    int chosen;  // the entry pressed, -1 none
    int done;    // 1 chosen or cancelled, 2 another page asked for
    int first;   // the first entry of the page shown
};

OtherList* list_of(Window* w) { return static_cast<OtherList*>(window_get_data(w)); }

// The heading counts from one: with 25 files, the second page has first at 20 and reads "21 to 25
// of 25".
void list_draw(Window* w, Graphics* g)
{
    OtherList* l = list_of(w);
    BVF* bvf = globvf;
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 16));
    gfx_set_color(g, make_rgb(0, 0, 0));
    char line[128];
    if (l->entries.empty())
        std::snprintf(line, sizeof line, "No scenario files (*.map) in the folder '%s'.",
                      SCN_OTHER_DIR);
    else if (int(l->entries.size()) <= LIST_MAX)
        std::snprintf(line, sizeof line, "The scenarios of the folder '%s':", SCN_OTHER_DIR);
    else
        std::snprintf(
            line, sizeof line, "The scenarios of the folder '%s', %d to %d of %zu:", SCN_OTHER_DIR,
            l->first + 1, std::min(l->first + LIST_MAX, int(l->entries.size())), l->entries.size());
    gfx_draw_text(g, make_rect(10, 8, LIST_W - 20, 20), TEXT_LEFT, line, int(std::strlen(line)));
}

// Finds the entry by building each label again, so the format must stay the same as in run_list.
// The path in the label tells scenarios with equal titles apart. Without a match chosen stays -1,
// which counts as a cancel.
void list_press(Control* c)
{
    Window* w = control_window(c);
    OtherList* l = list_of(w);
    const char* text = control_text(c);
    for (size_t i = 0; i < l->entries.size(); i++) {
        std::string label = l->entries[i].title + " (" + l->entries[i].file + ")";
        if (label == text)
            l->chosen = int(i);
    }
    l->done = 1;
    window_hide(w);
}

void list_page(Control* c, int step)
{
    Window* w = control_window(c);
    OtherList* l = list_of(w);
    // Only the lower end needs a limit here, because run_list offers "Next" only while entries
    // remain after the page.
    l->first = std::max(0, l->first + step);
    l->done = 2;
    window_hide(w);
}

void list_previous(Control* c) { list_page(c, -LIST_MAX); }

void list_next(Control* c) { list_page(c, LIST_MAX); }

// Leaves chosen at its starting -1, which the caller takes as no choice.
void list_cancel(Control* c)
{
    Window* w = control_window(c);
    list_of(w)->done = 1;
    window_hide(w);
}

// The list window, a page of LIST_MAX files at a time; the entry chosen, or -1.
int run_list(Window* main, OtherList* l)
{
    App* app = bvf_of(main)->app;
    const int total = int(l->entries.size());
    do {
        // Must be reset for each page: a 2 left from the last one would end the event loop at once
        // and build windows without end.
        l->done = 0;
        const int n = std::min(total - l->first, LIST_MAX);
        // A full page of 20 is 680 high: its last entry ends at 629 and the bottom buttons start
        // at 645. An empty list still has 80 for the heading and "Cancel".
        const int height = 80 + 30 * std::max(n, 0);
        const int x = (app_screen_width(app) - LIST_W) / 2;
        const int y = (app_screen_height(app) - height) / 2;
        Window* w = window_new(app, make_rect(x, y, LIST_W, height), "Other Scenarios",
                               WIN_TITLEBAR);
        window_set_color(w, make_rgb(224, 224, 224));
        window_set_data(w, l);
        window_on_redraw(w, list_draw);
        for (int i = 0; i < n; i++) {
            const ScnOtherEntry& e = l->entries[size_t(l->first + i)];
            std::string label = e.title + " (" + e.file + ")";
            button_new(w, make_rect(10, 34 + 30 * i, LIST_W - 20, 25), label.c_str(), list_press);
        }
        if (l->first > 0)
            button_new(w, make_rect(10, height - 35, 100, 25), "Previous", list_previous);
        // With 45 files the pages start at 0, 20 and 40; on the third, 40 + 5 is not below 45, so
        // there is no "Next".
        if (l->first + n < total)
            button_new(w, make_rect(120, height - 35, 100, 25), "Next", list_next);
        button_new(w, make_rect(LIST_W - 110, height - 35, 100, 25), "Cancel", list_cancel);
        window_show(w);
        window_enable(main, 0);
        window_set_topmost(w);
        // Also ends when the window is hidden without a button or the application stops handling
        // events. Then done is still 0, no further page is built and -1 is returned.
        while (!l->done && window_is_shown(w))
            if (!app_do_event(app))
                break;
        // Each way out of the event loop passes here, so the main window does not stay disabled.
        window_enable(main, 1);
        window_activate(main);
        window_delete(w);
    } while (l->done == 2);
    return l->chosen;
}

// Guards the menu actions that lead to scnscr_choose_other, which reads the file into bvf->g.scn,
// part of the data block a game in progress uses.
bool on_scenario_screen(Window* w, const char* what)
{
    BVF* bvf = bvf_of(w);
    if (bvf->st == ST_SCNSCR)
        return true;
    char msg[128];
    std::snprintf(msg, sizeof msg, "%s is on the scenario screen: choose File > New Game first.",
                  what);
    app_message_box(bvf->app, "Scenario", msg);
    return false;
}

}  // namespace

std::vector<ScnOtherEntry> scnscr_other_list(const char* dir)
{
    std::vector<ScnOtherEntry> out;
    // A folder that is missing or can't be opened gives an empty list, not an error.
    DIR* d = opendir(dir);
    if (!d)
        return out;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // The ending is compared with case, so "a.map" passes and "a.MAP" does not. Hidden files,
        // ".map" itself among them, are left out.
        if (name.size() < 5 || name[0] == '.' || name.compare(name.size() - 4, 4, ".map") != 0)
            continue;
        std::string path = std::string(dir) + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        out.push_back(ScnOtherEntry{path, "", 0});
    }
    closedir(d);
    // readdir gives no order to rely on. The paths share their folder, so this sorts by name, byte
    // by byte, with capitals before small letters.
    std::sort(out.begin(), out.end(),
              [](const ScnOtherEntry& a, const ScnOtherEntry& b) { return a.file < b.file; });
    // A scratch scenario reused for each file, so listing the titles leaves the game's own data
    // alone. A file that fails to read stays in the list as "Unknown", and choosing it brings up
    // the reason.
    static Scn scn;
    for (ScnOtherEntry& e : out) {
        if (read_scnfile(e.file.c_str(), &scn) == 0) {
            e.title = scn.name;
            e.readable = 1;
        } else {
            e.title = "Unknown";
        }
    }
    return out;
}

void scnscr_other_clear() { other.clear(); }

const std::string& scnscr_other_file() { return other; }

int scnscr_choose_other(Window* w, const char* file)
{
    BVF* bvf = bvf_of(w);
    GameData* g = &bvf->g;
    // On failure the function returns before it touches other, the list entry or the selection.
    int rc = read_scnfile(file, &g->scn);
    if (rc != 0) {
        char why[192];
        read_scnfile_why(file, why, sizeof why);
        char msg[256];
        std::snprintf(msg, sizeof msg, "%s\n%s",
                      rc == -1 ? "Can't open the scenario file!" : "Scenario file is corrupted!",
                      why);
        app_message_box(bvf->app, "Error", msg);
        return 0;
    }
    other = file;
    // The slot after the nine. The list's dmax is not raised, so code that walks the list passes
    // it over, and the screen draws its title separately.
    ScnInfo* si = &g->scnl.si[SCN_COUNT];
    std::snprintf(si->file, SCN_FILE_LEN, "%s", "");
    std::snprintf(si->title, TITLE_LEN, "%s", g->scn.name);
    si->desc = g->scn.desc;
    // No scenario of the list is selected while it is shown.
    for (int i = 0; i < SCN_COUNT; i++)
        control_uncheck(scnscr_radio_button(i));
    // Its description shows from the top, with the scroll bar of its own length.
    g->scnsel = SCN_COUNT;
    bvf->scry = 0;
    // Takes the description from the entry scnsel names, so scnsel has to be set before this call.
    scnscr_setdesc(w, 0);
    if (bvf->vscroll) {
        control_delete(bvf->vscroll);
        bvf->vscroll = nullptr;
    }
    bvf->vscroll = scroll_bar_new(w, make_rect(995, 100, 20, 550), si->desc.dmax, 20,
                                  scnscr_scrolldesc);
    window_redraw(w);
    return 1;
}

// The result is of two kinds: a path for the player's own scenario, but a bare name for one of the
// nine, which the caller still has to pass through path_data.
std::string scnscr_selected_file(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (!other.empty())
        return other;
    // A scnsel outside the nine, such as SCN_COUNT just after scnscr_other_clear, falls back to
    // the first scenario.
    int idx = bvf->g.scnsel >= 0 && bvf->g.scnsel < SCN_COUNT ? bvf->g.scnsel : 0;
    return scn_files[idx];
}

void menu_other_scenarios(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    if (!on_scenario_screen(w, "Choosing a scenario of your own"))
        return;
    OtherList l{scnscr_other_list(SCN_OTHER_DIR), -1, 0, 0};
    int k = run_list(w, &l);
    if (k >= 0)
        scnscr_choose_other(w, l.entries[size_t(k)].file.c_str());
}

// Gaps are filled: with scenario1.map and scenario3.map there, the result is scenario2.map. Any
// failure of stat counts as free, so a missing folder gives scenario1.map. Nothing is created, so
// the name is not reserved.
std::string scnscr_new_scenario_name(const char* dir)
{
    struct stat st;
    for (int n = 1;; n++) {
        std::string path = std::string(dir) + "/scenario" + std::to_string(n) + ".map";
        if (stat(path.c_str(), &st) != 0)
            return path;
    }
}

void menu_new_scenario(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    if (game_editor == nullptr || !on_scenario_screen(w, "Making a scenario"))
        return;
    std::string file = scnscr_new_scenario_name(SCN_OTHER_DIR);
    std::string saved = game_editor(w, file.c_str(), nullptr);
    // The state is checked again because the editor has run since the first check.
    if (!saved.empty() && bvf_of(w)->st == ST_SCNSCR)
        scnscr_choose_other(w, saved.c_str());
}

void menu_edit_scenario(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    if (game_editor == nullptr || !on_scenario_screen(w, "Editing a scenario"))
        return;
    std::string file = scnscr_selected_file(w);
    std::string saved;
    // With "small.map" selected, the editor gets the path path_data finds for it and
    // "scenarios/small.map" to save to; a scenario of the player's own goes in with its path
    // alone.
    if (!other.empty()) {
        saved = game_editor(w, file.c_str(), nullptr);
    } else {
        // A shipped scenario is read where the game finds it and saved as the player's own.
        std::string save_as = std::string(SCN_OTHER_DIR) + "/" + file;
        saved = game_editor(w, path_data(file.c_str()).c_str(), save_as.c_str());
    }
    // What was saved is shown, ready to start.
    if (!saved.empty() && bvf_of(w)->st == ST_SCNSCR)
        scnscr_choose_other(w, saved.c_str());
}
