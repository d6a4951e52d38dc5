// Combat factors and the combat results tables: one battle or bombardment between an
// attacker and a defender becomes a CombatRec. Nothing here touches the board; only a
// bombardment spends the attacker's remaining movement.
#pragma once

#include "state/bvf.h"

// One combatant: the hex and the unit standing there.
struct AtkItem {
    int32_t r, c;  // its hex on the map
    Unit* u;       // the unit in unl, or the opponent's copy for an estimate (co_get_table)
};

// One battle (crt_do_combat) or bombardment (crt_bombard), cleared before it is filled.
// The a* terms come from crt_get_af, the d* terms from crt_get_df; in a bombardment the
// table, the retreat and both HQ terms stay 0.
struct CombatRec {
    int32_t bombard;             // 1 a bombardment, 0 a battle
    int32_t atkfac;              // attack factor: the sum of the attacker terms, 0 and up
    int32_t deffac;              // defence factor: the sum of the defender terms, 0 and up
    int32_t shift;               // combat table 0..8 (crt_com_table); a multi-unit assault's
                                 // final record takes the lowest of its battles (atk_assault)
    int32_t rethex;              // hexes the defender retreats: 0, 2 or 3; 0 for a Garrison
    int32_t excess;              // how far the raw table lay above 8, else 0
    int32_t atkstr, atkeff;      // strength and efficiency the attacker loses (crt_get_losses;
                                 // efficiency it lacks is paid in strength); 0 in the battles
                                 // of a multi-unit assault, whose final record takes them
    int32_t defstr, defeff;      // the same for the defender; a bombardment takes 1 efficiency
                                 // (1 strength without any), and 1 strength more when the
                                 // attacker has not moved and the defender's barrage is below 2
    int32_t defpts;              // defence points the defender loses: 4 while its barrage is
                                 // below 2, else 0; above 0 atk_apply_l adds 1 to its barrage
    char defmode;                // defence mode, always MODE_READY 'n'
    int32_t aspbonus, aefbonus;  // attacker sp / 4 and ef / 2
    int32_t a_nsupt, a_asupt;    // attacker support terms: 3 and 0
    int32_t ahqmod;              // attacker HQ term (crt_hq_mod): 4, 2 or 0
    Unit* a_unit;                // the attacking unit
    int32_t asight;              // attacker sight term: in a battle the units of its side that
                                 // sight the defender, in a bombardment the defender hex's sgt;
                                 // 0 in co_get_table's estimate
    int32_t dspbonus, defbonus;  // defender sp / 4 and ef / 2
    int32_t d_nsupt, d_asupt;    // defender support terms: 0 and 2
    int32_t dhqmod;              // defender HQ term: 4, 2 or 0
    Unit* d_unit;                // the defending unit
    int32_t dsight;              // defender sight term: the units of its side that sight the
                                 // attacker (in a bombardment the attacker hex's sgt); 0 in
                                 // co_get_table's estimate
    int32_t dbarrage;            // -4 x the defender's barrage
    int32_t dtershift;           // defender terrain term (crt_ter_shift), 2 more when the
                                 // attacker stands on Water (a bridge)
    int32_t atvtshift;           // attacker type-versus-type term (crt_tvt_shift)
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
// The die 0..3 of the last crt_com_table, for the turn log.
int crt_last_die();
int crt_shift_tab(char table, char mode);
void crt_get_losses(int shift, int* atkstr, int* atkeff, int* defstr, int* defeff);
void atk_table_string(int shift, char* first, char* second);
void crt_log(CombatRec* cr, const char* caller);
