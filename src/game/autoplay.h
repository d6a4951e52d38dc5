// Autoplay: the computer plays both sides of a scenario through the real program on the
// headless platform, END TURN pressed after each side, to the end of the game; one line
// per game and a summary of several.
#pragma once

#include <cstdint>
#include <cstdio>

#include "toolkit/toolkit.h"

struct BVF;

struct AutoplayOpts {
    const char* file;  // scenario file; nullptr when autoplay was not asked for
    char ai;           // AI_MEDIUM, AI_HIGH or AI_EXPERT
    int games;         // 1 or more
    int seed_given;
    uint32_t seed;  // the first game's seed; game k plays seed + k
    char ai_us;     // one side's own level, 0 when it plays at `ai`
    char ai_sov;
};

// "medium", "high" or "expert".
const char* autoplay_level_name(char ai);

// Plays the games on the main window of an initialised program. 0 when every game ended
// normally, 1 otherwise.
int autoplay_run(Window* w, const AutoplayOpts* o, FILE* out);

// What must hold on the board after every side: every unit on at most one hex, no two
// units on a hex, ids unique, strengths within 0..12. nullptr when all holds, else the
// first fault found, written into `buf`.
const char* autoplay_check(BVF* bvf, char* buf, int len);
