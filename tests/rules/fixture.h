// A small game state for the rules tests: a board of the given size, the ring tables of
// the generated ring file, the path pool, and helpers to put terrain and units on it.
#pragma once

#include "state/bvf.h"
#include "support/board_fixture.h"

struct RulesGame : BoardFixture {
    RulesGame(int rows, int cols);
    ~RulesGame();
    RulesGame(const RulesGame&) = delete;
    RulesGame& operator=(const RulesGame&) = delete;

    // Appends a unit to unl and stands it on (r, c) unless r is -1; returns it.
    Unit& add_unit(int id, char side, int type, int r, int c);
    // The unit with this id in unl (the first one).
    Unit& unit(int id);
    void set_terrain(int terrain);
};

// The ring tables the game reads at start-up, from the ring file the build generates, so
// that whatever takes the first hex of a ring takes the one the game takes.
void build_rings(RingTable* even, RingTable* odd);

// Hex distance by a breadth-first walk of the neighbour rule on the game's board; -1 when
// the hex cannot be reached.
int bfs_dist(BVF* bvf, int r, int c, int tr, int tc);

// The heuristic as first written: the steps of the greedy walk, 0 when it leaves the board.
int walk_heur(BVF* bvf, int r, int c, int tr, int tc);

// The path search as first written, with singly linked open and closed lists: new nodes at
// the head, the cheapest open node found by a walk from the head (the newest of equal
// ones), the heuristic by walking. The paths the game's search finds must be these.
int ref_find_path(BVF* bvf, int sr, int sc, int er, int ec, PathRec* p, int limit, int dflg);
