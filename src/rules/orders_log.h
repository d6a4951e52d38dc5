// The orders of the turn log, kept as they are given so that the order entry can be
// played again, and that replay.
#pragma once

#include "state/bvf.h"

// Keeps the order (kind, the unit's hex, the target hex, a move's path) in the log of the
// running order entry, with the random state, the sighting counts of the two hexes and
// the unit's movement left as they stand.
void tlog_keep_order(BVF* bvf, int kind, int r1, int c1, int r2, int c2, const PathRec* path);

// Gives the order again as it was given: the random state, the sighting counts and the
// movement left put back first. 1 when the order was carried out.
int tlog_replay_order(BVF* bvf, const TlogOrder& o);
