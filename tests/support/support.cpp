/*
 * Makes the pieces of a game that tests need without a window. ts_game_new allocates the record
 * with its rings and path pool, ts_board clears the board and the unit list, and ts_add_unit then
 * fills both. ts_board has to come before the units, as it drops those already placed.
 */
#include "support/support.h"

#include <cstdlib>
#include <cstring>

#include "state/random.h"
#include "state/ring.h"

App* ts_app(const char* name)
{
    // Later calls get the same application, whatever name they pass.
    static App* app = nullptr;
    if (!app) {
        // The arguments are static so that they outlive this call. At most 63 characters are
        // copied, which leaves the last byte zero as the end of the name.
        static char prog[64];
        std::strncpy(prog, name, sizeof prog - 1);
        static char headless[] = "--headless";
        static char* argv[] = {prog, headless, nullptr};
        app = app_new(2, argv);
    }
    return app;
}

int ts_load_rings(RingTable* even, RingTable* odd)
{
    return ring_load_file(VM_RUN_DIR "/ring", even, odd);
}

void ts_board(BVF* bvf, int rows, int cols, int terrain)
{
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    bvf->g.scn.parms.rows = rows;
    bvf->g.scn.parms.cols = cols;
    // The whole array is reset, not just rows x cols, so nothing from a larger earlier board stays
    // beyond the edge.
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++) {
            BoardHex& h = bvf->g.brd.hex[r][c];
            h = BoardHex{};
            h.terrain = int8_t(terrain);
            h.obj = OBJ_NONE;
        }
    bvf->g.unl.dmax = 0;
}

Unit& ts_add_unit(BVF* bvf, int id, char side, int type, int r, int c)
{
    UnitList& ul = bvf->g.unl;
    Unit& u = ul.u[ul.dmax++];
    u = Unit{};
    u.id = id;
    u.side = side;
    u.type = type;
    u.facing = 1;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    // The hex keeps the unit's id, not its index in the list.
    if (r >= 0)
        bvf->g.brd.hex[r][c].unid = id;
    return u;
}

Unit* ts_unit(BVF* bvf, int id)
{
    int i = unl_find(&bvf->g.unl, id);
    return i < 0 ? nullptr : &bvf->g.unl.u[i];
}

uint32_t ts_seed_for_die(int die)
{
    // Tries seeds 1, 2, 3 and so on until the first draw fits. die must be 0 to 3: no other
    // remainder of 4 exists, and the loop would not end.
    for (uint32_t s = 1;; s++) {
        rnd_seed(s);
        if (rnd_draw() % 4 == die) {
            // The trial draw has used up the number, so the same seed is set again to make the
            // next draw give it.
            rnd_seed(s);
            return s;
        }
    }
}

BVF* ts_game_new(bool* rings_ok)
{
    BVF* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    bvf->even = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->cdmat = static_cast<PathRec*>(std::calloc(CDMAT_MAX, sizeof(PathRec)));
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    *rings_ok = ts_load_rings(bvf->even, bvf->odd) == 0;
    return bvf;
}

void ts_game_free(BVF* bvf)
{
    std::free(bvf->cdmat);
    std::free(bvf->odd);
    std::free(bvf->even);
    std::free(bvf);
}

void ts_us_orders(BVF* bvf)
{
    bvf->g.selr = bvf->g.selc = -1;
    bvf->g.curside = SIDE_US;
    bvf->hovr = bvf->hovc = -2;
    bvf->st = ST_US_ORDERS;
}
