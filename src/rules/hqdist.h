// Distance from a combatant to the nearest headquarters of its side, shared by combat
// (the HQ term) and the healing at the start of a side's orders.
#pragma once

#include "state/bvf.h"

// Hexes from (r, c), where `unit` stands, to the nearest HQ of the unit's side; an HQ more
// than 30 hexes away is left out; 99 when none is left. An HQ on (r, c) itself gives 0.
int crt_hq_dist(BVF* bvf, int r, int c, const Unit* unit);
