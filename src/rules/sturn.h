// The start-of-orders work of a side: reinforcement arrival, new unit ids and healing near
// a headquarters.
#pragma once

#include "state/bvf.h"

// Lets every due reinforcement group of `side` arrive.
void sturn_rein(BVF* bvf, char side);
// Places the group's units, the first one in each free hex of the entry hex and its six
// neighbours (at most seven a turn); the rest stay in the group for the next turn.
void sturn_add_grp(BVF* bvf, RGroup* grp, UnitList* unl);
// Takes the group's first unit off the group and puts it on (r, c) with a new id; a full
// unit list loses it.
void sturn_add_rein(BVF* bvf, RGroup* grp, UnitList* unl, int r, int c);
// Gives the unit the lowest id 1..499 not used in `unl`; keeps its id when none is free.
void sturn_set_unit_id(Unit* unit, UnitList* unl);
// Removes unit `idx` from the group's list; an index outside the list changes nothing.
void rm_sunitem(int idx, GroupUnits* sunl);

// Heals the units of `side` that are short of strength or efficiency and near an HQ.
void sturn_hqheal(BVF* bvf, char side);
// Heals the unit on (r, c) by one point of strength and of efficiency when an HQ of its
// side is less than 5 hexes away.
void sturn_doheal(BVF* bvf, int r, int c);
