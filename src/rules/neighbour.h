// The hex neighbour rule. Columns are vertical and every odd column sits half a hex
// lower than the even columns beside it; directions 1..6 run clockwise from straight up.
#pragma once

struct BVF;

// The neighbour of (r, c) in direction dir, in (*nr, *nc). A neighbour off the board
// (rows 0..dmax-1, columns 0..omax-1), a start hex given as (-1, -1) and a direction
// outside 1..6 all give (-1, -1). Returns 1 when the neighbour exists, else 0.
int as_get_square(BVF* bvf, int dir, int r, int c, int* nr, int* nc);

// The offset (dr, dc) of direction dir (1..6) from a hex in a column of the given parity
// (0 even, 1 odd), without regard to any board. Returns 0 for a direction outside 1..6.
int as_dir_offset(int dir, int odd_column, int* dr, int* dc);

// Units of the other side than `curside` next to (r, c): enemies of the side on the move,
// whoever stands in (r, c).
int adj_enemy_count(BVF* bvf, int r, int c);
