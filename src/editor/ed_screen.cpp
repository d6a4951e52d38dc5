// The editor window: the map view of order entry over the document, the press, drag and
// release that paint, the keys, the command buttons, and leaving with the question when
// there are unsaved changes.
#include "editor/editor.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/ed_screen.h"
#include "game/editor_hook.h"
#include "game/eord_map.h"
#include "game/grid.h"
#include "game/init.h"
#include "state/bvf.h"
#include "state/setup.h"
#include "toolkit/msgbox.h"

namespace {

constexpr int ED_WIDTH = 1010;
constexpr int ED_HEIGHT = 715;
// The status line that draw() paints ends at 652 + 22 = 674, so a button row from 680 to 705
// clears it and stays inside the height of 715.
constexpr int BUTTON_Y = 680;

// The editor open now. Its window's data is the game record, which the map view reads,
// so the callbacks and the script's commands find the editor here.
EdScreen* current = nullptr;

EdScreen* screen_of(Window*) { return current; }

// Reads doc->path, so editor_run must have put save_as there before it asks for the title. A path
// too long for the buffer is cut.
void title_of(EdScreen* s, char* buf, size_t size)
{
    std::snprintf(buf, size, "Scenario Editor - %s", s->doc->path.c_str());
}

// 1 when saving may go on: the file is the one opened, or the player lets it be replaced.
int may_replace(EdScreen* s)
{
    if (!s->ask_replace)
        return 1;
    char q[ED_TEXT_MSG + 64];
    std::snprintf(q, sizeof q, "'%s' is there already. Replace it?", s->doc->path.c_str());
    if (msgbox_run(s->app, "Scenario Editor", q, {"Yes", "Cancel"}) != 1)
        return 0;
    // The question is put once: after a Yes, later saves in this editor go straight through. A
    // Cancel leaves the flag set, and the next save asks again.
    s->ask_replace = 0;
    return 1;
}

// 1 when the editor may close: saved, or the changes given up.
int may_leave(EdScreen* s)
{
    if (!ed_dirty(s->doc))
        return 1;
    char q[ED_TEXT_MSG + 64];
    std::snprintf(q, sizeof q, "Save the changes to '%s'?", s->doc->path.c_str());
    int a = msgbox_run(s->app, "Scenario Editor", q, {"Yes", "No", "Cancel"});
    // A negative answer keeps the editor open, 0 closes it without saving, and any other answer
    // goes on to save. A save that is refused or fails also keeps the editor open, so the changes
    // are not lost.
    if (a < 0)
        return 0;
    if (a == 0)
        return 1;
    if (!may_replace(s))
        return 0;
    char msg[ED_TEXT_MSG];
    if (ed_save(s->doc, nullptr, msg, sizeof msg) != 0) {
        app_message_box(s->app, "Error", msg);
        return 0;
    }
    s->saved = s->doc->path;
    return 1;
}

// Nothing is destroyed here, because this runs inside a callback of the window itself. Setting
// done ends the event loop in editor_run, which then deletes the window and frees the record.
void leave(EdScreen* s)
{
    if (may_leave(s)) {
        s->done = 1;
        window_hide(s->w);
    }
}

void save(EdScreen* s)
{
    if (!may_replace(s))
        return;
    char msg[ED_TEXT_MSG];
    if (ed_save(s->doc, nullptr, msg, sizeof msg) != 0) {
        ed_set_status(s, "Not saved: %s", msg);
        app_message_box(s->app, "Cannot save", msg);
    } else {
        // editor_run returns this path to its caller, so it is set after a save that succeeded and
        // stays empty when nothing was saved.
        s->saved = s->doc->path;
        ed_set_status(s, "Saved '%s'", s->doc->path.c_str());
    }
    ed_show(s);
}

// Both directions share this code, with redo nonzero for a redo. The counts are read after the
// step has been taken: with at 4 and five steps the line reads "Undone: 4 of 5 steps done".
void undo(EdScreen* s, int redo)
{
    if ((redo ? ed_redo(s->doc) : ed_undo(s->doc)) != 0)
        ed_set_status(s, "Nothing to %s", redo ? "redo" : "undo");
    else
        ed_set_status(s, "%s: %zu of %zu steps done", redo ? "Redone" : "Undone", s->doc->at,
                      s->doc->steps.size());
    ed_show(s);
}

void check(EdScreen* s)
{
    char msg[ED_TEXT_MSG];
    if (ed_check(s->doc, msg, sizeof msg) == 0)
        ed_set_status(s, "The scenario passes every check");
    else
        ed_set_status(s, "%s", msg);
    ed_show(s);
}

// The hex under the point, or false.
bool hex_at(EdScreen* s, Point p, int* br, int* bc)
{
    GRID* grid = eord_grid(s->bvf);
    // The rectangle is tested first, so points on the scroll bars, the buttons or the status line
    // are turned away before the grid is searched.
    if (!rect_contains(p.x, p.y, make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny)))
        return false;
    int r, c;
    hfind_GRID(grid, p.x, p.y, &r, &c);
    if (r < 0)
        return false;
    // The grid finds a cell of the visible part, which is then turned into a row and column of the
    // whole map. A negative row means there is no map hex there; br and bc count only when the
    // result is true.
    eord_grid_to_brd(s->w, r, c, br, bc);
    return *br >= 0;
}

// Indexed by the terrain value of a hex, so the order must follow the TER_ values up to TER_FARM.
// A new terrain needs its name here and a wider range test in describe_hex.
const char* const terrain_names[] = {"Clear",  "City",      "Water",    "Desert",
                                     "Forest", "Mountain",  "Village",  "Swamp",
                                     "Hill",   "Oil field", "Airfield", "Farm"};

// Builds a line such as "Hex 3,7: Forest, road, objective US, unit 12". The parts for road,
// objective and unit are empty strings when the hex has none, and a terrain outside the table
// shows as "?".
void describe_hex(EdScreen* s, int r, int c)
{
    const MapEntry* e = ed_hex(s->doc, r, c);
    if (!e)
        return;
    char unit[48] = "";
    if (e->unid)
        std::snprintf(unit, sizeof unit, ", unit %d", e->unid);
    const char* obj = e->obj == OBJ_NONE   ? ""
                      : e->obj == SIDE_US  ? ", objective US"
                      : e->obj == SIDE_SOV ? ", objective Sov"
                                           : ", objective of nobody";
    ed_set_status(s, "Hex %d,%d: %s%s%s%s", r, c,
                  e->terrain >= 0 && e->terrain <= TER_FARM ? terrain_names[int(e->terrain)] : "?",
                  e->rd ? ", road" : "", obj, unit);
}

// The tool at one hex of a press or a drag; the step is committed at the release.
void apply_tool(EdScreen* s, int r, int c, bool first)
{
    char msg[ED_TEXT_MSG] = "";
    int rc = 0;
    EdDoc* d = s->doc;
    switch (s->tool) {
    case TOOL_TERRAIN: rc = ed_paint(d, r, c, s->terrain, msg, sizeof msg); break;
    case TOOL_ROAD: rc = ed_road(d, r, c, msg, sizeof msg); break;
    case TOOL_OBJ: rc = ed_objective(d, r, c, s->obj, msg, sizeof msg); break;
    case TOOL_UNIT:
        // A drag calls this for each new hex, but placing, deleting and selecting act on the press
        // alone; otherwise one stroke would leave a trail of units.
        if (!first)
            return;
        // The Unit page may still be on a unit of a group; -1 turns it back to the unit selected
        // on the map, which is the one placed here.
        s->gunit = -1;
        rc = ed_unit_place(d, r, c, s->side, s->type, msg, sizeof msg);
        if (rc == 0) {
            s->selr = r;
            s->selc = c;
        }
        break;
    case TOOL_DELETE:
        if (!first)
            return;
        rc = ed_unit_delete(d, r, c, msg, sizeof msg);
        break;
    case TOOL_SELECT:
        if (!first)
            return;
        // With a unit selected at 4,5, a press on the empty hex 4,6 moves it and the selection
        // follows to 4,6. A press on an occupied hex selects that unit instead, and so does a
        // press when the selected hex holds no unit.
        if (ed_unit_at(d, r, c) == nullptr && s->selr >= 0 && ed_unit_at(d, s->selr, s->selc)) {
            rc = ed_unit_move(d, s->selr, s->selc, r, c, msg, sizeof msg);
            if (rc == 0) {
                s->selr = r;
                s->selc = c;
            }
        } else {
            s->selr = r;
            s->selc = c;
            s->gunit = -1;
            if (ed_unit_at(d, r, c))
                s->panel = PANEL_UNIT;
        }
        break;
    default: break;
    }
    if (rc != 0) {
        ed_set_status(s, "%s", msg);
        // base holds the scenario without the uncommitted changes, so a refusal in the middle of a
        // drag takes back the whole stroke and not just the last hex. With dragging cleared,
        // further moves are ignored and the release commits nothing.
        std::memcpy(&d->scn, &d->base, sizeof d->scn);
        s->dragging = 0;
    } else {
        describe_hex(s, r, c);
    }
    ed_show(s);
}

void draw(Window* w, Graphics* g)
{
    EdScreen* s = screen_of(w);
    BVF* bvf = s->bvf;
    // The background goes first and the map last, since each covers what was drawn before it.
    draw_bitmap(g, 0, 0, init_img(bvf, IMG_BACKGROUND));
    ed_panel_draw(s, g);
    gfx_set_color(g, make_rgb(255, 255, 224));
    Rect status = make_rect(10, 652, 990, 22);
    gfx_fill_rect(g, status);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 16));
    Rect text = make_rect(14, 652, 982, 22);
    gfx_draw_text(g, text, TEXT_LEFT, s->status, int(std::strlen(s->status)));
    eord_draw_map(w, g);
}

void mouse_down(Window* w, int buttons, Point p)
{
    EdScreen* s = screen_of(w);
    // The strip left of x = 255 belongs to the panel. Such a press leaves dragging at 0, so moving
    // on to the map with the button held paints nothing.
    if (p.x < 255) {
        ed_panel_press(s, p);
        return;
    }
    int r, c;
    if (!hex_at(s, p, &r, &c))
        return;
    if (!(buttons & 1)) {
        // As in order entry: the hex pressed with the right button comes to the centre.
        s->bvf->g.curr = r;
        s->bvf->g.curc = c;
        describe_hex(s, r, c);
        ed_show(s);
        return;
    }
    const RGroupList& rl = s->doc->scn.reinl;
    // With no groups dmax is 0, the test fails, and the press falls through to the current tool.
    if (s->panel == PANEL_GROUPS && s->group < rl.dmax) {
        // On the Groups page a press on the map is where the group shown arrives.
        const RGroup& g = rl.g[s->group];
        char msg[ED_TEXT_MSG] = "";
        // The group's other values are handed back as they are and only the arrival hex changes.
        // ed_after commits at once, and as dragging is not set the release adds no further step.
        ed_after(s,
                 ed_group_set(s->doc, s->group, g.side, g.startturn, g.endturn, g.probarriv, r, c,
                              msg, sizeof msg),
                 msg);
        return;
    }
    // Set before the tool runs, because apply_tool clears it on a refusal; the other way round a
    // refused press would still start a drag.
    s->dragging = 1;
    s->lastr = r;
    s->lastc = c;
    apply_tool(s, r, c, true);
}

void mouse_drag(Window* w, int buttons, Point p)
{
    EdScreen* s = screen_of(w);
    int r, c;
    if (!s->dragging || !(buttons & 1) || !hex_at(s, p, &r, &c))
        return;
    // The tool runs once for each hex entered, not for each mouse move. Moves within one hex are
    // dropped, but a drag that comes back to an earlier hex applies the tool there again.
    if (r == s->lastr && c == s->lastc)
        return;
    s->lastr = r;
    s->lastc = c;
    apply_tool(s, r, c, false);
}

void mouse_up(Window* w, int, Point)
{
    EdScreen* s = screen_of(w);
    if (!s->dragging)
        return;
    // A press on the panel, a right press or a refused stroke has left dragging at 0 and returned
    // above, so just a live stroke is committed.
    s->dragging = 0;
    ed_commit(s->doc);
    ed_show(s);
}

void key(Window* w, unsigned long k)
{
    EdScreen* s = screen_of(w);
    switch (k) {
    // Control keys arrive as the letter's place in the alphabet: 'S' - 'A' + 1 is 19, which is
    // Ctrl+S.
    case 'S' - 'A' + 1: save(s); break;
    case 'Z' - 'A' + 1: undo(s, 0); break;
    case 'Y' - 'A' + 1: undo(s, 1); break;
    case 'Q' - 'A' + 1: leave(s); break;
    case KEY_DELETE:
        // The selected unit goes, as with the Delete tool.
        if (s->selr >= 0 && ed_unit_at(s->doc, s->selr, s->selc)) {
            char msg[ED_TEXT_MSG] = "";
            ed_after(s, ed_unit_delete(s->doc, s->selr, s->selc, msg, sizeof msg), msg);
        }
        break;
    default: break;
    }
}

void on_close(Window* w) { leave(screen_of(w)); }

void press_save(Control* c) { save(screen_of(control_window(c))); }
void press_undo(Control* c) { undo(screen_of(control_window(c)), 0); }
void press_redo(Control* c) { undo(screen_of(control_window(c)), 1); }
void press_check(Control* c) { check(screen_of(control_window(c))); }
void press_close(Control* c) { leave(screen_of(control_window(c))); }
void press_playtest(Control* c) { ed_playtest(screen_of(control_window(c))); }
void panel(Control* c, int which)
{
    EdScreen* s = screen_of(control_window(c));
    s->panel = which;
    ed_show(s);
}
void press_map(Control* c) { panel(c, PANEL_MAP); }
void press_unit(Control* c) { panel(c, PANEL_UNIT); }
void press_groups(Control* c) { panel(c, PANEL_GROUPS); }
void press_parms(Control* c) { panel(c, PANEL_PARMS); }

// The script's "edit WORDS ...": an editor command on the open editor.
int script_command(App*, int n, const char* const* words, char* msg, int size)
{
    // 1 tells the caller that the words are not an editor command. Once the first word is "edit"
    // the result is 0 for success or -1 with the reason in msg.
    if (n < 1 || std::strcmp(words[0], "edit") != 0)
        return 1;
    if (current == nullptr) {
        std::snprintf(msg, size_t(size), "no scenario editor is open");
        return -1;
    }
    std::vector<std::string> w(words + 1, words + n);
    int rc = ed_command(current->doc, w, msg, size);
    // ed_command's 1 for an unknown command must not be passed on, as it would read as "not an
    // editor command"; it becomes a message and -1.
    if (rc == 1)
        std::snprintf(msg, size_t(size), "no editor command '%s'", n > 1 ? words[1] : "");
    if (rc == 0) {
        if (w[0] == "save")
            current->saved = current->doc->path;
        current->status[0] = '\0';
        ed_show(current);
    }
    return rc == 0 ? 0 : -1;
}

// The document to edit: the file, or a blank map when there is none.
EdDoc* open_doc(Window* main, App* app, const char* file)
{
    EdDoc* d = ed_doc_new();
    char msg[ED_TEXT_MSG];
    struct stat st;
    // Any failure of stat counts as no file and leads to the size question, which starts from 20
    // rows and 30 columns. The caller owns the document returned; on the null paths it is freed
    // here.
    if (stat(file, &st) != 0) {
        int rows = 20, cols = 30;
        if (!ed_ask_size(app, main, &rows, &cols) ||
            ed_blank(d, file, rows, cols, msg, sizeof msg) != 0) {
            ed_doc_free(d);
            return nullptr;
        }
        return d;
    }
    if (ed_open(d, file, msg, sizeof msg) != 0) {
        char text[ED_TEXT_MSG + 64];
        std::snprintf(text, sizeof text, "The editor cannot open the scenario:\n%s", msg);
        app_message_box(app, "Error", text);
        ed_doc_free(d);
        return nullptr;
    }
    return d;
}

// The editor hands itself to the game as the program starts: the program links the
// editor's library whole, so this object is always there, and the game never names it.
[[maybe_unused]] const bool installed = (game_editor = editor_run, true);

}  // namespace

// Sets the text without redrawing, so it shows at the next ed_show. Ready messages go through
// "%s", so that a percent sign in them is not read as a format. Text longer than the status field
// is cut.
void ed_set_status(EdScreen* s, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(s->status, sizeof s->status, fmt, ap);
    va_end(ap);
}

void ed_show(EdScreen* s)
{
    BVF* bvf = s->bvf;
    GameData& g = bvf->g;
    // The copy goes one way, from the document to the game record. A change made to bvf->g.scn
    // directly is overwritten at the next call, so edits have to go through the document.
    std::memcpy(&g.scn, &s->doc->scn, sizeof g.scn);
    std::memset(&g.brd, 0, sizeof g.brd);
    g.brd.dmax = g.scn.parms.rows;
    g.brd.omax = g.scn.parms.cols;
    scnscr_brd_setup(&g.brd, &g.scn.mpl);
    g.unl = g.scn.unl;
    // The map may have become smaller since the last call: with 20 rows a centre row of 25 becomes
    // 19.
    if (g.curr >= g.brd.dmax)
        g.curr = g.brd.dmax - 1;
    if (g.curc >= g.brd.omax)
        g.curc = g.brd.omax - 1;
    g.selr = s->selr;
    g.selc = s->selc;
    // After a group is removed the index may point past the end: with dmax 3, group 3 becomes 2,
    // and with no groups it becomes 0.
    if (s->group >= g.scn.reinl.dmax)
        s->group = g.scn.reinl.dmax > 0 ? g.scn.reinl.dmax - 1 : 0;
    // On the Groups page the border marks where the group shown arrives.
    if (s->panel == PANEL_GROUPS && g.scn.reinl.dmax > 0) {
        // Only the view's copy is changed. s->selr and s->selc keep the selected hex, which is
        // marked again when another page is opened.
        g.selr = g.scn.reinl.g[s->group].down;
        g.selc = g.scn.reinl.g[s->group].over;
    }
    window_redraw(s->w);
}

// For changes complete in one call, unlike a drag. rc is the result of the edit already made on
// doc->scn, so here it is either committed or overwritten with base.
void ed_after(EdScreen* s, int rc, const char* msg)
{
    if (rc != 0) {
        ed_set_status(s, "%s", msg);
        std::memcpy(&s->doc->scn, &s->doc->base, sizeof s->doc->scn);
    } else {
        s->status[0] = '\0';
        ed_commit(s->doc);
    }
    ed_show(s);
}

std::string editor_run(Window* main, const char* file, const char* save_as)
{
    BVF* bvf = bvf_of(main);
    App* app = bvf->app;
    // One editor at a time, as current can hold just one. The empty result also stands for a
    // document that was not opened and for an editor closed without a save.
    if (current != nullptr)
        return "";
    EdDoc* doc = open_doc(main, app, file);
    if (!doc)
        return "";
    struct stat st;
    int replace = save_as && stat(save_as, &st) == 0;
    // The document is read from file but from here on saves go to save_as. Whether that file
    // exists was looked up above, before the editor could create it itself.
    if (save_as)
        doc->path = save_as;
    auto* s = new EdScreen{};
    s->bvf = bvf;
    s->app = app;
    s->main = main;
    s->doc = doc;
    s->ask_replace = replace;
    s->kept = static_cast<GameData*>(app_alloc(sizeof(GameData)));
    // The editor borrows the game record for its map view, so the whole record is set aside here
    // and copied back before the return.
    std::memcpy(s->kept, &bvf->g, sizeof(GameData));
    s->kept_scry = bvf->scry;
    s->kept_scrx = bvf->scrx;
    s->tool = TOOL_TERRAIN;
    s->terrain = TER_FOREST;
    s->obj = SIDE_US;
    s->side = SIDE_US;
    s->type = UT_TANK;
    s->group_type = UT_TANK;
    s->selr = s->selc = -1;
    s->gunit = -1;
    // Set before the window is made, because the callbacks reach the editor through it, and
    // cleared after the window is deleted.
    current = s;
    app_on_command(app, script_command);

    std::memset(&bvf->g, 0, sizeof bvf->g);
    // The view starts at the middle of the map: 20 by 30 hexes give row 10, column 15. The scroll
    // position takes the same values.
    bvf->g.curr = doc->scn.parms.rows / 2;
    bvf->g.curc = doc->scn.parms.cols / 2;
    bvf->scry = bvf->g.curr;
    bvf->scrx = bvf->g.curc;
    eord_forget_map();

    const int x = (app_screen_width(app) - ED_WIDTH) / 2;
    const int y = (app_screen_height(app) - ED_HEIGHT) / 2;
    char title[ED_TEXT_MSG + 32];
    title_of(s, title, sizeof title);
    Window* w = window_new(app, make_rect(x, y, ED_WIDTH, ED_HEIGHT), title,
                           WIN_TITLEBAR | WIN_CLOSEBOX);
    s->w = w;
    s->top = w;
    window_set_color(w, make_rgb(224, 224, 224));
    window_set_data(w, bvf);
    window_on_redraw(w, draw);
    window_on_mouse_down(w, mouse_down);
    window_on_mouse_drag(w, mouse_drag);
    window_on_mouse_up(w, mouse_up);
    window_on_key(w, key);
    window_on_close(w, on_close);
    const GRID* gr = bvf->cty_grid;
    s->vscroll = scroll_bar_new(w, make_rect(gr->orgx + gr->lenx + 2, gr->orgy, 20, gr->leny),
                                doc->scn.parms.rows, 5, move_y);
    control_set_value(s->vscroll, bvf->scry);
    s->hscroll = scroll_bar_new(w, make_rect(gr->orgx, gr->orgy + gr->leny + 2, gr->lenx, 20),
                                doc->scn.parms.cols, 5, move_x);
    control_set_value(s->hscroll, bvf->scrx);
    struct Btn {
        const char* text;
        ControlFunc f;
    };
    const Btn buttons[] = {{"Map", press_map},           {"Unit", press_unit},
                           {"Groups", press_groups},     {"Parameters", press_parms},
                           {"Undo", press_undo},         {"Redo", press_redo},
                           {"Check", press_check},       {"Save", press_save},
                           {"Playtest", press_playtest}, {"Close", press_close}};
    // Ten buttons, 99 apart and 92 wide: the last starts at 10 + 9 * 99 = 901 and ends at 993,
    // inside the width of 1010.
    int bx = 10;
    for (const Btn& b : buttons) {
        button_new(w, make_rect(bx, BUTTON_Y, 92, 25), b.text, b.f);
        bx += 99;
    }
    ed_set_status(s, "Editing '%s': %d by %d hexes", doc->path.c_str(), doc->scn.parms.rows,
                  doc->scn.parms.cols);
    ed_show(s);

    window_show(w);
    window_enable(main, 0);
    window_set_topmost(w);
    // The editor is modal and runs its own event loop while main is disabled. A playtest runs
    // inside one of these events and hides the window, so it has to show it again before returning
    // or this loop would end.
    while (!s->done && window_is_shown(w))
        if (!app_do_event(app))
            break;
    window_enable(main, 1);
    window_activate(main);
    window_delete(w);

    current = nullptr;
    // The script hook is taken off before the record is freed, so that no command can reach a
    // deleted editor.
    app_on_command(app, nullptr);
    std::memcpy(&bvf->g, s->kept, sizeof(GameData));
    bvf->scry = s->kept_scry;
    bvf->scrx = s->kept_scrx;
    eord_forget_map();
    app_free(s->kept);
    // Copied out before the record that holds it is deleted.
    std::string saved = s->saved;
    ed_doc_free(s->doc);
    delete s;
    window_redraw(main);
    return saved;
}
