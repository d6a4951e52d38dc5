// Fonts inside the toolkit: drawing glyph runs, the App's default and interface fonts,
// and reading UTF-8 text (a byte that starts no valid sequence stands for itself).
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

// The next character at text[*i] (advancing *i past all of its bytes).
uint32_t text_next_char(const char* text, int length, int* i);
const Glyph& font_glyph(Font* f, uint32_t ch);
// Advance of one character; a tab counts as a space here.
int font_char_width(Font* f, uint32_t ch);
// Draws a run of text with the top-left of its cell at (x, y); returns the pen's end x.
int font_draw(Font* f, const Canvas& cv, int x, int y, const char* text, int length, Colour c);

// The App's default font ("unifont" 16, else "helvetica" bold 16 from the system).
Font* font_default(App* app);
// The toolkit's own faces for controls, menus and title bars.
Font* font_ui(App* app);
Font* font_title(App* app);
// Made once by app_new; released with every other Font by app_delete.
void font_init(App* app);
void font_release_all(App* app);
