/*
 * Builds the state that map view tests draw from and reads the drawing back pixel by pixel. SetUp
 * makes one state record reachable through bvf, globvf and the window's data; a test then places
 * units, fills the picture slots, calls draw_map and probes the Bitmap it returns. The fixture
 * owns the slot pictures and the last drawing, and TearDown deletes both before the window and the
 * record.
 */
#include "map_fixture.h"

#include <ostream>

#include "game/eord_map.h"

// Red alone tells slots apart while k is below 255: slot 7 gives (8, 248, 14), as 7 * 37 + 11 =
// 270 wraps to 14.
Colour slot_colour(int k) { return make_rgb(1 + k, 255 - k, (k * 37 + 11) & 255); }

Bitmap* solid_pic(Window* w, int width, int height, Colour c)
{
    return patch_pic(w, width, height, c, make_rect(0, 0, width, height));
}

// Only the patch is painted; the other pixels stay as bitmap_new leaves them. The caller must
// delete the Bitmap.
Bitmap* patch_pic(Window* w, int width, int height, Colour c, Rect patch)
{
    Bitmap* b = bitmap_new(w, width, height);
    Graphics* g = gfx_on_bitmap(b);
    gfx_set_color(g, c);
    gfx_fill_rect(g, patch);
    gfx_delete(g);
    return b;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb rgb_of(Colour c) { return {colour_red(c), colour_green(c), colour_blue(c)}; }

// Handles both storage forms, palette indices and direct colours. Nothing checks x and y, so they
// must lie inside the picture.
Rgb pixel(const Bitmap* b, int x, int y)
{
    const int i = y * b->width + x;
    return rgb_of(b->index ? b->palette[b->index[i]] : b->pixels[i]);
}

bool drawn_at(const Bitmap* b, int x, int y)
{
    const int i = y * b->width + x;
    // A paletted picture marks transparency in the palette entry's low byte, 0xFF meaning not
    // drawn; otherwise the mask decides, and without one every pixel counts as drawn.
    if (b->index)
        return (b->palette[b->index[i]] & 0xFF) != 0xFF;
    return !b->mask || b->mask[i];
}

void MapTest::SetUp()
{
    app = ts_app("test_game");
    win = window_new(app, make_rect(7, 55, 1010, 665), "Vestmark vs. Kordavia", 96);
    bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    globvf = bvf;
    bvf->app = app;
    bvf->window = win;
    window_set_data(win, bvf);
    GRID** grids[] = {&bvf->cty_grid, &bvf->odd_grid, &bvf->smp_grid, &bvf->osmp_grid};
    for (GRID** g : grids)
        *g = static_cast<GRID*>(app_zalloc(sizeof(GRID)));
    hcreate_GRID(bvf->cty_grid, 260, 30, 720, 600, 120, 120, 100, 50, 0);
    hcreate_GRID(bvf->odd_grid, 260, 30, 720, 600, 120, 120, 100, 50, 1);
    hcreate_GRID(bvf->smp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 0);
    hcreate_GRID(bvf->osmp_grid, 10, 10, 980, 610, 120, 120, 32, 16, 1);
    bvf->fonts[FONT_ARIAL + 5] = font_new(app, "ARIAL", FONT_BOLD, 18);
    // The zeroed record would otherwise have hex (0, 0) selected.
    bvf->g.selr = bvf->g.selc = -1;
    bvf->g.curside = SIDE_US;
    bvf->hovr = bvf->hovc = -2;
    board(10, 10);
}

void MapTest::TearDown()
{
    for (Bitmap*& b : bvf->img)
        if (b)
            bitmap_delete(b);
    if (screen)
        bitmap_delete(screen);
    if (bvf->fonts[FONT_ARIAL + 5])
        font_delete(bvf->fonts[FONT_ARIAL + 5]);
    app_free(bvf->cty_grid);
    app_free(bvf->odd_grid);
    app_free(bvf->smp_grid);
    app_free(bvf->osmp_grid);
    window_delete(win);
    app_free(bvf);
    globvf = nullptr;
}

// Type comes before side here but after it in place_unit. Tests can change the preset values
// through the returned pointer.
Unit* MapTest::add_unit(int id, int type, char side, int r, int c, int sp, int facing)
{
    Unit& u = place_unit(id, side, type, r, c);
    u.sp = sp;
    u.ef = 5;
    u.cmove = 3;
    u.facing = facing;
    u.range = 2;
    return &u;
}

// Sizes as the map view places them: ground and outlines 100 by 50, features, effects
// and single unit pictures 100 by 100, unit icons 30 by 30, mode marks 32 by 32,
// barrage marks 30 by 30, objective markers 20 by 20, strategic pictures 32 by 16.
static void pic_size(int k, int* w, int* h)
{
    *w = 100;
    *h = 100;
    // Both ends are included. The checks after the first chain run for every slot and override the
    // size it chose.
    auto in = [k](int a, int b) { return k >= a && k <= b; };
    if (in(7, 12) || in(23, 26) || in(29, 30) || in(110, 122) || k == IMG_OBJBRDR)
        *h = 50;
    else if (in(IMG_MDFIRE, IMG_MDTRAN) || k == IMG_SARROW)
        *w = *h = 32;
    else if (in(IMG_BOM1, IMG_BOM1 + 2))
        *w = *h = 30;
    else if (in(IMG_OBJUS, IMG_OBJUN))
        *w = *h = 20;
    else if (in(35, 42) || in(103, 109) || in(123, 131)) {
        *w = 32;
        *h = 16;
    }
    // Icon families: tank, infantry, mechanised infantry, HQ of both sides; the
    // infantry fire frames.
    for (int base : {IMG_US_UNITS, IMG_SV_UNITS})
        for (int fam : {0, 12, 18, 24})
            if (in(base + fam, base + fam + 5))
                *w = *h = 30;
    if (in(IMG_FIRE + 48, IMG_FIRE + 59))
        *w = *h = 30;
}

static Bitmap* diamond_pic(Window* w, int width, int height, Colour c)
{
    Bitmap* b = bitmap_new(w, width, height);
    Graphics* g = gfx_on_bitmap(b);
    gfx_set_color(g, c);
    for (int y = 0; y < height; y++) {
        // Multiplying before dividing keeps the slope exact: at 100 by 50, row 24 gives half 48,
        // so x runs from 2 to 98. Row 25 gives the same, which makes the halves mirror each other.
        const int half = (y < height / 2 ? y : height - 1 - y) * width / height;
        gfx_fill_rect(g, make_rect(width / 2 - half, y, 2 * half + 1, 1));
    }
    gfx_delete(g);
    return b;
}

void MapTest::synthetic_pictures(bool diamonds)
{
    for (int k = 0; k < NUM_IMAGES; k++) {
        // Frees the earlier picture, so a test may call this again to switch shapes.
        if (bvf->img[k])
            bitmap_delete(bvf->img[k]);
        int w, h;
        pic_size(k, &w, &h);
        const Colour c = slot_colour(k);
        bvf->img[k] = diamonds ? diamond_pic(win, w, h, c) : solid_pic(win, w, h, c);
    }
}

Bitmap* MapTest::draw_map()
{
    // The cases swap pictures, boards and views freely: each draw composes afresh.
    eord_forget_map();
    // The previous drawing dies here, so a test comparing two drawings must read the first one's
    // pixels before calling again.
    if (screen)
        bitmap_delete(screen);
    screen = bitmap_new(win, 1024, 768);
    Graphics* g = gfx_on_bitmap(screen);
    eord_draw_map(win, g);
    gfx_delete(g);
    return screen;
}
