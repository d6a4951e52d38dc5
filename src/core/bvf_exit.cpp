// The shared operations of the game state record that go through the toolkit.
#include <cstdlib>

#include "core/bvf.h"

void draw_bitmap(Graphics* g, int x, int y, Bitmap* b)
{
    Graphics* src = gfx_on_bitmap(b);
    gfx_copy_rect(g, make_point(x, y), src, bitmap_get_rect(b));
    gfx_delete(src);
}

void game_exit(int code)
{
    if (globvf) {
        app_free(globvf);
        globvf = nullptr;
    }
    std::exit(code);
}
