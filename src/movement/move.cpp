// Movement orders: selection, the reach marks and the move along a marked path.
#include "movement/move.h"

#include "combat/atk.h"
#include "core/debuglog.h"
#include "core/sign.h"
#include "movement/astar.h"
#include "movement/paths.h"
#include "movement/sight.h"
#include "ui/eord_map.h"
#include "ui/grid.h"

namespace {

// One toggle for tracked vehicles and one for foot units, so two moves in a row sound
// different.
int vehicle_toggle = 0;
int foot_toggle = 0;

BVF* bvf_of(Window* w)
{
    return static_cast<BVF*>(window_get_data(w));
}

bool on_board(const BVF* bvf, int r, int c)
{
    // Both limits count: the map's own size, and the fixed size of the hex array that the callers
    // index next.
    const Board& b = bvf->g.brd;
    return r >= 0 && c >= 0 && r < b.dmax && c < b.omax && r < MAX_ROWS && c < MAX_COLS;
}

int cap_radius(int radius)
{
    return radius < 0 ? 0 : radius > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : radius;
}

// A path that leads over the map from (fr, fc) to (tr, tc) and fits its record.
bool path_sound(const BVF* bvf, const PathRec* p, int fr, int fc, int tr, int tc)
{
    // Checked first, because the ends of the path are read below through pos[0] and pos[dmax - 1].
    if (!p || p->dmax < 1 || p->dmax >= PATH_LEN)
        return false;
    for (int i = 0; i < p->dmax; i++)
        if (!on_board(bvf, p->pos[i].r, p->pos[i].c))
            return false;
    const PathPos& a = p->pos[0];
    const PathPos& b = p->pos[p->dmax - 1];
    return a.r == fr && a.c == fc && b.r == tr && b.c == tc;
}

}  // namespace

void move_redraw(Window* w)
{
    Graphics* g = gfx_on_window(w);
    eord_draw_map(w, g);
    gfx_delete(g);
}

const char* move_sound_name(int type)
{
    // The reference picks the toggle of the unit's group, and its address then tells which group
    // it was. The first tank move gets tkmove1.wav and the next tkmove2.wav, whatever foot units
    // did in between.
    int& toggle = (type >= UT_TANK && type <= UT_ARTILLERY) ? vehicle_toggle : foot_toggle;
    bool vehicle = &toggle == &vehicle_toggle;
    const char* name = toggle == 0 ? (vehicle ? "tkmove1.wav" : "infmove1.wav")
                                   : (vehicle ? "tkmove2.wav" : "infmove2.wav");
    toggle = !toggle;
    return name;
}

// The pause after each step, shorter for longer paths: 5 positions give 250, 6 to 10 give 220, and
// 11 or more give 150.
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
    // The count is held within the record, since this may be handed a dmax that is out of range;
    // with no positions the end is logged as -1,-1.
    int n = p->dmax < 0 ? 0 : p->dmax > PATH_LEN ? PATH_LEN : p->dmax;
    DebugLog("\neord_log_path:1: (%d,%d to %d,%d) dmax= %d, mvcost= %d\n", p->pos[0].r,
             p->pos[0].c, n > 0 ? p->pos[n - 1].r : -1, n > 0 ? p->pos[n - 1].c : -1, p->dmax,
             p->mvcost);
    for (int i = 0; i < n; i++)
        DebugLog("[%d].r=%d,c=%d    %s", i, p->pos[i].r, p->pos[i].c,
                 (i % 4 == 3 || i == n - 1) ? "\n" : "");
}

// Marks what the unit at (r, c) can do to one hex. A hex of its own side gets no mark, an enemy
// hex can get a canfire value, and an empty hex within reach gets the path that move_unit later
// follows.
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
        // For an enemy hex the search runs with the firing radius. A path of 2 positions is just
        // start and target, so the enemy is adjacent and canfire becomes 2. From 3 positions on,
        // the target must also be sighted by at least one unit of the side on the move, and
        // canfire becomes 1. The path itself is not kept on the hex.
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
        // An empty hex under zoc is marked 2 as well, since a move ending there goes on to
        // attack_unit.
        if (hx.zoc)
            hx.canfire = 2;
        hx.path = p;
        return;
    }
    p->mvcost = -1;
}

// Walks the rings around the unit outward and lets eord_path_hex judge each hex on the map. It
// only adds marks, so callers clear the old paths and canfire flags first.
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
    // Ring offsets differ between odd and even columns, so the table follows the column of the
    // centre hex.
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    if (!t)
        return;
    // The larger radius decides how far to look: a garrison passed in with movement 0 and range 3
    // still has 3 rings searched for targets. The last usable ring is dmax - 1, as ring 0 is
    // counted too.
    int rings = mradius > fradius ? mradius : fradius;
    if (rings > t->dmax - 1)
        rings = t->dmax - 1;
    // Nothing moves while the reach is marked: the zones of control are laid once.
    AsZocHold hold(bvf);
    for (int d = 1; d <= rings; d++) {
        const Ring& ring = t->ring[d];
        int n = ring.dmax < 0 ? 0 : ring.dmax > RING_MAX ? RING_MAX : ring.dmax;
        for (int i = 0; i < n; i++) {
            int tr = r + ring.off[i].dr, tc = c + ring.off[i].dc;
            if (on_board(bvf, tr, tc))
                eord_path_hex(bvf, u, r, c, tr, tc, mradius, fradius);
        }
    }
}

// Makes (r, c) both the current and the selected hex, even when no unit stands there; the old
// marks are then cleared and no new ones are laid.
void move_sel_unit(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    bvf->g.selr = bvf->g.curr = r;
    bvf->g.selc = bvf->g.curc = c;
    Unit* u = move_get_uni(bvf, r, c);
    if (u && u->type == UT_SIGN) {
        lastsign = u->id;
        sign_box(w, u->id);
    }
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE);
    if (u) {
        bool fixed = u->type == UT_GARRISON || u->type == UT_SIGN;
        eord_set_path(bvf, r, c, fixed ? 0 : u->cmove, u->range);
    }
    move_redraw(w);
}

// Moves the unit step by step, redrawing after each one. The checks up front return 0 before the
// board or the unit is touched; after them the move runs to its end and returns 1.
int move_to_pos(Window* w, int fr, int fc, int tr, int tc, PathRec* path)
{
    BVF* bvf = bvf_of(w);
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
    eord_log_path(path);
    bvf->g.curr = tr;
    bvf->g.curc = tc;
    bvf->g.selr = bvf->g.selc = -1;
    sound_play(bvf->app, move_sound_name(u->type));
    int delay = move_step_delay(path->dmax);

    // Holds the unid of the unit being passed through. On a path A, B, C with friendly unit 7 on
    // B, step one empties A, remembers 7 and puts the mover on B; step two gives B back its 7 and
    // puts the mover on C.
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
        // Each objective entered changes hands, including those the unit only passes through.
        if (hb.obj != OBJ_NONE)
            hb.obj = bvf->g.curside;
        move_redraw(w);
        app_delay(bvf->app, delay);
    }
    sound_stop_all(bvf->app);

    int cost = path->mvcost > 0 ? path->mvcost : 0;
    // Movement left never drops below zero: 6 less a cost of 4 leaves 2, and 3 less 4 leaves 0.
    // Ending under zoc takes whatever remains.
    u->cmove = u->cmove > cost ? u->cmove - cost : 0;
    if (bvf->g.brd.hex[tr][tc].zoc)
        u->cmove = 0;
    // The path may be the one stored on the target hex, so the marks are cleared only after its
    // cost has been read.
    eord_clr_path(bvf);
    move_redraw(w);
    return 1;
}

// Handles a click given in grid coordinates. What happens depends on the selected unit s and the
// unit t on the clicked hex: select, deselect, move or attack. It returns 0 when the click has no
// effect, and for an enemy target the result of the attack.
int move_unit(Window* w, GRID* grid, int r, int c)
{
    BVF* bvf = bvf_of(w);
    int hr = -1, hc = -1;
    eord_grid_to_brd(w, r, c, &hr, &hc);
    if (!on_board(bvf, hr, hc))
        return 0;
    GameData& gd = bvf->g;
    Unit* s = gd.selr >= 0 ? move_get_uni(bvf, gd.selr, gd.selc) : nullptr;
    Unit* t = move_get_uni(bvf, hr, hc);

    if (!s) {
        // With nothing selected, only a unit of the side on the move that has not fired can be
        // picked.
        if (!t || t->mode == MODE_FIRED || t->side != gd.curside)
            return 0;
    } else if (t == s) {
        // This test comes before those on t's side and mode, or a second click on the selected
        // unit would select it again.
        eord_clr_path(bvf);
        gd.selr = gd.selc = -1;
        move_redraw(w);
        return 1;
    } else if (!t) {
        BoardHex& hx = gd.brd.hex[hr][hc];
        if (!hx.path)
            return 0;
        // A unit that ends its move next to enemies assaults all of them at once.
        if (move_to_pos(w, gd.selr, gd.selc, hr, hc, hx.path))
            attack_unit(w, hr, hc);
        return 1;
    } else if (t->side != gd.curside) {
        int canfire = gd.brd.hex[hr][hc].canfire;
        // Only a mark of 2 leads to an assault, which is given the attacker's hex and not the
        // target's. A mark of 1 or 0 goes to atk_chk_bombard.
        int rc = canfire == 2 ? attack_unit(w, gd.selr, gd.selc)
                              : atk_chk_bombard(w, gd.selr, gd.selc, hr, hc, 0);
        if (rc == 1) {
            gd.selr = gd.selc = -1;
            move_redraw(w);
        }
        DebugLog("move_unit: returning rc=%d, canfire was %d\n", rc, canfire);
        return rc;
    } else if (t->mode == MODE_FIRED) {
        // The earlier selection stays as it was.
        return 0;
    }
    // A first selection and a switch to another unit of the same side both arrive here.
    cos_sgt_brd(bvf);
    move_sel_unit(w, hr, hc);
    return 1;
}
