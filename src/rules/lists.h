// The computer opponent's candidate lists and scores: the side's movers, the objectives
// worth taking, the empty hexes from which enemies can be attacked, the units that can
// reach each of them, and the combat-table estimates the attack stacks are sized by.
// The side that plays is always `curside`; every list is rebuilt from the board.
#pragma once

#include <cstdint>

#include "rules/crt.h"
#include "state/bvf.h"

constexpr int CMV_MAX = 100;      // positions in a cmvl
constexpr int COB_MAX = 200;      // objectives in a cobl
constexpr int COL_MAX = 100;      // items in a col
constexpr int COM_MAX = 100;      // records in a com
constexpr int CO_OBJ_REACH = 10;  // line distance within which a mover keeps an objective

struct StkList;

struct cmvl_pos {
    int32_t r, c;  // a hex of the map
};

// Hexes: the movers (co_mk_movlist: units of curside with cmove 1 or more, by rows then
// columns), the attack positions (co_mk_enemylist), the units free for a stack
// (stk_load_avail).
struct cmvl {
    cmvl_pos pos[CMV_MAX];
    int32_t dmax;  // positions in use: 0..CMV_MAX, further ones are dropped
};

struct cobl_item {
    int32_t r, c;  // the objective's hex
    char type;     // the hex's obj code: the enemy's side or held by nobody
};

// The objectives worth taking (co_mk_objlist): not held by curside, empty, within
// CO_OBJ_REACH of a mover; co_rmobj takes off each one tried.
struct cobl {
    cobl_item item[COB_MAX];
    int32_t dmax;  // items in use: 0..COB_MAX
};

// One unit that can reach a target hex this turn.
struct col_item {
    PathRec cl;      // its path there: empty (dmax 0) for an objective; for a stack's work
                     // list one position when it acts where it stands
    int32_t atk;     // objective: its strength 2 x sp + ef; attack position: the best table
                     // it reaches (co_chk_ene, STK_MINTABLE and up); work lists: 0
    int32_t fire;    // bombardment work list: 2 it fires from where it stands, 1 after a
                     // move, 0 it cannot; elsewhere 0
    int32_t sight;   // objective: the movement cost of its path; sighting work list: 2 it
                     // sights the enemy already, 1 after a move, 0 it cannot; elsewhere 0
    int32_t fr, fc;  // the hex it stands on
};

// The candidates for one target hex: an objective (co_bld_mapobj), an attack position
// (co_ene_cands, co_ene_sum) or, in a stack's work list, an enemy (stk_add_bom,
// stk_add_sight). col_start clears the fields before the items.
struct col {
    int32_t er, ec;   // the target hex
    int32_t highatk;  // objective: enemies next to it (adj_enemy_count); attack position:
                      // the best atk of its items; 0 in a work list
    int32_t totf;     // attack position's score: 4 x highatk + objectives next to it - 2 x
                      // enemies next to it; 0 otherwise
    int32_t fbonus;   // fbonus, tots, sbonus: unused, cleared by col_start and never set
    int32_t tots;
    int32_t sbonus;
    col_item item[COL_MAX];  // in the order tried once sorted (co_tk_obj, co_ene_sum)
    int32_t dmax;            // items in use: 0..COL_MAX
};

// Starts the candidates of target (er, ec): every field before the items cleared, no items.
void col_start(col* rec, int er, int ec);

// The records of the targets that some unit can reach, in the order tried once sorted.
struct com {
    col rec[COM_MAX];
    int32_t dmax;  // records in use: 0..COM_MAX (only those with an item)
};

// The computer's working lists for the side on the move, written by the plan's steps
// (driver.cpp); all but objl are rebuilt from the board at every step that uses them.
struct CoWork {
    cmvl movl;  // the side's units able to act
    cobl objl;  // the objectives worth taking: made at the start of phase 1, each
                // one tried is taken off (co_tk_obj)
    cmvl enel;  // the empty hexes next to enemies, from which to attack
    // One storage area for both: phase 1 holds the objectives' candidates (uomat), phase
    // 2 the attack positions' (enemat).
    com mat;
};

extern CoWork co_work;

void co_mk_movlist(BVF* bvf, cmvl* ml);
void co_mk_objlist(BVF* bvf, cmvl* ml, cobl* ol);
void co_mk_enemylist(BVF* bvf, cmvl* ml, cmvl* el);
void co_bld_mapobj(BVF* bvf, cmvl* ml, cobl* ol, com* cm);
// 1 when an objective was taken (an attack stack was carried out), else 0.
int co_tk_obj(BVF* bvf, com* cm, cobl* ol);
void co_bld_eneobj(BVF* bvf, cmvl* ml, cmvl* el, com* cm);
void co_ene_cands(BVF* bvf, col* rec, cmvl* ml);
void co_ene_sum(BVF* bvf, col* rec);
// Best combat table of the unit on (fr, fc) against the enemies next to (er, ec), 0 for none.
int co_chk_ene(BVF* bvf, int fr, int fc, int er, int ec);
// Combat table of the unit on (fr, fc) against the one on (er, ec) after `bombardments`
// bombardments, sighting counted 0 on both sides; -1 when a unit is missing.
void co_get_table(BVF* bvf, int fr, int fc, int er, int ec, int* table, int bombardments);
// The same with the sighting the planned stack gives; also the excess above table 8.
void co_full_get_table(BVF* bvf, int fr, int fc, int er, int ec, int* table, int* excess,
                       int bombardments, const StkList* stk);
// 1 when the unit on (fr, fc) can move to (tr, tc) this turn: the path's whole cost fits
// its cmove and the end hex is empty (or its own). The PathRec then holds the path and
// its mvcost.
int co_reach(BVF* bvf, int fr, int fc, int tr, int tc, PathRec* p);
void co_add_mover(BVF* bvf, col* rec, int fr, int fc, int cost);
void co_rmobj(cobl* ol, int r, int c);
int co_line_dist(int r1, int c1, int r2, int c2);

// Traces through DebugLog.
void co_logcm(const cmvl* l);
void co_logob(const cobl* l);
void co_logm(const com* m);
void co_logl(const col* l);
