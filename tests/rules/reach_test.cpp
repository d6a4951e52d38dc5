// The reach marking of a selected unit as a user of the ring order: when the path pool runs
// out, the hexes that keep their marks are the first ones of the rings, ring by ring in the
// order of the ring table of the unit's column.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "fixture.h"
#include "rules/move.h"
#include "rules/paths.h"

namespace {

TEST(Reach, AFullPoolKeepsTheMarksOfTheFirstRingHexes)
{
    struct Case {
        int r, c, free_records;
    } cases[] = {
        {10, 10, 9},  // even column: all of ring 1 less the friend, then ring 2 in part
        {10, 11, 9},  // odd column
        {0, 5, 6},    // on the top edge: off-map hexes take no record
    };
    for (const Case& k : cases) {
        RulesGame game(20, 20);
        BVF* bvf = game.bvf;
        game.add_unit(1, SIDE_US, UT_TANK, k.r, k.c);
        const RingTable* t = (k.c & 1) ? bvf->odd : bvf->even;
        // A friend on the second hex of ring 1 that lies on the map: it takes no record.
        std::pair<int, int> friend_hex{-1, -1};
        for (int i = 0, seen = 0; i < t->ring[1].dmax && seen < 2; i++) {
            int r = k.r + t->ring[1].off[i].dr, c = k.c + t->ring[1].off[i].dc;
            if (r >= 0 && c >= 0 && r < 20 && c < 20 && ++seen == 2)
                friend_hex = {r, c};
        }
        game.add_unit(2, SIDE_US, UT_TANK, friend_hex.first, friend_hex.second);
        for (int i = k.free_records; i < CDMAT_MAX; i++)
            bvf->cdmat[i].mvcost = 0;

        eord_set_path(bvf, k.r, k.c, 6, 1);

        std::set<std::pair<int, int>> want;
        for (int d = 1; d <= 6 && int(want.size()) < k.free_records; d++)
            for (int i = 0; i < t->ring[d].dmax && int(want.size()) < k.free_records; i++) {
                int r = k.r + t->ring[d].off[i].dr, c = k.c + t->ring[d].off[i].dc;
                if (r >= 0 && c >= 0 && r < 20 && c < 20 && std::make_pair(r, c) != friend_hex)
                    want.insert({r, c});
            }
        std::set<std::pair<int, int>> got;
        for (int r = 0; r < 20; r++)
            for (int c = 0; c < 20; c++)
                if (game.hex(r, c).path)
                    got.insert({r, c});
        EXPECT_EQ(got, want) << "unit on " << k.r << "," << k.c;
        EXPECT_EQ(eord_get_cl(bvf->cdmat), nullptr);
    }
}

}  // namespace
