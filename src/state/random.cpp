/*
 * A linear congruential generator over one file-wide word: seeding, drawing and restoring all act
 * on it, so its callers share one sequence.
 */
#include "state/random.h"

#include <ctime>

static uint32_t rnd_state = 0;

void rnd_seed(uint32_t seed)
{
    rnd_state = seed;
    rnd_draw();
}

int rnd_draw()
{
    rnd_state = rnd_state * 22695477u + 1u;
    return int((rnd_state >> 16) & 32767u);
}

uint32_t rnd_get_state() { return rnd_state; }

void rnd_set_state(uint32_t state) { rnd_state = state; }

uint32_t rnd_clock_seed() { return uint32_t(std::time(nullptr)); }
