// The editor window's record and what its parts share: the panels beside the map, the
// text and size windows, the previews and the playtest.
#pragma once

#include "editor/edit.h"
#include "toolkit/toolkit.h"

struct BVF;
struct GameData;

enum EdPanel { PANEL_MAP, PANEL_UNIT, PANEL_GROUPS, PANEL_PARMS };

enum EdTool {
    TOOL_TERRAIN,  // paints `terrain`
    TOOL_ROAD,     // toggles roads
    TOOL_OBJ,      // sets `obj`
    TOOL_UNIT,     // places a unit of `side` and `type`
    TOOL_SELECT,   // selects a unit, a second click on an empty hex moves it there
    TOOL_DELETE,   // deletes the unit
};

struct EdScreen {
    BVF* bvf;
    App* app;
    Window* main;
    Window* w;
    Window* top;  // the editor's window in front: w, or a text window over it
    EdDoc* doc;
    GameData* kept;  // the game under the editor
    int kept_scry, kept_scrx;
    Control* vscroll;
    Control* hscroll;
    int panel;
    int tool;
    int terrain;
    char obj;
    char side;
    int type;
    int group_type;  // the type a group's "Add unit" adds
    int selr, selc;  // the hex selected, -1 none
    int group;       // the group shown, 0..dmax-1
    int gunit;       // the unit of that group the Unit page edits, -1: the map's selected
    int dragging;    // a paint runs from press to release as one step
    int lastr, lastc;
    int done;
    char status[ED_TEXT_MSG];
    std::string saved;  // the file saved last
    int ask_replace;    // the file to save to is another's (a shipped scenario saved as the
                        // player's own, where one of that name is already): ask first
};

// Puts the document onto the game record the map view draws, and redraws.
void ed_show(EdScreen* s);
// Commits the document's changes as one step and shows them; a refusal goes to the status
// line and leaves nothing.
void ed_after(EdScreen* s, int rc, const char* msg);
void ed_set_status(EdScreen* s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The panel beside the map: its rows drawn, a press on one.
void ed_panel_draw(EdScreen* s, Graphics* g);
void ed_panel_press(EdScreen* s, Point p);

// A modal window to type a text in; 1 with the text when OK was pressed. lines > 1 lets
// Enter start a new line. preview (may be null) shows the text as the game will.
using EdPreview = void (*)(EdScreen* s, const std::string& text);
int ed_ask_text(EdScreen* s, const char* title, std::string* text, int lines, EdPreview preview);
// A modal window asking for the rows and columns of a new map; 1 when Create was pressed.
int ed_ask_size(App* app, Window* parent, int* rows, int* cols);
// The description as the scenario screen lays it out, and a signpost's text in the
// signpost window.
void ed_preview_desc(EdScreen* s, const std::string& text);
void ed_preview_sign(EdScreen* s, const std::string& text);

// Starts a game of the scenario being edited in the main window, the computer on the
// side chosen in the parameters, and comes back when that game is left.
void ed_playtest(EdScreen* s);
