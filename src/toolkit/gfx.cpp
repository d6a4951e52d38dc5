// Graphics: drawing contexts on a window's client area or on a Bitmap, with their table
// of drawing operations.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "toolkit/canvas.h"
#include "toolkit/fonts.h"
#include "toolkit/gfx_canvas.h"
#include "toolkit/paint.h"
#include "toolkit/records.h"
#include "toolkit/screen.h"

namespace {

// Draws fills, copies, text and lines for a Graphics, whether it stands on a window or on a
// Bitmap. An operation asks gfx_canvas_for for a Canvas holding the target's pixels and clip, lets
// a cv_ or font_ function write through it, then reports the change with gfx_changed. The Canvas
// is built anew each time, so a new clip or replaced pixel buffer counts from the next operation
// on.
void gfx_op_copy_rect(Graphics* dst, Point p, Graphics* src, Rect r);
void gfx_op_fill_rect(Graphics* g, Rect r);
void gfx_op_draw_string(Graphics* g, int x, int y, const char* text, int length);
void gfx_op_draw_line(Graphics* g, Point a, Point b);

// Both tables hold the same functions, because these branch on kind themselves.
const GfxOps WINDOW_OPS = {gfx_op_copy_rect, gfx_op_fill_rect, gfx_op_draw_string,
                           gfx_op_draw_line};
const GfxOps BITMAP_OPS = {gfx_op_copy_rect, gfx_op_fill_rect, gfx_op_draw_string,
                           gfx_op_draw_line};

void gfx_changed(Graphics* g)
{
    // win is set only by gfx_on_window, so kind is tested before win is followed.
    if (g->kind == GFX_WINDOW)
        scr_touch(g->win->app);
}

void gfx_op_fill_rect(Graphics* g, Rect r)
{
    Canvas cv = gfx_canvas_for(g, r);
    // cv_fill returns the part it really filled; when the clip leaves nothing, the window is not
    // touched.
    Rect done = cv_fill(cv, r, g->colour);
    if (cv_empty(done))
        return;
    gfx_changed(g);
    // One fill over the whole Bitmap makes it opaque everywhere for good.
    Bitmap* b = g->bmp;
    // The fill must cover the buffer, whose row length is b->width, and the rect must be just as
    // large. On a 100 x 50 Bitmap clipped to 10 columns, done.width is 10 and the mask stays.
    if (g->kind == GFX_BITMAP && b->mask != nullptr && done.x == 0 && done.y == 0 &&
        done.width == b->width && done.height == b->height && b->rect.width == b->width &&
        b->rect.height == b->height)
        bitmap_drop_mask(b);
}

void gfx_op_copy_rect(Graphics* dst, Point p, Graphics* src, Rect r)
{
    if (dst == nullptr || src == nullptr)
        return;
    // This widens a destination Bitmap before src's fields are read below, so a Bitmap copied onto
    // itself is read as that call left it.
    Canvas cv = gfx_canvas_for(dst, Rect{p.x, p.y, r.width, r.height});
    if (src->kind == GFX_BITMAP) {
        Bitmap* b = src->bmp;
        // An indexed source goes through its palette during the copy, so being read does not widen
        // it.
        if (b->index != nullptr)
            cv_copy_indexed(cv, p.x, p.y, b->index, b->palette, b->width, b->rect.width,
                            b->rect.height, r);
        else
            cv_copy(cv, p.x, p.y, b->pixels, b->mask, b->width, b->rect.width, b->rect.height, r);
    } else {
        // Any picture the source window owes has to be drawn first, or the copy would miss it.
        paint_settle(src->win);
        Canvas s = paint_client_canvas(src->win);
        cv_copy(cv, p.x, p.y, s.pix, nullptr, s.stride, s.width, s.height, r);
    }
    gfx_changed(dst);
}

void gfx_op_draw_string(Graphics* g, int x, int y, const char* text, int length)
{
    Font* f = gfx_font(g);
    if (f == nullptr || text == nullptr)
        return;
    // The run is not measured beforehand, so gfx_canvas is used with its practically unlimited
    // reach.
    font_draw(f, gfx_canvas(g), x, y, text, length, g->colour);
    gfx_changed(g);
}

// What a line of that width from a to b can reach.
Rect line_reach(Point a, Point b, int width)
{
    // The padding covers the line's thickness on every side. From (10, 5) to (4, 5) with width 3
    // it gives x 1, y 2, width 13, height 7, that is columns 1 to 13 and rows 2 to 8.
    const int pad = std::max(1, width);
    return Rect{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad,
                std::abs(b.x - a.x) + 1 + 2 * pad, std::abs(b.y - a.y) + 1 + 2 * pad};
}

void gfx_op_draw_line(Graphics* g, Point a, Point b)
{
    // Lines drawn through the table are 1 wide whatever line_width says; gfx_draw_line uses the
    // field.
    cv_line(gfx_canvas_for(g, line_reach(a, b, 1)), a, b, 1, g->colour);
    gfx_changed(g);
}

}  // namespace

Canvas gfx_canvas(Graphics* g)
{
    // Starting at INT_MIN / 2 keeps the far edge, about INT_MAX / 2, from overflowing an int.
    return gfx_canvas_for(g, Rect{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX});
}

Canvas gfx_canvas_for(Graphics* g, Rect reach)
{
    Canvas cv;
    if (g->kind == GFX_WINDOW) {
        cv = paint_client_canvas(g->win);
    } else {
        Bitmap* b = g->bmp;
        // Must come before the fields are read, since the canvas takes the buffers as this call
        // leaves them.
        bitmap_widen(b);
        cv.pix = b->pixels;
        cv.stride = b->width;
        cv.width = b->rect.width;
        cv.height = b->rect.height;
        cv.mask = b->mask;
        cv.clip = Rect{0, 0, cv.width, cv.height};
    }
    // Intersecting can only shrink the clip, so a caller's clip never opens pixels outside the
    // target.
    if (g->clipped)
        cv.clip = cv_intersect(cv.clip, g->clip);
    // A draw that may reach a picture the window owes lands over it.
    if (g->kind == GFX_WINDOW)
        paint_settle_for(g->win, cv_intersect(cv.clip, cv_normalise(reach)));
    return cv;
}

Font* gfx_font(Graphics* g)
{
    if (g->font != nullptr)
        return g->font;
    // A Bitmap has no window to lead to an App, so the current one is asked; with none the result
    // is null.
    App* app = g->kind == GFX_WINDOW ? g->win->app : app_current();
    return app ? font_default(app) : nullptr;
}

Graphics* gfx_on_window(Window* w)
{
    if (w == nullptr)
        return nullptr;
    Graphics* g = new Graphics;
    g->kind = GFX_WINDOW;
    g->win = w;
    g->ops = &WINDOW_OPS;
    g->colour = make_rgb(0, 0, 0);
    return g;
}

Graphics* gfx_on_bitmap(Bitmap* b)
{
    if (b == nullptr)
        return nullptr;
    Graphics* g = new Graphics;
    g->kind = GFX_BITMAP;
    g->bmp = b;
    g->ops = &BITMAP_OPS;
    g->colour = make_rgb(0, 0, 0);
    return g;
}

void gfx_delete(Graphics* g) { delete g; }

const GfxOps* gfx_ops(Graphics* g) { return g ? g->ops : nullptr; }

void gfx_set_color(Graphics* g, Colour c)
{
    if (g)
        g->colour = c;
}

void gfx_set_line_width(Graphics* g, int width)
{
    // At least 1, so the edges gfx_draw_rect makes are never empty.
    if (g)
        g->line_width = width < 1 ? 1 : width;
}

void gfx_set_font(Graphics* g, Font* f)
{
    if (g)
        g->font = f;
}

// Cuts *r to what g may draw on, without settling the window or widening the Bitmap itself. A null
// result means either a Bitmap, with *r cut, or a null g, with *r unchanged.
Window* gfx_reach(Graphics* g, Rect* r)
{
    if (g == nullptr)
        return nullptr;
    Canvas cv = g->kind == GFX_WINDOW ? paint_client_canvas(g->win) : Canvas{};
    if (g->kind == GFX_BITMAP)
        cv.clip = Rect{0, 0, g->bmp->rect.width, g->bmp->rect.height};
    if (g->clipped)
        cv.clip = cv_intersect(cv.clip, g->clip);
    *r = cv_intersect(cv_normalise(*r), cv.clip);
    return g->kind == GFX_WINDOW ? g->win : nullptr;
}

void gfx_set_clip(Graphics* g, Rect r)
{
    if (g == nullptr)
        return;
    // Replaces an earlier clip rather than narrowing it.
    g->clipped = 1;
    g->clip = cv_normalise(r);
}

void gfx_fill_rect(Graphics* g, Rect r)
{
    if (g)
        gfx_op_fill_rect(g, r);
}

void gfx_draw_rect(Graphics* g, Rect r)
{
    if (g == nullptr)
        return;
    Rect n = cv_normalise(r);
    int w = g->line_width;
    // Each bar stops short of one corner, so no pixel is filled twice: a 10 x 6 frame of width 1
    // takes 9 + 5 + 5 + 9 = 28 pixels. When opposite edges would meet, as with width 2 on 4
    // columns, the whole rectangle is filled instead.
    if (2 * w < n.width && 2 * w < n.height) {
        gfx_op_fill_rect(g, Rect{n.x, n.y, n.width - w, w});
        gfx_op_fill_rect(g, Rect{n.x, n.y + w, w, n.height - w});
        gfx_op_fill_rect(g, Rect{n.x + n.width - w, n.y, w, n.height - w});
        gfx_op_fill_rect(g, Rect{n.x + w, n.y + n.height - w, n.width - w, w});
    } else {
        gfx_op_fill_rect(g, n);
    }
}

void gfx_draw_line(Graphics* g, Point a, Point b)
{
    if (g == nullptr)
        return;
    cv_line(gfx_canvas_for(g, line_reach(a, b, g->line_width)), a, b, g->line_width, g->colour);
    gfx_changed(g);
}

void gfx_copy_rect(Graphics* dst, Point p, Graphics* src, Rect r)
{
    gfx_op_copy_rect(dst, p, src, r);
}

void gfx_draw_string(Graphics* g, int x, int y, const char* text, int length)
{
    if (g)
        gfx_op_draw_string(g, x, y, text, length);
}

void* gfx_device(Graphics* g) { return g; }
