// The pool of path records `cdmat` that the reach marks point into, the hex mark flags,
// and the small movement helpers used when orders are entered.
#pragma once

#include "state/bvf.h"

// Movement cost of a path whose step would be forbidden: larger than any allowance.
constexpr int PATH_BLOCKED = 9999;

// The first free PathRec of the pool (mvcost -1), or nullptr when all are in use.
PathRec* eord_get_cl(PathRec* cdmat);

// Sets `mvcost` to the movement points of the path's steps (start = position 0, distance
// mode off) and returns it; PATH_BLOCKED when a step is forbidden on the current board.
int eord_path_cost(BVF* bvf, PathRec* path);

// Frees every record of the pool (all bytes 0xFF) and clears `path` on every hex.
void eord_clr_path(BVF* bvf);

// Hex flag bits of eord_clr_flags.
enum {
    CLR_CANFIRE = 1,  // canfire = 0
    CLR_INFL = 2,     // infl = 0
    CLR_MODE = 4,     // units of curside get mode 'n'
    CLR_FIRING = 8,   // firing = 0
};

// For every hex of the map, clears what the bits of `flags` name; below 1 nothing.
void eord_clr_flags(BVF* bvf, int flags);

// Efficiency penalty class: 0 above 4, 1 for 2 to 4, 2 for 1 or less.
int move_eff_pen(int ef);

// Direction 1..6 in which (tr, tc) neighbours (r, c); 0 when it is not adjacent.
int move_get_dir(BVF* bvf, int r, int c, int tr, int tc);
