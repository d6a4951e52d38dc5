// The companion of a saved game: a second file of the same name with the extension
// ".turns" beside it, holding what the saved-game format has no place for: the turn log,
// and where the game stood in its turn (the phase, the side on the move, the view and the
// working values of the units and hexes), so that a game saved during an order entry goes
// on from there. It names the saved game's size and checksum: a companion whose saved game
// has since been replaced is not read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "state/bvf.h"

constexpr const char* COMPANION_EXT = ".turns";

// Where the game stood when it was written.
struct Resume {
    int32_t st;    // ST_STURN: the start of the turn the file holds; ST_US_ORDERS or
                   // ST_SOV_ORDERS: within that order entry
    char curside;  // the side on the move
    uint8_t gameover;
    uint8_t save_flg;
    int32_t vicmode;
    int32_t lastsign;
    int32_t curr, curc;  // the view anchor
    int32_t selr, selc;  // the selected unit, -1 none
};

// The start of a side's last order entry kept for its replay: what differs from the game
// it is saved with.
struct CompanionStart {
    int32_t kept;
    int32_t turn;  // of that order entry
    int32_t n0;    // the log entries it had then
    UnitList unl;
    int32_t unid[MAX_ROWS][MAX_COLS];
    char obj[MAX_ROWS][MAX_COLS];
    int32_t sgt[MAX_ROWS][MAX_COLS];
    int32_t infl[MAX_ROWS][MAX_COLS];
};

// A companion as read: the resume record, the units' and hexes' working values of the
// order entry, and the turn log.
struct Companion {
    Resume res;
    int32_t nunits;  // units in the saved game, the working values below are theirs
    int32_t smove[MAX_UN];
    int32_t barrage[MAX_UN];
    int32_t sgt[MAX_ROWS][MAX_COLS];
    int32_t infl[MAX_ROWS][MAX_COLS];
    int32_t canfire[MAX_ROWS][MAX_COLS];
    TurnLog log;
    CompanionStart start[2];  // 0 the US side, 1 the Soviet side
};

// "<name>.turns" for the saved game "<name>.sav" (or "<file>.turns" for another name).
std::string companion_path(const char* save_file);

// Size and 64-bit FNV-1a checksum of a file's bytes. 0, or -1 when it cannot be read.
int companion_file_sum(const char* path, uint64_t* sum, long* size);

// Writes the companion of the saved game save_file (already written) for the game data and
// the resume record, with the start of each side's last order entry that starts holds (or
// null), through a temporary file renamed over the old one. 0, or -1.
int companion_write(const char* save_file, const GameData* g, const Resume* res,
                    const GameData* const starts[2]);

// Reads the companion of save_file into c. 0; -1 none; -2 damaged or out of range; -3 it
// belongs to another version of the saved game.
int companion_read(const char* save_file, Companion* c);

// The same from an open file; with sum null the saved game's checksum is not compared.
int companion_read_fp(FILE* f, Companion* c, const uint64_t* sum, long size);

// The resume record of the game as it stands.
Resume companion_resume_of(const GameData* g, int st, int vicmode, int lastsign);

// Removes what writes of saved games and companions in the folder dir left when the
// program was killed midway: regular files "<name>.sav.<pid>.tmp" and
// "<name>.turns.<pid>.tmp" whose process is not running. The number removed.
int companion_clear_stale(const char* dir);

// Puts the working values of c into the game data set up from its saved game: smove and
// barrage of every unit, sgt, infl and canfire of every hex, the view, the selection, curside,
// gameover and save_flg.
void companion_apply(GameData* g, const Companion* c);
