// Undo Move: the moves a person made since the start of the side's order entry, or since
// its last bombardment or assault, taken back one at a time. Combat draws the die and is
// never taken back; a move that started an assault neither.
#pragma once

#include "toolkit/toolkit.h"

struct BVF;
struct PathRec;

// Moves the history keeps; an older one is let go when it is full.
constexpr int UNDO_MAX = 64;

// Before the selected unit moves along `path`: remembers what the move will change.
void undo_note_move(BVF* bvf, const PathRec* path);
// The noted move was made and started no assault: it joins the history.
void undo_commit(BVF* bvf);
// A bombardment or an assault took place: nothing before it can be taken back.
void undo_clear();
// Moves that can be taken back now.
int undo_count(BVF* bvf);

// Takes back the last move: 1 when one was taken back; 0, and the panel says "Nothing to
// undo", when there is none. Does nothing (0) outside a person's order entry.
int undo_move(Window* w);

// The menu item "Undo Move" and the key u of the order entry screen.
void menu_undo_move(MenuItem* mi);
void undo_key(Window* w, unsigned long key);
