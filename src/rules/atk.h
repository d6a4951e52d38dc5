// Attack execution: bombardments and assaults of the side on the move, the steps they
// show, the losses, deaths and the retreat of a beaten defender.
#pragma once

#include "rules/crt.h"

// The attacker and the enemies next to it.
constexpr int ATK_LIST_MAX = 7;

// Item 0 is the attacker; items 1 onward the adjacent enemies, in direction order. Built by
// atk_bld_list for attack_unit.
struct AtkList {
    AtkItem item[ATK_LIST_MAX];
    int32_t dmax;  // items in use: 0 no attacker, 1 no enemy next to it, up to ATK_LIST_MAX
};

// Modes of atk_assault and atk_apply_l.
enum {
    ATK_ONE_OF_SEVERAL = 0,  // a battle of a multi-unit assault: attacker losses wait
    ATK_SINGLE = 1,          // a single battle or a bombardment
    ATK_FINAL = 2,           // the final attacker losses of a multi-unit assault
};

// The unit on (r, c), of `curside`, assaults every enemy next to it. 1 when it did.
int attack_unit(BVF* bvf, int r, int c);
// The unit on (fr, fc) bombards the one on (tr, tc). With coflg 0 (a person's order) the
// target must carry a mark. 1 when it did.
int atk_chk_bombard(BVF* bvf, int fr, int fc, int tr, int tc, int coflg);
int atk_bombard_unit(BVF* bvf, AtkItem* atk, AtkItem* def);
// The attack list of the unit on (r, c); 1 when an enemy stands next to it.
int atk_bld_list(BVF* bvf, AtkList* al, int r, int c);
// One battle (ATK_SINGLE, ATK_ONE_OF_SEVERAL) or the final attacker losses (ATK_FINAL).
// `worst` keeps the attacker losses of the lowest table of the assault.
void atk_assault(BVF* bvf, AtkItem* atk, AtkItem* def, int mode, CombatRec* worst);
// Starts the attack sound.
void atk_mk_s(BVF* bvf, Unit* u, int shift, int mode);
// The attack sound's file, flipping the vehicle or the infantry turn.
const char* atk_sound_name(BVF* bvf, const Unit* u, int shift, int mode);
void atk_disp_fire(BVF* bvf, AtkItem* atk, AtkItem* def);
void atk_disp_bom(BVF* bvf, AtkItem* atk, AtkItem* def);
// Flashes and removes the units of the two hexes whose strength is gone.
void atk_disp_death(BVF* bvf, AtkItem* atk, AtkItem* def);
void atk_apply_l(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, int mode);
// Retreats the unit on (r, c) `rethex` hexes away from its victors.
void atk_apply_ret(BVF* bvf, int rethex, int r, int c);
