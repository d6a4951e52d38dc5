// Painting windows: the canvases of a window's backing store, the paint protocol
// (background, the game's redraw, the controls over it) and the expose rule.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

// Draws the picture the window owes, if any: before anything reads its store, and before
// a draw that may reach into the owed area (r, client coordinates).
void paint_settle(Window* w);
void paint_settle_for(Window* w, Rect r);
// Lets go of the picture the window owes, if any: every pixel is about to be painted.
void paint_drop(Window* w);
// The whole backing store (menu bar strip included), and the part below the menu bar
// in which the game draws in client coordinates.
Canvas paint_store_canvas(Window* w);
Canvas paint_client_canvas(Window* w);
// Paints the part of the client area: background, redraw callback, shown controls.
void paint_window(Window* w, Rect area);
// Paints the whole window, menu bar included.
void paint_window_all(Window* w);
// Repaints one control: by itself when it has a face, else the window under it.
void paint_control(Control* c);
// A window went away from the outer rectangle: every shown window under it is redrawn.
void paint_expose(App* app, Rect outer);
