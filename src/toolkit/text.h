// Wrapped text in a rectangle: breaking a text into lines the way gfx_draw_text draws it.
#pragma once

#include <vector>

#include "toolkit/records.h"

struct TextLine {
    int start = 0;    // first byte of the line
    int end = 0;      // one past its last byte (a newline or break space not included)
    int next = 0;     // where the next line starts
    int newline = 0;  // ended by a newline
};

// Breaks one line starting at `start` for a rectangle `width` pixels wide.
TextLine text_break_line(Font* f, int width, const char* text, int length, int start);
// Width of text[start, end) as drawn, trailing spaces left out.
int text_line_width(Font* f, const char* text, int start, int end);
// Height of the whole text wrapped to the width (every line, no height limit).
int text_wrapped_height(Font* f, int width, const char* text, int length);
