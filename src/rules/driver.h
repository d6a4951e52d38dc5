// The computer opponent's plan for the side on the move, one small step at a time (the
// game's timer runs a step a tick, so the screen and the animations stay alive): take free
// objectives, attack enemies, advance.
#pragma once

#include <cstdint>

struct BVF;

// cotimer: 0 idle, 1 a step is running, 2 the plan is done, 3 stopped.
enum { COT_IDLE = 0, COT_WORKING = 1, COT_FINISHED = 2, COT_STOPPED = 3 };

// Where the plan stands. The steps below move cophase, cosubphase and coadvance on; the
// game's timer starts the plan (cotimer COT_IDLE, cophase 1), runs its steps and stops it.
// Before the first plan: COT_STOPPED, phase 4.
struct CoPlan {
    int32_t cotimer;     // COT_*: what the timer does on its next tick; COT_IDLE after each
                         // step (co_entry), COT_WORKING during one (co_rcvtmr)
    int32_t cophase;     // 1 free objectives, 2 enemies, 3 advance, 4 done: co_entry
    int32_t cosubphase;  // step within the phase, from 1, moved on by the co_hnd_* steps; 3
                         // ends phases 1 and 3, 2 ends phase 2
    int32_t coadvance;   // index in movl of the next mover of the advance: 0..movl.dmax
                         // (co_hnd_advance)
    int32_t running;     // 1 while the game's timer runs the plan: set by co_cstart, cleared
                         // by co_cend and co_rcvtmr
};

extern CoPlan co_plan;

// The intelligence of each side when they differ (an autoplay that pits two levels against
// each other); 0 plays the side at the game's own (parms.ai).
struct CoLevels {
    char us;
    char sov;
};

extern CoLevels co_levels;

// The intelligence `curside` is played at: AI_MEDIUM, AI_HIGH or AI_EXPERT.
char co_level(const BVF* bvf);
// The level the three phases below play at while the expert runs them as one of its
// policies (AI_HIGH); 0 the side's own level.
extern char co_as_level;

// Unit ids (as indexes) that the phases below leave where they stand, neither movers nor
// helpers of an attack: the expert's holders while it plays them. nullptr otherwise.
extern const uint8_t* co_staying;
// 1 when the unit with this id is kept where it stands.
bool co_stays(int id);
// The least table an attack of the phases below must reach: STK_MINTABLE, or the
// expert's own while it plays them (co_attack_table, 0 otherwise).
extern int co_attack_table;
int co_min_table();

// Starts a new plan for `curside`: the first step comes next.
void co_plan_start();
// Runs the current step of the plan.
void co_entry(BVF* bvf);
// One step of the three phases (free objectives, enemies, advance): the plan of the
// medium and high levels.
void co_phases_step(BVF* bvf);
void co_hnd_unocc(BVF* bvf);
void co_hnd_enemy(BVF* bvf);
void co_hnd_advance(BVF* bvf);
// Advances or fires the unit on (fr, fc).
void co_mv_closest(BVF* bvf, int fr, int fc);
// The unit on (fr, fc) bombards the first sighted enemy in its range: 1 when it did.
int co_blast_in(BVF* bvf, int fr, int fc);
