// The about box of the "Help" menu.
#include <cstdio>

#include "game/dispf.h"
#include "game/init.h"
#include "game/intro.h"
#include "state/bvf.h"

// Fills the version into a fixed text and hands it, with a separate heading, to the same display
// window the signpost preview uses.
void about_box(MenuItem* mi)
{
    Window* w = menuitem_window(mi);
    BVF* bvf = bvf_of(w);
    char text[1024];
    // The size bound cuts a text that is too long and keeps it terminated; the version is its one
    // variable part.
    std::snprintf(text, sizeof text,
                  "\n\n"
                  "<L><C><R>Vestmark vs. Kordavia\n"
                  "<C>Version %s\n"
                  "\n"
                  "<C><N>An operational wargame on a map of hexagons:\n"
                  "<C>Vestmark and Kordavia fight for the border country\n"
                  "\n\n\n"
                  "<C>Pictures and sounds are made by the game's own generators\n",
                  VM_VERSION_TEXT);
    dispf_create(bvf->app, w, 100, 100, bvf->scrw - 200, bvf->scrh - 200, "About Box", text,
                 "<C><U>About this Program", 24, 12, make_rgb(224, 224, 224), 1);
}
