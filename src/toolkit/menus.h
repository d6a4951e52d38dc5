// The menu bar strip of a window and its pull-down menus: drawing, hit tests, choosing.
#pragma once

#include "toolkit/canvas.h"
#include "toolkit/records.h"

void menu_draw_bar(Window* w);
void menu_draw_popup(App* app, const Canvas& screen);
Rect menu_popup_rect(App* app);
// The menu whose title lies under a screen point on the window's bar, or none.
Menu* menu_title_at(Window* w, int x, int y);
void menu_open(App* app, Menu* m);
void menu_close(App* app);
// Pointer events while a pull-down is open; they never reach the windows.
void menu_mouse_move(App* app, int x, int y);
void menu_mouse_down(App* app, int x, int y);
void menu_mouse_up(App* app, int x, int y);
// Runs the item's action when it and its window take input.
void menu_choose(MenuItem* mi);
// Ctrl with a letter: chooses the first item with that accelerator; 1 when one was found.
int menu_accelerator(Window* w, int letter);
void menubar_delete(MenuBar* mb);
