// The expert's measures: battles estimated without their die, the hexes a unit can reach,
// the threat the enemy's units pose to a hex, the distance to the nearest HQ.
#include <cstring>

#include "rules/astar.h"
#include "rules/crt.h"
#include "rules/expert.h"

namespace {

// Reach search: a binary heap of hexes by cost.
struct Open {
    int16_t r, c, cost;
};

// Shared by ex_flood and ex_goal_map, each of which empties it on entry, so one search must finish
// before another starts.
Open heap[MAX_ROWS * MAX_COLS];
int nheap;
// An entry means something only where seen holds the current stamp; elsewhere it is left over from
// an earlier flood.
int16_t best[MAX_ROWS][MAX_COLS];
uint32_t seen[MAX_ROWS][MAX_COLS];
uint32_t stamp;

bool before(const Open& a, const Open& b) { return a.cost < b.cost; }

// Parents dearer than the new entry slide down into the gap until its place is found.
void push(Open o)
{
    int i = nheap++;
    while (i > 0) {
        int p = (i - 1) / 2;
        if (!before(o, heap[p]))
            break;
        heap[i] = heap[p];
        i = p;
    }
    heap[i] = o;
}

// Needs a heap that is not empty. The last entry fills the gap at the root after cheaper children
// have moved up: from costs 1, 3, 2, 5 it returns 1, lifts 2 to the root and puts 5 in its place,
// leaving 2, 3, 5.
Open pop()
{
    Open top = heap[0];
    Open last = heap[--nheap];
    int i = 0;
    for (;;) {
        int l = 2 * i + 1;
        if (l >= nheap)
            break;
        int m = l + 1 < nheap && before(heap[l + 1], heap[l]) ? l + 1 : l;
        if (!before(heap[m], last))
            break;
        heap[i] = heap[m];
        i = m;
    }
    heap[i] = last;
    return top;
}

}  // namespace

// An HQ more than 30 hexes away counts as none, so the result is 0..30 or 99. Positions come from
// the last ex_locate.
int ex_hq_dist(BVF* bvf, int r, int c, char side)
{
    int bestd = 99;
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& u = ul.u[i];
        int hr, hc;
        if (u.id < 1 || u.type != UT_HQ || u.side != side || !ex_where(bvf, u.id, &hr, &hc))
            continue;
        int d = as_hex_dist(hr, hc, r, c);
        if (d <= 30 && d < bestd)
            bestd = d;
    }
    return bestd;
}

int ex_table(BVF* bvf, const Unit* a, int ar, int ac, const Unit* d, int dr, int dc, int barrage,
             int asight, int dsight)
{
    // Works on copies, so the assumed barrage never reaches the real defender.
    Unit au = *a, du = *d;
    du.barrage = barrage;
    CombatRec cr;
    std::memset(&cr, 0, sizeof cr);
    // Both HQ terms are measured from the hexes passed in, which lets a caller weigh a position
    // the unit has not yet taken.
    cr.ahqmod = crt_hq_mod(ex_hq_dist(bvf, ar, ac, a->side));
    cr.dhqmod = crt_hq_mod(ex_hq_dist(bvf, dr, dc, d->side));
    const Board& b = bvf->g.brd;
    crt_get_af(&cr, &au, &du, 1, 0, asight);
    crt_get_df(&cr, &du, 0, 1, dsight, barrage, b.hex[ar][ac].terrain, b.hex[dr][dc].terrain,
               bvf->g.scn.parms.baseter);
    // Factors 9 against 5 give (4 + 4) / 2 = table 4; 20 against 4 gives 10, cut to 8; 3 against
    // 10 gives a negative value, raised to 0.
    int s = (cr.atkfac - cr.deffac + 4) / 2;
    return s < 0 ? 0 : s > 8 ? 8 : s;
}

// A cheapest-first search from the unit's hex. Hexes leave the heap in order of rising cost, so
// the list is sorted by cost with the unit's own hex first, and a full list loses the dearest
// hexes.
void ex_flood(BVF* bvf, int r, int c, ExReach* out)
{
    out->n = 0;
    out->r = int16_t(r);
    out->c = int16_t(c);
    Unit* u = move_get_uni(bvf, r, c);
    out->id = u ? u->id : 0;
    if (!u)
        return;
    int limit = u->type == UT_GARRISON || u->type == UT_SIGN ? 0 : u->cmove;
    // A new stamp makes all old marks stale without clearing the array. When the counter wraps to
    // 0 the marks are cleared, or ones from long ago would match again.
    if (++stamp == 0) {
        std::memset(seen, 0, sizeof seen);
        stamp = 1;
    }
    nheap = 0;
    seen[r][c] = stamp;
    best[r][c] = 0;
    push(Open{int16_t(r), int16_t(c), 0});
    const Board& b = bvf->g.brd;
    while (nheap > 0) {
        Open o = pop();
        // A hex reached again more cheaply is pushed a second time, not updated in the heap. If it
        // went in at 6 and then at 4, the 4 is handled first and the 6 is dropped here.
        if (o.cost != best[o.r][o.c])
            continue;
        bool own = o.r == r && o.c == c;
        // An occupied hex is not listed as a place to end, yet the search still goes on from it as
        // far as as_get_move_c permits.
        if ((own || b.hex[o.r][o.c].unid == 0) && out->n < EX_REACH_MAX)
            out->hex[out->n++] = ExReachHex{o.r, o.c, o.cost};
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            if (!as_get_square(bvf, dir, o.r, o.c, &nr, &nc))
                continue;
            int step = as_get_move_c(bvf, r, c, o.r, o.c, nr, nc, 0);
            if (step < 0)
                continue;
            int cost = o.cost + step;
            if (cost > limit)
                continue;
            if (seen[nr][nc] == stamp && best[nr][nc] <= cost)
                continue;
            seen[nr][nc] = stamp;
            best[nr][nc] = int16_t(cost);
            push(Open{int16_t(nr), int16_t(nc), int16_t(cost)});
        }
    }
}

// Searches backwards from the goal, so a single run gives the cost from every hex. 65535 also
// serves as "not reached yet", which any real cost undercuts; a goal off the map leaves the whole
// array at that value.
void ex_goal_map(BVF* bvf, int r, int c, uint16_t out[MAX_ROWS][MAX_COLS])
{
    const Board& b = bvf->g.brd;
    for (int i = 0; i < MAX_ROWS; i++)
        for (int k = 0; k < MAX_COLS; k++)
            out[i][k] = 65535;
    if (!brd_on_map(bvf, r, c))
        return;
    nheap = 0;
    out[r][c] = 0;
    push(Open{int16_t(r), int16_t(c), 0});
    int baseter = bvf->g.scn.parms.baseter;
    while (nheap > 0) {
        Open o = pop();
        if (o.cost != out[o.r][o.c])
            continue;
        const BoardHex& to = b.hex[o.r][o.c];
        // Each step is charged for the hex being entered, which in this backward search is the one
        // just popped, not the neighbour.
        int into = as_terrain_cost(to.terrain, to.rd, baseter);
        if (into < 0 && (o.r != r || o.c != c))
            continue;
        // A step from a neighbour into this hex, the way a unit walks toward the goal.
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            if (!as_get_square(bvf, dir, o.r, o.c, &nr, &nc))
                continue;
            const BoardHex& from = b.hex[nr][nc];
            if (as_terrain_cost(from.terrain, from.rd, baseter) < 0)
                continue;
            // Road to road costs 1, otherwise the terrain cost of the hex entered. A goal whose
            // own terrain cannot be entered is still given a way in, at 2.
            int step = from.rd == 1 && to.rd == 1 ? 1 : into < 0 ? 2 : into;
            int cost = o.cost + step;
            // The cap keeps costs within the 16-bit signed field of Open.
            if (cost >= 30000 || cost >= out[nr][nc])
                continue;
            out[nr][nc] = uint16_t(cost);
            push(Open{int16_t(nr), int16_t(nc), int16_t(cost)});
        }
    }
}

// Hexes an enemy unit covers in a move: about half its points on open ground, and one
// more to stand next to the hex it attacks.
static int move_reach(const Unit& e) { return (e.mmove + 1) / 2 + 1; }

// Makes two passes: the first counts the guns that could come into range, the second takes the
// best table of any enemy able to assault the hex. A result of 0 can mean that no enemy gets there
// or that the best one reaches only table 0.
int ex_threat(BVF* bvf, const Unit* u, int r, int c)
{
    char foe = bvf_other_side(u->side);
    const UnitList& ul = bvf->g.unl;
    int guns = 0;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& e = ul.u[i];
        int er, ec;
        if (e.id < 1 || e.side != foe || e.range < 2 || !ex_where(bvf, e.id, &er, &ec))
            continue;
        // The 1 taken off is the step move_reach adds for standing beside a target, which a gun
        // does not need. With mmove 6 and range 3 the limit is 3 + 4 - 1 = 6 hexes.
        if (as_hex_dist(er, ec, r, c) <= e.range + move_reach(e) - 1)
            guns++;
    }
    // More than two guns count as two. This figure replaces the unit's present barrage inside
    // ex_table.
    int barrage = guns > 2 ? 2 : guns;
    int worst = 0;
    int sighted = bvf->g.brd.hex[r][c].sgt;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& e = ul.u[i];
        int er, ec;
        if (e.id < 1 || e.side != foe || e.type == UT_SIGN || e.type == UT_GARRISON ||
            e.type == UT_HQ || e.type == UT_ARTILLERY || !ex_where(bvf, e.id, &er, &ec))
            continue;
        if (as_hex_dist(er, ec, r, c) > move_reach(e))
            continue;
        // Attacking from the hex it stands on now: its HQ term is read there.
        int t = ex_table(bvf, &e, er, ec, u, r, c, barrage, sighted + 1, 1);
        if (t > worst)
            worst = t;
    }
    return worst;
}

// An objective marked for neither side is counted in tot alone, so mine and theirs need not add up
// to it.
void ex_count_obj(BVF* bvf, char side, int* mine, int* theirs, int* tot)
{
    *mine = *theirs = *tot = 0;
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++)
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            char o = b.hex[r][c].obj;
            if (o == OBJ_NONE)
                continue;
            (*tot)++;
            *mine += o == side;
            *theirs += o == bvf_other_side(side);
        }
}

// HQs and artillery count here, unlike in the assault pass of ex_threat. The mmove test is needed
// because move_reach gives 1 even to a unit that cannot move. Distance is in plain hexes, without
// regard to terrain: mmove 5 covers 4.
int ex_enemy_near(BVF* bvf, int r, int c, char side)
{
    char foe = bvf_other_side(side);
    const UnitList& ul = bvf->g.unl;
    for (int i = 0; i < ul.dmax && i < MAX_UN; i++) {
        const Unit& e = ul.u[i];
        int er, ec;
        if (e.id < 1 || e.side != foe || e.type == UT_SIGN || e.type == UT_GARRISON ||
            e.mmove < 1 || !ex_where(bvf, e.id, &er, &ec))
            continue;
        if (as_hex_dist(er, ec, r, c) <= move_reach(e))
            return 1;
    }
    return 0;
}
