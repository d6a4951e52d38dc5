// The strategic map window: a modal overview of the whole board in 32 by 16 diamonds,
// scaled down to fit when the board is larger. Hovering summarises a hex, a press makes a
// hex the centre, OK hands the centre to the order entry view.
#include "game/smap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/dispf.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/smap_fit.h"
#include "game/summary.h"
#include "rules/neighbour.h"
#include "state/bvf.h"
#include "state/debuglog.h"

namespace {

// Runs a window with its own event loop, in which the player looks over the board and picks a new
// centre. smap_create hangs an MPWF on the window, and the handlers reach the game through it. A
// press changes the centre held there and redraws; smap_ok copies it to the game and hides the
// window, which ends the loop. Drawing goes to an off-screen bitmap first, while hovering turns
// the pointer into a cell and then into two lines of summary.
constexpr int WIN_WIDTH = 1010;  // the main window's client size
constexpr int WIN_HEIGHT = 665;
constexpr int SMAP_WIDTH = 1010;
constexpr int SMAP_HEIGHT = 715;
constexpr int HALF_W = 16;  // pictures reach half a cell left of the top corner

// The names count up from three image bases, so their order must match the order of the pictures.
// The road arms are reached by arithmetic from M_RD1 and need six pictures in a row.
enum {
    M_DES = IMG_MTE_TERRAIN,
    M_FOR,
    M_FRM,
    M_CLR,
    M_SWA,
    M_RGH,
    M_OIL,
    M_AFD,
    M_US = IMG_MTE_UNITS,
    M_SV,
    M_BRD,
    M_OBRD,
    M_OUS,
    M_OUN,
    M_OSV,
    M_WAT = IMG_MTE_WATER,
    M_OBJ,
    M_RDC,
    M_RD1,
};

MPWF* frame_of(Window* w) { return static_cast<MPWF*>(window_get_data(w)); }

// Enter and Escape press OK, so that a game played from the keyboard goes on.
int smap_key(Window* w, int key, int mods)
{
    // mp->ok is null once OK has been taken, so a second key press cannot run smap_ok on a deleted
    // button.
    MPWF* mp = frame_of(w);
    if (mods != 0 || (key != KEY_ENTER && key != KEY_ESCAPE) || !mp || !mp->ok)
        return 0;
    smap_ok(mp->ok);
    return 1;
}

Rect view_rect(const GRID* grid)
{
    return make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
}

// A null picture is passed over, and the layers above it still draw.
void put(Graphics* g, int x, int y, Bitmap* b)
{
    if (b)
        draw_bitmap(g, x, y, b);
}

}  // namespace

void smap_create(Window* main, App* app)
{
    BVF* bvf = bvf_of(main);
    MPWF* mp = static_cast<MPWF*>(app_zalloc(sizeof(MPWF)));
    if (!mp)
        app_error_box(app, "Unable to allocate MPWF!");
    DebugLog("smap_create:1: smap= 0x%x, WIN_WIDTH=%d, WIN_HEIGHT=%d\n", unsigned(uintptr_t(mp)),
             WIN_WIDTH, WIN_HEIGHT);

    const int x = (app_screen_width(app) - SMAP_WIDTH) / 2;
    const int y = (app_screen_height(app) - SMAP_HEIGHT) / 2;
    Window* w = window_new(app, make_rect(x, y, SMAP_WIDTH, SMAP_HEIGHT), "Strategic Map", 0);
    window_set_color(w, make_rgb(224, 224, 224));
    // The data is attached before the handlers are set and the window is shown, since they fetch
    // mp from the window.
    window_set_data(w, mp);
    mp->app = app;
    mp->w = w;
    mp->x = x;
    mp->y = y;
    mp->width = SMAP_WIDTH;
    mp->height = SMAP_HEIGHT;
    mp->bvf = bvf;
    // Starting from the game's own centre means that OK without a press changes nothing.
    mp->cenr = bvf->g.curr;
    mp->cenc = bvf->g.curc;

    window_on_redraw(w, smap_draw_s);
    window_on_mouse_move(w, smap_mmove);
    window_on_mouse_down(w, smap_mouse_down);
    mp->ok = button_new(w, make_rect(mp->width - 70, mp->height - 70, 50, 25), "OK", smap_ok);
    window_on_key_press(w, smap_key);

    window_show(w);
    window_enable(main, 0);
    window_set_topmost(w);
    // The loop ends when smap_ok hides the window or when app_do_event returns 0; in the second
    // case the chosen centre is not copied to the game.
    while (window_is_shown(w))
        if (!app_do_event(app))
            break;
    window_enable(main, 1);
    window_activate(main);
    // The window goes before mp, which its handlers use.
    window_delete(w);
    app_free(mp);
}

// The window is taken from the control first, because the next step deletes that control. Hiding
// the window is enough here: smap_create deletes it and frees mp once its loop sees it hidden.
void smap_ok(Control* c)
{
    Window* w = control_window(c);
    MPWF* mp = frame_of(w);
    control_delete(mp->ok);
    mp->ok = nullptr;
    mp->bvf->g.curr = mp->cenr;
    mp->bvf->g.curc = mp->cenc;
    window_hide(w);
}

void smap_draw_s(Window* w, Graphics* g) { smap_draw_g(w, g); }

// Serves both the redraw event and a press. The board is painted at full size into a bitmap of
// f.pw by f.ph, then shown in one go, so the window doesn't show the hexes being built up.
void smap_draw_g(Window* w, Graphics* g)
{
    MPWF* mp = frame_of(w);
    const SmapFit& f = smap_fit(mp->bvf);
    Bitmap* b = bitmap_new(w, f.pw, f.ph);
    bitmap_drop_mask(b);
    Graphics* ig = gfx_on_bitmap(b);
    if (!ig) {
        bitmap_delete(b);
        DebugLog("smap_draw: failed to get graphics(ig)!\n");
        dispf_msg(w, "ERROR", "smap_draw: failed to get graphics(ig)!\n");
        game_exit(1);
    }
    gfx_set_color(ig, make_rgb(0, 0, 0));
    gfx_fill_rect(ig, bitmap_get_rect(b));
    // The whole board, back to front: columns from the last, rows from the first.
    for (int c = f.grid->ncol - 1; c >= 0; c--)
        for (int r = 0; r < f.grid->nrow; r++) {
            const GridCell* cell = &f.grid->cell[r][c];
            smap_draw_unit(w, ig, r, c, cell->x, cell->y, cell->w, cell->h);
        }
    gfx_delete(ig);
    // The whole view is blacked first, so that nothing old stays visible around a picture smaller
    // than the view.
    const Rect view = view_rect(mp->bvf->smp_grid);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_fill_rect(g, view);
    // Equal num and den mean full size, and the bitmap is drawn without a scaled copy.
    if (f.num == f.den) {
        draw_bitmap(g, f.dest.x, f.dest.y, b);
    } else {
        Bitmap* scaled = smap_fit_scale(w, f, b);
        draw_bitmap(g, f.dest.x, f.dest.y, scaled);
        bitmap_delete(scaled);
    }
    bitmap_delete(b);
}

// Paints one cell in layers, from the bottom: ground, feature, roads, objective flag, centre mark,
// and last the unit or sign. Changing the order would let a lower layer cover a higher one.
void smap_draw_unit(Window* w, Graphics* g, int r, int c, int x, int y, int, int)
{
    MPWF* mp = frame_of(w);
    BVF* bvf = mp->bvf;
    int br, bc;
    smap_grid_to_brd(w, r, c, &br, &bc);
    // A negative row means that the cell has no board hex, and hex[br][bc] must not be read.
    if (br < 0)
        return;
    const BoardHex* hx = &bvf->g.brd.hex[br][bc];
    // x is the middle of the cell and the pictures start at its left edge: x = 100 draws them from
    // 84.
    const int px = x - HALF_W;

    // Oil and airfields keep the M_DES ground and lay their own picture over it; terrain without a
    // case shows M_DES alone.
    int ground = M_DES, feature = -1;
    switch (hx->terrain) {
    case TER_CLEAR: ground = M_CLR; break;
    case TER_CITY:
    case TER_VILLAGE: ground = M_OBJ; break;
    case TER_WATER: ground = M_WAT; break;
    case TER_FOREST: ground = M_FOR; break;
    case TER_MOUNTAIN:
    case TER_HILL: ground = M_RGH; break;
    case TER_SWAMP: ground = M_SWA; break;
    case TER_OIL: feature = M_OIL; break;
    case TER_AIRFIELD: feature = M_AFD; break;
    case TER_FARM: ground = M_FRM; break;
    default: break;
    }
    put(g, px, y, init_img(bvf, ground));
    if (feature >= 0)
        put(g, px, y, init_img(bvf, feature));

    // A town stands for its own roads; its neighbours still point their arms at it.
    if (hx->rd && hx->terrain != TER_CITY && hx->terrain != TER_VILLAGE) {
        put(g, px, y, init_img(bvf, M_RDC));
        for (int d = 1; d <= 6; d++) {
            int nr, nc;
            // nr and nc are used only after as_get_square succeeds. Direction 1 draws M_RD1 itself
            // and direction 6 draws M_RD1 + 5.
            if (as_get_square(bvf, d, br, bc, &nr, &nc) && bvf->g.brd.hex[nr][nc].rd)
                put(g, px, y, init_img(bvf, M_RD1 + d - 1));
        }
    }
    if (hx->obj != OBJ_NONE) {
        // An objective held by neither side takes the M_OUN flag.
        const int flag = hx->obj == SIDE_US ? M_OUS : hx->obj == SIDE_SOV ? M_OSV : M_OUN;
        put(g, px, y, init_img(bvf, flag));
    }
    if (br == mp->cenr && bc == mp->cenc)
        put(g, px, y, init_img(bvf, M_BRD));
    if (hx->unid != 0) {
        // An id missing from the unit list is logged and skipped, so one bad hex doesn't stop the
        // rest of the map.
        const int i = unl_find(&bvf->g.unl, hx->unid);
        if (i < 0)
            DebugLog("smap_draw_unit: can't find uid %d. Skipping.\n", hx->unid);
        else if (bvf->g.unl.u[i].type == UT_SIGN)
            smap_draw_sign(g, x, y);
        else
            put(g, px, y, init_img(bvf, bvf->g.unl.u[i].side == SIDE_US ? M_US : M_SV));
    }
}

void smap_draw_sign(Graphics* g, int x, int y)
{
    // A signboard: a white board on a post, in neither side's colour.
    gfx_set_color(g, make_rgb(0, 0, 0));
    // The order matters: the board covers the top of the post, and the white area, 10 by 5 inside
    // 12 by 7, leaves a black rim one pixel wide.
    gfx_fill_rect(g, make_rect(x - 1, y + 6, 2, 8));
    gfx_fill_rect(g, make_rect(x - 6, y + 1, 12, 7));
    gfx_set_color(g, make_rgb(255, 255, 255));
    gfx_fill_rect(g, make_rect(x - 5, y + 2, 10, 5));
}

void smap_mmove(Window* w, int, Point p)
{
    MPWF* mp = frame_of(w);
    Graphics* g = gfx_on_window(w);
    DebugLog("smap_mmove:1: w= 0x%x, p.x= %d, p.y= %d\n", unsigned(uintptr_t(w)), p.x, p.y);
    // Both start at -1, which smap_sum_hex takes as no cell under the pointer.
    int r = -1, c = -1;
    smap_fit_cell(mp->bvf, p, &r, &c);
    smap_sum_panel(w, g, r, c, p.x, p.y);
    gfx_delete(g);
}

void smap_sum_panel(Window* w, Graphics* g, int r, int c, int x, int y)
{
    static char line1[SUM_LINE_LEN + 1];
    static char line2[SUM_LINE_LEN + 1];
    MPWF* mp = frame_of(w);
    smap_sum_hex(w, line1, line2, r, c, x, y);
    // With an empty first line nothing is drawn, and the panel keeps what it showed before.
    if (line1[0] == '\0')
        return;
    sum_draw_panel(g, mp->bvf->fonts[SUM_FONT], make_rect(250, 635, 600, 45), line1, line2);
}

void smap_sum_hex(Window* w, char* line1, char* line2, int r, int c, int x, int y)
{
    BVF* bvf = frame_of(w)->bvf;
    // sum_hover has the first say: when it returns true, its lines stand and the hex is not looked
    // up.
    if (sum_hover(bvf, r, c, line1, line2))
        return;
    int br = -1, bc = -1;
    if (r != -1 || c != -1)
        smap_grid_to_brd(w, r, c, &br, &bc);
    if (br >= 0)
        smap_hex_sum(w, line1, line2, br, bc, r, c, x, y);
}

// Expects br and bc to lie on the board, which smap_sum_hex checks first, and both buffers to hold
// SUM_LINE_LEN + 1 bytes.
void smap_hex_sum(Window* w, char* line1, char* line2, int br, int bc, int r, int c, int x, int y)
{
    BVF* bvf = frame_of(w)->bvf;
    const BoardHex* hx = &bvf->g.brd.hex[br][bc];
    // The player's words, as on the order entry panel: the hex and its ground, a road on
    // water being a bridge; where the pointer lies in the grid is nothing to the player.
    char terrain[64];
    if (hx->rd)
        snprintf(terrain, sizeof terrain, hx->terrain == TER_WATER ? "%s - bridge" : "%s - road",
                 ter_name(hx->terrain));
    else
        snprintf(terrain, sizeof terrain, "%s", ter_name(hx->terrain));

    char base[SUM_BASE_LEN];
    snprintf(base, sizeof base, "Hex %d,%d [%s]", br, bc, terrain);
    sum_objective_line(hx->obj, base, line1);

    // Emptied before the unit is looked up, because the caller's buffer is static and would
    // otherwise still hold the last hex's unit.
    line2[0] = '\0';
    const Unit* u = sum_unit(bvf, hx->unid, "smap_hex_sum");
    if (!u)
        return;
    if (u->type == UT_SIGN) {
        // Ids above SIGN_ID_BASE are shown as the sign's number: SIGN_ID_BASE + 5 becomes 5. Lower
        // ids are shown as they stand.
        sum_sign_line(u->id > SIGN_ID_BASE ? u->id - SIGN_ID_BASE : u->id, line2);
        return;
    }
    eord_unit_name(u->side, u->type, line2);
    const size_t n = strlen(line2);
    // Appends after the name, with the limit reduced by its length: a name of 10 characters leaves
    // SUM_LINE_LEN - 9 bytes, terminator included.
    snprintf(line2 + n, SUM_LINE_LEN + 1 - n, " (#%d) Str=%d Eff=%d", u->id, u->sp, u->ef);
}

// A press that hits no cell is ignored. Otherwise the choice stays in mp until OK, and the map is
// redrawn at once to move the centre mark.
void smap_mouse_down(Window* w, int, Point p)
{
    MPWF* mp = frame_of(w);
    int br, bc;
    if (!smap_fit_cell(mp->bvf, p, &br, &bc))
        return;
    DebugLog("smap_mouse_down:1: rc=%d, cc=%d, rt.x=%d, rt.y=%d\n", br, bc, p.x, p.y);
    mp->cenr = br;
    mp->cenc = bc;
    Graphics* g = gfx_on_window(w);
    smap_draw_g(w, g);
    gfx_delete(g);
}
