// Movement: the marks of the hexes a unit can reach and of the enemies it can bombard or
// assault, and the move along a marked path.
#pragma once

#include "state/bvf.h"

// Radii beyond the ring tables are cut to the last ring.
constexpr int MOVE_RADIUS_MAX = 20;

// Marks every hex within the larger of the two radii of the unit on (r, c).
void eord_set_path(BVF* bvf, int r, int c, int mradius, int fradius);

// The mark of hex (tr, tc) for `unit` on (r, c): a path into an empty reachable hex
// (with `canfire` 2 inside an enemy zone of control), `canfire` 2 on an adjacent enemy,
// `canfire` 1 on a sighted enemy within fire range.
void eord_path_hex(BVF* bvf, Unit* unit, int r, int c, int tr, int tc, int mradius, int fradius);

// Moves the unit on (fr, fc) along `path` to (tr, tc) with its animation and sound; takes
// the objectives it passes for `curside` and spends the path's cost. Refuses (0) a path
// that does not run from (fr, fc) to (tr, tc) over the map or whose end hex holds another
// unit; 1 when the unit moved.
int move_to_pos(BVF* bvf, int fr, int fc, int tr, int tc, PathRec* path);

// The move sound for a unit type, flipping the vehicle or the foot turn.
const char* move_sound_name(BVF* bvf, int type);

// Milliseconds per step for a path of `positions` positions.
int move_step_delay(int positions);

// Traces a path record.
void eord_log_path(const PathRec* p);
