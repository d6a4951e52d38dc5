// The toolkit's look: a flat style of a few calm colours and the sizes of its parts.
#pragma once

#include "toolkit/toolkit.h"

// Packs red, green and blue into the toolkit's Colour layout at compile time and builds the
// palette of named colours from it. Blue goes into the top byte, then green, then red, and the
// lowest byte stays 0, which means opaque: style_rgb(36, 41, 48) is 0x30292400. Each part is cut
// to its low eight bits.
constexpr Colour style_rgb(int r, int g, int b)
{
    return (Colour(b & 0xFF) << 24) | (Colour(g & 0xFF) << 16) | (Colour(r & 0xFF) << 8);
}

constexpr Colour STYLE_DESKTOP = style_rgb(36, 41, 48);
constexpr Colour STYLE_TITLE_ACTIVE = style_rgb(34, 62, 99);
constexpr Colour STYLE_TITLE_INACTIVE = style_rgb(104, 112, 124);
constexpr Colour STYLE_TITLE_TEXT = style_rgb(255, 255, 255);
constexpr Colour STYLE_BORDER = style_rgb(92, 98, 108);
constexpr Colour STYLE_MENUBAR = style_rgb(224, 224, 224);
constexpr Colour STYLE_MENU_TEXT = style_rgb(0, 0, 0);
constexpr Colour STYLE_MENU_GREY = style_rgb(150, 150, 150);
constexpr Colour STYLE_MENU_BG = style_rgb(248, 248, 248);
constexpr Colour STYLE_MENU_EDGE = style_rgb(170, 170, 170);
constexpr Colour STYLE_MENU_HOT = style_rgb(52, 101, 164);
constexpr Colour STYLE_MENU_HOT_TEXT = style_rgb(255, 255, 255);
constexpr Colour STYLE_FACE = style_rgb(192, 192, 192);
constexpr Colour STYLE_FACE_PRESSED = style_rgb(160, 160, 160);
constexpr Colour STYLE_EDGE = style_rgb(112, 112, 112);
constexpr Colour STYLE_HIGHLIGHT = style_rgb(232, 232, 232);
constexpr Colour STYLE_TEXT = style_rgb(0, 0, 0);
constexpr Colour STYLE_TEXT_GREY = style_rgb(128, 128, 128);
constexpr Colour STYLE_BOX = style_rgb(255, 255, 255);
// Equal to STYLE_TITLE_ACTIVE but written out separately, so changing one leaves the other as it
// was.
constexpr Colour STYLE_MARK = style_rgb(34, 62, 99);
constexpr Colour STYLE_TROUGH = style_rgb(214, 214, 214);
constexpr Colour STYLE_THUMB = style_rgb(150, 150, 150);
constexpr Colour STYLE_THUMB_PRESSED = style_rgb(110, 110, 110);
constexpr Colour STYLE_ARROW = style_rgb(60, 60, 60);
constexpr Colour STYLE_WHITE = style_rgb(255, 255, 255);
// style_rgb can't give this value, as its alpha byte is 0; opaque white is 0xFFFFFF00 and stays
// distinct.
constexpr Colour STYLE_TRANSPARENT = 0xFFFFFFFFu;
