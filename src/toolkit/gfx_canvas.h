// The pixels a Graphics draws on, with its clip applied, and the font its text uses.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

Canvas gfx_canvas(Graphics* g);
// The Graphics' font, or the App's default font when none was set.
Font* gfx_font(Graphics* g);
