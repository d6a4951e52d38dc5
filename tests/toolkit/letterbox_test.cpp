// The window's letterbox: where the scaled screen lies in a window of any size, and which
// screen point a pointer in the window is over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/platform.h"

TEST(Letterbox, TheScreenFillsOneSideAndIsCentredOnTheOther)
{
    Rect same = plat_letterbox(1024, 768);
    EXPECT_EQ(same.x, 0);
    EXPECT_EQ(same.y, 0);
    EXPECT_EQ(same.width, 1024);
    EXPECT_EQ(same.height, 768);
    // Wider than 4:3: bars left and right, as wide as each other to a pixel.
    Rect wide = plat_letterbox(1920, 1080);
    EXPECT_EQ(wide.height, 1080);
    EXPECT_EQ(wide.width, 1440);
    EXPECT_EQ(wide.x, 240);
    EXPECT_EQ(wide.y, 0);
    Rect odd = plat_letterbox(801, 500);
    EXPECT_EQ(odd.width, 666);
    EXPECT_LE(std::abs((801 - odd.x - odd.width) - odd.x), 1);
    // Taller: bars above and below.
    Rect tall = plat_letterbox(800, 1000);
    EXPECT_EQ(tall.width, 800);
    EXPECT_EQ(tall.height, 600);
    EXPECT_EQ(tall.y, 200);
}

TEST(Letterbox, PointerPointsMapOntoTheScreenAndBarsFallOutsideIt)
{
    Rect twice = plat_letterbox(2048, 1536);
    Point p = plat_window_to_screen(twice, 2047, 1535);
    EXPECT_EQ(p.x, 1023);
    EXPECT_EQ(p.y, 767);
    p = plat_window_to_screen(twice, 1, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    Rect wide = plat_letterbox(1920, 1080);
    p = plat_window_to_screen(wide, wide.x, 0);
    EXPECT_EQ(p.x, 0);
    p = plat_window_to_screen(wide, wide.x - 1, 0);
    EXPECT_LT(p.x, 0) << "the left bar is not the screen's first column";
    p = plat_window_to_screen(wide, wide.x + wide.width - 1, 1079);
    EXPECT_EQ(p.x, 1023);
    EXPECT_EQ(p.y, 767);
    p = plat_window_to_screen(wide, wide.x + wide.width, 0);
    EXPECT_GE(p.x, 1024) << "the right bar is past the screen";
}

TEST(Letterbox, AWindowThatLeavesOutTheTitleBarRowsShowsTheRestAndMapsBelowThem)
{
    // 1024 x 742 at 1:1, as a framed window starts.
    Rect same = plat_letterbox(1024, 742, 26);
    EXPECT_EQ(same.x, 0);
    EXPECT_EQ(same.y, 0);
    EXPECT_EQ(same.width, 1024);
    EXPECT_EQ(same.height, 742);
    Point p = plat_window_to_screen(same, 0, 0, 26);
    EXPECT_EQ(p.y, 26) << "the window's top row is the screen's first row under the title bar";
    p = plat_window_to_screen(same, 1023, 741, 26);
    EXPECT_EQ(p.x, 1023);
    EXPECT_EQ(p.y, 767);
    // The picture is wider than 4:3: a 4:3 window has bars above and below it.
    Rect four = plat_letterbox(1024, 768, 26);
    EXPECT_EQ(four.width, 1024);
    EXPECT_EQ(four.height, 742);
    EXPECT_EQ(four.y, 13);
}
