// Bombardments and assaults on the map: their steps as shown, losses, deaths and retreats.
#include "rules/atk.h"

#include <cassert>
#include <cstring>
#include <initializer_list>

#include "rules/astar.h"
#include "rules/move.h"
#include "rules/orders_log.h"
#include "rules/paths.h"
#include "rules/show.h"
#include "rules/sight.h"
#include "rules/watch.h"
#include "state/debuglog.h"
#include "state/ring.h"

namespace {

// Passed to show_frame for each flash phase: atk_disp_fire shows 6 rounds of 3 frames, 18 × 80 =
// 1440 in all.
constexpr int FLASH_MS = 80;

BoardHex& hex_of(BVF* bvf, const AtkItem* it) { return bvf->g.brd.hex[it->r][it->c]; }

// Efficiency the unit does not have is taken from its strength; strength stops at 0.
void take_losses(Unit* u, int eff, int str)
{
    // With ef 1 and sp 10, losses of eff 3 and str 2 first make ef -2; that shortfall brings sp to
    // 8 and ef back to 0, then str brings sp to 6.
    u->ef -= eff;
    if (u->ef < 0) {
        u->sp += u->ef;
        u->ef = 0;
    }
    u->sp -= str;
    if (u->sp < 0)
        u->sp = 0;
}

// The unit still stands on its hex (it was neither destroyed nor retreated).
bool stands(BVF* bvf, const AtkItem* it)
{
    // atk_disp_death sets the id to -1 and clears the hex, while a retreat leaves the item's r and
    // c pointing at the old hex. Checking both the id and the hex catches either case.
    return it && it->u && it->u->id > 0 && hex_of(bvf, it).unid == it->u->id;
}

}  // namespace

const char* atk_sound_name(BVF* bvf, const Unit* u, int shift, int mode)
{
    // The charge sound returns before the turn is flipped, so it does not disturb the alternation
    // of the fire sounds.
    if (mode == ATK_ONE_OF_SEVERAL && shift >= 7)
        return "charge.wav";
    // One turn for vehicle fire and one for infantry fire, so shots alternate their sound.
    bool vehicle = u->type == UT_TANK || u->type == UT_APC || u->type == UT_ARTILLERY;
    // A reference, so that the flip below is stored in the board state and carries over to the
    // next shot of the same kind.
    int32_t& toggle = vehicle ? bvf->fire_vehicle_turn : bvf->fire_infantry_turn;
    const char* name = toggle == 0 ? (vehicle ? "tkfire1.wav" : "inffire1.wav")
                                   : (vehicle ? "tkfire2.wav" : "inffire2.wav");
    toggle = !toggle;
    return name;
}

void atk_mk_s(BVF* bvf, Unit* u, int shift, int mode)
{
    show_sound(bvf, atk_sound_name(bvf, u, shift, mode));
}

int atk_bld_list(BVF* bvf, AtkList* al, int r, int c)
{
    // Flags of the previous attack go first, because the loop below sets `fire` again only on the
    // units of this one.
    eord_clr_flags(bvf, CLR_FIRING);
    Unit* a = move_get_uni(bvf, r, c);
    al->dmax = 0;
    if (!a)
        return 0;
    // The attacker takes item 0 even when no enemy is found; dmax is then 1 and the result 0.
    al->item[0] = AtkItem{r, c, a};
    al->dmax = 1;
    a->fire = FIRE_NORMAL;
    int first = 0;
    for (int dir = 1; dir <= 6 && al->dmax < ATK_LIST_MAX; dir++) {
        int nr, nc;
        if (!as_get_square(bvf, dir, r, c, &nr, &nc))
            continue;
        Unit* e = move_get_uni(bvf, nr, nc);
        if (!e || e->side == bvf->g.curside)
            continue;
        al->item[al->dmax++] = AtkItem{nr, nc, e};
        e->fire = FIRE_NORMAL;
        // The enemy turns toward the attacker, so the direction is asked from its own hex; 1
        // replaces a result of 0 to keep `facing` in 1..6.
        int back = move_get_dir(bvf, nr, nc, r, c);
        e->facing = back ? back : 1;
        if (!first)
            first = dir;
    }
    if (!first)
        return 0;
    // The attacker faces the first enemy in direction order; atk_disp_fire turns it again for each
    // battle.
    a->facing = first;
    return 1;
}

void atk_disp_fire(BVF* bvf, AtkItem* atk, AtkItem* def)
{
    // In an assault on several enemies the attacker has to turn for each battle, as the list
    // building left it facing only the first.
    int dir = move_get_dir(bvf, atk->r, atk->c, def->r, def->c);
    if (dir)
        atk->u->facing = dir;
    BoardHex& ha = hex_of(bvf, atk);
    BoardHex& hd = hex_of(bvf, def);
    for (int i = 0; i < 6; i++) {
        atk->u->fire = def->u->fire = FIRE_R;
        ha.firing = hd.firing = 1;
        show_frame(bvf, FLASH_MS);
        atk->u->fire = def->u->fire = FIRE_W;
        show_frame(bvf, FLASH_MS);
        // Each round ends with the normal fire state and both marks cleared, so nothing of the
        // flash stays on the board after the loop.
        atk->u->fire = def->u->fire = FIRE_NORMAL;
        ha.firing = hd.firing = 0;
        show_frame(bvf, FLASH_MS);
    }
}

void atk_disp_bom(BVF* bvf, AtkItem* atk, AtkItem* def)
{
    // The path needs a free record. Without one only the show is skipped: atk_bombard_unit still
    // works out and applies the losses.
    PathRec* p = eord_get_cl(bvf->cdmat);
    if (!p) {
        DebugLog("atk_disp_bom: cdmat full, skipping!\n");
        show_sound_stop(bvf);
        return;
    }
    // The target may be several hexes away, so facing comes from a path in distance mode, where
    // terrain does not matter. A path of fewer than 2 positions has no last step to take a
    // direction from.
    if (as_find_path(bvf, atk->r, atk->c, def->r, def->c, p, 99, 1, 0) == 1 && p->dmax >= 2) {
        // The end is at dmax - 1, so this is the hex just before the target: with dmax 4 the
        // target is pos[3] and this is pos[2]. Both units are turned along that last step.
        const PathPos last = p->pos[p->dmax - 2];
        int in = move_get_dir(bvf, last.r, last.c, def->r, def->c);
        int back = move_get_dir(bvf, def->r, def->c, last.r, last.c);
        if (in)
            atk->u->facing = in;
        if (back)
            def->u->facing = back;
    }
    p->mvcost = -1;
    BoardHex& hd = hex_of(bvf, def);
    for (int i = 0; i < 8; i++) {
        hd.firing = 1;
        show_frame(bvf, FLASH_MS);
        def->u->fire = FIRE_NORMAL;
        hd.firing = 0;
        show_frame(bvf, FLASH_MS);
    }
    show_hold(bvf, 180);
    show_sound_stop(bvf);
}

void atk_disp_death(BVF* bvf, AtkItem* atk, AtkItem* def)
{
    int auid = atk ? hex_of(bvf, atk).unid : 0;
    int duid = def ? hex_of(bvf, def).unid : 0;
    if (auid < 1 || duid < 1)
        DebugLog("atk_disp_death: auid=%d, duid=%d, both should be > 0!\n", auid, duid);
    // Only units still standing on their hexes are removed: after a multi-unit assault
    // the first enemy may be gone, and an attacker the final losses destroyed must still
    // leave the map.
    AtkItem* dead[2];
    int n = 0;
    // The comparison with dead[0] keeps an item passed as both attacker and defender from being
    // entered twice.
    for (AtkItem* it : {atk, def})
        if (stands(bvf, it) && it->u->sp < 1 && (n == 0 || dead[0] != it))
            dead[n++] = it;
    if (n == 0)
        return;
    show_sound(bvf, "scrm.wav");
    // Blinking empties the hex and puts the id back, so the ids must stay intact until the loop is
    // over.
    for (int i = 0; i < 5; i++) {
        for (int k = 0; k < n; k++)
            hex_of(bvf, dead[k]).unid = 0;
        show_frame(bvf, FLASH_MS);
        for (int k = 0; k < n; k++)
            hex_of(bvf, dead[k]).unid = dead[k]->u->id;
        show_frame(bvf, FLASH_MS);
    }
    for (int k = 0; k < n; k++) {
        // Both links are cut: the hex no longer names the unit, and the id of -1 makes stands()
        // fail for it. The Unit itself stays readable, which atk_apply_logged relies on for the
        // final strength.
        hex_of(bvf, dead[k]).unid = 0;
        dead[k]->u->id = -1;
    }
    show_map(bvf);
    show_sound_stop(bvf);
}

void atk_apply_l(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, int mode)
{
    // In a multi-unit assault each battle takes losses from its defender only, and the attacker
    // pays once in the final call, which in turn spares the defender.
    if (mode != ATK_ONE_OF_SEVERAL)
        take_losses(atk->u, cr->atkeff, cr->atkstr);
    if (mode != ATK_FINAL)
        take_losses(def->u, cr->defeff, cr->defstr);
    // The calculation sets defpts only while barrage is below 2, so battles and bombardments raise
    // the counter to 2 at most; a retreat adds one more on its own. The final call has defpts 0
    // and does not count.
    if (cr->defpts > 0)
        def->u->barrage++;
    // The whole screen, so that its controls are painted again over the side panel.
    show_screen(bvf);
    // These tests follow the same modes as the losses above, so a side that lost nothing in this
    // call does not start the death show.
    bool atk_dead = atk->u->sp < 1 && mode != ATK_ONE_OF_SEVERAL;
    bool def_dead = def->u->sp < 1 && mode != ATK_FINAL;
    if (atk_dead || def_dead)
        atk_disp_death(bvf, atk, def);
}

void atk_apply_ret(BVF* bvf, int rethex, int r, int c)
{
    GameData& gd = bvf->g;
    Unit* u = move_get_uni(bvf, r, c);
    if (!u || rethex < 1)
        return;
    // Zones of control, enemy counts and objectives are seen from the retreating side.
    const char mover = gd.curside;
    // From here on every way out must restore `curside`, which is why the checks that can return
    // early stand before this line.
    gd.curside = bvf_other_side(mover);
    // Has to run after the change of side and before the loop, which compares the `infl` of the
    // candidate hexes.
    cos_ret_infl(bvf, 5);

    // Offsets to the hexes at a given distance differ between odd and even columns, so the table
    // is picked by the parity of c.
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    int dist = rethex > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : rethex;
    PathRec cand, best;
    int bound = 99;
    bool found = false;
    if (t && dist < t->dmax) {
        const Ring& ring = t->ring[dist];
        int n = ring_count(&ring);
        for (int i = 0; i < n; i++) {
            int tr = r + ring.off[i].dr, tc = c + ring.off[i].dc;
            if (!brd_on_map(gd.brd, tr, tc))
                continue;
            const BoardHex& hx = gd.brd.hex[tr][tc];
            // A retreat hex must be empty, have no enemy next to it and have a strictly lower
            // `infl` than the best so far. With values 6, 4, 4 in ring order the second hex is
            // kept, since the tie does not replace it.
            if (hx.unid != 0 || adj_enemy_count(bvf, tr, tc) >= 1 || hx.infl >= bound)
                continue;
            // Real movement costs apply here, with a limit of 20. `bound` drops only after a path
            // is found, so a hex that cannot be reached does not shut out a worse one that can.
            if (as_find_path(bvf, r, c, tr, tc, &cand, 20, 0, 0) != 1)
                continue;
            eord_path_cost(bvf, &cand);
            best = cand;
            bound = hx.infl;
            found = true;
        }
    }
    if (found) {
        const PathPos end = best.pos[best.dmax - 1];
        // The move is made while `curside` is still the retreating side; the mover is restored
        // only afterwards.
        move_to_pos(bvf, r, c, end.r, end.c, &best);
        u->cmove = 0;
        u->barrage++;
        gd.curside = mover;
        show_map(bvf);
        return;
    }
    // With no way out the unit stays on its hex, but still loses its movement and gains a barrage
    // point as if it had retreated.
    DebugLog("atk_apply_ret: Can't find path away from enemy, returning\n");
    gd.curside = mover;
    u->cmove = 0;
    u->barrage++;
}

// The entry of a battle, bombardment or the final losses of an assault, before its losses
// are taken (a death takes the unit's id).
static TlogEntry atk_log_start(int kind, const CombatRec* cr, const AtkItem* atk,
                               const AtkItem* def, int die)
{
    TlogEntry e = tlog_entry(kind);
    e.unit = atk->u->id;
    e.side = atk->u->side;
    e.other = def->u->id;
    e.utype = int8_t(atk->u->type);
    e.otype = int8_t(def->u->type);
    e.r1 = int16_t(atk->r);
    e.c1 = int16_t(atk->c);
    e.r2 = int16_t(def->r);
    e.c2 = int16_t(def->c);
    // A bombardment does not use the battle table, so its entry keeps the `table` value that
    // tlog_entry gave it.
    if (kind != TL_BOMBARD)
        e.table = int16_t(cr->shift);
    e.die = int16_t(die);
    e.rethex = int16_t(cr->rethex);
    e.atkstr = int16_t(cr->atkstr);
    e.atkeff = int16_t(cr->atkeff);
    e.defstr = int16_t(cr->defstr);
    e.defeff = int16_t(cr->defeff);
    return e;
}

// Applies the losses and logs them with the strength they leave.
static void atk_apply_logged(BVF* bvf, int kind, CombatRec* cr, AtkItem* atk, AtkItem* def,
                             int mode, int die)
{
    // The order matters: ids and losses are copied first, then applied, and only then is the
    // remaining strength read. The entry is also added before atk_assault starts a retreat.
    TlogEntry e = atk_log_start(kind, cr, atk, def, die);
    atk_apply_l(bvf, cr, atk, def, mode);
    e.atksp = int16_t(atk->u->sp);
    e.defsp = int16_t(def->u->sp);
    tlog_add(&bvf->g.tlog, e);
}

void atk_assault(BVF* bvf, AtkItem* atk, AtkItem* def, int mode, CombatRec* worst)
{
    CombatRec cr;
    std::memset(&cr, 0, sizeof cr);
    // The zeroed record receives only the attacker's losses, so the defender loses nothing, gains
    // no barrage and does not retreat. No die is drawn, hence -1 in the log.
    if (mode == ATK_FINAL) {
        cr.shift = worst->shift;
        cr.atkstr = worst->atkstr;
        cr.atkeff = worst->atkeff;
        show_results(bvf, &cr, mode);
        atk_apply_logged(bvf, TL_LOSSES, &cr, atk, def, mode, -1);
        return;
    }
    crt_sgt_combat(bvf, &cr, atk, def);
    // Read at once, because the next battle overwrites the stored die.
    const int die = crt_last_die();
    crt_log(&cr, "attack_u");
    atk_mk_s(bvf, atk->u, cr.shift, mode);
    // Ties keep the earlier battle.
    if (cr.shift < worst->shift) {
        worst->shift = cr.shift;
        worst->atkstr = cr.atkstr;
        worst->atkeff = cr.atkeff;
    }
    if (mode == ATK_ONE_OF_SEVERAL)
        cr.atkstr = cr.atkeff = 0;
    show_battle(bvf, cr.shift, &cr);
    atk_disp_fire(bvf, atk, def);
    show_battle(bvf, -1, nullptr);
    show_sound_stop(bvf);
    show_results(bvf, &cr, mode);
    atk_apply_logged(bvf, TL_BATTLE, &cr, atk, def, mode, die);
    // A defender destroyed by the losses has left its hex and is not retreated.
    if (cr.rethex > 0 && stands(bvf, def))
        atk_apply_ret(bvf, cr.rethex, def->r, def->c);
}

int attack_unit(BVF* bvf, int r, int c)
{
    if (r < 0)
        return 0;
    Unit* a = move_get_uni(bvf, r, c);
    if (!a || a->side != bvf->g.curside)
        return 0;
    AtkList al;
    if (!atk_bld_list(bvf, &al, r, c) || !watch_order(bvf, ORDER_ASSAULT, r, c, r, c))
        return 0;
    // The attacker and at least one enemy next to it: a single battle is the list of two.
    assert(al.dmax >= 2 && al.dmax <= ATK_LIST_MAX);
    tlog_keep_order(bvf, TO_ASSAULT, r, c, r, c, nullptr);
    CombatRec worst;
    std::memset(&worst, 0, sizeof worst);
    // Above the highest shift of 8, so the first battle always replaces it.
    worst.shift = 99;
    const bool single = al.dmax == 2;
    a->cmove = 1;
    for (int i = 1; i < al.dmax; i++)
        atk_assault(bvf, &al.item[0], &al.item[i], single ? ATK_SINGLE : ATK_ONE_OF_SEVERAL,
                    &worst);
    // Item 1 only fills the defender's place for the display and the log; ATK_FINAL takes no
    // losses from it.
    if (!single)
        atk_assault(bvf, &al.item[0], &al.item[1], ATK_FINAL, &worst);
    a->cmove = 0;
    a->mode = MODE_FIRED;
    eord_clr_path(bvf);
    show_map(bvf);
    return 1;
}

int atk_bombard_unit(BVF* bvf, AtkItem* atk, AtkItem* def)
{
    if (!atk->u || !def->u)
        return 0;
    GameData& gd = bvf->g;
    gd.curr = def->r;
    gd.curc = def->c;
    gd.selr = gd.selc = -1;
    atk->u->fire = def->u->fire = FIRE_NORMAL;
    // Shift 0 in single mode rules out the charge sound, so a bombardment uses the alternating
    // fire sounds.
    atk_mk_s(bvf, atk->u, 0, ATK_SINGLE);
    atk_disp_bom(bvf, atk, def);
    CombatRec cr;
    std::memset(&cr, 0, sizeof cr);
    // The attacker's `cmove` must still be untouched here, since a full allowance adds to the
    // damage; crt_bombard clears it itself.
    crt_bombard(bvf, &cr, atk, def);
    crt_log(&cr, "bombard_u");
    show_results(bvf, &cr, ATK_SINGLE);
    atk_apply_logged(bvf, TL_BOMBARD, &cr, atk, def, ATK_SINGLE, -1);
    atk->u->mode = MODE_FIRED;
    atk->u->cmove = 0;
    eord_clr_path(bvf);
    show_map(bvf);
    return 1;
}

int atk_chk_bombard(BVF* bvf, int fr, int fc, int tr, int tc, int coflg)
{
    // Checked before anything else because the coordinates index the hex array directly.
    if (fr < 0 || fc < 0 || tr < 0 || tc < 0 || fr >= MAX_ROWS || fc >= MAX_COLS ||
        tr >= MAX_ROWS || tc >= MAX_COLS)
        return 0;
    if (coflg == 0 && bvf->g.brd.hex[tr][tc].canfire == 0)
        return 0;
    Unit* a = move_get_uni(bvf, fr, fc);
    Unit* d = move_get_uni(bvf, tr, tc);
    // watch_order comes last in the chain, so it is asked only about an order that has passed the
    // other tests.
    if (!a || !d || a->side == d->side || !watch_order(bvf, ORDER_BOMBARD, fr, fc, tr, tc))
        return 0;
    AtkItem ai{fr, fc, a};
    AtkItem di{tr, tc, d};
    tlog_keep_order(bvf, TO_BOMBARD, fr, fc, tr, tc, nullptr);
    return atk_bombard_unit(bvf, &ai, &di);
}
