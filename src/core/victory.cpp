// The victory check, its result and the victory box.
#include "core/victory.h"

#include <cstring>

#include "core/bvf.h"
#include "core/debuglog.h"
#include "core/init.h"

// eord_vicbox stores each result here. draw_vicbox works from its mode argument and never reads
// this, so a caller that repaints the box has to pass the mode itself.
int32_t vicmode = 0;

Rect vic_box_rect()
{
    return make_rect(10, 400, 240, 315);
}

// The share of all objectives decides, rounded down: 2 of 3 gives 66, a minor victory, 4 of 5
// gives 80, a victory, and 13 of 20 gives 65, no clear victory. A total victory compares the
// counts themselves. As us and sv together cannot exceed tot, both sides cannot reach 66, so
// testing US first favours nobody.
int vic_result(int us, int sv, int tot)
{
    // A map without objectives can only end at its last turn, undecided.
    if (tot <= 0)
        return VIC_NO_CLEAR;
    int usper = us * 100 / tot;
    int svper = sv * 100 / tot;
    if (usper >= 66)
        return us == tot ? VIC_US_TOTAL : usper >= 80 ? VIC_US_VICTORY : VIC_US_MINOR;
    if (svper >= 66)
        return sv == tot ? VIC_SOV_TOTAL : svper >= 80 ? VIC_SOV_VICTORY : VIC_SOV_MINOR;
    return VIC_NO_CLEAR;
}

int chk_vic_hndlr(Window* w)
{
    BVF* bvf = static_cast<BVF*>(window_get_data(w));
    GameData* g = &bvf->g;
    int us = 0, sv = 0, tot = 0;
    for (int r = 0; r < g->brd.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < g->brd.omax && c < MAX_COLS; c++) {
            char o = g->brd.hex[r][c].obj;
            if (o == OBJ_NONE)
                continue;
            // Objectives held by neither side count here too, so they lower both shares and rule
            // out a total victory.
            tot++;
            if (o == SIDE_US)
                us++;
            else if (o == SIDE_SOV)
                sv++;
        }
    }
    int turn = g->scn.parms.turn;
    int end = g->scn.parms.end;
    DebugLog("chk_vic_hndlr:2: us=%d, sv=%d, tot=%d, turn=%d, end=%d\n", us, sv, tot, turn, end);
    // The test tot > 0 keeps a map without objectives from ending at turn 3, since us == tot would
    // hold there as 0 == 0.
    int over = turn >= end || (tot > 0 && turn >= 3 && (us == tot || sv == tot));
    if (!over)
        return 0;
    eord_vicbox(w, us, sv, tot);
    g->gameover = 1;
    window_redraw(w);
    return 1;
}

void eord_vicbox(Window* w, int us, int sv, int tot)
{
    vicmode = vic_result(us, sv, tot);
    Graphics* g = gfx_on_window(w);
    draw_vicbox(w, g, vicmode, 1);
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
    BVF* bvf = static_cast<BVF*>(window_get_data(w));
    Rect box = vic_box_rect();
    if (clear == 1) {
        // The clip limits the whole background picture to the box. It is drawn at 0,0 so that it
        // lines up with the window around it.
        gfx_set_clip(g, box);
        draw_bitmap(g, 0, 0, bvf->img[IMG_BACKGROUND]);
    }
    gfx_set_font(g, init_font(bvf, FONT_ARIAL, 32));
    if (mode == VIC_SAVE) {
        gfx_set_color(g, make_rgb(255, 0, 0));
        const char* t = "Game will be\nsaved at\nend of turn";
        gfx_draw_text(g, box, TEXT_CENTRE, t, int(std::strlen(t)));
        gfx_set_color(g, make_rgb(0, 0, 0));
        return;
    }
    // A mode without a row, such as VIC_NONE, matches nothing and draws no panel.
    for (const VicRow& row : vic_rows) {
        if (row.mode != mode)
            continue;
        draw_result_box(g, box, make_rgb(row.tr, row.tg, row.tb), make_rgb(row.fr, row.fg, row.fb),
                        row.text, row.flag >= 0 ? bvf->img[row.flag] : nullptr);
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
    // Both texts use the full box height from a shifted top: with the box at y 400 and 315 high,
    // the result starts at 420 and "Game Over" at 663.
    gfx_draw_text(g, make_rect(r.x, r.y + 20, r.width, r.height), TEXT_CENTRE, text, len);
    gfx_draw_text(g, make_rect(r.x, r.y + r.height - 52, r.width, r.height), TEXT_CENTRE,
                  "Game Over", 9);
    if (flag) {
        gfx_set_color(g, make_rgb(0, 0, 0));
        // The frame starts one pixel up and left of the flag, so the flag does not cover those two
        // edges.
        gfx_draw_rect(g, make_rect(r.x + 73, r.y + 155, 92, 57));
        draw_bitmap(g, r.x + 74, r.y + 156, flag);
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
}
