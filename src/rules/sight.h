// Sighting and influence: `sgt` (how many enemy units sight a hex) and `infl` (the
// influence field the computer's advance climbs and a retreat descends), both counted
// over the ring tables.
#pragma once

#include "state/bvf.h"

// The computer opponent's planned attack stack. Its planned moves enter the count with
// the opponent's stack form; until then callers pass nullptr and the board as it stands
// is counted.
struct StkList;

// How far away a unit may stand and still sight a hex of this terrain: 2..5.
int cos_sight_range(int baseter, int terrain);

// Number of units of `side` that sight (r, c): those within the sighting distance of the
// hex's terrain, never the one standing on the hex itself.
int cos_sgt_hex(BVF* bvf, int r, int c, char side, const StkList* stk);

// `sgt` of every hex of the map: the units of the side not in `curside` that sight it.
void cos_sgt_brd(BVF* bvf);

// `infl` of the map from every objective still to take and every unit not of `curside`
// (a hex that has both spreads once), each reaching `reach` rings.
void cos_en_infl(BVF* bvf, int reach);

// As cos_en_infl with the units not of `curside` as the only sources.
void cos_ret_infl(BVF* bvf, int reach);

// Adds reach - k + 1 to `infl` of every hex on ring k = 1..reach around (r, c).
void cos_add_infl(BVF* bvf, int r, int c, int reach);
