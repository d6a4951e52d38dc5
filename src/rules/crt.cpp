// Battle and bombardment arithmetic: factors, the table, losses and the retreat.
#include "rules/crt.h"

#include <cstring>

#include "rules/hqdist.h"
#include "rules/sight.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

// Classes of the type-versus-type table.
enum { CL_ARMOUR, CL_CARRIER, CL_SUPPORT, CL_FOOT };

// UT_PARA shares the armour class with tanks. The class is the row of the attacker; the defender's
// column goes through defender_column.
int tvt_class(int type)
{
    switch (type) {
    case UT_TANK:
    case UT_PARA: return CL_ARMOUR;
    case UT_APC: return CL_CARRIER;
    case UT_GARRISON:
    case UT_FOOTINF: return CL_FOOT;
    default:
        // HQ, artillery, signposts and unknown codes fight as support, attacking or defending.
        return CL_SUPPORT;
    }
}

// Rows: attacker class; columns: defender armour, carriers, foot, support.
const int tvt_us[4][4] = {
    {0, 1, 2, 6},      // armour
    {-1, 0, 1, 4},     // carriers
    {-7, -5, -4, -1},  // support
    {-2, -1, 0, 4},    // foot
};
// Same layout, used for an attacker of any side but SIDE_US. No entry is higher than its
// counterpart above.
const int tvt_sov[4][4] = {
    {-1, 0, 1, 6},
    {-2, -1, 0, 4},
    {-7, -5, -5, -1},
    {-3, -2, -1, 4},
};

// The columns hold foot before support while the classes number support before foot, so a class
// cannot serve as a column: CL_FOOT is 3 but its column is 2.
int defender_column(int type)
{
    switch (tvt_class(type)) {
    case CL_ARMOUR: return 0;
    case CL_CARRIER: return 1;
    case CL_FOOT: return 2;
    default: return 3;
    }
}

// The defender's losses come first; the rows below depend on this order.
struct Losses {
    int defstr, defeff, atkstr, atkeff;
};
// Indexed by the table shift 0..8. Row 0 costs the attacker 5 strength and 2 efficiency and the
// defender nothing; row 8 costs the defender 6 and 2 and the attacker 1 strength.
const Losses loss_table[9] = {
    {0, 0, 5, 2}, {0, 0, 4, 2}, {0, 0, 4, 2}, {1, 1, 3, 1}, {2, 1, 3, 1},
    {3, 1, 2, 1}, {4, 2, 2, 0}, {5, 2, 1, 0}, {6, 2, 1, 0},
};

// Efficiency a unit does not have is paid in strength.
void pay_missing_efficiency(int ef, int* str, int* eff)
{
    // With ef 1 and losses of 5 strength and 2 efficiency, the result is 6 strength and 1
    // efficiency, so the losses shown and logged are those the unit really takes.
    if (ef < *eff) {
        *str += *eff - ef;
        *eff = ef;
    }
}

}  // namespace

int crt_hq_mod(int dist)
{
    if (dist <= 4)
        return 4;
    if (dist <= 9)
        return 2;
    return 0;
}

int crt_ter_shift(int baseter, int terrain)
{
    // The result is added to the defence factor. Oil and airfield hexes have no value of their own
    // and give 1 only on a map whose base terrain is desert.
    switch (terrain) {
    case TER_CITY:
    case TER_MOUNTAIN: return 3;
    case TER_DESERT:
    case TER_SWAMP:
    case TER_HILL: return 1;
    case TER_FOREST:
    case TER_VILLAGE: return 2;
    case TER_OIL:
    case TER_AIRFIELD: return baseter == TER_DESERT ? 1 : 0;
    default: return 0;
    }
}

int crt_tvt_shift(char aside, int atype, int dtype)
{
    // Only the attacker's side picks the table: a tank against a garrison gets 2 for SIDE_US and 1
    // otherwise.
    const int(*table)[4] = aside == SIDE_US ? tvt_us : tvt_sov;
    int shift = table[tvt_class(atype)][defender_column(dtype)];
    DebugLog("crt_tvt_shift:1:, aside= '%c', atyp=%d, dtyp=%d, shift=%d\n", aside, atype, dtype,
             shift);
    return shift;
}

int crt_get_af(CombatRec* cr, Unit* atk, Unit* def, int nsupt, int asupt, int sight)
{
    cr->aspbonus = atk->sp / 4;
    cr->aefbonus = atk->ef / 2;
    cr->a_nsupt = 3 * nsupt;
    cr->a_asupt = 2 * asupt;
    cr->asight = sight;
    cr->atvtshift = crt_tvt_shift(atk->side, atk->type, def->type);
    // `ahqmod` must be in the record before the call. With sp 20, ef 8, HQ 4, one `nsupt`, sight 2
    // and type shift 0 the factor is 5 + 4 + 4 + 3 + 2 = 18. Divisions drop the remainder, and a
    // negative sum becomes 0.
    int f = cr->aspbonus + cr->aefbonus + cr->ahqmod + cr->a_nsupt + cr->a_asupt + cr->asight +
            cr->atvtshift;
    cr->atkfac = f < 0 ? 0 : f;
    return cr->atkfac;
}

int crt_get_df(CombatRec* cr, Unit* def, int nsupt, int asupt, int sight, int barrage,
               int atk_terrain, int def_terrain, int baseter)
{
    cr->dspbonus = def->sp / 4;
    cr->defbonus = def->ef / 2;
    cr->d_nsupt = 3 * nsupt;
    cr->d_asupt = 2 * asupt;
    cr->dsight = sight;
    cr->dbarrage = -4 * barrage;
    cr->dtershift = crt_ter_shift(baseter, def_terrain);
    // The water that counts is under the attacker, not the defender, and its bonus comes on top of
    // the defender's own terrain.
    if (atk_terrain == TER_WATER) {
        DebugLog("crt_get_df:1.5: Def +2 bonus for attack across water\n");
        cr->dtershift += 2;
    }
    // With sp 16, ef 6, HQ 2, one `asupt`, sight 1, one barrage and forest this is 4 + 3 + 2 + 2 +
    // 1 - 4 + 2 = 10.
    int f = cr->dspbonus + cr->defbonus + cr->dhqmod + cr->d_nsupt + cr->d_asupt + cr->dsight +
            cr->dbarrage + cr->dtershift;
    cr->deffac = f < 0 ? 0 : f;
    return cr->deffac;
}

int crt_shift_tab(char table, char mode)
{
    // Only the retreat table exists; mode 'n' is the only defence mode in play.
    if (table == 'r' && mode == MODE_READY)
        return 2;
    return 0;
}

// Die of the latest crt_com_table call, 0..3, or -1 before the first; bombardments leave it alone.
static int crt_die = -1;

int crt_last_die() { return crt_die; }

void crt_com_table(int atkfac, int deffac, char defmode, int* shift, int* rethex, int* excess)
{
    int die = rnd_draw() % 4;
    crt_die = die;
    // Factors 18 and 10 give (8 + 4) / 2 = 6; equal factors give 2. A lead of 16 gives 10, which
    // is cut to 8 with an excess of 2.
    int s = (atkfac - deffac + 4) / 2;
    *excess = 0;
    if (s < 0)
        s = 0;
    if (s > 8) {
        *excess = s - 8;
        s = 8;
    }
    *shift = s;
    // With s 6 in ready mode, dice 0, 1, 2 and 3 give 0, 1, 2 and 3 here. The steps below turn
    // these into 0, 2, 3 and 3, so a retreat is never of a single hex.
    int x = crt_shift_tab('r', defmode) + s + die - 8;
    if (x < 0)
        x = 0;
    if (x > 0)
        x++;
    if (x > 3)
        x = 3;
    *rethex = x;
}

void crt_get_losses(int shift, int* atkstr, int* atkeff, int* defstr, int* defeff)
{
    if (shift < 0)
        shift = 0;
    if (shift > 8)
        shift = 8;
    const Losses& l = loss_table[shift];
    *atkstr = l.atkstr;
    *atkeff = l.atkeff;
    *defstr = l.defstr;
    *defeff = l.defeff;
}

void crt_do_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, int atksgt, int defsgt)
{
    int ahqmod = crt_hq_mod(crt_hq_dist(bvf, atk->r, atk->c, atk->u));
    int dhqmod = crt_hq_mod(crt_hq_dist(bvf, def->r, def->c, def->u));
    // The whole record is cleared, so the HQ modifiers are stored after this and before the
    // factors that add them.
    std::memset(cr, 0, sizeof *cr);
    cr->defmode = MODE_READY;
    cr->a_unit = atk->u;
    cr->d_unit = def->u;
    cr->ahqmod = ahqmod;
    cr->dhqmod = dhqmod;
    Board& b = bvf->g.brd;
    crt_get_af(cr, atk->u, def->u, 1, 0, atksgt);
    crt_get_df(cr, def->u, 0, 1, defsgt, def->u->barrage, b.hex[atk->r][atk->c].terrain,
               b.hex[def->r][def->c].terrain, bvf->g.scn.parms.baseter);
    crt_com_table(cr->atkfac, cr->deffac, cr->defmode, &cr->shift, &cr->rethex, &cr->excess);
    // Comes after the table, which sets `rethex`; the garrison still takes the losses of the
    // shift.
    if (def->u->type == UT_GARRISON) {
        DebugLog("Cancelling garrison retreat\n");
        cr->rethex = 0;
    }
    crt_get_losses(cr->shift, &cr->atkstr, &cr->atkeff, &cr->defstr, &cr->defeff);
    if (def->u->barrage < 2)
        cr->defpts = 4;
    // Uses the efficiency before any loss is taken. In a multi-unit assault the attacker's stays
    // unchanged between battles, so the figures kept for the final losses still fit.
    pay_missing_efficiency(atk->u->ef, &cr->atkstr, &cr->atkeff);
    pay_missing_efficiency(def->u->ef, &cr->defstr, &cr->defeff);
}

void crt_bombard(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def)
{
    std::memset(cr, 0, sizeof *cr);
    cr->bombard = 1;
    cr->defmode = MODE_READY;
    cr->a_unit = atk->u;
    cr->d_unit = def->u;
    Board& b = bvf->g.brd;
    // The factors only fill the record here: the losses below do not depend on them, no die is
    // drawn and `rethex` stays 0. HQ modifiers also stay 0.
    crt_get_af(cr, atk->u, def->u, 1, 0, b.hex[def->r][def->c].sgt);
    crt_get_df(cr, def->u, 0, 1, b.hex[atk->r][atk->c].sgt, def->u->barrage,
               b.hex[atk->r][atk->c].terrain, b.hex[def->r][def->c].terrain,
               bvf->g.scn.parms.baseter);
    if (def->u->ef >= 1)
        cr->defeff = 1;
    else
        cr->defstr = 1;
    // Compared before `cmove` is cleared below. A unit that has not moved costs a defender with ef
    // 5 and no barrage 1 efficiency and 1 strength; at ef 0 it costs 2 strength.
    if (atk->u->cmove == atk->u->smove && def->u->barrage < 2)
        cr->defstr += 1;
    if (def->u->barrage < 2)
        cr->defpts = 4;
    atk->u->cmove = 0;
}

void atk_table_string(int shift, char* first, char* second)
{
    if (!first || !second) {
        DebugLog("atk_table_string: null string!\n");
        return;
    }
    static const char* const names[12][2] = {
        {"Disaster", "!!!"},   {"Disaster", "!!!"},     {"Disaster", "!!!"},
        {"Disaster", "!!!"},   {"Crushing", "Defeat"},  {"Strong", "Defeat"},
        {"Mild", "Defeat"},    {"No Clear", "Victor"},  {"Moderate", "Victory"},
        {"Strong", "Victory"}, {"Crushing", "Victory"}, {"Impossible", "Victory"},
    };
    const char* a = "Unknown";
    const char* b = "Result";
    // The names start at shift -2, hence the offset of 2: shift 0 reads entry 2 and shift 9 the
    // last, entry 11.
    if (shift >= -2 && shift <= 9) {
        a = names[shift + 2][0];
        b = names[shift + 2][1];
    }
    // No lengths are passed, so the caller must provide room for the longest words: 11 bytes for
    // `first` and 8 for `second`, terminators included.
    std::strcpy(first, a);
    std::strcpy(second, b);
}

void crt_log(CombatRec* cr, const char* caller)
{
    DebugLog("\ncrt_log: %s: bombard=%d, atkfac=%d, deffac=%d, shift=%d, rethex=%d, excess=%d\n",
             caller, cr->bombard, cr->atkfac, cr->deffac, cr->shift, cr->rethex, cr->excess);
    DebugLog("    atkstr=%d, atkeff=%d, defstr=%d, defeff=%d, defpts=%d, defmode='%c'\n",
             cr->atkstr, cr->atkeff, cr->defstr, cr->defeff, cr->defpts,
             cr->defmode ? cr->defmode : '-');
    DebugLog("    att: sp=%d, ef=%d, nsupt=%d, asupt=%d, hq=%d, sight=%d, tvt=%d\n", cr->aspbonus,
             cr->aefbonus, cr->a_nsupt, cr->a_asupt, cr->ahqmod, cr->asight, cr->atvtshift);
    DebugLog("    def: sp=%d, ef=%d, nsupt=%d, asupt=%d, hq=%d, sight=%d, barrage=%d, ter=%d\n",
             cr->dspbonus, cr->defbonus, cr->d_nsupt, cr->d_asupt, cr->dhqmod, cr->dsight,
             cr->dbarrage, cr->dtershift);
}

void crt_sgt_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def)
{
    char other = bvf_other_side(bvf->g.curside);
    // Each side's sight is taken on the other's hex. The attacker is assumed to belong to
    // `curside`, which attack_unit checks before any battle.
    int atksgt = cos_sgt_hex(bvf, def->r, def->c, bvf->g.curside, nullptr);
    int defsgt = cos_sgt_hex(bvf, atk->r, atk->c, other, nullptr);
    crt_do_combat(bvf, cr, atk, def, atksgt, defsgt);
}
