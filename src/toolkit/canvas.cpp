// Pixel loops. These carry the map view's repaint (245 cells, masks and all, up to every
// 80 ms), so they work a row at a time with no per-pixel clipping.
#include "toolkit/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Gives the same area with width and height not negative: {10, 0, -4, 5} becomes {6, 0, 4, 5}.
// cv_fill and cv_copy_area call it first, since cv_intersect takes a negative size for an empty
// rectangle.
Rect cv_normalise(Rect r)
{
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

Rect cv_intersect(Rect a, Rect b)
{
    // The edges are worked out in 64 bits because x + width of two 32-bit values can overflow.
    // Rectangles that only touch give x1 == x0 and count as empty.
    int64_t x0 = std::max<int64_t>(a.x, b.x);
    int64_t y0 = std::max<int64_t>(a.y, b.y);
    int64_t x1 = std::min<int64_t>(int64_t(a.x) + a.width, int64_t(b.x) + b.width);
    int64_t y1 = std::min<int64_t>(int64_t(a.y) + a.height, int64_t(b.y) + b.height);
    if (x1 <= x0 || y1 <= y0)
        return Rect{int32_t(x0), int32_t(y0), 0, 0};
    return Rect{int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0)};
}

Rect cv_fill(const Canvas& cv, Rect r, Colour c)
{
    Rect d = cv_intersect(cv_normalise(r), cv.clip);
    if (cv_empty(d) || !cv_paints(c))
        return Rect{0, 0, 0, 0};
    Colour v = cv_solid(c);
    for (int y = d.y; y < d.y + d.height; y++) {
        Colour* row = cv_row(cv, y) + d.x;
        std::fill(row, row + d.width, v);
        if (cv.mask)
            std::memset(cv_mask_row(cv, y) + d.x, 1, size_t(d.width));
    }
    return d;
}

namespace {

// Mixes each channel by a out of 255; the added 127 rounds to the nearest value. With src 200, dst
// 100 and a 128: (25600 + 12700 + 127) / 255 = 150. The low byte of the result stays 0, the opaque
// form that cv_solid also gives.
inline Colour cv_blend(Colour dst, Colour src, unsigned a)
{
    unsigned na = 255 - a;
    unsigned r = (colour_red(src) * a + colour_red(dst) * na + 127) / 255;
    unsigned g = (colour_green(src) * a + colour_green(dst) * na + 127) / 255;
    unsigned b = (colour_blue(src) * a + colour_blue(dst) * na + 127) / 255;
    return (Colour(b) << 24) | (Colour(g) << 16) | (Colour(r) << 8);
}

inline int cv_zero8(const uint8_t* p)
{
    uint64_t v;
    // Copied out with memcpy because p can be at any alignment within a mask row.
    std::memcpy(&v, p, sizeof v);
    return v == 0;
}

// 1 when none of eight mask bytes is 0: a byte is 0 exactly when subtracting 1 borrows
// into its top bit while the byte itself had that bit clear.
inline int cv_full8(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) == 0;
}

}  // namespace

void cv_cover(const Canvas& cv, int x, int y, const uint8_t* cover, int w, int h, Colour c)
{
    if (!cv_paints(c))
        return;
    Rect d = cv_intersect(Rect{x, y, w, h}, cv.clip);
    if (cv_empty(d))
        return;
    Colour v = cv_solid(c);
    for (int yy = d.y; yy < d.y + d.height; yy++) {
        const uint8_t* src = cover + size_t(yy - y) * w + (d.x - x);
        Colour* row = cv_row(cv, yy);
        uint8_t* mrow = cv_mask_row(cv, yy);
        for (int xx = d.x; xx < d.x + d.width; xx++, src++) {
            unsigned a = *src;
            if (a == 0)
                continue;
            row[xx] = a == 255 ? v : cv_blend(row[xx], v, a);
            if (mrow)
                mrow[xx] = 1;
        }
    }
}

// Where a copy of the source rectangle sr to (dx, dy) lands on the canvas (d) and where
// in the source it starts (sx, sy); false when nothing of it lands.
static bool cv_copy_area(const Canvas& cv, int dx, int dy, int swidth, int sheight, Rect sr,
                         Rect* d, int* sx, int* sy)
{
    // The uncut rectangle is kept to tell how much the source edge takes off. Asking a 10 x 10
    // source for {-5, 0, 20, 10} at dx 100 leaves {0, 0, 10, 10}, and dx moves on to 105.
    Rect whole = cv_normalise(sr);
    sr = cv_intersect(whole, Rect{0, 0, swidth, sheight});
    if (cv_empty(sr))
        return false;
    // A source rectangle cut at the source's edge lands as far in as it was cut.
    dx += sr.x - whole.x;
    dy += sr.y - whole.y;
    *d = cv_intersect(Rect{dx, dy, sr.width, sr.height}, cv.clip);
    if (cv_empty(*d))
        return false;
    *sx = sr.x + (d->x - dx);
    *sy = sr.y + (d->y - dy);
    return true;
}

void cv_copy(const Canvas& cv, int dx, int dy, const Colour* spix, const uint8_t* smask,
             int sstride, int swidth, int sheight, Rect sr)
{
    Rect d;
    int sx, sy;
    if (!cv_copy_area(cv, dx, dy, swidth, sheight, sr, &d, &sx, &sy))
        return;
    for (int y = 0; y < d.height; y++) {
        const Colour* src = spix + size_t(sy + y) * sstride + sx;
        Colour* dst = cv_row(cv, d.y + y) + d.x;
        uint8_t* mdst = cv.mask ? cv_mask_row(cv, d.y + y) + d.x : nullptr;
        if (smask == nullptr) {
            std::memcpy(dst, src, size_t(d.width) * sizeof(Colour));
            if (mdst)
                std::memset(mdst, 1, size_t(d.width));
            continue;
        }
        // Copy the opaque runs whole: a picture's mask is a few long runs a row.
        const uint8_t* m = smask + size_t(sy + y) * sstride + sx;
        int x = 0;
        while (x < d.width) {
            while (x + 8 <= d.width && cv_zero8(m + x))
                x += 8;
            while (x < d.width && !m[x])
                x++;
            int start = x;
            while (x + 8 <= d.width && cv_full8(m + x))
                x += 8;
            while (x < d.width && m[x])
                x++;
            if (x > start) {
                std::memcpy(dst + start, src + start, size_t(x - start) * sizeof(Colour));
                if (mdst)
                    std::memset(mdst + start, 1, size_t(x - start));
            }
        }
    }
}

namespace {

// One row of palette indices as their colours; the pointers never overlap, which lets
// the compiler keep the palette's address and unroll the loop.
void cv_lookup_row(Colour* __restrict dst, const uint8_t* __restrict src,
                   const Colour* __restrict palette, int n)
{
    int x = 0;
    for (; x + 8 <= n; x += 8)
        for (int k = 0; k < 8; k++)
            dst[x + k] = palette[src[x + k]];
    for (; x < n; x++)
        dst[x] = palette[src[x]];
}

}  // namespace

int cv_palette_keyed(const Colour* palette)
{
    for (int i = 0; i < 256; i++)
        if ((palette[i] & 0xFF) == 0xFF)
            return 1;
    return 0;
}

void cv_copy_indexed(const Canvas& cv, int dx, int dy, const uint8_t* sindex, const Colour* palette,
                     int sstride, int swidth, int sheight, Rect sr)
{
    Rect d;
    int sx, sy;
    if (!cv_copy_area(cv, dx, dy, swidth, sheight, sr, &d, &sx, &sy))
        return;
    const int keyed = cv_palette_keyed(palette);
    for (int y = 0; y < d.height; y++) {
        const uint8_t* src = sindex + size_t(sy + y) * sstride + sx;
        Colour* dst = cv_row(cv, d.y + y) + d.x;
        uint8_t* mdst = cv.mask ? cv_mask_row(cv, d.y + y) + d.x : nullptr;
        if (!keyed) {
            cv_lookup_row(dst, src, palette, d.width);
            if (mdst)
                std::memset(mdst, 1, size_t(d.width));
            continue;
        }
        for (int x = 0; x < d.width; x++) {
            Colour c = palette[src[x]];
            if ((c & 0xFF) == 0xFF)
                continue;
            dst[x] = c;
            if (mdst)
                mdst[x] = 1;
        }
    }
}

void cv_line(const Canvas& cv, Point a, Point b, int width, Colour c)
{
    if (!cv_paints(c))
        return;
    if (width < 1)
        width = 1;
    // An odd pen is centred: width 3 covers x - 1 to x + 1. An even one reaches a pixel further
    // right and down: width 4 covers x - 1 to x + 2.
    int half = (width - 1) / 2;
    int dx = std::abs(b.x - a.x);
    int dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    // Bresenham's line, with dy kept negative so one error term serves both axes. From (0, 0) to
    // (3, 1) err starts at 2 and the pen visits (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    int x = a.x;
    int y = a.y;
    for (;;) {
        cv_fill(cv, Rect{x - half, y - half, width, width}, c);
        // Tested after painting, so the end point is drawn and a line with a equal to b still
        // gives one pen square.
        if (x == b.x && y == b.y)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void cv_disc(const Canvas& cv, int cx, int cy, int radius, Colour c)
{
    for (int y = -radius; y <= radius; y++) {
        int w = 0;
        // Finds the widest half row with w * w + y * y within radius * radius + radius; the extra
        // radius rounds the edge outward. For radius 3 the limit is 12, so the middle row is 7
        // wide and the top and bottom rows 3.
        while ((w + 1) * (w + 1) + y * y <= radius * radius + radius)
            w++;
        cv_fill(cv, Rect{cx - w, cy + y, 2 * w + 1, 1}, c);
    }
}
