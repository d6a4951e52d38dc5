// Controls inside the toolkit: making one of a kind, and routing the mouse to them.
#pragma once

#include "toolkit/records.h"

// A new control of a kind on the window, newest first, shown and enabled.
Control* ctl_make(Window* w, int kind, Rect r, const char* text, ControlFunc action);
// The newest shown control under a point of the client area, groups left out.
Control* ctl_at(Window* w, Point p);
// Routes a mouse event: the holder or the control under the point first, then its
// parents, then the window's callback. Returns when it was handled.
void ctl_route(Window* w, int kind, int buttons, Point p);
// The kinds' drawing and input.
void ctl_setup_button(Control* c);
void ctl_setup_check(Control* c);
void ctl_setup_radio(Control* c);
void ctl_setup_scroll(Control* c);
// Clamps and stores a scroll bar value; 1 when it changed.
int ctl_scroll_set(Control* c, int value);
// Scroll bar geometry along its length: arrows, thumb start and length.
struct ScrollGeom {
    int vertical;
    int length;
    int arrow;
    int thumb_pos;
    int thumb_len;
};
ScrollGeom ctl_scroll_geom(const Control* c);
int ctl_scroll_part(const Control* c, Point p);
