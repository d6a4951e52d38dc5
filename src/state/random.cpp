#include "state/random.h"

#include <ctime>

static uint32_t rnd_s = 0;

void rnd_seed(uint32_t seed)
{
    rnd_s = seed;
    rnd_draw();
}

int rnd_draw()
{
    rnd_s = rnd_s * 22695477u + 1u;
    return int((rnd_s >> 16) & 32767u);
}

uint32_t rnd_clock_seed() { return uint32_t(std::time(nullptr)); }

uint32_t rnd_state() { return rnd_s; }

void rnd_set_state(uint32_t state) { rnd_s = state; }
