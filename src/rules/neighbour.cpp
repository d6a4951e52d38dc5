#include "rules/neighbour.h"

#include "state/bvf.h"

// Row and column offsets for directions 1..6: even columns, then odd columns (half a
// hex lower, so their upper-side neighbours share their row).
static const int dir_dr[2][6] = {
    {-1, -1, 0, 1, 0, -1},
    {-1, 0, 1, 1, 1, 0},
};
static const int dir_dc[6] = {0, 1, 1, 0, -1, -1};

int as_dir_offset(int dir, int odd_column, int* dr, int* dc)
{
    if (dir < 1 || dir > 6)
        return 0;
    *dr = dir_dr[odd_column ? 1 : 0][dir - 1];
    *dc = dir_dc[dir - 1];
    return 1;
}

int as_get_square(BVF* bvf, int dir, int r, int c, int* nr, int* nc)
{
    *nr = -1;
    *nc = -1;
    int dr = 0, dc = 0;
    if (r < 0 || c < 0 || !as_dir_offset(dir, c & 1, &dr, &dc))
        return 0;
    int tr = r + dr, tc = c + dc;
    const Board& b = bvf->g.brd;
    if (tr < 0 || tr >= b.dmax || tc < 0 || tc >= b.omax)
        return 0;
    *nr = tr;
    *nc = tc;
    return 1;
}
