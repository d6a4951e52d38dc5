// Sighting and influence over the ring tables.
#include "movement/sight.h"

namespace {

inline bool on_map(const Board& b, int r, int c)
{
    return r >= 0 && c >= 0 && r < b.dmax && c < b.omax && r < MAX_ROWS && c < MAX_COLS;
}

// Side of the unit on a hex of the map, 0 when the hex is empty or its unid names no unit.
char hex_side(BVF* bvf, int r, int c)
{
    int uid = bvf->g.brd.hex[r][c].unid;
    if (uid < 1)
        return 0;
    int i = unl_find(&bvf->g.unl, uid);
    return i < 0 ? 0 : bvf->g.unl.u[i].side;
}

// Ring k around a hex of column c, or nullptr when the table has no such ring.
const Ring* ring_of(BVF* bvf, int c, int k)
{
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    if (!t || k < 0 || k >= MAX_RING || k >= t->dmax)
        return nullptr;
    return &t->ring[k];
}

inline int ring_count(const Ring* ring)
{
    return ring->dmax < RING_MAX ? (ring->dmax < 0 ? 0 : ring->dmax) : RING_MAX;
}

char other_side(char side)
{
    return side == SIDE_US ? SIDE_SOV : SIDE_US;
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
    case TER_MOUNTAIN:
        return 2;
    case TER_DESERT:
    case TER_VILLAGE:
    case TER_SWAMP:
    case TER_HILL:
        return 3;
    case TER_FARM:
        return 4;
    case TER_OIL:
    case TER_AIRFIELD:
        return baseter == 3 ? 3 : 5;
    default:
        return 5;
    }
}

int cos_sgt_hex(BVF* bvf, int r, int c, char side, const StkList* stk)
{
    (void)stk;
    const Board& b = bvf->g.brd;
    if (!on_map(b, r, c))
        return 0;
    int d = cos_sight_range(bvf->g.scn.parms.baseter, b.hex[r][c].terrain);
    int count = 0;
    for (int k = 1; k <= d; k++) {
        const Ring* ring = ring_of(bvf, c, k);
        if (!ring)
            break;
        int n = ring_count(ring);
        for (int i = 0; i < n; i++) {
            int hr = r + ring->off[i].dr, hc = c + ring->off[i].dc;
            if (on_map(b, hr, hc) && hex_side(bvf, hr, hc) == side)
                count++;
        }
    }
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
    char side = other_side(bvf->g.curside);
    constexpr int max_range = 5;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            if (hex_side(bvf, r, c) != side)
                continue;
            for (int k = 1; k <= max_range; k++) {
                const Ring* ring = ring_of(bvf, c, k);
                if (!ring)
                    break;
                int n = ring_count(ring);
                for (int i = 0; i < n; i++) {
                    int hr = r + ring->off[i].dr, hc = c + ring->off[i].dc;
                    if (on_map(b, hr, hc) && range[hr][hc] >= k)
                        b.hex[hr][hc].sgt++;
                }
            }
        }
    }
}

void cos_en_infl(BVF* bvf, int reach)
{
    spread(bvf, reach, true);
}

void cos_ret_infl(BVF* bvf, int reach)
{
    spread(bvf, reach, false);
}

void cos_add_infl(BVF* bvf, int r, int c, int reach)
{
    Board& b = bvf->g.brd;
    for (int k = 1; k <= reach; k++) {
        const Ring* ring = ring_of(bvf, c, k);
        if (!ring)
            break;
        int n = ring_count(ring);
        int add = reach - k + 1;
        for (int i = 0; i < n; i++) {
            int hr = r + ring->off[i].dr, hc = c + ring->off[i].dc;
            if (on_map(b, hr, hc))
                b.hex[hr][hc].infl += add;
        }
    }
}
