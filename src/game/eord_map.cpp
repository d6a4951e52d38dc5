// The order entry map view. The whole view is painted into an off-screen Bitmap, back to
// front (columns from the last, rows from the first), and copied to the window in one
// operation so that animations do not flicker.
#include "game/eord_map.h"

#include <cstdio>
#include <cstring>

#include "game/dispf.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/sign.h"
#include "rules/neighbour.h"
#include "state/bvf.h"
#include "state/debuglog.h"

namespace {

// Picture slots of the main map.
enum {
    P_CLEAR = IMG_TERRAIN,  // each plain tile is followed by its shaded form
    P_SWAMP = IMG_TERRAIN + 2,
    P_DESERT = IMG_TERRAIN + 4,
    P_FOREST = IMG_TERRAIN + 6,
    P_ROUGH = IMG_TERRAIN + 8,
    P_LROUGH = IMG_TERRAIN + 10,
    P_VILLAGE = IMG_TERRAIN + 12,
    P_CITY = IMG_TERRAIN + 14,
    P_WATER = IMG_TERRAIN + 16,
    P_FARM = IMG_TERRAIN + 18,
    P_OIL = IMG_TERRAIN + 20,
    P_AFLD = IMG_TERRAIN + 21,
};

// Unit families: six pictures each, facings 1..6.
enum {
    FAM_TANK = 0,
    FAM_ART = 6,
    FAM_INF = 12,
    FAM_MINF = 18,
    FAM_HQ = 24,
    FAM_SART = 30,
};

// Fire frame families: twelve pictures each, frame r then w for facings 1..6.
enum {
    FIRE_TK = IMG_FIRE,
    FIRE_STK = IMG_FIRE + 12,
    FIRE_AR = IMG_FIRE + 24,
    FIRE_SAR = IMG_FIRE + 36,
    FIRE_INF = IMG_FIRE + 48,
};

// Pictures are placed against the cell's top corner: ground and outlines of 100 by 50
// reach half a cell left, tall pictures of 100 by 100 also one cell height up.
constexpr int HALF_W = 50;
constexpr int TALL_UP = 50;

constexpr int ARIAL_18 = FONT_ARIAL + 5;

inline void put(Graphics* g, int x, int y, Bitmap* b)
{
    if (b)
        draw_bitmap(g, x, y, b);
}

inline Bitmap* shade(BVF* bvf, int slot, bool shaded) { return bvf->img[slot + (shaded ? 1 : 0)]; }

}  // namespace

// The off-screen picture is kept from one redraw to the next: the view is redrawn on
// every animation step, and making and clearing a new 1180 by 830 Bitmap each time would
// cost as much as drawing the cells.
static Bitmap* map_bitmap(Window* w, int width, int height, bool* fresh)
{
    static Bitmap* kept = nullptr;
    *fresh = false;
    if (kept && (kept->width != width || kept->height != height)) {
        bitmap_delete(kept);
        kept = nullptr;
    }
    if (!kept) {
        kept = bitmap_new(w, width, height);
        *fresh = true;
    }
    return kept;
}

void eord_draw_map(Window* w, Graphics* g)
{
    BVF* bvf = bvf_of(w);
    const GRID* grid = eord_grid(bvf);
    bool fresh;
    Bitmap* b = map_bitmap(w, grid->orgx + grid->lenx + 200, grid->orgy + grid->leny + 200, &fresh);
    Graphics* ig = gfx_on_bitmap(b);
    if (!ig) {
        DebugLog("eord_draw: failed to get graphics(ig)!\n");
        dispf_msg(w, "ERROR", "eord_draw: failed to get graphics(ig)!\n");
        game_exit(1);
    }
    // Only the view area reaches the window, so nothing outside it is painted again.
    const Rect view = make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
    gfx_set_color(ig, make_rgb(0, 0, 0));
    gfx_fill_rect(ig, fresh ? bitmap_get_rect(b) : view);
    gfx_set_clip(ig, view);
    for (int c = grid->ncol - 1; c >= 0; c--)
        for (int r = grid->vis_first[c]; r < grid->vis_end[c]; r++) {
            const GridCell* cell = &grid->cell[r][c];
            if (cell->visible)
                eord_draw_hex(w, ig, r, c, cell->x, cell->y, cell->w, cell->h);
        }
    gfx_copy_rect(g, make_point(view.x, view.y), ig, view);
    gfx_delete(ig);
}

void eord_draw_hex(Window* w, Graphics* g, int r, int c, int x, int y, int wid, int hgt)
{
    BVF* bvf = bvf_of(w);
    int br, bc;
    eord_grid_to_brd(w, r, c, &br, &bc);
    if (br < 0)
        return;
    const BoardHex* hx = &bvf->g.brd.hex[br][bc];
    const bool shaded = hx->path != nullptr;
    const bool desert_ground = bvf->g.scn.parms.baseter == TER_DESERT;
    const int open_ground = desert_ground ? P_DESERT : P_CLEAR;

    int ground = P_DESERT, feature = -1;
    switch (hx->terrain) {
    case TER_CLEAR:
    case TER_CITY: ground = P_CLEAR; break;
    case TER_WATER: ground = P_WATER; break;
    case TER_FOREST:
        ground = open_ground;
        feature = P_FOREST;
        break;
    case TER_MOUNTAIN:
        ground = P_CLEAR;
        feature = P_ROUGH;
        break;
    case TER_VILLAGE:
    case TER_OIL:
    case TER_AIRFIELD: ground = open_ground; break;
    case TER_SWAMP: ground = P_SWAMP; break;
    case TER_HILL:
        ground = open_ground;
        feature = P_LROUGH;
        break;
    case TER_FARM: ground = P_FARM; break;
    default: ground = P_DESERT; break;
    }
    put(g, x - HALF_W, y, shade(bvf, ground, shaded));
    if (feature >= 0)
        put(g, x - HALF_W, y - TALL_UP, shade(bvf, feature, shaded));

    if (hx->obj != OBJ_NONE)
        put(g, x - HALF_W, y, bvf->img[IMG_OBJBRDR]);
    if (br == bvf->g.selr && bc == bvf->g.selc)
        put(g, x - HALF_W, y, bvf->img[IMG_BRDR]);

    if (hx->rd) {
        const bool water = hx->terrain == TER_WATER;
        put(g, x - HALF_W, y, bvf->img[water ? IMG_BRCEN : IMG_RDCEN]);
        for (int d = 1; d <= 6; d++) {
            int nr, nc;
            if (as_get_square(bvf, d, br, bc, &nr, &nc) && bvf->g.brd.hex[nr][nc].rd)
                put(g, x - HALF_W, y, bvf->img[(water ? IMG_BR : IMG_RD) + d - 1]);
        }
    }

    switch (hx->terrain) {
    case TER_CITY: put(g, x - HALF_W, y - TALL_UP, shade(bvf, P_CITY, shaded)); break;
    case TER_VILLAGE: put(g, x - HALF_W, y - TALL_UP, shade(bvf, P_VILLAGE, shaded)); break;
    case TER_AIRFIELD: put(g, x - HALF_W, y - TALL_UP, bvf->img[P_AFLD]); break;
    case TER_OIL: put(g, x - HALF_W, y - TALL_UP, bvf->img[P_OIL]); break;
    default: break;
    }

    if (hx->obj != OBJ_NONE) {
        const int slot = hx->obj == SIDE_US    ? IMG_OBJUS
                         : hx->obj == SIDE_SOV ? IMG_OBJSV
                                               : IMG_OBJUN;
        put(g, x - 32, y + 15, bvf->img[slot]);
    }
    if (hx->unid != 0)
        eord_draw_unit(w, g, x, y, wid, hgt, br, bc);
    if (hx->firing)
        put(g, x - HALF_W, y - TALL_UP, bvf->img[IMG_BLAST]);
}

void eord_draw_unit(Window* w, Graphics* g, int x, int y, int wid, int hgt, int br, int bc)
{
    BVF* bvf = bvf_of(w);
    const int unid = bvf->g.brd.hex[br][bc].unid;
    const int i = unl_find(&bvf->g.unl, unid);
    if (i < 0) {
        DebugLog("eord_draw_unit: can't find uid %d. Skipping.\n", unid);
        return;
    }
    const Unit* u = &bvf->g.unl.u[i];

    Bitmap* mode_mark = nullptr;
    if (u->side == bvf->g.curside) {
        if (u->mode == MODE_FIRED)
            mode_mark = bvf->img[IMG_MDFIRE];
        else if (u->mode == MODE_TRANSPORT)
            mode_mark = bvf->img[IMG_MDTRAN];
        else if (u->cmove < 1)
            mode_mark = bvf->img[IMG_MDMOVE];
    }
    Bitmap* bar_mark = nullptr;
    if (u->barrage >= 3)
        bar_mark = bvf->img[IMG_BOM1 + 2];
    else if (u->barrage == 2)
        bar_mark = bvf->img[IMG_BOM1 + 1];
    else if (u->barrage == 1)
        bar_mark = bvf->img[IMG_BOM1];

    const int side_base = u->side == SIDE_US ? IMG_US_UNITS : IMG_SV_UNITS;
    Bitmap* const* six = nullptr;
    bool icons = true;
    switch (u->type) {
    case UT_TANK: six = &bvf->img[side_base + FAM_TANK]; break;
    case UT_APC: six = &bvf->img[side_base + FAM_MINF]; break;
    case UT_HQ: six = &bvf->img[side_base + FAM_HQ]; break;
    case UT_ARTILLERY:
        six = &bvf->img[side_base + (u->sp > 6 ? FAM_ART : FAM_SART)];
        icons = false;
        break;
    case UT_SIGN:
        six = &bvf->img[IMG_SIGN];
        icons = false;
        bar_mark = nullptr;
        break;
    default: six = &bvf->img[side_base + FAM_INF]; break;
    }
    if (icons)
        eord_draw_icons(g, x, y, wid, hgt, u->facing, u->sp, mode_mark, bar_mark, six);
    else
        eord_draw_pic(g, x, y, wid, hgt, u->facing, mode_mark, bar_mark, six);

    if (u->type == UT_SIGN) {
        if (u->id == bvf->lastsign)
            put(g, x - HALF_W, y + 4, bvf->img[IMG_SARROW]);
        char num[16];
        if (u->id > SIGN_ID_BASE)
            snprintf(num, sizeof num, "%d", u->id - SIGN_ID_BASE);
        else
            snprintf(num, sizeof num, "-%d", u->id);
        gfx_set_color(g, make_rgb(0, 0, 0));
        gfx_set_font(g, bvf->fonts[ARIAL_18]);
        gfx_draw_text(g, make_rect(x - 17, y + 11, 30, 20), TEXT_CENTRE, num, int(strlen(num)));
    }

    if (u->fire == FIRE_R || u->fire == FIRE_W) {
        int fam = FIRE_INF;
        icons = true;
        if (u->type == UT_TANK) {
            fam = u->sp > 6 ? FIRE_TK : FIRE_STK;
            icons = false;
        } else if (u->type == UT_ARTILLERY) {
            fam = u->sp > 6 ? FIRE_AR : FIRE_SAR;
            icons = false;
        }
        Bitmap* frames[6];
        for (int f = 0; f < 6; f++)
            frames[f] = bvf->img[fam + 2 * f + (u->fire == FIRE_W ? 1 : 0)];
        if (icons)
            eord_draw_icons(g, x, y, wid, hgt, u->facing, u->sp, mode_mark, bar_mark, frames);
        else
            eord_draw_pic(g, x, y, wid, hgt, u->facing, mode_mark, bar_mark, frames);
    }
}

static Bitmap* by_facing(Bitmap* const pics[6], int facing)
{
    return pics[(facing >= 1 && facing <= 5) ? facing - 1 : 5];
}

void eord_draw_pic(Graphics* g, int x, int y, int, int, int facing, Bitmap* mode_mark,
                   Bitmap* bar_mark, Bitmap* const pics[6])
{
    put(g, x - HALF_W, y - TALL_UP, by_facing(pics, facing));
    put(g, x - 15, y - 10, bar_mark);
    put(g, x - 15, y + 10, mode_mark);
}

void eord_draw_icons(Graphics* g, int x, int y, int, int, int facing, int sp, Bitmap* mode_mark,
                     Bitmap* bar_mark, Bitmap* const pics[6])
{
    Bitmap* pic = by_facing(pics, facing);
    // One icon for every three strength points, up to four.
    put(g, x - 12, y - 6, pic);
    if (sp >= 4)
        put(g, x - 30, y + 4, pic);
    if (sp >= 7)
        put(g, x + 9, y + 1, pic);
    if (sp >= 10)
        put(g, x - 10, y + 12, pic);
    put(g, x - 15, y + 10, mode_mark);
    put(g, x - 15, y - 10, bar_mark);
}
