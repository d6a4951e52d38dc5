/*
 * Sets up a game for the rule tests and provides slow, plain counterparts of distance and path
 * finding. RulesGame creates the BVF, sizes its board and frees it at the end; the distance,
 * heuristic and path functions work on a BVF passed to them and step between hexes through
 * as_get_square. ref_find_path runs a RefSearch once: as_init_zoc comes first, then nodes move
 * from open to closed as their neighbours are costed, and the parent links from the target are
 * reversed into the PathRec.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/astar.h"
#include "rules/neighbour.h"
#include "support/support.h"

// A failed ASSERT_EQ leaves only this function, so the calling test carries on unless it checks
// for a fatal failure itself.
void build_rings(RingTable* even, RingTable* odd)
{
    ASSERT_EQ(ts_load_rings(even, odd), 0) << "the ring file is made by the build in " VM_RUN_DIR;
}

// Counts steps and ignores movement cost. A distance of -1 means not yet reached, and a hex is
// marked when queued, so it enters the queue once; -1 is also the result for an unreachable
// target.
int bfs_dist(BVF* bvf, int r0, int c0, int tr, int tc)
{
    std::vector<int> dist(MAX_ROWS * MAX_COLS, -1);
    std::vector<std::pair<int, int>> queue{{r0, c0}};
    dist[r0 * MAX_COLS + c0] = 0;
    for (size_t q = 0; q < queue.size(); q++) {
        // This must be a copy: push_back below may reallocate the queue and would leave a
        // reference dangling.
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
    bool rings_ok;
    bvf = ts_game_new(&rings_ok);
    EXPECT_TRUE(rings_ok) << "the ring file is made by the build in " VM_RUN_DIR;
    board(rows, cols);
    bvf->g.scn.parms.turn = 1;
    bvf->g.curside = SIDE_US;
}

RulesGame::~RulesGame() { ts_game_free(bvf); }

Unit& RulesGame::add_unit(int id, char side, int type, int r, int c)
{
    Unit& u = place_unit(id, side, type, r, c);
    u.sp = 12;
    u.ef = 7;
    u.mmove = 6;
    return u;
}

// The id must belong to a unit already on hand, as the result is dereferenced directly.
Unit& RulesGame::unit(int id) { return *find_unit(id); }

void RulesGame::set_terrain(int terrain)
{
    for (int r = 0; r < MAX_ROWS; r++)
        for (int c = 0; c < MAX_COLS; c++)
            bvf->g.brd.hex[r][c].terrain = int8_t(terrain);
}

// The heuristic of the path search: the steps of the greedy walk toward the target.
int walk_heur(BVF* bvf, int r, int c, int tr, int tc)
{
    int n = 0;
    while (r != tr || c != tc) {
        n++;
        // A walk that leaves the board yields 0, the lowest estimate.
        if (!as_get_square(bvf, as_get_dir(r, c, tr, tc), r, c, &r, &c))
            return 0;
    }
    return n;
}

namespace {

struct RefNode {
    int r, c, f, g, h;
    RefNode* parent;
};

// The search as first written, plainly: singly linked lists, new links at the head
// (here the back of the vector), the cheapest open node found by a walk from the head.
struct RefSearch {
    BVF* bvf;
    int sr, sc, er, ec, limit, dflg;
    std::vector<RefNode*> open, closed;
    RefNode* endn = nullptr;

    static RefNode* find(std::vector<RefNode*>& l, int r, int c)
    {
        for (size_t i = l.size(); i-- > 0;)
            if (l[i]->r == r && l[i]->c == c)
                return l[i];
        return nullptr;
    }

    RefNode* pop_lowest()
    {
        size_t best = open.size() - 1;
        // The strict comparison keeps the node nearest the back on a tie: with f values 5, 4, 4
        // the last one is taken. The list must not be empty.
        for (size_t i = open.size(); i-- > 0;)
            if (open[i]->f < open[best]->f)
                best = i;
        RefNode* n = open[best];
        open.erase(open.begin() + long(best));
        return n;
    }

    void surround(RefNode* n)
    {
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            as_get_square(bvf, dir, n->r, n->c, &nr, &nc);
            if (nr < 0)
                continue;
            int cost = as_get_move_c(bvf, sr, sc, n->r, n->c, nr, nc, dflg);
            if (cost == -1 || find(closed, nr, nc))
                continue;
            if (RefNode* o = find(open, nr, nc)) {
                // A cheaper way in updates the node where it stands, so its place in tie-breaking
                // is unchanged.
                if (n->g + cost < o->g) {
                    o->parent = n;
                    o->g = n->g + cost;
                    o->f = o->g + o->h;
                }
                continue;
            }
            int g = n->g + cost, h = walk_heur(bvf, nr, nc, er, ec), f = g + h;
            if (endn && f > endn->g)
                continue;
            // Sighting widens the limit: with sgt 3 the allowance is (3 + 1) / 2 = 2, so f = 12
            // passes a limit of 10. With dflg set there is no allowance.
            if (!dflg && f - (bvf->g.brd.hex[nr][nc].sgt + 1) / 2 > limit)
                continue;
            if (dflg && f > limit)
                continue;
            RefNode* k = new RefNode{nr, nc, f, g, h, n};
            open.push_back(k);
            if (nr == er && nc == ec)
                endn = k;
        }
    }

    // Good for one run only, since closed still holds the deleted nodes afterwards. The loop goes
    // on after the target is found, until open is empty.
    int run(PathRec* p)
    {
        as_init_zoc(bvf);
        int h = walk_heur(bvf, sr, sc, er, ec);
        open.push_back(new RefNode{sr, sc, h, 0, h, nullptr});
        while (!open.empty()) {
            RefNode* n = pop_lowest();
            closed.push_back(n);
            surround(n);
        }
        int rc = 0;
        if (RefNode* e = find(closed, er, ec)) {
            std::vector<PathPos> back;
            for (RefNode* n = e; n; n = n->parent)
                back.push_back({n->r, n->c});
            // The end marker takes one more entry, so 99 positions, start included, fill pos up to
            // index 99. A longer path counts as not found.
            if (back.size() <= 99) {
                for (size_t i = 0; i < back.size(); i++)
                    p->pos[i] = back[back.size() - 1 - i];
                p->dmax = int(back.size());
                p->pos[back.size()] = {-1, -1};
                rc = 1;
            }
        }
        if (!rc)
            p->pos[0] = {-1, -1};
        for (RefNode* n : open)
            delete n;
        for (RefNode* n : closed)
            delete n;
        return rc;
    }
};

}  // namespace

int ref_find_path(BVF* bvf, int sr, int sc, int er, int ec, PathRec* p, int limit, int dflg)
{
    RefSearch s{bvf, sr, sc, er, ec, limit, dflg, {}, {}, nullptr};
    return s.run(p);
}
