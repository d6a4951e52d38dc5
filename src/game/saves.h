// Saved games beside "game.sav": named saves, the three rotating autosaves written at the
// start of every order entry a person plays, "exit.sav" written whenever the program ends
// during a game, and "Continue", which goes on from the newest of the last two kinds. Each
// file is in the saved-game format, with its companion (state/companion.h) beside it.
#pragma once

#include <cstdint>
#include <ctime>

#include "state/companion.h"
#include "toolkit/toolkit.h"

struct BVF;

constexpr const char* EXIT_SAVE_FILE = "exit.sav";
constexpr int AUTOSAVE_COUNT = 3;
constexpr int SAVE_NAME_MAX = 40;
constexpr int SAVES_MAX = 200;  // saved games the list shows
// A save asked for while no game is in progress (the title or the scenario screen).
constexpr int SAVES_ERR_NO_GAME = -10;

// "autosave1.sav" to "autosave3.sav" for i 0..2.
const char* saves_autosave_name(int i);

// Autosaves and exit saves are written only in a game that a person can play (not in
// autoplay); main turns them on.
void saves_enable(int on);

// A name a person may give a saved game: 1 to 40 letters, digits, spaces, '-' and '_', not
// only spaces. So a name never leaves the save folder.
int saves_name_ok(const char* name);

// One saved game of the list.
struct SaveInfo {
    char file[256];  // its file name in the working directory, "<name>.sav"
    char name[256];  // the file name without ".sav"
    char title[96];  // the scenario's title, "" when the file cannot be read
    char side;       // the side to move: 'u', 's'; 0 when unreadable
    int32_t turn;
    time_t written;
    int64_t written_ns;  // for the order of files written within a second
};

// Every "*.sav" of the working directory, newest first; the count (at most max).
int saves_list(SaveInfo* out, int max);

// Writes the game in progress to file with its companion (what saves_exit would write).
// 0; SAVES_ERR_NO_GAME; or the failed write's SAVE_ERR_ code.
int saves_write(BVF* bvf, const char* file);

// Goes on from a saved game: the game is set up from the file and, when its companion
// says so, continues within the order entry it was saved in; else with the start of its
// turn, as "Load Game" does. 1 when loaded; 0 after the error box, the game untouched.
int saves_load(Window* w, const char* file);

// The start of an order entry, after its preparation: kept for saves made while the
// computer plays it, and written to the next autosave when a person plays it. A failed
// autosave shows its error once; the game goes on.
void saves_entry_start(Window* w);

// Around a person's order: the game as it stood before it is what a save made during it
// (the program ended in its animation) writes.
void saves_order_begin(BVF* bvf);
void saves_order_end(BVF* bvf);

// The program ends: the game in progress goes to "exit.sav".
void saves_exit(BVF* bvf);

// The newest of "exit.sav" and the autosaves, or null when there is none.
const char* saves_newest_resume();

// File > "Continue" and the title screen's "Continue" button: loads the newest of them.
void saves_continue(MenuItem* mi);
void saves_continue_button(Control* c);
