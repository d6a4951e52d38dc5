// Setting up a game from a scenario file or the saved game, and saving it: the game
// data block of BVF is replaced as a whole, or left exactly as it was.
#pragma once

#include "state/bvf.h"

// The one save slot, in the working directory.
constexpr const char* SAVE_FILE = "game.sav";

// Save results besides 0.
enum {
    SAVE_ERR_CREATE = -1,  // the temporary file beside the save cannot be created
    SAVE_ERR_WRITE = -2,   // writing it failed (a full disk, an I/O error)
    SAVE_ERR_RENAME = -3,  // it could not replace the save
    SAVE_ERR_MAP = -4,     // the map has more hexes than a map list holds
};

// The data side of scnscr_rdscn, without message boxes: the read_scnfile result, 0 when
// the game is set up; on any other result the game data block is put back as it was.
int scnscr_setup_game(BVF* bvf, const char* file);

// Fills the board from a map list; every entry outside the board's dmax rows and omax
// columns is skipped. Unlisted hexes keep what the board held (zero after a set-up).
// Returns the number of entries skipped.
int scnscr_brd_setup(Board* brd, const MapList* mpl);

// The data side of scnscr_wrtscn, to any file: the record is written to a temporary file
// "<file>.<process id>.tmp" in the same folder, flushed to the disk and renamed over the
// target, so a crash or a full disk never leaves half a save. When file is a symbolic link
// the file it points to is replaced that way, and the link stays.
int scnscr_save_game(BVF* bvf, const char* file);
// The same for a game data block kept aside (an autosave of the start of an order entry).
int scnscr_save_data(const GameData* g, const char* file);

// Removes the temporary files that saves to "game.sav" in the folder dir left when the
// program was killed mid-save: regular files named "game.sav.<process id>.tmp" whose
// process is not running (this one's included). Returns the number removed.
int scnscr_clear_stale_saves(const char* dir);

// Fills a map list from the board: every hex of the map, row by row; dmax becomes rows x
// columns. 0, or -1 (the list left empty) when the map does not fit the list.
int scnscr_brd_store(const Board* brd, MapList* mpl);

// Trace of the board, one line of terrain letters per row (only while the trace is on).
void scnscr_log_brd(const Board* brd);
