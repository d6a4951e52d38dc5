// Reinforcements and healing at the start of a side's orders.
#include "rules/sturn.h"

#include "rules/hqdist.h"
#include "rules/neighbour.h"
#include "state/debuglog.h"

namespace {

// Brings due reinforcement groups onto the board and restores strength and efficiency to units
// near a headquarters. Arrival runs from the group list through a search for free hexes to the
// placing of one unit, which leaves its group, joins the unit list and is tied to its hex by id.
// Healing scans the board and changes units in place. Both look units up through move_get_uni, so
// hex ids and the unit list must agree.
constexpr int SP_MAX = 12;
constexpr int EF_MAX = 7;
constexpr int HEAL_DIST = 5;  // healing reaches units closer than this to an HQ

}  // namespace

void sturn_rein(BVF* bvf, char side)
{
    RGroupList& rl = bvf->g.scn.reinl;
    int n = rl.dmax < MAX_RGROUP ? rl.dmax : MAX_RGROUP;
    int turn = bvf->g.scn.parms.turn;
    for (int i = 0; i < n; i++) {
        RGroup& grp = rl.g[i];
        DebugLog("sturn_rein: i=%d, startturn=%d, turn=%d\n", i, grp.startturn, turn);
        // A group whose units did not all fit stays due on later turns, since the turn may be past
        // startturn; an emptied group has startturn -1 and drops out here.
        if (grp.side == side && grp.startturn >= 1 && turn >= grp.startturn)
            sturn_add_grp(bvf, &grp, &bvf->g.unl);
    }
}

void sturn_add_grp(BVF* bvf, RGroup* grp, UnitList* unl)
{
    const Board& b = bvf->g.brd;
    // The entry hex, then its neighbours clockwise from straight up; each free one takes
    // the group's next unit.
    for (int dir = 0; dir <= 6; dir++) {
        if (grp->sunl.dmax <= 0)
            return;
        int r = grp->down, c = grp->over;
        if (dir > 0 && !as_get_square(bvf, dir, grp->down, grp->over, &r, &c))
            continue;
        if (!brd_on_map(b, r, c) || move_get_uni(bvf, r, c))
            continue;
        sturn_add_rein(bvf, grp, unl, r, c);
    }
}

void sturn_add_rein(BVF* bvf, RGroup* grp, UnitList* unl, int r, int c)
{
    Board& b = bvf->g.brd;
    if (grp->sunl.dmax <= 0 || !brd_on_map(b, r, c))
        return;
    // Copied before the removal, which shifts the next unit into slot 0.
    Unit u = grp->sunl.u[0];
    rm_sunitem(0, &grp->sunl);
    if (grp->sunl.dmax == 0) {
        grp->startturn = -1;
        grp->endturn = -1;
    }
    if (unl->dmax >= MAX_UN) {
        DebugLog("sturn_add_rein: Overflowed MAX_UN!\n");
        return;
    }
    // The id is set before the unit is copied into the list, so that list, hex and log entries
    // carry the same one.
    sturn_set_unit_id(&u, unl);
    DebugLog("sturn_add_rein: adding unit %d to board at %d:%d\n", u.id, r, c);
    unl->u[unl->dmax] = u;
    unl->dmax++;
    BoardHex& h = b.hex[r][c];
    h.unid = u.id;
    TlogEntry e = tlog_entry(TL_REIN);
    e.unit = u.id;
    e.utype = int8_t(u.type);
    e.side = u.side;
    e.r1 = int16_t(r);
    e.c1 = int16_t(c);
    tlog_add(&bvf->g.tlog, e);
    if (h.obj != OBJ_NONE && (u.side == SIDE_US || u.side == SIDE_SOV)) {
        // The change is logged before the hex is overwritten, because the entry records the
        // previous holder.
        if (h.obj != u.side) {
            e = tlog_entry(TL_OBJECTIVE);
            e.unit = u.id;
            e.utype = int8_t(u.type);
            e.side = u.side;
            e.obj = h.obj;
            e.r1 = int16_t(r);
            e.c1 = int16_t(c);
            tlog_add(&bvf->g.tlog, e);
        }
        h.obj = u.side;
    }
    DebugLog("sturn_add_rein: added unit %d to board at %d:%d\n", u.id, r, c);
}

void sturn_set_unit_id(Unit* unit, UnitList* unl)
{
    // Destroyed units keep the id -1 and signposts have ids from 501 up: only 0..499 can
    // be in the way.
    bool used[MAX_REIN_ID + 1] = {};
    int n = unl->dmax < MAX_UN ? unl->dmax : MAX_UN;
    for (int i = 0; i < n; i++) {
        int id = unl->u[i].id;
        if (id >= 0 && id <= MAX_REIN_ID)
            used[id] = true;
    }
    // Id 0 marks an empty hex, so the search starts at 1. With ids 1, 2 and 4 in use, the unit
    // gets 3.
    for (int id = 1; id <= MAX_REIN_ID; id++) {
        if (!used[id]) {
            unit->id = id;
            DebugLog("sturn_set_unit_id: New id %d\n", id);
            return;
        }
    }
    DebugLog("sturn_set_unit_id: Can't find unused unit ID!\n");
}

void rm_sunitem(int idx, GroupUnits* sunl)
{
    int n = sunl->dmax < MAX_GRPUN ? sunl->dmax : MAX_GRPUN;
    if (idx < 0 || idx >= n) {
        DebugLog("rm_sunitem: invalid idx, returning.\n");
        return;
    }
    // Closing the gap keeps the arrival order: removing index 0 of three units leaves the old
    // second and third at 0 and 1.
    for (int i = idx; i < n - 1; i++)
        sunl->u[i] = sunl->u[i + 1];
    sunl->dmax = int16_t(n - 1);
}

void sturn_hqheal(BVF* bvf, char side)
{
    const Board& b = bvf->g.brd;
    int rows = b.dmax < MAX_ROWS ? b.dmax : MAX_ROWS;
    int cols = b.omax < MAX_COLS ? b.omax : MAX_COLS;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            Unit* u = move_get_uni(bvf, r, c);
            if (u && u->side == side && (u->sp < SP_MAX || u->ef < EF_MAX))
                sturn_doheal(bvf, r, c);
        }
    }
}

void sturn_doheal(BVF* bvf, int r, int c)
{
    Unit* u = move_get_uni(bvf, r, c);
    if (!u)
        return;
    int d = crt_hq_dist(bvf, r, c, u);
    DebugLog("sturn_doheal: nearest HQ to %d,%d is %d squares away\n", r, c, d);
    if (d >= HEAL_DIST)
        return;
    DebugLog("healing unit at %d,%d - was %d str, %d eff\n", r, c, u->sp, u->ef);
    // Strength and efficiency are capped separately: a unit at 11 and 7 ends at 12 and 7.
    if (u->sp < SP_MAX)
        u->sp++;
    if (u->ef < EF_MAX)
        u->ef++;
}
