// The computer opponent's attack stacks: a lead unit's move onto a target hex (and its
// assault of the enemies next to it), the bombardments that soften those enemies and the
// moves that bring them into sight, planned and checked against combat table 5 before
// anything moves.
#pragma once

#include <cstdint>

#include "rules/crt.h"
#include "rules/lists.h"
#include "state/bvf.h"

constexpr int STK_MAX = 20;  // items in a stack; further additions are dropped
constexpr int STK_MINTABLE = 5;

// One order of the plan, made by stk_set (the lead) or from a work list item (stk_add_bom,
// stk_add_sight); stk_do carries it out.
struct cosai {
    int32_t er, ec;  // the enemy it fires at, or sights; (-1, -1) for the lead
    int32_t tr, tc;  // where the unit acts from: the target hex for the lead
    int32_t fr, fc;  // where it stands now
    char order;      // 'a' move and assault, 'n' move only, 'f' move if needed and bombard
    PathRec cl;      // the path from (fr, fc) to (tr, tc): one position when it acts where
                     // it stands
};

// The stack: item 0 is the lead, the others follow in the order they were added.
struct StkList {
    int32_t er, ec;  // the target hex the lead moves to (stk_attack)
    int32_t eadj;    // enemies next to the target (adj_enemy_count): 0 the lead only moves
    cosai item[STK_MAX];
    int32_t dmax;  // items in use: 0..STK_MAX (stk_push drops more); 1 once the lead is set
};

// The opponent's one attack stack and the lists its planning works in; rebuilt for every
// stack, written by stack.cpp only.
struct StkWork {
    StkList cosal;   // the stack being planned or carried out
    cmvl avail_set;  // units of curside with movement, within 12 hexes of the target and
                     // not in the stack, at its set-up (stk_load_avail)
    cmvl avail_adj;  // the same at its adjustment (stk_adj_sgt), for further bombardments
                     // and sighting moves
    col bomwork;     // bombardment candidates of one enemy (stk_add_bom): fire set
    col sgtwork;     // sighting candidates of one enemy (stk_add_sight): sight set
};

extern StkWork stk_work;

int stk_attack(BVF* bvf, int fr, int fc, int tr, int tc);
int stk_set(BVF* bvf, StkList* stk, int fr, int fc, int tr, int tc);
int stk_set_enemy(BVF* bvf, int er, int ec, StkList* stk, int mintable, cmvl* avail);
int stk_get_nbmb(BVF* bvf, int fr, int fc, int er, int ec, int mintable);
int stk_add_bom(BVF* bvf, StkList* stk, cmvl* avail, int er, int ec, int count);
void stk_chk_bom(BVF* bvf, int* fire, int fr, int fc, int er, int ec, PathRec* p, StkList* stk,
                 col* work);
int stk_add_sight(BVF* bvf, StkList* stk, int er, int ec, cmvl* avail);
void stk_chk_sight(BVF* bvf, int* sight, int fr, int fc, int er, int ec, PathRec* p, StkList* stk,
                   col* work, int range);
void stk_path_in_range(BVF* bvf, int fr, int fc, int tr, int tc, int lo, int hi, PathRec* p,
                       StkList* stk, col* work);
void stk_load_avail(BVF* bvf, StkList* stk, cmvl* avail, int tr, int tc);
int stk_is_mover(const StkList* stk, int r, int c);
int stk_adj_sgt(BVF* bvf, StkList* stk, int tr, int tc);
int stk_adj_enemy(BVF* bvf, int er, int ec, StkList* stk, int mintable, cmvl* avail);
void stk_rm_bomb(BVF* bvf, StkList* stk, int er, int ec);
void stk_do(BVF* bvf, StkList* stk);

// How the plan uses (r, c): 0 not at all, 1 a unit leaves it, 2 a unit will stand there,
// 3 a unit acts where it stands. The work list's items with a path count as planned too.
int cos_on_stack(int r, int c, const StkList* stk, const col* work);
// A battle estimated with the sighting the planned stack would give the attacker.
void cos_sgt_combat(BVF* bvf, CombatRec* cr, AtkItem* atk, AtkItem* def, const StkList* stk);

void co_logcosal(const StkList* stk);
void co_logcosai(const cosai* item);
