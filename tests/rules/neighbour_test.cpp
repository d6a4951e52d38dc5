// The neighbour rule on even and odd columns and at the board's edges, and the count of
// enemies beside a hex.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "rules/neighbour.h"
#include "state/bvf.h"

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// A board of the given size with no units, on the heap: the record is too large for the
// stack.
std::unique_ptr<BVF, FreeDeleter> make_bvf(int rows, int cols)
{
    std::unique_ptr<BVF, FreeDeleter> bvf(static_cast<BVF*>(std::calloc(1, sizeof(BVF))));
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    return bvf;
}

TEST(Neighbour, EvenAndOddColumns)
{
    auto bvf = make_bvf(10, 10);
    struct Case {
        int dir, r, c, nr, nc;
    };
    const Case cases[] = {
        // even column 4
        {1, 5, 4, 4, 4},
        {2, 5, 4, 4, 5},
        {3, 5, 4, 5, 5},
        {4, 5, 4, 6, 4},
        {5, 5, 4, 5, 3},
        {6, 5, 4, 4, 3},
        // odd column 5: half a hex lower
        {1, 5, 5, 4, 5},
        {2, 5, 5, 5, 6},
        {3, 5, 5, 6, 6},
        {4, 5, 5, 6, 5},
        {5, 5, 5, 6, 4},
        {6, 5, 5, 5, 4},
        // off the board and bad input
        {1, 0, 4, -1, -1},
        {6, 0, 0, -1, -1},
        {5, 3, 0, -1, -1},
        {3, 9, 9, -1, -1},
        {2, 3, 9, -1, -1},
        {4, 9, 2, -1, -1},
        {0, 5, 5, -1, -1},
        {7, 5, 5, -1, -1},
        {1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        int nr = 99, nc = 99;
        int ok = as_get_square(bvf.get(), c.dir, c.r, c.c, &nr, &nc);
        EXPECT_EQ(nr, c.nr) << "dir " << c.dir << " from " << c.r << "," << c.c;
        EXPECT_EQ(nc, c.nc) << "dir " << c.dir << " from " << c.r << "," << c.c;
        EXPECT_EQ(ok, c.nr >= 0 ? 1 : 0);
    }
}

void place(BVF* bvf, int r, int c, int id, char side)
{
    UnitList& ul = bvf->g.unl;
    Unit& u = ul.u[ul.dmax++];
    std::memset(&u, 0, sizeof u);
    u.id = id;
    u.side = side;
    bvf->g.brd.hex[r][c].unid = id;
}

TEST(SharedOps, AdjacentEnemiesCountAgainstTheSideOnTheMove)
{
    auto bvf = make_bvf(8, 8);
    // Around (3, 4), an even column: neighbours (2,4) (2,5) (3,5) (4,4) (3,3) (2,3).
    place(bvf.get(), 3, 4, 1, 's');
    place(bvf.get(), 2, 4, 2, 'u');
    place(bvf.get(), 3, 5, 3, 'u');
    place(bvf.get(), 2, 3, 4, 's');
    place(bvf.get(), 4, 5, 5, 'u');  // not a neighbour of an even-column hex
    bvf->g.curside = 's';
    EXPECT_EQ(adj_enemy_count(bvf.get(), 3, 4), 2);
    // The US moving: its own units beside a Soviet unit are what counts.
    bvf->g.curside = 'u';
    EXPECT_EQ(adj_enemy_count(bvf.get(), 3, 4), 1);
    // A corner hex has fewer neighbours; off-map ones are skipped.
    place(bvf.get(), 0, 1, 6, 's');
    EXPECT_EQ(adj_enemy_count(bvf.get(), 0, 0), 1);
}

}  // namespace
