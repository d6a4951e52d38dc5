// The program's one random generator: the reinforcement draw of a new game and the
// combat die take their values from it, so a seeded game replays exactly.
#pragma once

#include <cstdint>

// Stores the seed as the state and makes one draw, whose value is thrown away.
void rnd_seed(uint32_t seed);

// Advances the state s to s * 22695477 + 1 (modulo 2^32) and yields (s >> 16) & 32767.
int rnd_draw();

// The generator's state, for work that must leave the sequence as it found it: the attack
// preview plays its battles on copies, and the hint asks the computer's plan, whose
// estimates work battles out; both put the state back.
uint32_t rnd_get_state();
void rnd_set_state(uint32_t state);

// The seed used without --seed: the current time in seconds.
uint32_t rnd_clock_seed();
