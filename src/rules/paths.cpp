// The path record pool and the hex marks of the selected unit's reach.
#include "rules/paths.h"

#include <cstring>

#include "rules/astar.h"

// Finding a record does not reserve it: it counts as free until its mvcost changes from -1, and
// eord_path_hex writes -1 back to give up a record.
PathRec* eord_get_cl(PathRec* cdmat)
{
    if (!cdmat)
        return nullptr;
    for (int i = 0; i < CDMAT_MAX; i++) {
        if (cdmat[i].mvcost == -1)
            return &cdmat[i];
    }
    return nullptr;
}

int eord_path_cost(BVF* bvf, PathRec* path)
{
    int n = path->dmax < PATH_LEN ? path->dmax : PATH_LEN;
    int sr = path->pos[0].r, sc = path->pos[0].c;
    int cost = 0;
    for (int i = 1; i < n; i++) {
        int step = as_get_move_c(bvf, sr, sc, path->pos[i - 1].r, path->pos[i - 1].c,
                                 path->pos[i].r, path->pos[i].c, 0);
        // A forbidden step must not make the path look cheaper than it is.
        if (step < 0) {
            // Replaces the sum instead of adding to it: steps of 2, 3 and then -1 give 9999, not
            // 4, so eord_path_hex rejects the path.
            cost = PATH_BLOCKED;
            break;
        }
        cost += step;
    }
    path->mvcost = cost;
    return cost;
}

// Pool and hexes are cleared together, since a hex still pointing at a freed record would show
// whatever path is stored there next.
void eord_clr_path(BVF* bvf)
{
    if (bvf->cdmat)
        std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++)
            bvf->g.brd.hex[r][c].path = nullptr;
}

void eord_clr_flags(BVF* bvf, int flags)
{
    if (flags < 1)
        return;
    Board& b = bvf->g.brd;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            BoardHex& h = b.hex[r][c];
            if (flags & CLR_CANFIRE)
                h.canfire = 0;
            if (flags & CLR_FIRING)
                h.firing = 0;
            if (flags & CLR_INFL)
                h.infl = 0;
            if (flags & CLR_MODE) {
                // Depends on curside, which eord_prepare therefore sets before it clears the
                // flags.
                Unit* u = move_get_uni(bvf, r, c);
                if (u && u->side == bvf->g.curside)
                    u->mode = MODE_READY;
            }
        }
    }
}

// With ef 3 and mmove 4, eord_prepare grants 4 * (6 - 1) / 6 = 3 movement points.
int move_eff_pen(int ef)
{
    if (ef > 4)
        return 0;
    if (ef >= 2)
        return 1;
    return 2;
}

// Tries as_get_square in each direction, so column parity counts: (3,3) lies in direction 3 from
// (3,2), but (3,4) in direction 2 from (3,3).
int move_get_dir(BVF* bvf, int r, int c, int tr, int tc)
{
    for (int dir = 1; dir <= 6; dir++) {
        int nr, nc;
        if (as_get_square(bvf, dir, r, c, &nr, &nc) && nr == tr && nc == tc)
            return dir;
    }
    return 0;
}
