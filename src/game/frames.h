// Frames on the order entry map: the hexes where reinforcements have just arrived, for the
// first seconds of the side's orders, and the two hexes of a battle while its result shows.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

// The main window's timer that takes the reinforcements' frames away.
constexpr int FRAMES_TIMER_ID = 2;
// How long the reinforcements' frames stay.
constexpr int FRAMES_REIN_MS = 4000;

// Notes the units of the side on the move that arrived in the list from index `before`
// on (eord_prepare appends them); their frames wait for eord_announce_rein.
void eord_mark_rein(BVF* bvf, int before);
// At the start of a person's orders: a panel line tells of the arrivals and their hexes
// are framed for FRAMES_REIN_MS.
void eord_announce_rein(Window* w);
// Frames the hexes of the two units of a battle (ids); 0 for either takes its frame away.
void eord_frame_battle(BVF* bvf, int attacker, int defender);
// Takes every frame away (the end of the order entry).
void eord_clear_frames(Window* w);
// The hex of the unit with the id on the board: 1, or 0 when it stands nowhere.
int eord_unit_hex(const BVF* bvf, int id, int* r, int* c);
// 1 when hex (r, c) is framed now.
int eord_framed(int r, int c);
// The number of units that arrived at the last start of orders.
int eord_rein_count();
