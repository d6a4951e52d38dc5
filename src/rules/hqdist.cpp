// Distance to the nearest headquarters of a unit's side.
#include "rules/hqdist.h"

#include "rules/astar.h"

int crt_hq_dist(BVF* bvf, int r, int c, const Unit* unit)
{
    int best = 99;
    if (!unit)
        return best;
    const Board& b = bvf->g.brd;
    if (r < 0 || c < 0 || r >= b.dmax || c >= b.omax)
        return best;
    bool measured = false;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    for (int hr = 0; hr < rows; hr++) {
        for (int hc = 0; hc < cols; hc++) {
            Unit* hq = move_get_uni(bvf, hr, hc);
            if (!hq || hq->type != UT_HQ || hq->side != unit->side)
                continue;
            // An HQ out of the distance search's reach (30) counts as none.
            int d = as_hex_dist(hr, hc, r, c);
            if (d <= 30 && d < best)
                best = d;
            measured = true;
        }
    }
    // Each distance search would have laid the zones of control afresh; once is the same.
    if (measured)
        as_init_zoc(bvf);
    return best;
}
