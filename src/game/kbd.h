// Keyboard play on the main window: a hex frame that the arrow keys move over the order
// entry map (the view follows it), the frame's hex clicked with Enter or Space and centred
// with c, the next or previous unit able to act with Tab and Shift+Tab, Escape to let the
// selection go, END TURN, START and the scenario list, help, exit, the hint and letting
// the computer finish. The keys are those of keys_map().
#pragma once

#include "toolkit/toolkit.h"

struct BVF;

// The main window's key press (window_on_key_press): 1 when the key was an action's.
int kbd_key(Window* w, int key, int mods);
// 1 when the hex frame is shown on board hex (r, c).
int kbd_frame_at(int r, int c);
// The frame goes (a new order entry).
void kbd_reset();
// Puts the frame on board hex (r, c) without moving the view; the next key that uses it
// brings it into sight.
void kbd_put_frame(int r, int c);
// The next hex (step 1) or the one before (step -1) after (r, c), in the map's order of rows
// and columns and round again, that holds a unit of `curside` able to move or fire (not a
// signpost, not fired, with movement, a fire range or an enemy next to it). With (r, c) off
// the map the search starts at the map's first hex (or last). 1 with its hex, else 0.
int kbd_next_unit(BVF* bvf, int r, int c, int step, int* nr, int* nc);
