// Keyboard play: the frame lives on a board hex and is drawn by the map view; a key that
// acts on it hands the frame's grid cell to the same code as a mouse press on that cell.
#include "game/kbd.h"

#include "game/co_timer.h"
#include "game/eord_map.h"
#include "game/eord_mouse.h"
#include "game/grid.h"
#include "game/help.h"
#include "game/hint.h"
#include "game/init.h"
#include "game/keys.h"
#include "game/phase.h"
#include "game/preview_panel.h"
#include "game/scnscr.h"
#include "game/summary.h"
#include "rules/neighbour.h"
#include "rules/paths.h"
#include "state/bvf.h"

namespace {

// The anchor cell of the order entry grids (eord_grid_to_brd).
constexpr int ANCHOR_ROW = 20, ANCHOR_COL = 27;
// How far inside the view the frame's diamond is kept, in pixels.
constexpr int MARGIN = 25;

struct Frame {
    int shown;
    int r, c;
};

Frame frame = {0, -1, -1};

bool order_phase(const BVF* bvf) { return bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS; }

// The grid cell that shows board hex (r, c) under the present anchor; 0 when none does.
int cell_of(BVF* bvf, int r, int c, int* gr, int* gc)
{
    const GRID* grid = eord_grid(bvf);
    *gr = r - bvf->g.curr + ANCHOR_ROW;
    *gc = c - bvf->g.curc + ANCHOR_COL;
    return *gr >= 0 && *gc >= 0 && *gr < grid->nrow && *gc < grid->ncol;
}

// The frame's diamond lies inside the view, MARGIN within its edges.
bool in_sight(BVF* bvf)
{
    int gr, gc;
    if (!cell_of(bvf, frame.r, frame.c, &gr, &gc))
        return false;
    const GRID* grid = eord_grid(bvf);
    const GridCell& cell = grid->cell[gr][gc];
    return cell.x - 50 >= grid->orgx + MARGIN && cell.x + 50 <= grid->orgx + grid->lenx - MARGIN &&
           cell.y >= grid->orgy + MARGIN && cell.y + 50 <= grid->orgy + grid->leny - MARGIN;
}

// The view follows the frame: the anchor moves the frame's step along, or, where that
// would leave the board or not bring the frame back into sight, comes onto the frame.
void keep_in_sight(BVF* bvf, int dr, int dc)
{
    if (in_sight(bvf))
        return;
    const int oldr = bvf->g.curr, oldc = bvf->g.curc;
    bvf->g.curr += dr;
    bvf->g.curc += dc;
    if (brd_on_map(bvf, bvf->g.curr, bvf->g.curc) && in_sight(bvf))
        return;
    bvf->g.curr = oldr;
    bvf->g.curc = oldc;
    if (brd_on_map(bvf, frame.r, frame.c)) {
        bvf->g.curr = frame.r;
        bvf->g.curc = frame.c;
    }
}

// The height of the middle of the frame's diamond on the window, where a pointer would be.
int frame_y(BVF* bvf, int gr, int gc) { return eord_grid(bvf)->cell[gr][gc].y + 25; }

// The map, the frame's hex summary and the attack preview, as a pointer over the hex
// would show them.
void show_frame(Window* w)
{
    BVF* bvf = bvf_of(w);
    Graphics* g = gfx_on_window(w);
    sum_preview_off(w, g);
    eord_draw_map(w, g);
    int gr, gc;
    bvf->hovr = bvf->hovc = -2;
    if (cell_of(bvf, frame.r, frame.c, &gr, &gc)) {
        eord_set_cursor(w, gr, gc);
        eord_sum_panel(w, g, gr, gc);
        sum_preview(w, g, gr, gc, frame_y(bvf, gr, gc));
    }
    gfx_delete(g);
}

// The first key of the map (an arrow, Enter, c) only shows the frame: on the selected
// unit, else at the view's anchor. 1 when it was shown already.
int ensure_frame(BVF* bvf)
{
    if (frame.shown && brd_on_map(bvf, frame.r, frame.c))
        return 1;
    frame.shown = 1;
    frame.r = bvf->g.selr >= 0 ? bvf->g.selr : bvf->g.curr;
    frame.c = bvf->g.selr >= 0 ? bvf->g.selc : bvf->g.curc;
    if (!brd_on_map(bvf, frame.r, frame.c)) {
        frame.r = bvf->g.brd.dmax / 2;
        frame.c = bvf->g.brd.omax / 2;
    }
    return 0;
}

// The arrows go to the neighbour that lies most nearly that way on the screen: up is
// direction 2, right 3, down 5 and left 6 (each pair opposite, so a step comes back).
void step_frame(Window* w, int dir)
{
    BVF* bvf = bvf_of(w);
    if (ensure_frame(bvf)) {
        int nr, nc;
        if (!as_get_square(bvf, dir, frame.r, frame.c, &nr, &nc))
            return;
        const int dr = nr - frame.r, dc = nc - frame.c;
        frame.r = nr;
        frame.c = nc;
        keep_in_sight(bvf, dr, dc);
    } else {
        keep_in_sight(bvf, 0, 0);
    }
    show_frame(w);
}

// A press of the buttons on the frame's hex, as the mouse gives it on its cell.
void press_frame(Window* w, int buttons)
{
    BVF* bvf = bvf_of(w);
    if (!ensure_frame(bvf)) {
        keep_in_sight(bvf, 0, 0);
        show_frame(w);
        return;
    }
    eord_clear_notice(w);
    keep_in_sight(bvf, 0, 0);
    int gr, gc;
    if (!cell_of(bvf, frame.r, frame.c, &gr, &gc))
        return;
    if (buttons & 1)
        hint_clear();
    const int phase = bvf->st;
    eord_cell_down(w, buttons, gr, gc, frame_y(bvf, gr, gc));
    if (bvf->st != phase)
        return;
    // An order may have moved the view: the frame is kept in sight and summarised again.
    keep_in_sight(bvf, 0, 0);
    show_frame(w);
}

bool can_act(BVF* bvf, int r, int c)
{
    const Unit* u = move_get_uni(bvf, r, c);
    if (!u || u->side != bvf->g.curside || u->type == UT_SIGN || u->mode == MODE_FIRED)
        return false;
    const bool fixed = u->type == UT_GARRISON;
    return (u->cmove > 0 && !fixed) || u->range > 0 || adj_enemy_count(bvf, r, c) > 0;
}

void select_next(Window* w, int step)
{
    BVF* bvf = bvf_of(w);
    if (bvf->g.gameover || eord_computer_moves(bvf))
        return;
    const int from_r = bvf->g.selr >= 0 ? bvf->g.selr : frame.shown ? frame.r : -1;
    const int from_c = bvf->g.selr >= 0 ? bvf->g.selc : frame.shown ? frame.c : -1;
    int r, c;
    if (!kbd_next_unit(bvf, from_r, from_c, step, &r, &c))
        return;
    frame.shown = 1;
    frame.r = r;
    frame.c = c;
    // Already selected: a click would let it go.
    if (r == bvf->g.selr && c == bvf->g.selc) {
        keep_in_sight(bvf, 0, 0);
        show_frame(w);
        return;
    }
    // A press on another unit of the side selects it, whatever was selected.
    press_frame(w, 1);
}

void deselect(Window* w)
{
    BVF* bvf = bvf_of(w);
    const int marked = hint_clear();
    if (bvf->g.selr < 0 && !marked)
        return;
    if (bvf->g.selr >= 0 && !eord_computer_moves(bvf)) {
        eord_clr_path(bvf);
        bvf->g.selr = bvf->g.selc = -1;
    }
    if (frame.shown) {
        show_frame(w);
        return;
    }
    Graphics* g = gfx_on_window(w);
    sum_preview_off(w, g);
    eord_draw_map(w, g);
    gfx_delete(g);
}

int order_key(Window* w, int action)
{
    BVF* bvf = bvf_of(w);
    switch (action) {
    case KA_UP: step_frame(w, 2); return 1;
    case KA_RIGHT: step_frame(w, 3); return 1;
    case KA_DOWN: step_frame(w, 5); return 1;
    case KA_LEFT: step_frame(w, 6); return 1;
    case KA_CLICK: press_frame(w, 1); return 1;
    case KA_CENTRE: press_frame(w, 4); return 1;
    case KA_NEXT: select_next(w, 1); return 1;
    case KA_PREVIOUS: select_next(w, -1); return 1;
    case KA_DESELECT: deselect(w); return 1;
    case KA_END_TURN:
        if (bvf->okbutton)
            okbutton_hndlr(bvf->okbutton);
        return 1;
    case KA_HINT: hint_show(w); return 1;
    case KA_FINISH:
        hint_clear();
        co_finish(w);
        return 1;
    default: return 0;
    }
}

}  // namespace

int kbd_frame_at(int r, int c) { return frame.shown && frame.r == r && frame.c == c; }

void kbd_reset() { frame = Frame{0, -1, -1}; }

void kbd_put_frame(int r, int c) { frame = Frame{1, r, c}; }

int kbd_next_unit(BVF* bvf, int r, int c, int step, int* nr, int* nc)
{
    const Board& b = bvf->g.brd;
    const int n = b.dmax * b.omax;
    if (n <= 0)
        return 0;
    const int from = brd_on_map(bvf, r, c) ? r * b.omax + c : step > 0 ? n - 1 : 0;
    for (int k = 1; k <= n; k++) {
        const int i = ((from + step * k) % n + n) % n;
        if (can_act(bvf, i / b.omax, i % b.omax)) {
            *nr = i / b.omax;
            *nc = i % b.omax;
            return 1;
        }
    }
    return 0;
}

int kbd_key(Window* w, int key, int mods)
{
    BVF* bvf = bvf_of(w);
    const int action = keys_action(keys_map(), key, mods);
    if (action < 0)
        return 0;
    if (action == KA_HELP) {
        help_show(w, "introduction");
        return 1;
    }
    if (action == KA_EXIT)
        game_exit(0);
    if (bvf->st == ST_SCNSCR) {
        if (action == KA_UP || action == KA_DOWN) {
            scnscr_step(w, action == KA_UP ? -1 : 1);
            return 1;
        }
        if (action == KA_CLICK && bvf->okbutton) {
            okbutton_hndlr(bvf->okbutton);
            return 1;
        }
        return 0;
    }
    // The end of turn waits for OK only when a save is due.
    if (bvf->st == ST_ETURN && action == KA_CLICK && bvf->okbutton) {
        okbutton_hndlr(bvf->okbutton);
        return 1;
    }
    if (order_phase(bvf))
        return order_key(w, action);
    return 0;
}
