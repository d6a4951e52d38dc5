// Movement orders: selection, the reach marks and the move along a marked path.
#include "rules/move.h"

#include "rules/orders_log.h"

#include "rules/astar.h"
#include "rules/paths.h"
#include "rules/show.h"
#include "rules/sight.h"
#include "rules/watch.h"
#include "state/debuglog.h"
#include "state/ring.h"

namespace {

int cap_radius(int radius)
{
    return radius < 0 ? 0 : radius > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : radius;
}

// A path that leads over the map from (fr, fc) to (tr, tc) and fits its record.
bool path_sound(const BVF* bvf, const PathRec* p, int fr, int fc, int tr, int tc)
{
    if (!p || p->dmax < 1 || p->dmax >= PATH_LEN)
        return false;
    for (int i = 0; i < p->dmax; i++)
        if (!brd_on_map(bvf, p->pos[i].r, p->pos[i].c))
            return false;
    const PathPos& a = p->pos[0];
    const PathPos& b = p->pos[p->dmax - 1];
    return a.r == fr && a.c == fc && b.r == tr && b.c == tc;
}

}  // namespace

const char* move_sound_name(BVF* bvf, int type)
{
    // One turn for tracked vehicles and one for foot units, so two moves in a row sound
    // different.
    bool vehicle = type >= UT_TANK && type <= UT_ARTILLERY;
    int32_t& toggle = vehicle ? bvf->move_vehicle_turn : bvf->move_foot_turn;
    const char* name = toggle == 0 ? (vehicle ? "tkmove1.wav" : "infmove1.wav")
                                   : (vehicle ? "tkmove2.wav" : "infmove2.wav");
    toggle = !toggle;
    return name;
}

int move_step_delay(int positions)
{
    if (positions > 10)
        return 150;
    if (positions > 5)
        return 220;
    return 250;
}

void eord_log_path(const PathRec* p)
{
    int n = p->dmax < 0 ? 0 : p->dmax > PATH_LEN ? PATH_LEN : p->dmax;
    DebugLog("\neord_log_path:1: (%d,%d to %d,%d) dmax= %d, mvcost= %d\n", p->pos[0].r, p->pos[0].c,
             n > 0 ? p->pos[n - 1].r : -1, n > 0 ? p->pos[n - 1].c : -1, p->dmax, p->mvcost);
    for (int i = 0; i < n; i++)
        DebugLog("[%d].r=%d,c=%d    %s", i, p->pos[i].r, p->pos[i].c,
                 (i % 4 == 3 || i == n - 1) ? "\n" : "");
}

void eord_path_hex(BVF* bvf, Unit* unit, int r, int c, int tr, int tc, int mradius, int fradius)
{
    PathRec* p = eord_get_cl(bvf->cdmat);
    if (!p) {
        DebugLog("eord_set_path: cdmat full, skipping!\n");
        return;
    }
    BoardHex& hx = bvf->g.brd.hex[tr][tc];
    Unit* t = move_get_uni(bvf, tr, tc);
    if (t && t->side == unit->side)
        return;
    if (t) {
        if (as_find_path(bvf, r, c, tr, tc, p, fradius, 1, 0) == 1) {
            if (p->dmax == 2)
                hx.canfire = 2;
            else if (p->dmax >= 3 && cos_sgt_hex(bvf, tr, tc, bvf->g.curside, nullptr) >= 1)
                hx.canfire = 1;
        }
        p->mvcost = -1;
        return;
    }
    // A hex whose unid names no unit is impassable to the search, so it gets no path.
    if (as_find_path(bvf, r, c, tr, tc, p, mradius, 0, 0) == 1 &&
        eord_path_cost(bvf, p) <= mradius) {
        if (hx.zoc)
            hx.canfire = 2;
        hx.path = p;
        return;
    }
    p->mvcost = -1;
}

void eord_set_path(BVF* bvf, int r, int c, int mradius, int fradius)
{
    Unit* u = move_get_uni(bvf, r, c);
    if (!u) {
        DebugLog("eord_set_p: no unit at %d,%d!\n", r, c);
        return;
    }
    if (u->mode == MODE_FIRED)
        return;
    mradius = cap_radius(mradius);
    fradius = cap_radius(fradius);
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    if (!t)
        return;
    int rings = mradius > fradius ? mradius : fradius;
    if (rings > t->dmax - 1)
        rings = t->dmax - 1;
    // Nothing moves while the reach is marked: the zones of control are laid once.
    AsZocHold hold(bvf);
    for (int d = 1; d <= rings; d++) {
        const Ring& ring = t->ring[d];
        int n = ring_count(&ring);
        for (int i = 0; i < n; i++) {
            int tr = r + ring.off[i].dr, tc = c + ring.off[i].dc;
            if (brd_on_map(bvf, tr, tc))
                eord_path_hex(bvf, u, r, c, tr, tc, mradius, fradius);
        }
    }
}

// A move of the side whose order entry runs, or the retreat of one of its enemies.
static void move_log(BVF* bvf, const Unit* u, int fr, int fc, int tr, int tc)
{
    TlogEntry e = tlog_entry(u->side == tlog_side(&bvf->g.tlog) ? TL_MOVE : TL_RETREAT);
    e.unit = u->id;
    e.utype = int8_t(u->type);
    e.side = u->side;
    e.r1 = int16_t(fr);
    e.c1 = int16_t(fc);
    e.r2 = int16_t(tr);
    e.c2 = int16_t(tc);
    tlog_add(&bvf->g.tlog, e);
}

static void move_log_objective(BVF* bvf, const Unit* u, int r, int c, char was)
{
    TlogEntry e = tlog_entry(TL_OBJECTIVE);
    e.unit = u->id;
    e.utype = int8_t(u->type);
    e.side = bvf->g.curside;
    e.obj = was;
    e.r1 = int16_t(r);
    e.c1 = int16_t(c);
    tlog_add(&bvf->g.tlog, e);
}

int move_to_pos(BVF* bvf, int fr, int fc, int tr, int tc, PathRec* path)
{
    Unit* u = move_get_uni(bvf, fr, fc);
    if (!u) {
        DebugLog("move_to_pos: from unit is empty! canceling\n");
        return 0;
    }
    if (!path_sound(bvf, path, fr, fc, tr, tc)) {
        DebugLog("move_to_pos: path does not lead from %d,%d to %d,%d! canceling\n", fr, fc, tr,
                 tc);
        return 0;
    }
    // A move never ends on a hex that holds a unit: it would wipe that unit off the board.
    if ((tr != fr || tc != fc) && bvf->g.brd.hex[tr][tc].unid != 0) {
        DebugLog("move_to_pos: target %d,%d is occupied! canceling\n", tr, tc);
        return 0;
    }
    if (!watch_order(bvf, ORDER_MOVE, fr, fc, tr, tc))
        return 0;
    eord_log_path(path);
    if (u->side == tlog_side(&bvf->g.tlog))
        tlog_keep_order(bvf, TO_MOVE, fr, fc, tr, tc, path);
    bvf->g.curr = tr;
    bvf->g.curc = tc;
    bvf->g.selr = bvf->g.selc = -1;
    show_sound(bvf, move_sound_name(bvf, u->type));
    int delay = move_step_delay(path->dmax);

    int carried = 0;
    for (int i = 1; i < path->dmax; i++) {
        const PathPos a = path->pos[i - 1];
        const PathPos b = path->pos[i];
        BoardHex& ha = bvf->g.brd.hex[a.r][a.c];
        BoardHex& hb = bvf->g.brd.hex[b.r][b.c];
        // Put back the friendly unit passed through (nothing on the start hex).
        ha.unid = carried;
        carried = hb.unid >= 1 ? hb.unid : 0;
        int dir = move_get_dir(bvf, a.r, a.c, b.r, b.c);
        u->facing = dir ? dir : 1;
        hb.unid = u->id;
        if (hb.obj != OBJ_NONE) {
            if (hb.obj != bvf->g.curside)
                move_log_objective(bvf, u, b.r, b.c, hb.obj);
            hb.obj = bvf->g.curside;
        }
        show_frame(bvf, delay);
    }
    show_sound_stop(bvf);
    move_log(bvf, u, fr, fc, tr, tc);

    int cost = path->mvcost > 0 ? path->mvcost : 0;
    u->cmove = u->cmove > cost ? u->cmove - cost : 0;
    if (bvf->g.brd.hex[tr][tc].zoc)
        u->cmove = 0;
    eord_clr_path(bvf);
    show_map(bvf);
    return 1;
}
