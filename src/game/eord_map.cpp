// The order entry map view. Each visible cell's pictures are listed back to front
// (columns from the last, rows from the first), and composed into an off-screen Bitmap
// that is kept from one redraw to the next. A redraw lists them again and composes only
// where a cell's list changed: there the area is cleared and every cell whose pictures
// reach into it, neighbours taller than their hexes included, is drawn again in the same
// order clipped to it. So the kept picture is always what composing every cell afresh
// gives, while an animation step costs a few hexes.
#include "game/eord_map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/dispf.h"
#include "game/frames.h"
#include "game/grid.h"
#include "game/hint.h"
#include "game/init.h"
#include "game/kbd.h"
#include "game/marks.h"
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

// One picture of a cell with its top-left corner, or (pic null) the number of a sign
// centred in its rectangle. Two cells whose lists of these are equal look the same.
struct Op {
    Bitmap* pic = nullptr;
    Font* font = nullptr;
    int32_t x = 0, y = 0, w = 0, h = 0;
    char text[16] = {};
    bool operator==(const Op&) const = default;
};

using Ops = std::vector<Op>;

void put(Ops* ops, int x, int y, Bitmap* b)
{
    if (b)
        ops->push_back(Op{b, nullptr, x, y, b->rect.width, b->rect.height, {}});
}

inline Bitmap* shade(BVF* bvf, int slot, bool shaded)
{
    return init_img(bvf, slot + (shaded ? 1 : 0));
}

bool empty(Rect a) { return a.width <= 0 || a.height <= 0; }

// The box of both.
Rect bound(Rect a, Rect b)
{
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return make_rect(x0, y0, x1 - x0, y1 - y0);
}

// What both cover; empty when they do not meet.
Rect common(Rect a, Rect b)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? make_rect(x0, y0, x1 - x0, y1 - y0) : Rect{};
}

bool meet(Rect a, Rect b) { return !empty(common(a, b)); }

// The pixels an op can paint. A glyph may overhang its advance and a line stand taller
// than the rectangle, so a text reaches a font height around its measured run; the App's
// default font, taken when the sign's is missing, cannot be measured here, and reaches
// anywhere.
Rect reach(const Op& op, Rect view)
{
    if (op.pic)
        return make_rect(op.x, op.y, op.w, op.h);
    if (!op.font)
        return view;
    const int tw = font_width(op.font, op.text, int(std::strlen(op.text)));
    const int fh = font_height(op.font);
    return make_rect(op.x + (op.w - tw) / 2 - fh, op.y - fh, tw + 2 * fh, op.h + 3 * fh);
}

// Draws the ops with the point org of the window at the target's origin.
void draw_ops(Graphics* g, const Op* op, const Op* end, Point org)
{
    for (; op != end; op++) {
        const int x = op->x - org.x, y = op->y - org.y;
        if (op->pic) {
            draw_bitmap(g, x, y, op->pic);
            continue;
        }
        gfx_set_color(g, make_rgb(0, 0, 0));
        gfx_set_font(g, op->font);
        gfx_draw_text(g, make_rect(x, y, op->w, op->h), TEXT_CENTRE, op->text,
                      int(std::strlen(op->text)));
    }
}

// The slot of the one of six pictures, `step` slots apart from `first`, that faces `facing`.
int by_facing(int first, int step, int facing)
{
    return first + step * ((facing >= 1 && facing <= 5) ? facing - 1 : 5);
}

// The picture facing the unit's way, then the barrage mark, then the mode mark.
void list_pic(Ops* ops, int x, int y, Bitmap* pic, Bitmap* mode_mark, Bitmap* bar_mark)
{
    put(ops, x - HALF_W, y - TALL_UP, pic);
    put(ops, x - 15, y - 10, bar_mark);
    put(ops, x - 15, y + 10, mode_mark);
}

// Up to four icons by strength, then the mode mark, then the barrage mark.
void list_icons(Ops* ops, int x, int y, Bitmap* pic, int sp, Bitmap* mode_mark, Bitmap* bar_mark)
{
    // One icon for every three strength points, up to four.
    put(ops, x - 12, y - 6, pic);
    if (sp >= 4)
        put(ops, x - 30, y + 4, pic);
    if (sp >= 7)
        put(ops, x + 9, y + 1, pic);
    if (sp >= 10)
        put(ops, x - 10, y + 12, pic);
    put(ops, x - 15, y + 10, mode_mark);
    put(ops, x - 15, y - 10, bar_mark);
}

void list_unit(BVF* bvf, Ops* ops, int x, int y, int br, int bc)
{
    const int unid = bvf->g.brd.hex[br][bc].unid;
    const int i = unl_find(&bvf->g.unl, unid);
    if (i < 0) {
        DebugLog("eord_draw_unit: can't find uid %d. Skipping.\n", unid);
        return;
    }
    const Unit* u = &bvf->g.unl.u[i];

    Bitmap* mode_mark = nullptr;
    // A signpost never moves: it carries no mark of movement spent.
    if (u->side == bvf->g.curside && u->type != UT_SIGN) {
        if (u->mode == MODE_FIRED)
            mode_mark = init_img(bvf, IMG_MDFIRE);
        else if (u->mode == MODE_TRANSPORT)
            mode_mark = init_img(bvf, IMG_MDTRAN);
        else if (u->cmove < 1)
            mode_mark = init_img(bvf, IMG_MDMOVE);
    }
    Bitmap* bar_mark = nullptr;
    if (u->barrage >= 3)
        bar_mark = init_img(bvf, IMG_BOM1 + 2);
    else if (u->barrage == 2)
        bar_mark = init_img(bvf, IMG_BOM1 + 1);
    else if (u->barrage == 1)
        bar_mark = init_img(bvf, IMG_BOM1);

    const int side_base = u->side == SIDE_US ? IMG_US_UNITS : IMG_SV_UNITS;
    int six = side_base + FAM_INF;
    bool icons = true;
    switch (u->type) {
    case UT_TANK: six = side_base + FAM_TANK; break;
    case UT_APC: six = side_base + FAM_MINF; break;
    case UT_HQ: six = side_base + FAM_HQ; break;
    case UT_ARTILLERY:
        six = side_base + (u->sp > 6 ? FAM_ART : FAM_SART);
        icons = false;
        break;
    case UT_SIGN:
        six = IMG_SIGN;
        icons = false;
        bar_mark = nullptr;
        break;
    default: break;
    }
    Bitmap* pic = init_img(bvf, by_facing(six, 1, u->facing));
    if (icons)
        list_icons(ops, x, y, pic, u->sp, mode_mark, bar_mark);
    else
        list_pic(ops, x, y, pic, mode_mark, bar_mark);

    if (u->type == UT_SIGN) {
        if (u->id == bvf->lastsign)
            put(ops, x - HALF_W, y + 4, init_img(bvf, IMG_SARROW));
        Op num{nullptr, bvf->fonts[ARIAL_18], x - 17, y + 11, 30, 20, {}};
        if (u->id > SIGN_ID_BASE)
            snprintf(num.text, sizeof num.text, "%d", u->id - SIGN_ID_BASE);
        else
            snprintf(num.text, sizeof num.text, "-%d", u->id);
        ops->push_back(num);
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
        Bitmap* frame = init_img(bvf, by_facing(fam + (u->fire == FIRE_W ? 1 : 0), 2, u->facing));
        if (icons)
            list_icons(ops, x, y, frame, u->sp, mode_mark, bar_mark);
        else
            list_pic(ops, x, y, frame, mode_mark, bar_mark);
    }
}

// The pictures of grid cell (r, c) with top corner (x, y), back to front.
void list_hex(Window* w, Ops* ops, int r, int c, int x, int y)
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
    put(ops, x - HALF_W, y, shade(bvf, ground, shaded));
    if (feature >= 0)
        put(ops, x - HALF_W, y - TALL_UP, shade(bvf, feature, shaded));

    if (hx->obj != OBJ_NONE)
        put(ops, x - HALF_W, y, init_img(bvf, IMG_OBJBRDR));
    if ((br == bvf->g.selr && bc == bvf->g.selc) || eord_framed(br, bc))
        put(ops, x - HALF_W, y, init_img(bvf, IMG_BRDR));

    if (hx->rd) {
        const bool water = hx->terrain == TER_WATER;
        put(ops, x - HALF_W, y, init_img(bvf, water ? IMG_BRCEN : IMG_RDCEN));
        for (int d = 1; d <= 6; d++) {
            int nr, nc;
            if (as_get_square(bvf, d, br, bc, &nr, &nc) && bvf->g.brd.hex[nr][nc].rd)
                put(ops, x - HALF_W, y, init_img(bvf, (water ? IMG_BR : IMG_RD) + d - 1));
        }
    }

    switch (hx->terrain) {
    case TER_CITY: put(ops, x - HALF_W, y - TALL_UP, shade(bvf, P_CITY, shaded)); break;
    case TER_VILLAGE: put(ops, x - HALF_W, y - TALL_UP, shade(bvf, P_VILLAGE, shaded)); break;
    case TER_AIRFIELD: put(ops, x - HALF_W, y - TALL_UP, init_img(bvf, P_AFLD)); break;
    case TER_OIL: put(ops, x - HALF_W, y - TALL_UP, init_img(bvf, P_OIL)); break;
    default: break;
    }

    if (hx->obj != OBJ_NONE) {
        const int slot = hx->obj == SIDE_US    ? IMG_OBJUS
                         : hx->obj == SIDE_SOV ? IMG_OBJSV
                                               : IMG_OBJUN;
        put(ops, x - 32, y + 15, init_img(bvf, slot));
    }
    if (hx->unid != 0)
        list_unit(bvf, ops, x, y, br, bc);
    if (hx->firing)
        put(ops, x - HALF_W, y - TALL_UP, init_img(bvf, IMG_BLAST));
    // Over all of the hex: the hint's mark, then the keyboard's frame.
    const int mark = hint_mark(br, bc);
    if (mark >= 0)
        put(ops, x - HALF_W, y, marks_pic(w, mark));
    if (kbd_frame_at(br, bc))
        put(ops, x - HALF_W, y, marks_pic(w, MARK_FRAME));
}

// The pictures of every visible cell of a grid, in drawing order, with the box each
// cell's pictures reach.
struct Looks {
    const GRID* grid = nullptr;
    Ops ops;
    std::vector<int32_t> first;  // per cell, where its ops start; one more entry at the end
    std::vector<Rect> reach;     // per cell, in the view
};

void list_looks(Window* w, const GRID* grid, Looks* looks)
{
    const Rect view = make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
    looks->grid = grid;
    looks->ops.clear();
    looks->first.clear();
    looks->reach.clear();
    for (int c = grid->ncol - 1; c >= 0; c--)
        for (int r = grid->vis_first[c]; r < grid->vis_end[c]; r++) {
            const GridCell* cell = &grid->cell[r][c];
            if (!cell->visible)
                continue;
            const size_t from = looks->ops.size();
            looks->first.push_back(int32_t(from));
            list_hex(w, &looks->ops, r, c, cell->x, cell->y);
            Rect box{};
            for (size_t k = from; k < looks->ops.size(); k++)
                box = bound(box, reach(looks->ops[k], view));
            looks->reach.push_back(common(box, view));
        }
    looks->first.push_back(int32_t(looks->ops.size()));
}

bool same_look(const Looks& a, const Looks& b, size_t i)
{
    const int na = a.first[i + 1] - a.first[i], nb = b.first[i + 1] - b.first[i];
    return na == nb && std::equal(a.ops.begin() + a.first[i], a.ops.begin() + a.first[i + 1],
                                  b.ops.begin() + b.first[i]);
}

// Adds an area to a list of areas that do not meet: an area that meets others takes
// their place as the box of them all.
void add_area(std::vector<Rect>* areas, Rect a)
{
    if (empty(a))
        return;
    for (size_t i = 0; i < areas->size();) {
        if (meet((*areas)[i], a)) {
            a = bound(a, (*areas)[i]);
            areas->erase(areas->begin() + long(i));
            i = 0;
        } else {
            i++;
        }
    }
    areas->push_back(a);
}

Point view_origin(const GRID* grid) { return make_point(grid->orgx, grid->orgy); }

// The kept picture of the view (of the view's size, from its origin) and what it shows
// (shown); the looks taken for a picture left owed on the window (owed, to owed_to), with
// the part of the view a paint that owed it cleared (erased); and the parts of the kept
// picture that may differ from the window's (undelivered), copied by the next delivery.
struct MapView {
    Bitmap* pic = nullptr;
    Looks shown, next, owed;
    Window* owed_to = nullptr;
    std::vector<Rect> areas;
    Rect undelivered{}, erased{};
};

MapView& map_view()
{
    static MapView v;
    return v;
}

// Composes the areas of the kept picture: each is cleared, then every cell whose pictures
// reach into it is drawn again, back to front, clipped to it.
void compose(Window* w, MapView& v)
{
    Graphics* ig = gfx_on_bitmap(v.pic);
    if (!ig) {
        DebugLog("eord_draw: failed to get graphics(ig)!\n");
        dispf_msg(w, "ERROR", "eord_draw: failed to get graphics(ig)!\n");
        game_exit(1);
    }
    const Looks& l = v.shown;
    const Point org = view_origin(l.grid);
    for (const Rect& a : v.areas) {
        const Rect at = make_rect(a.x - org.x, a.y - org.y, a.width, a.height);
        gfx_set_clip(ig, at);
        gfx_set_color(ig, make_rgb(0, 0, 0));
        gfx_fill_rect(ig, at);
        for (size_t i = 0; i < l.reach.size(); i++)
            if (meet(l.reach[i], a))
                draw_ops(ig, l.ops.data() + l.first[i], l.ops.data() + l.first[i + 1], org);
    }
    gfx_delete(ig);
}

// Brings the kept picture to the looks in v.next; v.areas are the parts composed.
void apply(Window* w, MapView& v)
{
    const GRID* grid = v.next.grid;
    const Rect view = make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
    bool whole = v.shown.grid != grid;
    if (v.pic && (v.pic->width != view.width || v.pic->height != view.height)) {
        bitmap_delete(v.pic);
        v.pic = nullptr;
    }
    if (!v.pic) {
        v.pic = bitmap_new(w, view.width, view.height);
        // All of it is painted.
        bitmap_drop_mask(v.pic);
        whole = true;
    }
    v.areas.clear();
    if (!whole) {
        for (size_t i = 0; i < v.next.reach.size(); i++)
            if (!same_look(v.shown, v.next, i))
                add_area(&v.areas, bound(v.shown.reach[i], v.next.reach[i]));
        long changed = 0;
        for (const Rect& a : v.areas)
            changed += long(a.width) * a.height;
        // Past half the view, one clear and one pass over the cells cost less.
        whole = 2 * changed > long(view.width) * view.height;
    }
    if (whole)
        v.areas.assign(1, view);
    std::swap(v.shown, v.next);
    compose(w, v);
}

// Copies an area of the view from the kept picture, which holds the view from its origin.
void copy_area(Graphics* g, Graphics* src, const GRID* grid, Rect a)
{
    gfx_copy_rect(g, make_point(a.x, a.y), src,
                  make_rect(a.x - grid->orgx, a.y - grid->orgy, a.width, a.height));
}

// Copies onto g, the window, what the last apply composed and what earlier ones may not
// have delivered there.
void deliver(MapView& v, Graphics* g)
{
    Graphics* src = gfx_on_bitmap(v.pic);
    for (const Rect& a : v.areas)
        copy_area(g, src, v.shown.grid, a);
    if (!empty(v.undelivered))
        copy_area(g, src, v.shown.grid, v.undelivered);
    v.undelivered = Rect{};
    gfx_delete(src);
}

// a lies within b.
bool inside(Rect a, Rect b)
{
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width &&
           a.y + a.height <= b.y + b.height;
}

// Draws the picture left owed on the window, from the looks the board had then. A paint
// owed it only where the paint reached (v.erased): there all of it is copied, and the
// rest of what changed waits for the next delivery. One that the window's whole repaint
// would cover is let go.
void settle(Window*, int draw)
{
    MapView& v = map_view();
    if (!v.owed_to)
        return;
    Window* w = v.owed_to;
    v.owed_to = nullptr;
    const Rect erased = v.erased;
    v.erased = Rect{};
    if (!draw)
        return;
    std::swap(v.next, v.owed);
    apply(w, v);
    Graphics* g = gfx_on_window(w);
    if (empty(erased)) {
        deliver(v, g);
    } else {
        Graphics* src = gfx_on_bitmap(v.pic);
        copy_area(g, src, v.shown.grid, erased);
        gfx_delete(src);
        for (const Rect& a : v.areas)
            if (!inside(a, erased))
                v.undelivered = bound(v.undelivered, a);
    }
    gfx_delete(g);
}

// Takes the board's looks now for a picture owed on the window.
void owe(Window* w, MapView& v, const GRID* grid)
{
    list_looks(w, grid, &v.owed);
    v.owed_to = w;
    window_owe_draw(w, make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny), settle);
}

}  // namespace

void eord_draw_map(Window* w, Graphics* g)
{
    // Every change of the view is drawn here, whatever made it: the thumbs go with it.
    eord_bars_follow(w);
    MapView& v = map_view();
    const GRID* grid = eord_grid(bvf_of(w));
    Rect reach = make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny);
    if (gfx_reach(g, &reach) == w) {
        // On the window the view is owed too, for the part this draw reaches: a paint
        // the next step's picture replaces never composes it.
        if (empty(reach))
            return;
        // A step's picture still owed lands first, under the paint.
        if (v.owed_to && empty(v.erased))
            settle(w, 1);
        v.erased = bound(v.erased, reach);
        owe(w, v, grid);
        return;
    }
    // Onto a Bitmap at once; what changed has not reached the window.
    list_looks(w, grid, &v.next);
    apply(w, v);
    for (const Rect& a : v.areas)
        v.undelivered = bound(v.undelivered, a);
    Graphics* src = gfx_on_bitmap(v.pic);
    copy_area(g, src, grid, make_rect(grid->orgx, grid->orgy, grid->lenx, grid->leny));
    gfx_delete(src);
}

void eord_owe_map(Window* w)
{
    MapView& v = map_view();
    // What a paint left to draw is all delivered with the step's picture.
    v.undelivered = bound(v.undelivered, v.erased);
    v.erased = Rect{};
    owe(w, v, eord_grid(bvf_of(w)));
}

void eord_forget_map()
{
    MapView& v = map_view();
    v.shown.grid = nullptr;
    v.owed_to = nullptr;
    v.erased = Rect{};
}
