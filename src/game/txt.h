// Marked-up text: a box divided into equal rows, lines parsed from a text with their tags
// ("<C>" centred, "<L>" large, colours such as "<R>" and "<g>"), the font fitting that gives
// every line of a kind the same size, and the drawing of the lines into the rows.
#pragma once

#include "toolkit/toolkit.h"

constexpr int TXT_MAX_SLOTS = 49;
constexpr int TXT_MAX_LINES = 500;
constexpr int TXT_LINE_LEN = 98;  // characters of a line's text
constexpr int TXT_NUM_FONTS = 9;

struct TXTBOX {
    Rect r;
    Rect slot[TXT_MAX_SLOTS];
    int32_t n;
};

struct TXTLINE {
    Colour colour;
    char kind;     // 'm' normal, 'l' large (two rows)
    int32_t font;  // 0..8, or -1 when none fits
    char centre;   // 'y' or 'n'
    char text[TXT_LINE_LEN + 1];
};

struct TXTLINES {
    TXTLINE line[TXT_MAX_LINES];
    int32_t dmax;
    int32_t lfont;  // font index of the large lines
    int32_t mfont;  // font index of the normal lines
};

// Clears the box and divides the rectangle into n rows (n of 50 or more counts as 49,
// below 1 as 1).
void txt_set_rows(TXTBOX* box, int x, int y, int width, int height, int n);
// Clears the list and parses the text, one TXTLINE per line.
void txt_parse(TXTLINES* tl, const char* text);
// Reads the tags of one line (up to its end or a line feed) into the record.
void txt_parse_line(const char* line, TXTLINE* out);
// The font index of every line: the largest that fits the row height and width.
void txt_fit_fonts(TXTBOX* box, TXTLINES* tl, Font* const fonts[TXT_NUM_FONTS]);
// Fits the fonts and draws the lines from line `first` into the rows; *next receives the
// index of the first line not drawn. A background colour other than the transparent one
// fills the box first. Returns 0.
int auto_display(App* app, TXTBOX* box, Graphics* g, TXTLINES* tl, int first, int* next,
                 Font* const fonts[TXT_NUM_FONTS], Colour background);
// Draws one line in its colour in the given font, centred in the rectangle when marked so.
void txt_draw_line(Graphics* g, Font* f, int x, int y, int width, int height, const TXTLINE* line);
// The nine fonts of the mark-up: SERIF bold 8, 12, 16, 20, 22, 24, 28, 32 and 48 pixels.
extern const int txt_font_sizes[TXT_NUM_FONTS];
