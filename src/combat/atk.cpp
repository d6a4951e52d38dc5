// Bombardments and assaults on the map: animations, sounds, losses, deaths and retreats.
#include "combat/atk.h"

#include <cstring>
#include <initializer_list>

#include "combat/crtwin.h"
#include "core/debuglog.h"
#include "core/init.h"
#include "core/menus.h"
#include "movement/astar.h"
#include "movement/move.h"
#include "movement/paths.h"
#include "movement/sight.h"
#include "ui/eord_map.h"

namespace {

// One toggle for vehicle fire and one for infantry fire, so shots alternate their sound.
int vehicle_fire_toggle = 0;
int infantry_fire_toggle = 0;

// Length of one animation step: the six rounds of three steps in atk_disp_fire pause for 6 x 3 x
// 80 = 1440 ms.
constexpr int FLASH_MS = 80;

BVF* bvf_of(Window* w)
{
    // The cast is unchecked, so the window must carry the BVF as its data.
    return static_cast<BVF*>(window_get_data(w));
}

BoardHex& hex_of(BVF* bvf, const AtkItem* it)
{
    return bvf->g.brd.hex[it->r][it->c];
}

void redraw(Window* w, Graphics* g)
{
    eord_draw_map(w, g);
}

void pause(Window* w, int ms)
{
    app_delay(window_app(w), ms);
}

// Efficiency the unit does not have is taken from its strength; strength stops at 0.
void take_losses(Unit* u, int eff, int str)
{
    u->ef -= eff;
    if (u->ef < 0) {
        // ef is negative here, so adding it lowers the strength. With ef 10, sp 20 and losses of
        // 25 and 2, ef goes to -15, sp to 5, ef back to 0, and then sp to 3.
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
    return it && it->u && it->u->id > 0 && hex_of(bvf, it).unid == it->u->id;
}

char other_side(char side)
{
    return side == SIDE_US ? SIDE_SOV : SIDE_US;
}

}  // namespace

// The charge sound returns before the toggle is touched, so it does not disturb the alternation.
// Each other call flips the toggle of its own group, even if the name is then not played.
const char* atk_sound_name(const Unit* u, int shift, int mode)
{
    if (mode == ATK_ONE_OF_SEVERAL && shift >= 7)
        return "charge.wav";
    bool vehicle = u->type == UT_TANK || u->type == UT_APC || u->type == UT_ARTILLERY;
    int& toggle = vehicle ? vehicle_fire_toggle : infantry_fire_toggle;
    const char* name = toggle == 0 ? (vehicle ? "tkfire1.wav" : "inffire1.wav")
                                   : (vehicle ? "tkfire2.wav" : "inffire2.wav");
    toggle = !toggle;
    return name;
}

void atk_mk_s(Unit* u, int shift, int mode)
{
    const char* name = atk_sound_name(u, shift, mode);
    if (globvf && globvf->app)
        sound_play(globvf->app, name);
}

// Item 0 is the attacker, and the enemies next to it follow in direction order 1 to 6. Returns 1
// only if there is an enemy; on 0 the list may still hold the attacker, so callers must go by the
// return value.
int atk_bld_list(Window* w, AtkList* al, int r, int c)
{
    BVF* bvf = bvf_of(w);
    eord_clr_flags(bvf, CLR_FIRING);
    Unit* a = move_get_uni(bvf, r, c);
    al->dmax = 0;
    if (!a)
        return 0;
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
        // Each enemy turns towards the attacker; a direction of 0 is no facing, so 1 is used
        // instead.
        int back = move_get_dir(bvf, nr, nc, r, c);
        e->facing = back ? back : 1;
        if (!first)
            first = dir;
    }
    if (!first)
        return 0;
    // With several enemies the attacker faces the first one found; atk_disp_fire turns it again
    // for each battle.
    a->facing = first;
    return 1;
}

// A negative table paints the box over in grey, which is how atk_assault takes the display away
// after the firing.
void atk_disp_crtr(Window* w, Graphics* g, int table)
{
    BVF* bvf = bvf_of(w);
    const Rect box = ATK_CRTR_BOX;
    if (table < 0) {
        gfx_set_color(g, make_rgb(224, 224, 224));
        gfx_fill_rect(g, box);
        return;
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_line_width(g, 2);
    gfx_draw_rect(g, box);
    gfx_set_line_width(g, 1);
    gfx_set_color(g, make_rgb(0, 128, 0));
    gfx_fill_rect(g, make_rect(box.x + 2, box.y + 2, box.width - 4, box.height - 4));
    char first[32], second[32];
    atk_table_string(table, first, second);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 48));
    const int x = box.x + 4, wid = box.width - 8, top = box.y + 4 + 35;
    gfx_draw_text(g, make_rect(x, top, wid, 60), TEXT_CENTRE, first, int(std::strlen(first)));
    gfx_draw_text(g, make_rect(x, top + 60, wid, 60), TEXT_CENTRE, second,
                  int(std::strlen(second)));
}

// Each round shows the two fire states with both hexes marked as firing, then a normal frame.
// Ending on the normal frame leaves no flash state behind on the units or the board.
void atk_disp_fire(Window* w, Graphics* g, AtkItem* atk, AtkItem* def)
{
    BVF* bvf = bvf_of(w);
    int dir = move_get_dir(bvf, atk->r, atk->c, def->r, def->c);
    if (dir)
        atk->u->facing = dir;
    BoardHex& ha = hex_of(bvf, atk);
    BoardHex& hd = hex_of(bvf, def);
    for (int i = 0; i < 6; i++) {
        atk->u->fire = def->u->fire = FIRE_R;
        ha.firing = hd.firing = 1;
        redraw(w, g);
        pause(w, FLASH_MS);
        atk->u->fire = def->u->fire = FIRE_W;
        redraw(w, g);
        pause(w, FLASH_MS);
        atk->u->fire = def->u->fire = FIRE_NORMAL;
        ha.firing = hd.firing = 0;
        redraw(w, g);
        pause(w, FLASH_MS);
    }
}

void atk_disp_bom(Window* w, Graphics* g, AtkItem* atk, AtkItem* def)
{
    BVF* bvf = bvf_of(w);
    PathRec* p = eord_get_cl(bvf->cdmat);
    if (!p) {
        // Only the animation is skipped: the caller still works out the battle. The sound it
        // started has to be stopped here, as on the normal way out.
        DebugLog("atk_disp_bom: cdmat full, skipping!\n");
        sound_stop_all(window_app(w));
        return;
    }
    if (as_find_path(bvf, atk->r, atk->c, def->r, def->c, p, 99, 1, 0) == 1 && p->dmax >= 2) {
        // The last hex before the target. A path of 4 positions gives pos[2]; the test for at
        // least 2 keeps the index from going negative.
        const PathPos last = p->pos[p->dmax - 2];
        int in = move_get_dir(bvf, last.r, last.c, def->r, def->c);
        int back = move_get_dir(bvf, def->r, def->c, last.r, last.c);
        // The facing follows the step into the target, not the first step out of the attacker's
        // hex, so on a bent path the two can differ.
        if (in)
            atk->u->facing = in;
        if (back)
            def->u->facing = back;
    }
    p->mvcost = -1;
    BoardHex& hd = hex_of(bvf, def);
    for (int i = 0; i < 8; i++) {
        hd.firing = 1;
        redraw(w, g);
        pause(w, FLASH_MS);
        def->u->fire = FIRE_NORMAL;
        hd.firing = 0;
        redraw(w, g);
        pause(w, FLASH_MS);
    }
    pause(w, 180);
    sound_stop_all(window_app(w));
}

void atk_disp_death(Window* w, Graphics* g, AtkItem* atk, AtkItem* def)
{
    BVF* bvf = bvf_of(w);
    int auid = atk ? hex_of(bvf, atk).unid : 0;
    int duid = def ? hex_of(bvf, def).unid : 0;
    if (auid < 1 || duid < 1)
        DebugLog("atk_disp_death: auid=%d, duid=%d, both should be > 0!\n", auid, duid);
    // Only units still standing on their hexes are removed: after a multi-unit assault
    // the first enemy may be gone, and an attacker the final losses destroyed must still
    // leave the map.
    AtkItem* dead[2];
    int n = 0;
    // Both units can die in one battle. The check against dead[0] keeps the same item from being
    // entered twice.
    for (AtkItem* it : {atk, def})
        if (stands(bvf, it) && it->u->sp < 1 && (n == 0 || dead[0] != it))
            dead[n++] = it;
    if (n == 0)
        return;
    App* app = window_app(w);
    sound_play(app, "scrm.wav");
    for (int i = 0; i < 5; i++) {
        // The unit blinks by leaving its hex for one frame; its own id is untouched and puts it
        // back for the next.
        for (int k = 0; k < n; k++)
            hex_of(bvf, dead[k]).unid = 0;
        redraw(w, g);
        pause(w, FLASH_MS);
        for (int k = 0; k < n; k++)
            hex_of(bvf, dead[k]).unid = dead[k]->u->id;
        redraw(w, g);
        pause(w, FLASH_MS);
    }
    for (int k = 0; k < n; k++) {
        // The hex is emptied before the id is overwritten. With id -1, stands() is false from now
        // on, so atk_assault does not try to retreat a destroyed defender.
        hex_of(bvf, dead[k]).unid = 0;
        dead[k]->u->id = -1;
    }
    redraw(w, g);
    sound_stop_all(app);
}

// The mode decides who pays: in one battle of several only the defender, in the final step only
// the attacker, and in a single battle both. This way an attacker facing several enemies loses
// strength once.
void atk_apply_l(Window* w, Graphics* g, CombatRec* cr, AtkItem* atk, AtkItem* def, int mode)
{
    if (mode != ATK_ONE_OF_SEVERAL)
        take_losses(atk->u, cr->atkeff, cr->atkstr);
    if (mode != ATK_FINAL)
        take_losses(def->u, cr->defeff, cr->defstr);
    // atk_assault leaves defpts at 0 in the final step, so the first enemy is not counted as
    // attacked a second time.
    if (cr->defpts > 0)
        def->u->barrage++;
    // The whole screen, so that its controls are painted again over the side panel.
    window_redraw(w);
    bool atk_dead = atk->u->sp < 1 && mode != ATK_ONE_OF_SEVERAL;
    bool def_dead = def->u->sp < 1 && mode != ATK_FINAL;
    if (atk_dead || def_dead)
        atk_disp_death(w, g, atk, def);
}

// Moves the unit at r, c to a free hex of the ring rethex steps out, capped at MOVE_RADIUS_MAX.
// Only that one ring is searched, not nearer ones. If no hex fits, the unit stays where it is, but
// its barrage count still goes up.
void atk_apply_ret(Window* w, int rethex, int r, int c)
{
    BVF* bvf = bvf_of(w);
    GameData& gd = bvf->g;
    Unit* u = move_get_uni(bvf, r, c);
    if (!u || rethex < 1)
        return;
    // Zones of control, enemy counts and objectives are seen from the retreating side.
    const char mover = gd.curside;
    // The side is only borrowed: both ways out below must set curside back to mover, or the turn
    // would stay with the other side.
    gd.curside = other_side(mover);
    cos_ret_infl(bvf, 5);

    // The offsets depend on whether the starting column is odd or even, so the table is chosen by
    // c.
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    int dist = rethex > MOVE_RADIUS_MAX ? MOVE_RADIUS_MAX : rethex;
    PathRec cand, best;
    int bound = 99;
    bool found = false;
    if (t && dist < t->dmax) {
        const Ring& ring = t->ring[dist];
        int n = ring.dmax < 0 ? 0 : ring.dmax > RING_MAX ? RING_MAX : ring.dmax;
        for (int i = 0; i < n; i++) {
            int tr = r + ring.off[i].dr, tc = c + ring.off[i].dc;
            if (tr < 0 || tc < 0 || tr >= gd.brd.dmax || tc >= gd.brd.omax || tr >= MAX_ROWS ||
                tc >= MAX_COLS)
                continue;
            const BoardHex& hx = gd.brd.hex[tr][tc];
            // The lowest infl wins and ties keep the earlier hex: values 7, 4, 4 end on the
            // second. These cheap tests come before the path search. The bound drops only once a
            // path is found, so an unreachable hex cannot shut out a reachable one.
            if (hx.unid != 0 || adj_enemy_count(bvf, tr, tc) >= 1 || hx.infl >= bound)
                continue;
            if (as_find_path(bvf, r, c, tr, tc, &cand, 20, 0, 0) != 1)
                continue;
            eord_path_cost(bvf, &cand);
            // Copied because the next search writes into cand again.
            best = cand;
            bound = hx.infl;
            found = true;
        }
    }
    if (found) {
        const PathPos end = best.pos[best.dmax - 1];
        // The move itself still runs with the retreating side as curside; the side is handed back
        // before the redraw.
        move_to_pos(w, r, c, end.r, end.c, &best);
        u->cmove = 0;
        u->barrage++;
        gd.curside = mover;
        move_redraw(w);
        return;
    }
    DebugLog("atk_apply_ret: Can't find path away from enemy, returning\n");
    gd.curside = mover;
    u->cmove = 0;
    u->barrage++;
}

// Runs one battle, or in the final step only charges the attacker with the losses kept in worst.
// The caller must pass the same worst record through the whole series, with its shift starting
// above any real one.
void atk_assault(Window* w, AtkItem* atk, AtkItem* def, int mode, CombatRec* worst)
{
    BVF* bvf = bvf_of(w);
    const bool results = menus_show_combat_results();
    CombatRec cr;
    std::memset(&cr, 0, sizeof cr);
    Graphics* g = gfx_on_window(w);
    if (mode == ATK_FINAL) {
        cr.shift = worst->shift;
        cr.atkstr = worst->atkstr;
        cr.atkeff = worst->atkeff;
        if (results)
            crt_create(w, bvf->app, &cr, mode);
        atk_apply_l(w, g, &cr, atk, def, mode);
        gfx_delete(g);
        return;
    }
    crt_sgt_combat(bvf, &cr, atk, def);
    crt_log(&cr, "attack_u");
    atk_mk_s(atk->u, cr.shift, mode);
    // Ties keep the earlier battle.
    if (cr.shift < worst->shift) {
        worst->shift = cr.shift;
        worst->atkstr = cr.atkstr;
        worst->atkeff = cr.atkeff;
    }
    // Cleared only after worst has taken its copy, so the results window does not show losses that
    // are not charged yet.
    if (mode == ATK_ONE_OF_SEVERAL)
        cr.atkstr = cr.atkeff = 0;
    // The box over the side panel takes the place of the results window, so just one of the two is
    // shown.
    if (!results)
        atk_disp_crtr(w, g, cr.shift);
    atk_disp_fire(w, g, atk, def);
    if (!results)
        atk_disp_crtr(w, g, -1);
    sound_stop_all(bvf->app);
    if (results)
        crt_create(w, bvf->app, &cr, mode);
    atk_apply_l(w, g, &cr, atk, def, mode);
    gfx_delete(g);
    // The retreat comes after the losses, since a defender that died has left its hex. The final
    // step has returned earlier, so it causes no retreat.
    if (cr.rethex > 0 && stands(bvf, def))
        atk_apply_ret(w, cr.rethex, def->r, def->c);
}

// Attacks each enemy next to the unit at r, c. One enemy means a single battle; three mean three
// battles and then a final step that charges the attacker once. Returns 0 if there is no unit of
// the side to move or no enemy beside it.
int attack_unit(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    if (r < 0)
        return 0;
    Unit* a = move_get_uni(bvf, r, c);
    if (!a || a->side != bvf->g.curside)
        return 0;
    AtkList al;
    if (!atk_bld_list(w, &al, r, c))
        return 0;
    CombatRec worst;
    std::memset(&worst, 0, sizeof worst);
    worst.shift = 99;
    // The list counts the attacker too, so 2 means one enemy.
    const bool single = al.dmax == 2;
    a->cmove = 1;
    for (int i = 1; i < al.dmax; i++)
        atk_assault(w, &al.item[0], &al.item[i], single ? ATK_SINGLE : ATK_ONE_OF_SEVERAL,
                    &worst);
    // The first enemy may be dead or gone from its hex by now; it is passed along only because the
    // calls need a defender, and it takes no losses in this mode.
    if (!single)
        atk_assault(w, &al.item[0], &al.item[1], ATK_FINAL, &worst);
    a->cmove = 0;
    a->mode = MODE_FIRED;
    eord_clr_path(bvf);
    move_redraw(w);
    return 1;
}

// The sound starts first because atk_disp_bom stops it when the animation ends. The losses are
// worked out after that and applied to both units as in a single battle. No retreat follows a
// bombardment here, and the attacker ends as having fired.
int atk_bombard_unit(Window* w, AtkItem* atk, AtkItem* def)
{
    BVF* bvf = bvf_of(w);
    if (!atk->u || !def->u)
        return 0;
    GameData& gd = bvf->g;
    gd.curr = def->r;
    gd.curc = def->c;
    gd.selr = gd.selc = -1;
    atk->u->fire = def->u->fire = FIRE_NORMAL;
    atk_mk_s(atk->u, 0, ATK_SINGLE);
    Graphics* g = gfx_on_window(w);
    atk_disp_bom(w, g, atk, def);
    CombatRec cr;
    std::memset(&cr, 0, sizeof cr);
    crt_bombard(bvf, &cr, atk, def);
    crt_log(&cr, "bombard_u");
    if (menus_show_combat_results())
        crt_create(w, bvf->app, &cr, ATK_SINGLE);
    atk_apply_l(w, g, &cr, atk, def, ATK_SINGLE);
    atk->u->mode = MODE_FIRED;
    atk->u->cmove = 0;
    eord_clr_path(bvf);
    redraw(w, g);
    gfx_delete(g);
    return 1;
}

// With coflg 0 the target hex must be marked canfire; other values skip that test. Both hexes must
// hold units of different sides, and 0 means that no bombardment took place.
int atk_chk_bombard(Window* w, int fr, int fc, int tr, int tc, int coflg)
{
    BVF* bvf = bvf_of(w);
    if (fr < 0 || fc < 0 || tr < 0 || tc < 0 || fr >= MAX_ROWS || fc >= MAX_COLS ||
        tr >= MAX_ROWS || tc >= MAX_COLS)
        return 0;
    if (coflg == 0 && bvf->g.brd.hex[tr][tc].canfire == 0)
        return 0;
    Unit* a = move_get_uni(bvf, fr, fc);
    Unit* d = move_get_uni(bvf, tr, tc);
    if (!a || !d || a->side == d->side)
        return 0;
    AtkItem ai{fr, fc, a};
    AtkItem di{tr, tc, d};
    return atk_bombard_unit(w, &ai, &di);
}
