// Hex and unit summaries: the two-line panel under the order entry map, and the terrain
// and unit names shared with the strategic map.
#pragma once

#include "toolkit/toolkit.h"

// Characters a summary line holds; its buffer takes one more for the terminator.
constexpr int SUM_LINE_LEN = 199;
// The bold ARIAL 18 of the font table, used by both summary panels.
constexpr int SUM_FONT = 12 + 5;

void eord_sum_panel(Window* w, Graphics* g, int r, int c);
void eord_sum_hex(Window* w, char* line1, char* line2, int r, int c);
void eord_hex_sum(Window* w, char* line1, char* line2, int br, int bc, int r, int c);
// Writes the side word and appends the type word ("US", " Tank").
void eord_unit_name(char side, int type, char* line);
// The terrain name; lives in a buffer of its own until the next call.
const char* ter_name(int terrain);
// Draws the two summary lines in the panel rectangle, as both maps do.
void sum_draw_panel(Graphics* g, Font* font, Rect panel, const char* line1, const char* line2);
