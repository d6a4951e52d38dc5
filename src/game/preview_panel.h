// The attack preview of the summary panel: while the pointer shows Assault or Bomb over a
// hex, the panel grows over the foot of the map view (its head when the pointer is down
// there) with what the attack would do for each die value.
#pragma once

#include "toolkit/toolkit.h"

struct AtkPreview;

// Lines of a preview: a header and four die rows for each battle, the chance of each
// outcome, and for a multi-unit assault the attacker's losses after its battles.
constexpr int PREVIEW_LINES = 48;
constexpr int PREVIEW_LINE_LEN = 120;

struct PreviewText {
    char line[PREVIEW_LINES][PREVIEW_LINE_LEN];
    int32_t n;  // lines in use: 0..PREVIEW_LINES
};

// The preview's lines; none for an attack of kind 0.
void sum_preview_text(Window* w, const AtkPreview* pv, PreviewText* out);

// For grid cell (r, c) of the order entry map with the pointer at height py: draws the
// preview when a click there would bombard or assault, else takes a preview shown before
// off the map view.
void sum_preview(Window* w, Graphics* g, int r, int c, int py);
// Takes a preview shown off the map view (before an order redraws only parts of it).
void sum_preview_off(Window* w, Graphics* g);
