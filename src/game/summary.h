// Hex and unit summaries: the two-line panel under the order entry map, and the terrain
// and unit names shared with the strategic map.
#pragma once

#include "toolkit/toolkit.h"

// Characters a summary line holds; its buffer takes one more for the terminator.
constexpr int SUM_LINE_LEN = 199;
// The bold ARIAL 18 of the font table, used by both summary panels.
constexpr int SUM_FONT = 12 + 5;

void eord_sum_panel(Window* w, Graphics* g, int r, int c);
// Why the order just given was refused ("Out of range", "Not sighted by your units",
// "Cannot reach"), or null for none: the next panel drawn shows it as its second line.
void sum_refusal(const char* why);
// Draws the panel with one line of news (arriving reinforcements); the next pointer move
// brings back the hex summary.
void sum_note(Window* w, const char* line);
// The panel's line 1 or 2 as last drawn.
const char* sum_panel_line(int n);
void eord_sum_hex(Window* w, char* line1, char* line2, int r, int c);
void eord_hex_sum(Window* w, char* line1, char* line2, int br, int bc, int r, int c);
// Writes the side word and appends the type word ("US", " Tank").
void eord_unit_name(char side, int type, char* line);
// The terrain name; lives in a buffer of its own until the next call.
const char* ter_name(int terrain);
struct BVF;
struct Unit;

// Line 2 of a signpost: its name and number, nothing of a fighting unit.
void sum_sign_line(int number, char* line2);
// Room for line 1 before the objective prefix is put in front of it.
constexpr int SUM_BASE_LEN = SUM_LINE_LEN - 40;
// Line 1: the base text, with "US OBJ ", "Sv OBJ " or "?? OBJ " in front on an objective.
void sum_objective_line(char obj, const char* base, char* line1);
// The unit of a hex for its summary, or none; a unid naming no unit of the list writes
// "<who>: can't find uid %d. Skipping." to the trace.
const Unit* sum_unit(BVF* bvf, int unid, const char* who);
// The hover memory shared by both maps: 1 (both lines emptied) when (r, c) is the cell
// summarised last; else the cell is remembered, both lines become four blanks and 0 is
// returned.
int sum_hover(BVF* bvf, int r, int c, char* line1, char* line2);
// Draws the two summary lines in the panel rectangle, as both maps do.
void sum_draw_panel(Graphics* g, Font* font, Rect panel, const char* line1, const char* line2);
