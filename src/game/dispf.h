// The display window: a modal window with a header line, a body of marked-up text lines,
// an OK button and a scroll bar when the text is longer than the window. Messages,
// warnings, the about box, signposts and help are shown in it.
#pragma once

#include "game/txt.h"
#include "toolkit/toolkit.h"

constexpr int DISPF_TEXT_MAX = 9998;

struct DISPF {
    App* app;
    Window* w;
    Control* scroll;
    Control* ok;
    Rect r;     // client rectangle on the screen
    Rect hdr;   // header rectangle, client coordinates
    Rect body;  // body rectangle, client coordinates
    Colour bg;
    Font* fnt[TXT_NUM_FONTS];
    char text[DISPF_TEXT_MAX + 1];
    TXTBOX bbox;
    TXTBOX hbox;
    TXTLINES blines;
    TXTLINES hlines;
    int32_t nlines;  // body lines
    int32_t first;   // first body line shown
    int32_t rows;    // body rows
};

// Shows the display window and returns when it has been closed with OK.
void dispf_create(App* app, Window* parent, int x, int y, int width, int height, const char* title,
                  const char* text, const char* header, int header_height, int rows,
                  Colour background, int modal);
// The header and body rectangles of a window of that client size.
void dispf_layout(int width, int height, int header_height, Rect* hdr, Rect* body);
// The two halves of dispf_create, for windows that add controls of their own: the window
// made with its text (not shown yet), and the nested loop that shows it until OK and then
// releases it.
DISPF* dispf_open(App* app, int x, int y, int width, int height, const char* title,
                  const char* text, const char* header, int header_height, int rows,
                  Colour background);
void dispf_run(DISPF* df, Window* parent, int modal);
// Replaces the header and body text, from the first line, with the scroll bar they need.
void dispf_set_text(DISPF* df, const char* header, const char* text);
// A 500 by 300 message window centred on the screen, titled in red.
void dispf_msg(Window* w, const char* title, const char* text);
void dispf_draw_s(Window* w, Graphics* g);
void dispf_ok(Control* c);
// The body line drawn at the client point, or -1.
int dispf_line_at(const DISPF* df, int x, int y);
// Keys: Enter and Escape close the window; the arrow, page, Home and End keys scroll it.
void dispf_key(Window* w, unsigned long key);
void dispf_key_action(Window* w, unsigned long key);
void dispf_scroll(Control* c);
// The first body line after scrolling from `first` to the bar value v (large lines take
// two rows); the scroll bar action applies it.
int dispf_scroll_first(const TXTLINES* tl, int first, int v, int rows);
