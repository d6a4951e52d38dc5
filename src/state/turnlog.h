// The turn log: what happened in the last order entry of each side (moves, retreats,
// bombardments, battles with their table, die and losses, arriving reinforcements,
// objectives changing hands and the victory check), kept with the game and written beside
// its saved game.
#pragma once

#include <cstdint>

constexpr int TLOG_MAX = 400;  // entries of one side's order entry; more are counted only

enum TlogKind : int8_t {
    TL_MOVE = 1,       // unit, from (r1, c1) to (r2, c2)
    TL_RETREAT = 2,    // a beaten unit driven from (r1, c1) to (r2, c2)
    TL_BOMBARD = 3,    // unit on (r1, c1) bombards other on (r2, c2)
    TL_BATTLE = 4,     // unit on (r1, c1) assaults other on (r2, c2): table, die, rethex
    TL_LOSSES = 5,     // the attacker losses of a multi-unit assault (table of its worst)
    TL_REIN = 6,       // unit arrives on (r1, c1)
    TL_OBJECTIVE = 7,  // the objective (r1, c1) passes from obj to side of the unit
    TL_VICTORY = 8,    // the check: us r1, sv c1, tot r2; ended c2
    TL_KIND_MAX = 8,
};

struct TlogEntry {
    int8_t kind;    // TlogKind
    char side;      // the side of unit
    char obj;       // TL_OBJECTIVE: the code the objective had before
    int32_t unit;   // the moving, attacking or arriving unit's id
    int32_t other;  // the defender's id
    int8_t utype;   // their unit types
    int8_t otype;
    int16_t r1, c1;  // hexes, or the victory counts (see TlogKind)
    int16_t r2, c2;
    int16_t table;                           // combat table 0..8; -1 none
    int16_t die;                             // the retreat die 0..3; -1 none
    int16_t rethex;                          // hexes the defender was to retreat
    int16_t atkstr, atkeff, defstr, defeff;  // losses
    int16_t atksp, defsp;                    // strength left after them; below 1 destroyed
};

constexpr int TLOG_ORDERS = 200;  // orders of one side's order entry kept for its replay
constexpr int TLOG_PATH = 100;    // positions of a move, as a path record holds them

enum TlogOrderKind : int8_t {
    TO_MOVE = 1,     // along pos from (r1, c1) to (r2, c2)
    TO_BOMBARD = 2,  // the unit on (r1, c1) bombards (r2, c2)
    TO_ASSAULT = 3,  // the unit on (r1, c1) assaults its neighbours
};

// An order as it was given, with what it found on the board that the replay must find too.
struct TlogOrder {
    int8_t kind;  // TlogOrderKind
    int16_t r1, c1, r2, c2;
    uint32_t rnd;        // the random generator's state before it
    int32_t sgt1, sgt2;  // the sighting counts of the two hexes
    int32_t cmove;       // the movement left to the unit
    int32_t mvcost;      // a move: its path's cost
    int16_t npos;        // a move: positions of its path, 0..TLOG_PATH
    int8_t pos[TLOG_PATH][2];
};

// One side's last order entry.
struct TlogSide {
    char side;     // 'u' or 's'; 0 while the side has had no order entry
    int32_t turn;  // the turn of that order entry
    int16_t n;     // entries in use: 0..TLOG_MAX
    int32_t lost;  // entries past the capacity, not kept
    TlogEntry e[TLOG_MAX];
    int16_t norders;  // orders kept: 0..TLOG_ORDERS; more are not replayed
    TlogOrder o[TLOG_ORDERS];
};

struct TurnLog {
    TlogSide s[2];  // 0 the US side, 1 the Soviet side
    int8_t cur;     // the slot logged now plus 1: 1 US, 2 Soviet, 0 none (a cleared log)
};

// The slot of a side code: 0 for 'u', 1 for 's', -1 for any other.
int tlog_slot(char side);
// Starts the log of the side's order entry of `turn`, clearing what it held.
void tlog_begin(TurnLog* tl, char side, int turn);
// The side whose order entry is logged now, or 0.
char tlog_side(const TurnLog* tl);
// Appends to the order entry logged now; nothing while none is.
void tlog_add(TurnLog* tl, const TlogEntry& e);
// Keeps an order of the order entry logged now.
void tlog_order(TurnLog* tl, const TlogOrder& o);
// A cleared entry of the kind: no table, no die.
TlogEntry tlog_entry(int kind);
