// The scenario selection screen (state 8): the nine scenarios with their titles, the
// description of the one selected, which sides the computer plays and how clever it is;
// leaving it sets up the new game with the reinforcement draw.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;
struct RGroupList;
struct TXTLINES;

constexpr int SCN_COUNT = 9;
constexpr int SCN_DESC_ROWS = 22;

extern const char* const scn_files[SCN_COUNT];

void scnscr_create(Window* w);
void scnscr_ldscnl(Window* w);
void scnscr_setdesc(Window* w, int first);
void scnscr_radio(Control* c);
void scnscr_scrolldesc(Control* c);
void scnscr_draw(Window* w, Graphics* g);
// End of state 8: sets up the new game, then removes the controls. 1 when done; 0 when the
// game could not be set up (both error boxes shown), and the screen stays.
int scnscr_destroy(Window* w);
// Removes the screen's controls without setting up a game (a loaded game continues).
void scnscr_remove_controls(Window* w);
// Sets up the new game from the screen's choices: 1, or 0 when the scenario can't be read.
int scnscr_newgame(Window* w);
// Keeps the game in progress for "Back" when "New Game" leaves a person's order entry:
// 1 when kept.
int scnscr_keep_game(Window* w);
// "Back" and Escape: leaves the screen for the kept game, as it stood.
void scnscr_back(Control* c);
// A key on the screen: Escape goes back as "Back" does, while it is there.
void scnscr_key(Window* w, unsigned long key);
// A press on a scenario's name selects it, as its radio button does.
void scnscr_mouse_down(Window* w, int buttons, Point p);
// The scenario whose name lies under p (main window client coordinates), or -1.
int scnscr_name_row(Point p);
// The screen's scenario radio button i (0..8) while the screen is up, else null.
Control* scnscr_radio_button(int i);
// The scenario `step` places below (or, negative, above) the one chosen, as a click on its
// button would choose it; the list stops at its ends.
void scnscr_step(Window* w, int step);
// The description lines shown now.
const TXTLINES* scnscr_desc_lines();
// The random arrival of the reinforcement groups of a new game, in list order.
void scnscr_rein_draw(RGroupList* rl);

// Sets up a game from the file in the main window's BVF. 1 when set up; 0 when not,
// after the message box "Error": for "game.sav" "No saved game file to load" (the file
// cannot be opened) or "Saved game file is corrupted!" (any other failure), for a scenario
// "Can't open the scenario file!" or "Scenario file is corrupted!"; a second line names
// the file and the reason (read_scnfile_why). A failed set-up leaves the game data block
// as it was, and it is already back when the message box shows.
int scnscr_rdscn(Window* w, const char* file);

// Saves the game of the main window's BVF to "game.sav". 0, or a SAVE_ERR_ code; a failed
// save leaves any earlier "game.sav" whole and the game untouched (the caller shows
// "Failed to write file '%s'!" and the game goes on).
int scnscr_wrtscn(Window* w);
