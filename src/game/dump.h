// The script command "dump FILE": the game state as text, one record a line.
#pragma once

#include <cstdio>

#include "toolkit/toolkit.h"

struct BVF;

// Writes the state of the program's game to the file; 0 when written, -1 when not.
int dump_state(App* app, const char* file);
// Writes the state of bvf to an open stream.
void dump_write(BVF* bvf, FILE* f);
