// The computer opponent's candidate lists and scores: the side's movers, the objectives
// worth taking, the empty hexes from which enemies can be attacked, the units that can
// reach each of them, and the combat-table estimates the attack stacks are sized by.
// The side that plays is always `curside`; every list is rebuilt from the board.
#pragma once

#include <cstdint>

#include "rules/crt.h"
#include "state/bvf.h"

constexpr int CMV_MAX = 100;   // positions in a cmvl
constexpr int COB_MAX = 200;   // objectives in a cobl
constexpr int COL_MAX = 100;   // items in a col
constexpr int COM_MAX = 100;   // records in a com
constexpr int CO_OBJ_REACH = 10;  // line distance within which a mover keeps an objective

struct StkList;

struct cmvl_pos {
    int32_t r, c;
};

struct cmvl {
    cmvl_pos pos[CMV_MAX];
    int32_t dmax;
};

struct cobl_item {
    int32_t r, c;
    char type;  // the hex's obj code
};

struct cobl {
    cobl_item item[COB_MAX];
    int32_t dmax;
};

struct col_item {
    PathRec cl;
    int32_t atk;
    int32_t fire;
    int32_t sight;
    int32_t fr, fc;
};

// The candidates for one target hex. For an objective: highatk = enemies next to it,
// items' atk = strength 2 x sp + ef, sight = path cost. For an attack position: highatk =
// the best table of its items, totf = its score, items' atk = the table, cl = the path.
struct col {
    int32_t er, ec;
    int32_t highatk;
    int32_t totf;
    int32_t fbonus;
    int32_t tots;
    int32_t sbonus;
    col_item item[COL_MAX];
    int32_t dmax;
};

// Starts the candidates of target (er, ec): every field before the items cleared, no items.
void col_start(col* rec, int er, int ec);

struct com {
    col rec[COM_MAX];
    int32_t dmax;
};

// The computer's working lists for the side on the move, written by the plan's steps
// (driver.cpp); every list is rebuilt from the board before it is used.
struct CoWork {
    cmvl movl;           // the side's units able to act
    cobl objl;           // the objectives worth taking
    cmvl enel;           // the empty hexes next to enemies, from which to attack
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

