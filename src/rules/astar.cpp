// The cheapest-path search over the hex map and the rules it runs on.
//
// The search is A* with the rules of the original list search kept exactly: the open node
// of lowest f is taken next, and among equal f the one created last; neighbours are tried
// in direction order 1..6; an open node is relaxed only by a strictly cheaper step; a new
// node is dropped when its estimate exceeds the limit or the cost of the end hex found so
// far. The lists are a binary heap keyed on (f, newest first) and one node slot per hex,
// so a search costs O(n log n) in the hexes it reaches instead of a walk of the lists per
// node.
#include "rules/astar.h"

#include <cstdlib>

#include "state/debuglog.h"

namespace {

constexpr int NHEX = MAX_ROWS * MAX_COLS;
// Ids below this are looked up in a table; any other id (files may carry anything) goes to
// the plain list search.
constexpr int SIDE_IDS = 1024;
// What stands on a hex, as the step cost and the zones of control see it.
constexpr char HEX_EMPTY = 0;
constexpr char HEX_MISSING = 1;  // unid names no unit of unl

// Hex distance on this layout (odd columns half a hex lower), through cube coordinates.
inline int hex_dist(int r, int c, int tr, int tc)
{
    int z = r - (c - (c & 1)) / 2;
    int tz = tr - (tc - (tc & 1)) / 2;
    int dx = tc - c, dz = tz - z;
    return (std::abs(dx) + std::abs(dz) + std::abs(dx + dz)) / 2;
}

struct Node {
    int32_t r, c;
    int32_t f, g, h;
    int32_t parent;  // node index, -1 for the start
    int32_t seq;     // creation order: the newest of equal f is taken first
    int32_t heap;    // place in the open heap, -1 once closed
};

// Work areas of one search (the game is single-threaded and a search never nests). The
// per-hex tables carry the stamp of the search that wrote them, so nothing is cleared
// between searches.
struct Search {
    Node node[NHEX];
    int32_t nnode;
    int32_t heap[NHEX];
    int32_t nheap;
    int32_t hexnode[NHEX];
    uint32_t hexstamp[NHEX];
    uint32_t stamp;
    char hexside[NHEX];  // filled by zoc_init for the hexes of the map
    int32_t occupied[NHEX];
    char idside[SIDE_IDS];
    uint32_t idstamp[SIDE_IDS];
    uint32_t idgen;
};

Search ws;

// Side of the unit with this id (the first entry of unl that has it), or HEX_MISSING.
char id_side(BVF* bvf, int id)
{
    if (id >= 0 && id < SIDE_IDS)
        return ws.idstamp[id] == ws.idgen ? ws.idside[id] : HEX_MISSING;
    int i = unl_find(&bvf->g.unl, id);
    return i < 0 ? HEX_MISSING : bvf->g.unl.u[i].side;
}

void side_table_build(BVF* bvf)
{
    if (++ws.idgen == 0) {
        for (uint32_t& s : ws.idstamp)
            s = 0;
        ws.idgen = 1;
    }
    const UnitList& ul = bvf->g.unl;
    int n = ul.dmax < MAX_UN ? ul.dmax : MAX_UN;
    for (int i = 0; i < n; i++) {
        int id = ul.u[i].id;
        if (id < 0 || id >= SIDE_IDS || ws.idstamp[id] == ws.idgen)
            continue;
        ws.idstamp[id] = ws.idgen;
        // A unit's side is never HEX_EMPTY or HEX_MISSING in a sound game; keep those
        // codes for the table's own meaning.
        char s = ul.u[i].side;
        ws.idside[id] = (s == HEX_EMPTY || s == HEX_MISSING) ? '?' : s;
    }
}

// The zones of control of the side not on the move, with what stands on every hex of the
// map remembered for the step costs of the search that follows.
void zoc_init(BVF* bvf)
{
    Board& b = bvf->g.brd;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    side_table_build(bvf);
    // One pass clears the zones and finds the occupied hexes; the zones are then laid
    // around those alone.
    int nocc = 0;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            BoardHex& h = b.hex[r][c];
            h.zoc = 0;
            ws.hexside[r * MAX_COLS + c] = HEX_EMPTY;
            if (h.unid != 0)
                ws.occupied[nocc++] = r * MAX_COLS + c;
        }
    }
    char cur = bvf->g.curside;
    for (int i = 0; i < nocc; i++) {
        int r = ws.occupied[i] / MAX_COLS, c = ws.occupied[i] % MAX_COLS;
        BoardHex& h = b.hex[r][c];
        char side = id_side(bvf, h.unid);
        ws.hexside[ws.occupied[i]] = side;
        if (side == HEX_MISSING) {
            DebugLog("as_init_zoc: can't find uid %d. Skipping.\n", h.unid);
            continue;
        }
        if (side == cur)
            continue;
        h.zoc = 1;
        for (int dir = 1; dir <= 6; dir++) {
            int nr, nc;
            if (as_get_square(bvf, dir, r, c, &nr, &nc))
                b.hex[nr][nc].zoc = 1;
        }
    }
}

// The hold of as_zoc_hold: nesting depth, and the board and side the zones were laid for.
struct ZocHold {
    int depth;
    bool valid;
    BVF* bvf;
    char side;
};

ZocHold hold;

// zoc_init, unless a hold keeps the zones of this board and side already.
void zoc_lay(BVF* bvf)
{
    if (hold.depth > 0 && hold.valid && hold.bvf == bvf && hold.side == bvf->g.curside)
        return;
    zoc_init(bvf);
    if (hold.depth > 0) {
        hold.valid = true;
        hold.bvf = bvf;
        hold.side = bvf->g.curside;
    }
}

int terrain_cost(int terrain, int rd, int baseter)
{
    switch (terrain) {
    case TER_CLEAR: return 2;
    case TER_CITY: return 3;
    case TER_WATER: return rd == 1 ? 6 : -1;
    case TER_DESERT: return 3;
    case TER_FOREST: return 4;
    case TER_MOUNTAIN: return 4;
    case TER_VILLAGE: return 3;
    case TER_SWAMP: return 5;
    case TER_HILL: return 3;
    case TER_OIL: return baseter == 3 ? 3 : 2;
    case TER_AIRFIELD: return baseter == 3 ? 3 : 2;
    case TER_FARM: return 2;
    default: return -1;
    }
}

// The step rules after the coordinate and distance-mode tests, with the side of the unit
// on the to-hex already found (HEX_EMPTY, HEX_MISSING or a side code).
int step_cost(BVF* bvf, int sr, int sc, int fr, int fc, int tr, int tc, char to_side)
{
    const Board& b = bvf->g.brd;
    const BoardHex& from = b.hex[fr][fc];
    const BoardHex& to = b.hex[tr][tc];
    bool from_start = fr == sr && fc == sc;
    // A unit that enters an enemy zone stops there; none steps from one zone hex into
    // another, not even from where it began.
    if (!from_start && from.zoc)
        return -1;
    if (from.zoc && to.zoc)
        return -1;
    if (to_side == HEX_MISSING) {
        DebugLog("as_get_move_c: can't find uid %d. Skipping.\n", to.unid);
        return -1;
    }
    if (to_side != HEX_EMPTY && to_side != bvf->g.curside)
        return -1;
    // Roads are fast only out of the enemy's sight.
    if (from.rd == 1 && to.rd == 1 && from.sgt < 1 && to.sgt < 1)
        return 1;
    int cost = terrain_cost(to.terrain, to.rd, bvf->g.scn.parms.baseter);
    if (cost < 0)
        return -1;
    return cost + (to.sgt + 1) / 2;
}

bool node_before(const Node& a, const Node& b)
{
    return a.f < b.f || (a.f == b.f && a.seq > b.seq);
}

void heap_up(int i)
{
    int n = ws.heap[i];
    while (i > 0) {
        int p = (i - 1) / 2;
        int pn = ws.heap[p];
        if (!node_before(ws.node[n], ws.node[pn]))
            break;
        ws.heap[i] = pn;
        ws.node[pn].heap = i;
        i = p;
    }
    ws.heap[i] = n;
    ws.node[n].heap = i;
}

void heap_down(int i)
{
    int n = ws.heap[i];
    for (;;) {
        int l = 2 * i + 1;
        if (l >= ws.nheap)
            break;
        int best = l;
        if (l + 1 < ws.nheap && node_before(ws.node[ws.heap[l + 1]], ws.node[ws.heap[l]]))
            best = l + 1;
        if (!node_before(ws.node[ws.heap[best]], ws.node[n]))
            break;
        ws.heap[i] = ws.heap[best];
        ws.node[ws.heap[i]].heap = i;
        i = best;
    }
    ws.heap[i] = n;
    ws.node[n].heap = i;
}

int node_new(int r, int c, int g, int h, int parent)
{
    int i = ws.nnode++;
    Node& n = ws.node[i];
    n.r = r;
    n.c = c;
    n.g = g;
    n.h = h;
    n.f = g + h;
    n.parent = parent;
    n.seq = i;
    ws.hexnode[r * MAX_COLS + c] = i;
    ws.hexstamp[r * MAX_COLS + c] = ws.stamp;
    ws.heap[ws.nheap] = i;
    ws.nheap++;
    heap_up(ws.nheap - 1);
    return i;
}

int node_at(int r, int c)
{
    int k = r * MAX_COLS + c;
    return ws.hexstamp[k] == ws.stamp ? ws.hexnode[k] : -1;
}

int pop_lowest()
{
    int top = ws.heap[0];
    ws.nheap--;
    if (ws.nheap > 0) {
        ws.heap[0] = ws.heap[ws.nheap];
        heap_down(0);
    }
    ws.node[top].heap = -1;
    return top;
}

struct Goal {
    int sr, sc, er, ec, limit, dflg;
    int end;  // node of the end hex once created, else -1
};

void do_surround(BVF* bvf, Goal& q, int ni)
{
    const Board& b = bvf->g.brd;
    for (int dir = 1; dir <= 6; dir++) {
        const Node& n = ws.node[ni];
        int nr, nc;
        if (!as_get_square(bvf, dir, n.r, n.c, &nr, &nc))
            continue;
        int cost = q.dflg ? 1
                          : step_cost(bvf, q.sr, q.sc, n.r, n.c, nr, nc,
                                      ws.hexside[nr * MAX_COLS + nc]);
        if (cost < 0)
            continue;
        int oi = node_at(nr, nc);
        if (oi >= 0) {
            Node& o = ws.node[oi];
            if (o.heap < 0)
                continue;  // closed
            if (n.g + cost < o.g) {
                o.parent = ni;
                o.g = n.g + cost;
                o.f = o.g + o.h;
                heap_up(o.heap);
            }
            continue;
        }
        int g = n.g + cost;
        int h = hex_dist(nr, nc, q.er, q.ec);
        int f = g + h;
        if (q.end >= 0 && f > ws.node[q.end].g)
            continue;
        if (!q.dflg) {
            // The sighting penalty of the hex just entered is checked later, against the
            // whole path's cost.
            if (f - (b.hex[nr][nc].sgt + 1) / 2 > q.limit)
                continue;
        } else if (f > q.limit) {
            continue;
        }
        int k = node_new(nr, nc, g, h, ni);
        if (nr == q.er && nc == q.ec)
            q.end = k;
    }
}

// Positions from the start to node `end`; 0 when they would not fit a PathRec.
int build_path(int end, PathRec* path)
{
    int count = 0;
    for (int i = end; i >= 0; i = ws.node[i].parent)
        count++;
    if (count > PATH_LEN - 1)
        return 0;
    int k = count - 1;
    for (int i = end; i >= 0; i = ws.node[i].parent, k--) {
        path->pos[k].r = ws.node[i].r;
        path->pos[k].c = ws.node[i].c;
    }
    path->dmax = count;
    path->pos[count].r = -1;
    path->pos[count].c = -1;
    return 1;
}

}  // namespace

int as_get_dir(int r, int c, int tr, int tc)
{
    if ((r == tr && c == tc) || r < 0 || c < 0 || tr < 0 || tc < 0)
        return 0;
    if (r > tr)
        return c > tc ? 6 : (c < tc ? 2 : 1);
    if (r < tr)
        return c > tc ? 5 : (c < tc ? 3 : 4);
    if (c & 1)
        return c > tc ? 6 : 2;
    return c > tc ? 5 : 3;
}

int as_get_heur(BVF* bvf, int r, int c, int tr, int tc)
{
    const Board& b = bvf->g.brd;
    // The greedy walk never leaves the rectangle the two hexes span, so between hexes of
    // the map it counts exactly the hex distance.
    if (brd_on_map(b, r, c) && brd_on_map(b, tr, tc))
        return hex_dist(r, c, tr, tc);
    int steps = 0;
    while (r != tr || c != tc) {
        steps++;
        int dir = as_get_dir(r, c, tr, tc);
        int nr, nc;
        if (!as_get_square(bvf, dir, r, c, &nr, &nc)) {
            DebugLog("as_get_heur: r=%d,c=%d, dir=%d is off-board!\n", r, c, dir);
            return 0;
        }
        r = nr;
        c = nc;
    }
    return steps;
}

void as_init_zoc(BVF* bvf) { zoc_lay(bvf); }

void as_zoc_hold(BVF* bvf)
{
    if (hold.depth++ == 0)
        hold.valid = false;
    zoc_lay(bvf);
}

void as_zoc_release()
{
    if (hold.depth > 0 && --hold.depth == 0)
        hold.valid = false;
}

int as_get_move_c(BVF* bvf, int sr, int sc, int fr, int fc, int tr, int tc, int dflg)
{
    if (fr < 0 || fc < 0 || tr < 0 || tc < 0)
        return -1;
    if (dflg)
        return 1;
    const Board& b = bvf->g.brd;
    if (!brd_on_map(b, fr, fc) || !brd_on_map(b, tr, tc))
        return -1;
    int uid = b.hex[tr][tc].unid;
    char to_side = HEX_EMPTY;
    if (uid != 0) {
        int i = unl_find(&bvf->g.unl, uid);
        to_side = i < 0 ? HEX_MISSING : bvf->g.unl.u[i].side;
        if (i >= 0 && (to_side == HEX_EMPTY || to_side == HEX_MISSING))
            to_side = '?';
    }
    return step_cost(bvf, sr, sc, fr, fc, tr, tc, to_side);
}

int as_find_path(BVF* bvf, int sr, int sc, int er, int ec, PathRec* path, int limit, int dflg,
                 int trace)
{
    if (trace)
        DebugLog("as_find_path:1: s.r=%d,c=%d   e.r=%d,c=%d\n", sr, sc, er, ec);
    zoc_lay(bvf);
    const Board& b = bvf->g.brd;
    int found = 0;
    if (brd_on_map(b, sr, sc) && brd_on_map(b, er, ec)) {
        if (++ws.stamp == 0) {
            for (uint32_t& s : ws.hexstamp)
                s = 0;
            ws.stamp = 1;
        }
        ws.nnode = 0;
        ws.nheap = 0;
        Goal q{sr, sc, er, ec, limit, dflg ? 1 : 0, -1};
        node_new(sr, sc, 0, hex_dist(sr, sc, er, ec), -1);
        // A search from a hex to itself ends with the start node alone on the path, however
        // far it spreads first.
        if (sr == er && sc == ec)
            ws.nheap = 0;
        // The search runs until the open list is empty; the pruning against the limit and
        // the end hex's cost keeps it to the neighbourhood of the radius.
        while (ws.nheap > 0)
            do_surround(bvf, q, pop_lowest());
        int end = node_at(er, ec);
        if (end >= 0)
            found = build_path(end, path);
    }
    if (found) {
        DebugLog("as_find_path:5: successful, returning 1\n");
        return 1;
    }
    path->pos[0].r = -1;
    path->pos[0].c = -1;
    DebugLog("as_find_path:4: unsuccessful, returning 0\n");
    return 0;
}

int as_hex_dist(int r, int c, int tr, int tc) { return hex_dist(r, c, tr, tc); }

int as_terrain_cost(int terrain, int rd, int baseter) { return terrain_cost(terrain, rd, baseter); }

int co_hex_dist(BVF* bvf, int fr, int fc, int tr, int tc)
{
    // The distance search would also recompute the zones; keep that for the callers that
    // read them afterwards.
    zoc_lay(bvf);
    const Board& b = bvf->g.brd;
    if (!brd_on_map(b, fr, fc) || !brd_on_map(b, tr, tc))
        return -1;
    int d = hex_dist(fr, fc, tr, tc);
    return d <= 30 ? d : -1;
}
