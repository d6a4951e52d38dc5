// Hex geometry and movement arithmetic: the greedy direction and its step count, the
// zones of control of the side not on the move, the cost of one step, the cheapest-path
// search and the plain hex distance. The neighbour rule itself (as_get_square) lives in
// rules/neighbour.h.
#pragma once

#include "rules/neighbour.h"
#include "state/bvf.h"

// Direction 1..6 of the first step of the greedy walk from (r, c) toward (tr, tc);
// 0 when the hexes are the same or a coordinate is negative.
int as_get_dir(int r, int c, int tr, int tc);

// Steps of the greedy walk from (r, c) to (tr, tc): the hex distance for hexes on the map.
// A walk that leaves the board is traced and counts 0.
int as_get_heur(BVF* bvf, int r, int c, int tr, int tc);

// Sets `zoc` on every hex held by a unit of the side not in `curside` and on its neighbours;
// clears it everywhere else.
void as_init_zoc(BVF* bvf);

// Movement points a unit of `curside` that began its move on (sr, sc) spends stepping
// from (fr, fc) into the adjacent (tr, tc); -1 when the step is forbidden. With dflg set
// every step costs 1 (distance mode).
int as_get_move_c(BVF* bvf, int sr, int sc, int fr, int fc, int tr, int tc, int dflg);

// Cheapest path from (sr, sc) to (er, ec) whose estimated total stays within limit.
// 1: found, `path` holds it (start first, (-1, -1) after the end); 0: none within the
// limit, or the path would not fit a PathRec (position 0 becomes (-1, -1), dmax kept);
// -1: the search could not start. Recomputes the zones of control first and leaves them
// on the board. Equal-cost paths are resolved as the original list search did: the open
// node of lowest f is taken, the newest of equal ones; neighbours in direction order.
int as_find_path(BVF* bvf, int sr, int sc, int er, int ec, PathRec* path, int limit, int dflg,
                 int trace);

// Hex distance between two hexes, -1 when they are more than 30 apart (or off the map).
// Recomputes the zones of control as the distance search does.
int co_hex_dist(BVF* bvf, int fr, int fc, int tr, int tc);

// A scope in which no unit moves, appears or leaves the board: the zones of control (and
// what stands on every hex) are laid once when the outermost scope begins, and every
// search, distance and as_init_zoc inside reuses them instead of laying them again. A
// change of `curside` inside the scope lays them anew for that side. The computer's
// candidate lists run thousands of searches over one unchanged board in such a scope.
void as_zoc_hold(BVF* bvf);
void as_zoc_release();

struct AsZocHold {
    explicit AsZocHold(BVF* bvf) { as_zoc_hold(bvf); }
    ~AsZocHold() { as_zoc_release(); }
    AsZocHold(const AsZocHold&) = delete;
    AsZocHold& operator=(const AsZocHold&) = delete;
};

// Hex distance between two hexes of the map by arithmetic alone: what as_get_heur counts
// and the distance search finds, without touching the board.
int as_hex_dist(int r, int c, int tr, int tc);
// Movement points of a step into a hex of this terrain (a road over Water is a bridge),
// -1 where no unit can go; the sighting and road rules come on top of it.
int as_terrain_cost(int terrain, int rd, int baseter);
