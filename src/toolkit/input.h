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
// The buttons value of the Part's rules from the buttons held and Shift and Ctrl.
int input_buttons_value(int held, int shift, int ctrl);
// A Ctrl combination with a letter becomes 1..26.
int input_key_code(int key, int ctrl);
