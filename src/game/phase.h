// The phase state machine of the main window: which screen is up (st), how a phase starts
// and ends, and the main window's redraw and mouse callbacks, which hand over to the screen
// of the current phase. Also the pointer shapes of the order entry screen.
#pragma once

#include "toolkit/toolkit.h"

// Pointer shapes for set_cursor.
enum {
    CUR_MAIN = 99,  // the arrow
    CUR_GO = 3,
    CUR_ASSAULT = 4,
    CUR_BOMB = 5,
    CUR_NOACTION = 6,
};

// Runs the start function of the current phase.
void strt_hndlr(Window* w);
// Runs the end function of the current phase; with flag != 0 it then moves to the next
// phase and starts it. Flag 0 is for callers that choose the next phase themselves.
// 1 when the phase has ended; 0 when it stays (a scenario that cannot be set up keeps the
// scenario screen up).
int end_hndlr(Window* w, int flag);
// The action of the one push button of every screen ("START", "END TURN", "OK").
void okbutton_hndlr(Control* c);

// Main window callbacks.
void draw_scrn(Window* w, Graphics* g);
// Whether draw_scrn sets every pixel of the main window (its background then goes unfilled).
int covers_scrn(Window* w);
void mouse_move_hndlr(Window* w, int buttons, Point p);
// The main window's key presses: the keyboard's actions (kbd_key), but for the space bar
// still held from hurrying the computer's turn; behind the hand-over screen only Enter and
// Space, which begin the orders.
int key_press_hndlr(Window* w, int key, int mods);
// The main window's keys: Escape on the scenario screen, the order entry's own keys
// otherwise.
void key_hndlr(Window* w, unsigned long key);
void mouse_down_hndlr(Window* w, int buttons, Point p);

// Sets the pointer shape (CUR_*) for the whole main window.
void set_cursor(Window* w, int code);
