// Victory: the objective count at the start of every order entry and the result it gives.
#pragma once

struct BVF;

// Victory box modes.
enum {
    VIC_NONE = 0,
    VIC_SAVE = 1,
    VIC_US_TOTAL = 102,
    VIC_US_VICTORY = 103,
    VIC_US_MINOR = 104,
    VIC_NO_CLEAR = 109,
    VIC_SOV_TOTAL = 110,
    VIC_SOV_VICTORY = 111,
    VIC_SOV_MINOR = 112,
};

// The victory check: counts the objectives held by each side (us, sv) of all (tot) and
// returns 1 when the game has ended: its last turn, or from turn 3 one side holds them all.
int vic_check(BVF* bvf, int* us, int* sv, int* tot);
// The result mode for the objective counts (us and sv held by each side of tot in all).
int vic_result(int us, int sv, int tot);
