// The input stream: events from the platform and the script driver, and dispatching
// them to windows, controls and menus.
#pragma once

#include "toolkit/records.h"

void input_dispatch(App* app, const PlatEvent& ev);
// The window system asks to quit or the input ended: returns 0 from a top-level loop,
// and ends the program at once inside a nested one (a modal loop cannot return).
int input_end(App* app);
// The user closes a window: its close callback, or it is hidden.
void input_close_window(Window* w);
// The buttons value a mouse callback gets: a left press alone is 1; with Shift or Ctrl it
// becomes 2 for Shift plus 4 for Ctrl; the right and middle buttons add 2 and 4.
int input_buttons_value(int held, int shift, int ctrl);
// A Ctrl combination with a letter becomes 1..26.
int input_key_code(int key, int ctrl);
