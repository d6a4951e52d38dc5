// The victory box in the lower left of the order entry screen: a result, or the notice
// that the game will be saved.
#include "game/vicbox.h"

#include <cstring>

#include "game/grid.h"
#include "game/init.h"
#include "rules/victory.h"
#include "state/bvf.h"

// Decides whether the game has ended and paints the outcome in a fixed box of 240 by 315 pixels at
// (10, 400). chk_vic_hndlr gets three figures from vic_check, and eord_vicbox turns them into a
// mode that it stores in the window's BVF and passes on to be drawn. draw_vicbox finds the row of
// that mode in vic_rows and hands its text, colours and flag to draw_result_box, while the save
// notice is drawn without the table.
Rect vic_box_rect() { return make_rect(10, 400, 240, 315); }

int chk_vic_hndlr(Window* w)
{
    BVF* bvf = bvf_of(w);
    int us, sv, tot;
    // The three figures are read only after vic_check has returned nonzero.
    if (!vic_check(bvf, &us, &sv, &tot))
        return 0;
    eord_vicbox(w, us, sv, tot);
    bvf->g.gameover = 1;
    window_redraw(w);
    return 1;
}

void eord_vicbox(Window* w, int us, int sv, int tot)
{
    BVF* bvf = bvf_of(w);
    bvf->vicmode = vic_result(us, sv, tot);
    Graphics* g = gfx_on_window(w);
    draw_vicbox(w, g, bvf->vicmode, 1);
    gfx_delete(g);
}

struct VicRow {
    int mode;
    const char* text;
    int tr, tg, tb;
    int fr, fg, fb;
    int flag;  // image slot, -1 for none
};

static const VicRow vic_rows[] = {
    {VIC_US_TOTAL, "VESTMARK\nTOTAL\nVICTORY", 255, 255, 255, 0, 0, 255, IMG_UFLAG},
    {VIC_US_VICTORY, "VESTMARK\nVICTORY", 255, 255, 255, 0, 0, 255, IMG_UFLAG},
    {VIC_US_MINOR, "VESTMARK\nMINOR\nVICTORY", 255, 255, 255, 0, 0, 255, IMG_UFLAG},
    {VIC_NO_CLEAR, "NO CLEAR\nVICTORY", 255, 255, 255, 255, 0, 255, -1},
    {VIC_SOV_TOTAL, "KORDAVIA\nTOTAL\nVICTORY", 255, 255, 0, 255, 0, 0, IMG_SFLAG},
    {VIC_SOV_VICTORY, "KORDAVIA\nVICTORY", 255, 255, 0, 255, 0, 0, IMG_SFLAG},
    {VIC_SOV_MINOR, "KORDAVIA\nMINOR\nVICTORY", 255, 255, 0, 255, 0, 0, IMG_SFLAG},
};

void draw_vicbox(Window* w, Graphics* g, int mode, int clear)
{
    BVF* bvf = bvf_of(w);
    Rect box = vic_box_rect();
    if (clear == 1) {
        // The picture is placed at the window's origin so that it lines up with the screen behind
        // it; the clip keeps it from painting over everything outside the box.
        gfx_set_clip(g, box);
        draw_bitmap(g, 0, 0, init_img(bvf, IMG_BACKGROUND));
    }
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 32));
    // VIC_SAVE has no row in the table, so it is handled first, as red text with no fill or
    // outline.
    if (mode == VIC_SAVE) {
        gfx_set_color(g, make_rgb(255, 0, 0));
        const char* t = "Game will be\nsaved at\nend of turn";
        gfx_draw_text(g, box, TEXT_CENTRE, t, int(std::strlen(t)));
        gfx_set_color(g, make_rgb(0, 0, 0));
        return;
    }
    // A mode without a row draws no panel.
    for (const VicRow& row : vic_rows) {
        if (row.mode != mode)
            continue;
        draw_result_box(g, box, make_rgb(row.tr, row.tg, row.tb), make_rgb(row.fr, row.fg, row.fb),
                        row.text, row.flag >= 0 ? init_img(bvf, row.flag) : nullptr);
        return;
    }
}

void draw_result_box(Graphics* g, Rect r, Colour text_colour, Colour fill_colour, const char* text,
                     Bitmap* flag)
{
    gfx_set_color(g, fill_colour);
    gfx_fill_rect(g, r);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_draw_rect(g, r);
    gfx_set_color(g, text_colour);
    int len = int(std::strlen(text));
    gfx_draw_text(g, make_rect(r.x, r.y + 20, r.width, r.height), TEXT_CENTRE, text, len);
    gfx_draw_text(g, make_rect(r.x, r.y + r.height - 52, r.width, r.height), TEXT_CENTRE,
                  "Game Over", 9);
    if (flag) {
        gfx_set_color(g, make_rgb(0, 0, 0));
        // With the box at (10, 400) the outline starts at (83, 555) and the flag at (84, 556), one
        // pixel inside it.
        gfx_draw_rect(g, make_rect(r.x + 73, r.y + 155, 92, 57));
        draw_bitmap(g, r.x + 74, r.y + 156, flag);
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
}
