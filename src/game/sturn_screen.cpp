// The start-of-turn phase: it only prepares the view and hands on to the US orders.
#include "game/sturn_screen.h"

#include "game/init.h"
#include "game/phase.h"
#include "rules/victory.h"
#include "state/bvf.h"
#include "state/debuglog.h"

void sturn_create(Window* w)
{
    BVF* bvf = bvf_of(w);
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    bvf->vicmode = VIC_NONE;
    end_hndlr(w, 1);
}

void sturn_destroy(Window* w) { DebugLog("sturn_destroy: end of the start of turn\n"); }

void sturn_draw(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    if (bvf->fonts[FONT_ARIAL + 0])
        gfx_set_font(g, bvf->fonts[FONT_ARIAL + 0]);  // ARIAL 48
    gfx_set_color(g, make_rgb(0, 255, 0));
    static const char text[] = "Start of Turn";
    gfx_draw_text(g, make_rect(0, 130, 1010, 50), TEXT_CENTRE, text, int(sizeof(text) - 1));
}
