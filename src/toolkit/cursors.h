// Pointer shapes: the built-in arrow and the program's cursors from its archive.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

void cursor_draw(const Cursor* c, const Canvas& cv, int x, int y);
// The arrow, made by app_new; every cursor goes with the App.
Cursor* cursor_make_arrow(int id);
void cursor_release_all(App* app);
// A picture of the archive as colours and a mask; 0 when it is not there.
int cursor_load_member(App* app, const char* member, std::vector<Colour>* pixels,
                       std::vector<uint8_t>* mask, int* width, int* height);
