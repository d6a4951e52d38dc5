// Sighting and influence over the ring tables.
#include "rules/sight.h"

#include "rules/stack.h"
#include "state/debuglog.h"
#include "state/ring.h"

namespace {

// Side of the unit on a hex of the map, 0 when the hex is empty or its unid names no unit.
char hex_side(BVF* bvf, int r, int c)
{
    int uid = bvf->g.brd.hex[r][c].unid;
    if (uid < 1)
        return 0;
    int i = unl_find(&bvf->g.unl, uid);
    return i < 0 ? 0 : bvf->g.unl.u[i].side;
}

// Calls fn(k, row, column) for every hex of the map on rings 1..rings around (r, c), ring
// by ring in table order; stops at the last ring the table holds.
template <typename Fn>
void for_ring_hexes(BVF* bvf, int r, int c, int rings, Fn&& fn)
{
    const Board& b = bvf->g.brd;
    for (int k = 1; k <= rings; k++) {
        const Ring* ring = ring_of(bvf, c, k);
        if (!ring)
            return;
        int n = ring_count(ring);
        for (int i = 0; i < n; i++) {
            int hr = r + ring->off[i].dr, hc = c + ring->off[i].dc;
            if (brd_on_map(b, hr, hc))
                fn(k, hr, hc);
        }
    }
}

// Spreads influence from every hex that is a source for the side on the move.
void spread(BVF* bvf, int reach, bool objectives)
{
    Board& b = bvf->g.brd;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            b.hex[r][c].infl = 0;
    char cur = bvf->g.curside;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            char obj = b.hex[r][c].obj;
            bool source = objectives && obj != OBJ_NONE && obj != cur;
            if (!source) {
                char s = hex_side(bvf, r, c);
                source = s != 0 && s != cur;
            }
            if (source)
                cos_add_infl(bvf, r, c, reach);
        }
    }
}

}  // namespace

int cos_sight_range(int baseter, int terrain)
{
    switch (terrain) {
    case TER_CITY:
    case TER_FOREST:
    case TER_MOUNTAIN: return 2;
    case TER_DESERT:
    case TER_VILLAGE:
    case TER_SWAMP:
    case TER_HILL: return 3;
    case TER_FARM: return 4;
    case TER_OIL:
    case TER_AIRFIELD: return baseter == 3 ? 3 : 5;
    default: return 5;
    }
}

int cos_sgt_hex(BVF* bvf, int r, int c, char side, const StkList* stk)
{
    const Board& b = bvf->g.brd;
    if (!brd_on_map(b, r, c))
        return 0;
    int d = cos_sight_range(bvf->g.scn.parms.baseter, b.hex[r][c].terrain);
    int count = 0;
    if (!stk) {
        for_ring_hexes(bvf, r, c, d, [&](int, int hr, int hc) {
            if (hex_side(bvf, hr, hc) == side)
                count++;
        });
        return count;
    }
    // With the computer's planned stack: a unit planned to leave a hex no longer sights
    // from it, one planned to arrive sights from there already.
    int k_last = 0, i = 0;
    for_ring_hexes(bvf, r, c, d, [&](int k, int hr, int hc) {
        if (k != k_last) {
            k_last = k;
            i = 0;
        }
        int rc = cos_on_stack(hr, hc, stk, nullptr);
        if (rc != 0)
            DebugLog("cos_sgt_hex:2: d=%d, i=%d, r=%d, c=%d, rc from cos_on_stack()=%d\n", k, i, hr,
                     hc, rc);
        if (rc == 2 || rc == 3 || (rc == 0 && hex_side(bvf, hr, hc) == side))
            count++;
        i++;
    });
    return count;
}

void cos_sgt_brd(BVF* bvf)
{
    // Counted from the sighting units outward: a unit at distance k sights a hex whose
    // sighting distance is k or more, and the rings are the same seen from either end.
    // This gives every hex the count of cos_sgt_hex at a fraction of the work.
    Board& b = bvf->g.brd;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    int baseter = bvf->g.scn.parms.baseter;
    static int8_t range[MAX_ROWS][MAX_COLS];
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            b.hex[r][c].sgt = 0;
            range[r][c] = int8_t(cos_sight_range(baseter, b.hex[r][c].terrain));
        }
    }
    char side = bvf_other_side(bvf->g.curside);
    constexpr int max_range = 5;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            if (hex_side(bvf, r, c) != side)
                continue;
            for_ring_hexes(bvf, r, c, max_range, [&](int k, int hr, int hc) {
                if (range[hr][hc] >= k)
                    b.hex[hr][hc].sgt++;
            });
        }
    }
}

void cos_en_infl(BVF* bvf, int reach) { spread(bvf, reach, true); }

void cos_ret_infl(BVF* bvf, int reach) { spread(bvf, reach, false); }

void cos_add_infl(BVF* bvf, int r, int c, int reach)
{
    Board& b = bvf->g.brd;
    for_ring_hexes(bvf, r, c, reach,
                   [&](int k, int hr, int hc) { b.hex[hr][hc].infl += reach - k + 1; });
}
