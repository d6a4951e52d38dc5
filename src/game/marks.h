// Outlines the map view lays over a hex: the keyboard's hex frame and the hint's marks.
#pragma once

#include "toolkit/toolkit.h"

enum { MARK_FRAME, MARK_FROM, MARK_GO, MARK_ATTACK, MARK_COUNT };

// The outline of a 100 by 50 diamond for the kind, made at its first use; drawn with its
// top-left corner half a cell left of the cell's top corner, as the hex outlines are.
Bitmap* marks_pic(Window* w, int kind);
// Releases the outlines (at the end of the program).
void marks_release();
