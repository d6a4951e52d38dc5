// The order entry map's pointer: its shape and the hex summary follow the cell under it;
// a left press gives an order, any other press recentres the view on the pressed hex. A
// left press within the double-click time of a press that moved the view gives none.
#include "game/eord_mouse.h"

#include "game/co_timer.h"
#include "game/eord_map.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/move_click.h"
#include "game/phase.h"
#include "game/preview_panel.h"
#include "game/saves.h"
#include "game/summary.h"
#include "game/vicbox.h"
#include "rules/move.h"
#include "rules/victory.h"
#include "state/bvf.h"

static Rect view_rect(const GRID* grid)
{
    return make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
}

void eord_panel_at(Window* w, Graphics* g, Point p)
{
    BVF* bvf = bvf_of(w);
    const GRID* grid = eord_grid(bvf);
    int r = -1, c = -1;
    if (rect_contains(p.x, p.y, view_rect(grid)))
        hfind_GRID(grid, p.x, p.y, &r, &c);
    bvf->hovr = bvf->hovc = -2;
    eord_sum_panel(w, g, r, c);
}

void eord_mmove(Window* w, int, Point p)
{
    BVF* bvf = bvf_of(w);
    Graphics* g = gfx_on_window(w);
    const GRID* grid = eord_grid(bvf);
    if (rect_contains(p.x, p.y, view_rect(grid))) {
        int r, c;
        hfind_GRID(grid, p.x, p.y, &r, &c);
        eord_set_cursor(w, r, c);
        const bool fresh = r != bvf->hovr || c != bvf->hovc;
        eord_sum_panel(w, g, r, c);
        if (fresh)
            sum_preview(w, g, r, c, p.y);
    } else {
        set_cursor(w, CUR_MAIN);
        eord_sum_panel(w, g, -1, -1);
        sum_preview_off(w, g);
    }
    gfx_delete(g);
}

int eord_cursor_code(Window* w, int r, int c)
{
    BVF* bvf = bvf_of(w);
    int br = -1, bc = -1;
    if (r != -1 || c != -1)
        eord_grid_to_brd(w, r, c, &br, &bc);
    if (br < 0)
        return CUR_NOACTION;
    const Unit* u = move_get_uni(bvf, br, bc);
    const BoardHex* hx = &bvf->g.brd.hex[br][bc];
    if (u && u->side == bvf->g.curside)
        return u->mode != MODE_FIRED ? CUR_MAIN : CUR_NOACTION;
    if (bvf->g.selr != -1) {
        if (hx->canfire == 1)
            return CUR_BOMB;
        if (hx->canfire == 2)
            return CUR_ASSAULT;
        if (hx->path)
            return CUR_GO;
    }
    return CUR_NOACTION;
}

void eord_set_cursor(Window* w, int r, int c) { set_cursor(w, eord_cursor_code(w, r, c)); }

void eord_clear_notice(Window* w)
{
    BVF* bvf = bvf_of(w);
    // A press clears the save notice; results stay.
    if (bvf->vicmode < 100) {
        bvf->vicmode = 0;
        Graphics* g = gfx_on_window(w);
        draw_vicbox(w, g, 0, 1);
        gfx_delete(g);
    }
}

int eord_cell_down(Window* w, int buttons, int r, int c, int py)
{
    BVF* bvf = bvf_of(w);
    set_cursor(w, CUR_MAIN);
    // The steps of an order redraw only parts of the map view.
    {
        Graphics* g = gfx_on_window(w);
        sum_preview_off(w, g);
        gfx_delete(g);
    }
    if (!(buttons & 1)) {
        if (eord_recentre(w, r, c) == 0) {
            Graphics* g = gfx_on_window(w);
            eord_draw_map(w, g);
            bvf->hovr = -1;
            eord_sum_panel(w, g, r, c);
            sum_preview(w, g, r, c, py);
            gfx_delete(g);
        }
        return 0;
    }
    // After the game has ended left presses give no orders; nor do they while the computer
    // plays the side on the move, whose plans assume its units stay where it left them.
    if (bvf->g.gameover || eord_computer_moves(bvf))
        return 0;
    const int phase = bvf->st;
    sum_refusal(nullptr);
    saves_order_begin(bvf);
    move_unit(w, eord_grid(bvf), r, c);
    saves_order_end(bvf);
    return bvf->st == phase;
}

int eord_computer_moves(const BVF* bvf)
{
    return bvf->g.compside == COMP_BOTH || bvf->g.compside == bvf->g.curside || co_finishing();
}

// A press that moved the view anchor: a left press soon after it is the second half of a
// double click, meant for the hex that was under the pointer before.
static void note_recentre(BVF* bvf, int oldr, int oldc, uint32_t at)
{
    if (bvf->g.curr != oldr || bvf->g.curc != oldc) {
        bvf->recentred = 1;
        bvf->recentre_ms = at;
    }
}

static int double_click_half(BVF* bvf, uint32_t at)
{
    return bvf->recentred && at - bvf->recentre_ms < uint32_t(app_double_click_ms(bvf->app));
}

void eord_mouse_down(Window* w, int buttons, Point p)
{
    BVF* bvf = bvf_of(w);
    const uint32_t at = app_ticks(bvf->app);
    const int oldr = bvf->g.curr, oldc = bvf->g.curc;
    eord_clear_notice(w);
    GRID* grid = eord_grid(bvf);
    if (!rect_contains(p.x, p.y, view_rect(grid)))
        return;
    int r, c;
    hfind_GRID(grid, p.x, p.y, &r, &c);
    if (r == -1 && c == -1)
        return;
    if ((buttons & 1) && double_click_half(bvf, at))
        return;
    const int given = eord_cell_down(w, buttons, r, c, p.y);
    note_recentre(bvf, oldr, oldc, at);
    if (!given)
        return;
    // The order may have moved the view (a selection or a move recentres it) and painted
    // the whole screen over the panel (an attack, a closed window): the hex now under the
    // pointer is summarised afresh, as after a recentring press.
    grid = eord_grid(bvf);
    hfind_GRID(grid, p.x, p.y, &r, &c);
    bvf->hovr = bvf->hovc = -2;
    Graphics* g = gfx_on_window(w);
    eord_sum_panel(w, g, r, c);
    sum_preview(w, g, r, c, p.y);
    gfx_delete(g);
}
