// The virtual screen: window frames and their geometry, the stacking order, composing
// the windows' backing stores into the screen and presenting it with the pointer.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

// Frame geometry, in screen coordinates.
int scr_border(const Window* w);
int scr_title_height(const Window* w);
Rect scr_outer(const Window* w);
Rect scr_title_rect(const Window* w);
Rect scr_close_rect(const Window* w);
// Height of the menu bar strip at the top of the client area (0 without one).
int scr_menubar_height(const Window* w);
// Places the window from a wanted client rectangle by the frame rules (cut to the screen,
// centred when asked, kept inside the screen) and sizes its backing store.
void scr_place(Window* w, Rect client);
// Stacking: raise within the window's layer; the shown window under a screen point.
void scr_raise(Window* w);
Window* scr_window_at(App* app, int x, int y);
// The topmost shown window, and the one that takes the keys (topmost shown and enabled).
Window* scr_topmost(App* app);
Window* scr_key_window(App* app);
int scr_window_alive(App* app, const Window* w);

// Something on a window changed: compose and present at the next wait.
inline void scr_touch(App* app)
{
    app->screen_dirty = 1;
    app->present_due = 1;
}
// Draws into the windows' stores what they owe.
void scr_settle(App* app);
// Composes the part of the screen inside the canvas clip: the desktop, each shown window
// from the bottom up, frame first, then its store, then an open pull-down menu.
void scr_compose(App* app, const Canvas& cv);
// Shows the screen, band by band, when something changed since the last present.
void scr_present(App* app);
// The composed screen with the pointer drawn on it, for screenshots.
void scr_snapshot(App* app, Colour* out);
// The canvas of the screen's band buffer holding rows y to y + rows - 1.
Canvas scr_band(App* app, int y, int rows);
