// The pixels a Graphics draws on, with its clip applied, and the font its text uses.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

Canvas gfx_canvas(Graphics* g);
// The same for a drawing that stays inside reach (in the canvas' coordinates): a picture
// the window owes is drawn first only where the two meet, so that a panel drawn beside
// the map view does not draw the map it owes.
Canvas gfx_canvas_for(Graphics* g, Rect reach);
// The Graphics' font, or the App's default font when none was set.
Font* gfx_font(Graphics* g);
