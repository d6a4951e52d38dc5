// The expert's look ahead: at the start of its turn it plays each of a few whole-turn
// policies on a copy of the game, then the change of turn and the enemy's replies at high
// intelligence for a few rounds (to the game's end on the smaller maps), scores the
// position its side then stands in, and plays the best policy for real. The copies draw
// their dice from a sequence of their own, seeded from the turn, and leave out the
// reinforcements not yet begun, so the choice knows nothing of the game's coming dice nor
// of the arrival draws; the game's generator, the plans' program-wide storage and the
// trace flag are kept aside meanwhile and put back.
#pragma once

#include <cstdint>

#include "state/bvf.h"

// A whole-turn policy: one step of it on the board given. A new turn of it starts when
// co_plan.cophase is 1 (co_plan_start); it sets co_plan.cotimer to COT_FINISHED when the
// side's orders are done.
struct ExPolicy {
    const char* name;
    void (*step)(BVF* bvf);
};

constexpr int EX_POLICY_MAX = 5;
constexpr int EX_LOOK_SEEDS = 1;         // die sequences each policy is tried with
constexpr int EX_LOOK_ROUNDS_MAX = 30;   // turns of both sides one trial plays at most
constexpr double EX_LOOK_MARGIN = 5;     // what another policy must score above the stages
constexpr int EX_LOOK_WORK = 800;        // rounds times units on the map one trial may play
constexpr int EX_LOOK_STEPS_MAX = 5000;  // steps of one side's turn on a copy before it stops
constexpr double EX_LOOK_SLICE_MS = 5;   // work of one slice on the game's timer

extern const ExPolicy ex_policies[];
extern const int ex_npolicies;

// How a look stands, for the trace and the tests.
struct ExLookResult {
    int32_t chosen;               // index in ex_policies
    double score[EX_POLICY_MAX];  // each policy's mean score over the seeds
    int32_t slices;               // slices the look took
};

// Starts a look for the side on the move of `bvf`.
void ex_look_begin(BVF* bvf);
// One slice of the look: works on until `budget_ms` have passed (one step at least).
// 1 when the look is done and ex_look_result holds its choice.
int ex_look_slice(BVF* bvf, double budget_ms);
const ExLookResult& ex_look_result();
// The whole look at once: the index of the chosen policy.
int ex_look_run(BVF* bvf);
// What the position is worth to `side`, at the start of its orders: the objectives held
// (more as the last turn nears, most when they win), the strength of both sides, its
// units the enemy can destroy, and how near its units stand to the objectives it lacks.
double ex_look_value(BVF* bvf, char side);
