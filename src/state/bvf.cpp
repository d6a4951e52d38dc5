// The shared operations over the game state record.
#include "state/bvf.h"

#include <cassert>

#include "toolkit/toolkit.h"

#include "state/debuglog.h"

BVF* globvf = nullptr;

int unl_find(UnitList* ul, int id)
{
    // The reader and sturn_add_rein refuse units beyond the list's capacity.
    assert(ul->dmax >= 0 && ul->dmax <= MAX_UN);
    int n = ul->dmax;
    if (n > MAX_UN)
        n = MAX_UN;
    for (int i = 0; i < n; i++) {
        if (ul->u[i].id == id)
            return i;
    }
    return -1;
}

Unit* move_get_uni(BVF* bvf, int r, int c)
{
    // Callers pass hexes of the map, or a negative row or column for none; the upper bounds
    // only guard the board array.
    assert(r < MAX_ROWS && c < MAX_COLS);
    if (r < 0 || c < 0 || r >= MAX_ROWS || c >= MAX_COLS)
        return nullptr;
    int uid = bvf->g.brd.hex[r][c].unid;
    if (uid < 1)
        return nullptr;
    int i = unl_find(&bvf->g.unl, uid);
    if (i < 0) {
        DebugLog("move_get_uni: can't find uid %d. Returning NULL.\n", uid);
        return nullptr;
    }
    return &bvf->g.unl.u[i];
}

void game_free()
{
    app_free(globvf);
    globvf = nullptr;
}

void game_exit(int code)
{
    App* app = globvf ? globvf->app : nullptr;
    if (!app)
        game_free();
    app_exit(app, code);
}
