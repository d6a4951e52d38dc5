#include "fixture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "movement/neighbour.h"

static void walk_rings(BVF* big, int r0, int c0, RingTable* t)
{
    std::vector<int> dist(MAX_ROWS * MAX_COLS, -1);
    std::vector<std::pair<int, int>> queue{{r0, c0}};
    dist[r0 * MAX_COLS + c0] = 0;
    std::memset(t, 0, sizeof(*t));
    for (size_t q = 0; q < queue.size(); q++) {
        auto [r, c] = queue[q];
        int d = dist[r * MAX_COLS + c];
        if (d >= MAX_RING)
            continue;
        Ring& ring = t->ring[d];
        ring.off[ring.dmax++] = {r - r0, c - c0};
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            if (as_get_square(big, dir, r, c, &nr, &nc) && dist[nr * MAX_COLS + nc] < 0) {
                dist[nr * MAX_COLS + nc] = d + 1;
                queue.push_back({nr, nc});
            }
        }
    }
    t->dmax = MAX_RING;
}

void build_rings(RingTable* even, RingTable* odd)
{
    BVF* big = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    big->g.brd.dmax = MAX_ROWS;
    big->g.brd.omax = MAX_COLS;
    walk_rings(big, 40, 40, even);
    walk_rings(big, 40, 41, odd);
    std::free(big);
}

int bfs_dist(BVF* bvf, int r0, int c0, int tr, int tc)
{
    std::vector<int> dist(MAX_ROWS * MAX_COLS, -1);
    std::vector<std::pair<int, int>> queue{{r0, c0}};
    dist[r0 * MAX_COLS + c0] = 0;
    for (size_t q = 0; q < queue.size(); q++) {
        auto [r, c] = queue[q];
        if (r == tr && c == tc)
            return dist[r * MAX_COLS + c];
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            if (as_get_square(bvf, dir, r, c, &nr, &nc) && dist[nr * MAX_COLS + nc] < 0) {
                dist[nr * MAX_COLS + nc] = dist[r * MAX_COLS + c] + 1;
                queue.push_back({nr, nc});
            }
        }
    }
    return -1;
}

RulesGame::RulesGame(int rows, int cols)
{
    bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    bvf->even = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->odd = static_cast<RingTable*>(std::calloc(1, sizeof(RingTable)));
    bvf->cdmat = static_cast<PathRec*>(std::calloc(CDMAT_MAX, sizeof(PathRec)));
    std::memset(bvf->cdmat, 0xFF, sizeof(PathRec) * CDMAT_MAX);
    build_rings(bvf->even, bvf->odd);
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    bvf->g.scn.parms.rows = rows;
    bvf->g.scn.parms.cols = cols;
    bvf->g.scn.parms.turn = 1;
    bvf->g.curside = SIDE_US;
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++)
            bvf->g.brd.hex[r][c].obj = OBJ_NONE;
}

RulesGame::~RulesGame()
{
    std::free(bvf->cdmat);
    std::free(bvf->odd);
    std::free(bvf->even);
    std::free(bvf);
}

Unit& RulesGame::add_unit(int id, char side, int type, int r, int c)
{
    UnitList& ul = bvf->g.unl;
    Unit& u = ul.u[ul.dmax++];
    u = Unit{};
    u.id = id;
    u.side = side;
    u.type = type;
    u.sp = 12;
    u.ef = 7;
    u.mmove = 6;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    u.facing = 1;
    if (r >= 0)
        bvf->g.brd.hex[r][c].unid = id;
    return u;
}

Unit& RulesGame::unit(int id)
{
    return bvf->g.unl.u[unl_find(&bvf->g.unl, id)];
}

void RulesGame::set_terrain(int terrain)
{
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++)
            bvf->g.brd.hex[r][c].terrain = int8_t(terrain);
}
