// Start-up: the display mode, the initialisation of fonts, menus, icons, cursors, grids,
// work areas, pictures and ring tables, and the fonts' lookup by family and size.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

struct BVF;

// The game state record of the main window: its window data.
BVF* bvf_of(Window* w);

// The seed given with --seed; without it the generator is seeded from the clock.
extern int init_seed_given;
extern uint32_t init_seed;

// 1 when the display offers width x height at the given depth: the program's screen is a
// virtual one of 1024 by 768 in 32-bit colour.
int init_setfullsize(int width, int height, int bits);
// The main window's place on a screen of scrw x scrh: centred, and at the top on a screen
// less than 610 high.
void init_place(int scrw, int scrh, int* x, int* y);
// What the title screen needs, made at start-up in order; fatal failures end the program.
void init(App* app, Window* w);
// The rest of the start, once the title is on the display: grids, work areas, the
// remnants of killed saves and the ring tables, then every picture init left for later
// (all but the title's) checked as reading it would. A failure ends the program with its
// message, as in init.
void init_after_title(BVF* bvf);
// The picture of an ImageSlot: one init_after_title checked is read on its first use (a
// failure ends the program as there); null for a slot outside the table or left empty.
Bitmap* init_img(BVF* bvf, int slot);
void init_load_icon(Window* w);
void init_load_cursor(BVF* bvf);
// Releases what init made (pictures, fonts, grids, work areas); the pointers become null.
void init_release(BVF* bvf);
// The release of every way the program ends (app_on_exit): what init made, then the game
// state record.
void init_on_exit(App* app);
// The "Help" menu item: the help text at its introduction.
void init_help(MenuItem* mi);

// The bold font of a family (FONT_SERIF or FONT_ARIAL) at one of the start-up sizes;
// null for any other size.
Font* init_font(BVF* bvf, int family, int size);
