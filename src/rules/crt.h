// Combat factors and the combat results tables: one battle or bombardment between an
// attacker and a defender becomes a CombatRec. Nothing here touches the board; only a
// bombardment spends the attacker's remaining movement.
#pragma once

#include "state/bvf.h"

// One combatant: the hex and the unit standing there.
struct AtkItem {
    int32_t r, c;
    Unit* u;
};

struct CombatRec {
    int32_t bombard;
    int32_t atkfac;
    int32_t deffac;
    int32_t shift;
    int32_t rethex;
    int32_t excess;
    int32_t atkstr, atkeff;
    int32_t defstr, defeff;
    int32_t defpts;
    char defmode;
    int32_t aspbonus, aefbonus;
    int32_t a_nsupt, a_asupt;
    int32_t ahqmod;
    Unit* a_unit;
    int32_t asight;
    int32_t dspbonus, defbonus;
    int32_t d_nsupt, d_asupt;
    int32_t dhqmod;
    Unit* d_unit;
    int32_t dsight;
    int32_t dbarrage;
    int32_t dtershift;
    int32_t atvtshift;
};

// Assault entry: counts who sights whom, then crt_do_combat.
void crt_sgt_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def);
void crt_do_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, int atksgt, int defsgt);
void crt_bombard(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def);
int crt_get_af(CombatRec* cr, Unit* atk, Unit* def, int nsupt, int asupt, int sight);
int crt_get_df(CombatRec* cr, Unit* def, int nsupt, int asupt, int sight, int barrage,
               int atk_terrain, int def_terrain, int baseter);
int crt_hq_mod(int dist);
int crt_ter_shift(int baseter, int terrain);
int crt_tvt_shift(char aside, int atype, int dtype);
void crt_com_table(int atkfac, int deffac, char defmode, int* shift, int* rethex, int* excess);
int crt_shift_tab(char table, char mode);
void crt_get_losses(int shift, int* atkstr, int* atkeff, int* defstr, int* defeff);
void atk_table_string(int shift, char* first, char* second);
void crt_log(CombatRec* cr, const char* caller);
