// The outlines over a hex: a light blue frame where the keyboard points (the selected hex's
// outline is yellow), a thin green one round the hint's unit, a thick green one where it
// would go and a red one where it would attack.
#include "game/marks.h"

namespace {

Bitmap* pics[MARK_COUNT];

Colour colour_of(int kind)
{
    switch (kind) {
    case MARK_FROM:
    case MARK_GO: return make_rgb(0, 224, 64);
    case MARK_ATTACK: return make_rgb(255, 32, 32);
    default: return make_rgb(64, 200, 255);
    }
}

}  // namespace

Bitmap* marks_pic(Window* w, int kind)
{
    if (kind < 0 || kind >= MARK_COUNT)
        return nullptr;
    if (pics[kind])
        return pics[kind];
    Bitmap* b = bitmap_new(w, 100, 50);
    Graphics* g = gfx_on_bitmap(b);
    if (!g) {
        bitmap_delete(b);
        return nullptr;
    }
    gfx_set_color(g, colour_of(kind));
    gfx_set_line_width(g, kind == MARK_FROM ? 2 : 3);
    // Inside the diamond's edges, so that the neighbours' outlines stay apart.
    const Point top{50, 3}, right{94, 25}, bottom{50, 46}, left{6, 25};
    gfx_draw_line(g, top, right);
    gfx_draw_line(g, right, bottom);
    gfx_draw_line(g, bottom, left);
    gfx_draw_line(g, left, top);
    gfx_delete(g);
    pics[kind] = b;
    return b;
}

void marks_release()
{
    for (Bitmap*& b : pics) {
        if (b)
            bitmap_delete(b);
        b = nullptr;
    }
}
