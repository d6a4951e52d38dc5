// A headless App with a main window carrying a zero-filled game state record, the four
// grids of start-up and a small board, for the map view tests. Pictures are synthetic:
// each slot gets its own colour, so a probed pixel tells which picture lies on top there.
#pragma once

#include <gtest/gtest.h>

#include "game/grid.h"
#include "state/bvf.h"
#include "support/board_fixture.h"
#include "toolkit/toolkit.h"

// The colour of a synthetic picture of slot k.
Colour slot_colour(int k);

// A picture opaque everywhere, or opaque only in the rectangle `patch`.
Bitmap* solid_pic(Window* w, int width, int height, Colour c);
Bitmap* patch_pic(Window* w, int width, int height, Colour c, Rect patch);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
Rgb rgb_of(Colour c);
Rgb pixel(const Bitmap* b, int x, int y);
// Whether that pixel of a picture is drawn (not transparent).
bool drawn_at(const Bitmap* b, int x, int y);

class MapTest : public ::testing::Test, public BoardFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a unit into the unit list and onto its hex.
    Unit* add_unit(int id, int type, char side, int r, int c, int sp = 5, int facing = 1);
    // Gives every picture slot a synthetic picture of its size as the map view uses it:
    // opaque all over, or only in the diamond it encloses, as the real pictures are.
    void synthetic_pictures(bool diamonds = false);
    // Draws the order entry map view, every hex afresh, into a screen-sized Bitmap and
    // returns it.
    Bitmap* draw_map();

    App* app = nullptr;
    Window* win = nullptr;
    Bitmap* screen = nullptr;
};
