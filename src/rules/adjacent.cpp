// Enemies next to a hex.
#include "rules/neighbour.h"

#include "state/bvf.h"

int adj_enemy_count(BVF* bvf, int r, int c)
{
    // Counted against the side on the move, not against the unit standing in (r, c).
    int count = 0;
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        if (!as_get_square(bvf, dir, r, c, &nr, &nc))
            continue;
        Unit* u = move_get_uni(bvf, nr, nc);
        if (u && u->side != bvf->g.curside)
            count++;
    }
    return count;
}
