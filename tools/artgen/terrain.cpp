// Ground tiles (100 x 50), terrain features (100 x 100) and the strategic map's
// terrain (32 x 16). Every ground covers exactly its hex diamond.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"

namespace {

// Paints terrain pictures with cairo and hands each back as a surface that the caller owns.
// make_terrain turns a file name into a seed and a painter, and a wrapper such as ground_tile or
// feature then creates the surface, the Rng and the Iso projection and runs the painter on them.
// Painters work in ground units, which Iso turns into pixels, and they paint from back to front,
// since later shapes cover earlier ones. The painters share one Rng stream per picture, so adding,
// removing or reordering a draw changes everything random that follows it.
const Rgb GRASS = hex_rgb(0x7aa84c), SAND = hex_rgb(0xdcbf7e), WATER = hex_rgb(0x3d7cc0),
          MARSH = hex_rgb(0x6d7c46), POOL = hex_rgb(0x3b6468);

// A point in the ground square |gx| + |gy| <= r.
V2 ground_point(Rng& rng, double r)
{
    // Rejection sampling: points come from the square of side 2r, and the diamond fills half of
    // it, so about two tries are needed per point. The number of Rng draws therefore varies. r
    // must not be negative, or the test can't pass and the loop doesn't end.
    for (;;) {
        double x = rng.range(-r, r), y = rng.range(-r, r);
        if (std::fabs(x) + std::fabs(y) <= r)
            return {x, y};
    }
}

// The hex's edges: a light back edge and a dark front edge make the grid readable.
void bevel(cairo_t* cr, double cx, double cy, double hw, double hh, double wdt)
{
    // Each stroke is centred on the edge, so half its width falls outside the diamond. The callers
    // run mask_diamond after this, which trims that half.
    cairo_set_line_width(cr, wdt);
    cairo_move_to(cr, cx - hw, cy);
    cairo_line_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.28);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_set_source_rgba(cr, 0, 0.02, 0, 0.3);
    cairo_stroke(cr);
}

// Scatters n small ellipses over the ground diamond of radius r. size is in ground units and goes
// through iso.k, so the same call suits the large and the small tiles. var is the spread in
// brightness: 0.1 gives factors from 0.9 to 1.1.
void speckle(cairo_t* cr, Rng& rng, const Iso& iso, double r, int n, Rgb c, double var, double size)
{
    for (int i = 0; i < n; i++) {
        V2 g = ground_point(rng, r);
        V2 p = iso.at(g.x, g.y);
        set_rgb(cr, scale(c, 1 + rng.range(-var, var)));
        // The squash applies only while the path is built. Cairo fixes path points as they are
        // added, so after the restore the ellipse keeps its shape and the next speck starts from a
        // clean transform.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, size * iso.k * rng.range(0.5, 1.2), 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// Each tuft is three blades from one root, leaning left, upright and right, put in one path so
// that a single stroke gives them the same colour. The round line cap stays set on the context for
// later strokes.
void tufts(cairo_t* cr, Rng& rng, const Iso& iso, double r, int n, Rgb c)
{
    cairo_set_line_width(cr, 0.8 * iso.k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; i++) {
        V2 g = ground_point(rng, r);
        V2 p = iso.at(g.x, g.y);
        set_rgb(cr, scale(c, rng.range(0.75, 1.2)));
        for (int k = -1; k <= 1; k++) {
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, p.x + k * 1.4 * iso.k, p.y - rng.range(1.5, 3.0) * iso.k);
        }
        cairo_stroke(cr);
    }
}

void fill_ground(cairo_t* cr, double cx, double cy, double hw, double hh, Rgb top, Rgb bottom)
{
    // The gradient runs from the upper left to the lower right, which matches the light on the
    // trees and hills.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - hw, cy - hh, cx + hw * 0.3, cy + hh);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    // One pixel more than the diamond's box on each side, so the ground has no half-covered pixels
    // at its rim before the mask cuts it.
    cairo_rectangle(cr, cx - hw - 1, cy - hh - 1, 2 * hw + 2, 2 * hh + 2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern set as source, so ours can be dropped
    // here.
    cairo_pattern_destroy(g);
}

// ---- Grounds ------------------------------------------------------------------------

void draw_clear(cairo_t* cr, Rng& rng, const Iso& iso, double hw, double hh)
{
    fill_ground(cr, iso.cx, iso.cy, hw, hh, scale(GRASS, 1.08), scale(GRASS, 0.93));
    speckle(cr, rng, iso, 50, 70, scale(GRASS, 0.85), 0.1, 2.6);
    speckle(cr, rng, iso, 50, 40, scale(GRASS, 1.15), 0.08, 1.8);
    tufts(cr, rng, iso, 46, 16, hex_rgb(0x4f7d2e));
    // Flowers go on last so that no tuft covers them. Even i gives off-white and odd i yellow:
    // four and three of the seven.
    for (int i = 0; i < 7; i++) {
        V2 p = iso.at(ground_point(rng, 44));
        set_rgb(cr, i % 2 ? hex_rgb(0xf4e27a) : hex_rgb(0xf6f3e8));
        cairo_arc(cr, p.x, p.y, 0.8 * iso.k, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void draw_desert(cairo_t* cr, Rng& rng, const Iso& iso, double hw, double hh)
{
    fill_ground(cr, iso.cx, iso.cy, hw, hh, scale(SAND, 1.06), scale(SAND, 0.92));
    // dune ripples: a light crest over a soft shadow
    for (int i = 0; i < 7; i++) {
        // Centres lie within 40, but a ripple reaches up to 22 to either side, so some run past
        // the hex edge and are cut by the mask.
        V2 p = iso.at(ground_point(rng, 40));
        double w = rng.range(10, 22) * iso.k;
        cairo_set_line_width(cr, 1.6 * iso.k);
        cairo_move_to(cr, p.x - w, p.y);
        cairo_curve_to(cr, p.x - w / 3, p.y - 3 * iso.k, p.x + w / 3, p.y - 3 * iso.k, p.x + w,
                       p.y + 1 * iso.k);
        set_rgb(cr, scale(SAND, 0.78), 0.8);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.9 * iso.k);
        // The same curve as the shadow, with every point raised by 1.2 units and a thinner pen, so
        // a strip of shadow stays visible beneath the crest.
        cairo_move_to(cr, p.x - w, p.y - 1.2 * iso.k);
        cairo_curve_to(cr, p.x - w / 3, p.y - 4.2 * iso.k, p.x + w / 3, p.y - 4.2 * iso.k, p.x + w,
                       p.y - 0.2 * iso.k);
        set_rgb(cr, scale(SAND, 1.16), 0.9);
        cairo_stroke(cr);
    }
    speckle(cr, rng, iso, 48, 40, scale(SAND, 0.8), 0.12, 0.9);
}

void draw_water(cairo_t* cr, Rng& rng, const Iso& iso, double hw, double hh)
{
    fill_ground(cr, iso.cx, iso.cy, hw, hh, scale(WATER, 1.12), scale(WATER, 0.82));
    speckle(cr, rng, iso, 48, 24, scale(WATER, 0.9), 0.05, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both ends of a wavelet are level and both control points are 1.6 higher, so the curve peaks
    // at three quarters of that, 1.2 units. The random alpha makes some glints fainter than
    // others.
    for (int i = 0; i < 16; i++) {
        V2 p = iso.at(ground_point(rng, 44));
        double w = rng.range(3, 7) * iso.k;
        cairo_set_line_width(cr, 1.1 * iso.k);
        cairo_move_to(cr, p.x - w, p.y);
        cairo_curve_to(cr, p.x - w / 2, p.y - 1.6 * iso.k, p.x + w / 2, p.y - 1.6 * iso.k, p.x + w,
                       p.y);
        cairo_set_source_rgba(cr, 0.85, 0.94, 1, rng.range(0.45, 0.8));
        cairo_stroke(cr);
    }
}

void draw_swamp(cairo_t* cr, Rng& rng, const Iso& iso, double hw, double hh)
{
    fill_ground(cr, iso.cx, iso.cy, hw, hh, scale(MARSH, 1.05), scale(MARSH, 0.9));
    speckle(cr, rng, iso, 50, 50, hex_rgb(0x5b6a38), 0.12, 2.4);
    for (int i = 0; i < 6; i++) {
        V2 p = iso.at(ground_point(rng, 36));
        double rx = rng.range(6, 12) * iso.k;
        // A unit circle scaled to the pool's half axes: rx = 10 gives a pool 20 wide and 8.4 high.
        // The transform is restored before the highlight is stroked, or its line would be
        // stretched as well.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, rx, rx * 0.42);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set_rgb(cr, POOL);
        cairo_fill(cr);
        // The sky's reflection, a little above the middle and shifted to the left. It is placed in
        // fractions of rx, so it stays inside a pool of any size.
        cairo_move_to(cr, p.x - rx * 0.5, p.y - rx * 0.12);
        cairo_line_to(cr, p.x + rx * 0.2, p.y - rx * 0.12);
        cairo_set_line_width(cr, 0.8 * iso.k);
        cairo_set_source_rgba(cr, 0.75, 0.88, 0.9, 0.6);
        cairo_stroke(cr);
    }
    // reeds with their brown heads
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 18; i++) {
        V2 p = iso.at(ground_point(rng, 44));
        double h = rng.range(3, 6) * iso.k, lean = rng.range(-1, 1) * iso.k;
        cairo_set_line_width(cr, 0.8 * iso.k);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + lean, p.y - h);
        set_rgb(cr, hex_rgb(0x3e5a22));
        cairo_stroke(cr);
        // Every third reed, six of the 18, carries a head. It starts at the stem's tip and follows
        // the lean slightly further, so stem and head join without a gap.
        if (i % 3 == 0) {
            cairo_set_line_width(cr, 1.5 * iso.k);
            cairo_move_to(cr, p.x + lean, p.y - h);
            cairo_line_to(cr, p.x + lean * 1.1, p.y - h - 1.6 * iso.k);
            set_rgb(cr, hex_rgb(0x6b4424));
            cairo_stroke(cr);
        }
    }
}

void draw_farm(cairo_t* cr, Rng& rng, const Iso& iso, double hw, double hh)
{
    fill_ground(cr, iso.cx, iso.cy, hw, hh, hex_rgb(0x8db458), hex_rgb(0x7fa34a));
    // three fields in strips across the hex, each with its crop rows
    const Rgb crops[3] = {hex_rgb(0xd8bf5a), hex_rgb(0x94bf52), hex_rgb(0xa57c4e)};
    // Strip borders in v = gx - gy. Within the hex |v| is at most 50, so -50 and 50 are its two
    // outer edges and only -16 and 14 are real borders.
    const double cuts[4] = {-50, -16, 14, 50};
    for (int f = 0; f < 3; f++) {
        // Each field stops 1.2 short of its cuts, so the first runs from -48.8 to -17.2. With u =
        // gx + gy, a corner is gx = (u + v) / 2 and gy = (u - v) / 2. The strips run from u = -60
        // to 60, beyond the hex's 50, so their ends are left to the mask.
        double a = cuts[f] + 1.2, b = cuts[f + 1] - 1.2;
        // field between v = a and v = b where v = gx - gy runs across the hex
        V3 q[4] = {{(a + -60) / 2, (-60 - a) / 2, 0},
                   {(a + 60) / 2, (60 - a) / 2, 0},
                   {(b + 60) / 2, (60 - b) / 2, 0},
                   {(b - 60) / 2, (-60 - b) / 2, 0}};
        V2 p0 = iso.at(q[0]);
        cairo_move_to(cr, p0.x, p0.y);
        for (int i = 1; i < 4; i++) {
            V2 p = iso.at(q[i]);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
        set_rgb(cr, crops[f]);
        cairo_fill(cr);
        // rows along the strip
        cairo_set_line_width(cr, 0.7 * iso.k);
        set_rgb(cr, scale(crops[f], 0.78));
        // Rows start 2.5 inside the field and stop 1 before its far side. The first field gets
        // nine, from v = -46.3 to -20.7. They go into one path and are stroked together after the
        // loop.
        for (double v = a + 2.5; v < b - 1; v += 3.2) {
            V2 s = iso.at((v - 60) / 2, (-60 - v) / 2), e = iso.at((v + 60) / 2, (60 - v) / 2);
            cairo_move_to(cr, s.x, s.y);
            cairo_line_to(cr, e.x, e.y);
        }
        cairo_stroke(cr);
    }
    // hedgerows between the fields
    for (int f = 1; f < 3; f++) {
        // The hedge follows the cut itself, in the middle of the 2.4 wide gap left by the fields
        // on either side.
        double v = cuts[f];
        cairo_set_line_width(cr, 2.0 * iso.k);
        set_rgb(cr, hex_rgb(0x4a7030));
        V2 s = iso.at((v - 60) / 2, (-60 - v) / 2), e = iso.at((v + 60) / 2, (60 - v) / 2);
        cairo_move_to(cr, s.x, s.y);
        cairo_line_to(cr, e.x, e.y);
        cairo_stroke(cr);
    }
    speckle(cr, rng, iso, 46, 10, hex_rgb(0x3f6a2a), 0.1, 1.6);
}

using GroundFn = void (*)(cairo_t*, Rng&, const Iso&, double, double);

// Runs one ground painter on a new 100 x 50 surface. The same seed gives the same tile, and the
// caller must destroy the surface.
cairo_surface_t* ground_tile(GroundFn fn, uint32_t seed)
{
    cairo_surface_t* s = new_surface(100, 50);
    cairo_t* cr = cairo_create(s);
    Rng rng(seed);
    // At scale 1 the ground diamond of radius 50 fills the tile from edge to edge, which is why
    // painters use radii up to 50.
    Iso iso{50, 25, 1};
    fn(cr, rng, iso, 50, 25);
    bevel(cr, 50, 25, 50, 25, 1.2);
    cairo_destroy(cr);
    // The mask must come after all painting, as the painters and the bevel spill over the diamond.
    mask_diamond(s, 50, 25, 50, 25);
    return s;
}

// ---- Features -----------------------------------------------------------------------

void conifer(cairo_t* cr, const Iso& iso, V2 g, double h, Rgb c, Rng& rng)
{
    // The shadow goes first so that the tree stands on top of it. Its size follows the height: 5.5
    // for a tree of 24, shifted to the right and towards the viewer, away from the light.
    shadow(cr, iso, {g.x + 2, g.y + 1}, 5.5 * h / 24, 5.5 * h / 24, 0.35);
    V2 b = iso.at(g.x, g.y);
    double k = iso.k;
    set_rgb(cr, hex_rgb(0x5a3d22));
    cairo_rectangle(cr, b.x - 0.9 * k, b.y - 4 * k, 1.8 * k, 4 * k);
    cairo_fill(cr);
    // Half the width of the lowest tier in pixels, 8.64 for h = 24 at scale 1.
    double w = h * 0.36 * k;
    // Three overlapping tiers from the bottom up, each covering the tip of the one below. For h =
    // 24 they start at 3, 8.28 and 13.56 above the root, each is 12 high, and the widths shrink to
    // 76% and 52%. The top ends at 25.56, so the drawn tree is slightly taller than h.
    for (int t = 0; t < 3; t++) {
        double y0 = b.y - (3 + t * h * 0.22) * k, y1 = y0 - h * 0.5 * k, ww = w * (1 - t * 0.24);
        cairo_move_to(cr, b.x - ww, y0);
        cairo_line_to(cr, b.x, y1);
        cairo_line_to(cr, b.x + ww, y0);
        cairo_close_path(cr);
        set_rgb(cr, scale(c, 0.72));
        // The dark tone fills the whole tier and the path is kept for its outline. The lighter
        // triangle then covers the left half, so the right half stays in shade.
        cairo_fill_preserve(cr);
        set_rgb(cr, scale(c, 0.35), 0.8);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        // the lit left half
        cairo_move_to(cr, b.x - ww, y0);
        cairo_line_to(cr, b.x, y1);
        cairo_line_to(cr, b.x - ww * 0.05, y0);
        cairo_close_path(cr);
        set_rgb(cr, scale(c, 1.05 + rng.range(-0.05, 0.05)));
        cairo_fill(cr);
    }
}

// Same contract as conifer: g is the foot of the trunk in ground units and h the rough height. The
// trunk goes up 0.45 h and the crown is centred at 0.62 h, low enough to hide the trunk's top.
void broadleaf(cairo_t* cr, const Iso& iso, V2 g, double h, Rgb c, Rng& rng)
{
    shadow(cr, iso, {g.x + 2, g.y + 1}, 6 * h / 20, 6 * h / 20, 0.35);
    V2 b = iso.at(g.x, g.y);
    double k = iso.k;
    set_rgb(cr, hex_rgb(0x5a3d22));
    cairo_rectangle(cr, b.x - 1 * k, b.y - h * 0.45 * k, 2 * k, h * 0.45 * k);
    cairo_fill(cr);
    double r = h * 0.3 * k;
    double cy = b.y - h * 0.62 * k;
    // Offsets of the four leaf balls in units of r: left, right, top and a larger one near the
    // middle. The middle one comes last and covers the seams between the others.
    const double ox[4] = {-0.55, 0.5, 0, -0.05}, oy[4] = {0.15, 0.2, -0.4, 0.1};
    for (int i = 0; i < 4; i++) {
        double x = b.x + ox[i] * r, y = cy + oy[i] * r, rr = r * (i == 3 ? 0.8 : 0.72);
        // The bright inner circle is moved up and to the left by 0.4 rr each way. Its far side is
        // about 0.67 rr from the ball's centre, so it lies wholly inside the outer circle, which
        // the gradient needs to shade smoothly.
        cairo_pattern_t* p = cairo_pattern_create_radial(x - rr * 0.4, y - rr * 0.4, rr * 0.1, x, y,
                                                         rr);
        Rgb hi = scale(c, 1.3 + rng.range(-0.05, 0.05)), lo = scale(c, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void draw_forest(cairo_t* cr, Rng& rng, const Iso& iso)
{
    // forest floor, so the hex reads as woodland between the trunks
    diamond_path(cr, iso.cx, iso.cy, 44 * iso.k, 22 * iso.k);
    // The floor is 44 wide on each side instead of 50, which leaves a rim of the ground tile
    // beneath visible.
    set_rgb(cr, hex_rgb(0x4b7432));
    cairo_fill(cr);
    speckle(cr, rng, iso, 42, 40, hex_rgb(0x3d6128), 0.15, 2.2);
    // Tries random spots and keeps those at least 10.5 from every tree so far. It stops at 15
    // trees or after 200 tries, so a crowded run simply ends with fewer trees.
    std::vector<V2> trees;
    for (int i = 0; i < 200 && trees.size() < 15; i++) {
        V2 g = ground_point(rng, 38);
        bool close = false;
        for (V2 t : trees)
            close |= std::hypot(t.x - g.x, t.y - g.y) < 10.5;
        if (!close)
            trees.push_back(g);
    }
    // A smaller gy is further from the viewer, so this order lets front trees cover those behind.
    // Sorting comes before heights and kinds are drawn, so those random values are dealt out in
    // painting order.
    std::sort(trees.begin(), trees.end(), [](V2 a, V2 b) { return a.y < b.y; });
    for (V2 g : trees) {
        // Heights are 20 to 30 for conifers, and broadleaf trees take 85% of that, 17 to 25.5. A
        // draw below 0.7 makes a conifer.
        double h = rng.range(20, 30);
        if (rng.unit() < 0.7)
            conifer(cr, iso, g, h, hex_rgb(0x2f6a2c), rng);
        else
            broadleaf(cr, iso, g, h * 0.85, hex_rgb(0x4a8a2e), rng);
    }
}

// One mountain: g is the centre of its foot on the ground, r the foot's radius and h the height of
// the top, all in ground units.
struct Peak {
    V2 g;
    double r, h;
};

// Builds a rough eight-sided pyramid: a jittered ring of base points, an apex slightly off centre,
// and one triangle from each base edge to the apex. With snow set, a second set of white triangles
// covers the top of each side.
void draw_peak(cairo_t* cr, const Iso& iso, Peak pk, Rng& rng, Rgb rock, bool snow)
{
    const int n = 8;
    V3 base[n];
    for (int i = 0; i < n; i++) {
        // Base points are 0.785 rad apart and each moves by at most 0.25, so neighbours stay at
        // least 0.285 apart. The ring keeps its order and the sides don't cross.
        double a = i * 2 * M_PI / n + rng.range(-0.25, 0.25);
        double r = pk.r * rng.range(0.72, 1.1);
        base[i] = {pk.g.x + std::cos(a) * r, pk.g.y + std::sin(a) * r, 0};
    }
    V3 apex = {pk.g.x + rng.range(-3, 3), pk.g.y + rng.range(-2, 2), pk.h};
    // A point inside the mountain, 30% of the way up, handed to face() with every side.
    V3 mid = {pk.g.x, pk.g.y, pk.h * 0.3};
    for (int i = 0; i < n; i++) {
        V3 t[3] = {base[i], base[(i + 1) % n], apex};
        face(cr, iso, t, 3, scale(rock, rng.range(0.92, 1.08)), 0.5, &mid);
    }
    if (!snow)
        return;
    for (int i = 0; i < n; i++) {
        auto lerp = [&](V3 a, double t) {
            return V3{apex.x + (a.x - apex.x) * t, apex.y + (a.y - apex.y) * t,
                      apex.z + (a.z - apex.z) * t};
        };
        // Fractions of the way from the apex down to the base. On the peak of height 46 the snow
        // ends between about 33 and 28. Each side draws its own two values, so the snow line steps
        // at the ridges. Both corners lie on the rock triangle's edges, which keeps the snow flat
        // on that side.
        double t1 = rng.range(0.28, 0.4), t2 = rng.range(0.28, 0.4);
        V3 t[3] = {lerp(base[i], t1), lerp(base[(i + 1) % n], t2), apex};
        face(cr, iso, t, 3, hex_rgb(0xf2f4f8), 0.4, &mid);
    }
}

void draw_mountain(cairo_t* cr, Rng& rng, const Iso& iso)
{
    diamond_path(cr, iso.cx, iso.cy, 46 * iso.k, 23 * iso.k);
    set_rgb(cr, hex_rgb(0x8b8a6a));
    cairo_fill(cr);
    speckle(cr, rng, iso, 44, 40, hex_rgb(0x77745c), 0.15, 2);
    // Listed from back to front by gy (-14, 0, 6, 19) and painted in this order without sorting,
    // so a new peak must go in at its place. Peaks above 30 get snow: the first two.
    Peak pk[4] = {{{-6, -14}, 24, 46}, {{17, 0}, 18, 33}, {{-21, 6}, 17, 27}, {{6, 19}, 13, 17}};
    for (Peak p : pk)
        draw_peak(cr, iso, p, rng, hex_rgb(0x8c857c), p.h > 30);
    for (int i = 0; i < 10; i++) {
        V2 g = ground_point(rng, 40);
        // Keeps boulders off the front peak, which stands at (6, 19). A skipped boulder isn't
        // replaced, so ten is the upper limit.
        if (std::hypot(g.x - 4, g.y - 18) < 10)
            continue;
        // A unit vector that turns by 1.3 rad per boulder, so that neighbours in the series don't
        // face the same way.
        V2 f = {std::cos(i * 1.3), std::sin(i * 1.3)};
        double s = rng.range(2.5, 4.5);
        block(cr, iso, g, f, s, s * 0.8, s * 0.6, s * 0.5, 0, 0, s * 0.7, hex_rgb(0x9a948a), 0.4);
    }
}

void draw_hill(cairo_t* cr, Rng& rng, const Iso& iso)
{
    // Like the mountain's peaks, the mounds are listed back to front and painted in that order.
    struct Mound {
        V2 g;
        double r, h;
    } m[3] = {{{-10, -14}, 26, 20}, {{16, 2}, 20, 15}, {{-8, 16}, 18, 11}};
    for (const Mound& md : m) {
        V2 b = iso.at(md.g.x, md.g.y);
        double rx = md.r * iso.k, ry = md.r * 0.5 * iso.k, h = md.h * iso.k;
        shadow(cr, iso, {md.g.x + 3, md.g.y + 2}, md.r, md.r, 0.25);
        // a dome: the ground ellipse's back half lifted by the height
        cairo_new_path(cr);
        // In cairo's y-down space the arc from 0 to pi is the near half of the foot, going from
        // right to left. It ends at the left end, where the first curve takes over and climbs to
        // the top at 1.15 h; the second comes down to the right end. The restore comes before the
        // curves because they are in pixels.
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        cairo_curve_to(cr, b.x - rx, b.y - h * 0.9, b.x - rx * 0.45, b.y - h * 1.15, b.x,
                       b.y - h * 1.15);
        cairo_curve_to(cr, b.x + rx * 0.45, b.y - h * 1.15, b.x + rx, b.y - h * 0.9, b.x + rx, b.y);
        cairo_close_path(cr);
        // The bright centre sits high on the left, and the colour darkens towards the foot and the
        // right flank.
        cairo_pattern_t* p = cairo_pattern_create_radial(b.x - rx * 0.35, b.y - h * 0.9, rx * 0.1,
                                                         b.x, b.y - h * 0.3, rx * 1.1);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.74, 0.8, 0.46);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.52, 0.62, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.32, 0.4, 0.18);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0.16, 0.22, 0.08, 0.7);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        // grass tufts and a few stones on the slopes
        for (int i = 0; i < 8; i++) {
            // t runs across the mound and up is the share of its height. The factor 1 - t * t
            // lowers the marks towards the flanks as the dome falls away: at t = 0.7 only 51% of
            // the height remains. i = 0, 3 and 6 are stones, the rest grass.
            double t = rng.range(-0.7, 0.7), up = rng.range(0.1, 0.8);
            double x = b.x + t * rx, y = b.y - up * h * (1 - t * t) + rng.range(-1, 2);
            set_rgb(cr, i % 3 ? hex_rgb(0x4a6a2a) : hex_rgb(0xb3ab94));
            cairo_arc(cr, x, y, rng.range(0.7, 1.4) * iso.k, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

V2 U = {0.70710678, 0.70710678};  // along the hex's lower-right edge
// The other axis of the street grid, at right angles to U and pointing right and away from the
// viewer. Both have length 1, so distances in u and v are ground distances.
V2 Vv = {0.70710678, -0.70710678};

// Turns street-grid coordinates into ground coordinates. Equal u and v move sideways only: uv(10,
// 10) is about (14.1, 0). Depth grows with u - v, so a larger v is further back.
V2 uv(double u, double v) { return {U.x * u + Vv.x * v, U.y * u + Vv.y * v}; }

// Puts rows of windows on a box centred at o, with len along U and wid along Vv. The walls are
// worked out from uv(), so it fits only blocks that are placed with heading U.
void windows(cairo_t* cr, const Iso& iso, V2 o, double len, double wid, double z0, double z1,
             Rgb glass, Rng& rng)
{
    // the two walls facing the viewer are those towards +gy: the +u and -v sides
    struct Wall {
        V2 a, b;  // ground ends, left to right
        V2 n;
    } walls[2] = {{uv(-len / 2, -wid / 2), uv(len / 2, -wid / 2), {-Vv.x, -Vv.y}},
                  {uv(len / 2, -wid / 2), uv(len / 2, wid / 2), U}};
    for (const Wall& w : walls) {
        // L is the wall's length and d the unit vector along it, so t below counts ground units
        // from the wall's left end.
        double L = std::hypot(w.b.x - w.a.x, w.b.y - w.a.y);
        V2 d = {(w.b.x - w.a.x) / L, (w.b.y - w.a.y) / L};
        // A row is added only if its full height of 2.2 stays below z1, and a column only if its
        // full width of 1.6 ends before the wall does. A wall 14 long and 16 high gets four
        // columns, at 1.8, 5.2, 8.6 and 12, and three rows, at 3, 7.5 and 12. Low or short walls
        // get none.
        for (double z = z0 + 3; z + 2.2 < z1; z += 4.5)
            for (double t = 1.8; t + 1.6 < L; t += 3.4) {
                // The pane sits 0.05 outside the wall along its normal n, so it lies in front of
                // the wall instead of in it.
                V2 p = {o.x + w.a.x + d.x * t + w.n.x * 0.05, o.y + w.a.y + d.y * t + w.n.y * 0.05};
                V3 q[4] = {{p.x, p.y, z},
                           {p.x + d.x * 1.6, p.y + d.y * 1.6, z},
                           {p.x + d.x * 1.6, p.y + d.y * 1.6, z + 2.2},
                           {p.x, p.y, z + 2.2}};
                // A point on the building's axis at the same height, inside the walls, which
                // face() gets with the pane.
                V3 in = {o.x, o.y, z};
                // About one window in five is lit.
                Rgb g = rng.unit() < 0.2 ? hex_rgb(0xf2e6a0) : glass;
                face(cr, iso, q, 4, g, 0, &in);
            }
    }
}

void draw_city(cairo_t* cr, Rng& rng, const Iso& iso)
{
    diamond_path(cr, iso.cx, iso.cy, 46 * iso.k, 23 * iso.k);
    set_rgb(cr, hex_rgb(0x8e8d88));
    cairo_fill(cr);
    // streets between the blocks
    cairo_set_line_width(cr, 2.2 * iso.k);
    set_rgb(cr, hex_rgb(0x5d5c5a));
    // Streets run at u or v of -9 and 11, in the gaps between the building rows centred near -20,
    // 1 and 21. Moving a row means moving its street.
    for (double t : {-9.0, 11.0}) {
        V2 a = iso.at(uv(t, -30)), b = iso.at(uv(t, 30)), c = iso.at(uv(-30, t)),
           d = iso.at(uv(30, t));
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
    }
    cairo_stroke(cr);
    // u and v are the centre on the street grid, l and w the size along those axes, h the height
    // before variation and col a 0xrrggbb colour.
    struct Bld {
        double u, v, l, w, h;
        uint32_t col;
    };
    std::vector<Bld> b = {{-20, -20, 14, 14, 40, 0xb9b4a8}, {1, -21, 13, 11, 28, 0xa9704f},
                          {21, -20, 11, 12, 18, 0xc9c2b0},  {-20, 1, 12, 13, 24, 0xc7b89a},
                          {1, 1, 13, 13, 46, 0x9aa6b0},     {21, 1, 11, 12, 22, 0xb07a5a},
                          {-20, 21, 12, 11, 16, 0xa9a39a},  {1, 21, 12, 11, 26, 0xc4bca8},
                          {20, 20, 10, 10, 12, 0xb86e52}};
    // back to front: by screen depth of the centre
    std::sort(b.begin(), b.end(),
              [](const Bld& x, const Bld& y) { return uv(x.u, x.v).y < uv(y.u, y.v).y; });
    // A building is finished, windows and roof included, before the next one in front is started.
    // Only the three buildings with u equal to v tie in depth; they stand side by side about 28 or
    // more apart, so their order doesn't matter.
    for (const Bld& q : b) {
        V2 o = uv(q.u, q.v);
        // Varied by up to 10% and then used for walls, windows and roof structure alike, so that
        // the windows end below the roof and the small box starts exactly on it.
        double h = q.h * rng.range(0.9, 1.1);
        block(cr, iso, o, U, q.l, q.w, q.l, q.w, 0, 0, h, hex_rgb(q.col), 0.6);
        windows(cr, iso, o, q.l, q.w, 0, h, hex_rgb(0x3a4a5c), rng);
        // a roof rim or small structure on top
        block(cr, iso, o, U, q.l * 0.4, q.w * 0.4, q.l * 0.4, q.w * 0.4, 0, h, h + 2.5,
              scale(hex_rgb(q.col), 0.8), 0.4);
    }
}

// Draws a gabled house centred at o. f is the direction of the ridge and must have length 1, since
// corners are built as multiples of it; len runs along f and wid across it, and h is the height of
// the eaves.
void house(cairo_t* cr, const Iso& iso, V2 o, V2 f, double len, double wid, double h, Rgb wall,
           Rgb roof)
{
    shadow(cr, iso, {o.x + 2, o.y + 2}, len * 0.7, len * 0.6, 0.25);
    block(cr, iso, o, f, len, wid, len, wid, 0, 0, h, wall, 0.6);
    // f turned by a quarter, the direction across the house. pt() takes a distance along the
    // ridge, a distance across and a height.
    V2 s = {-f.y, f.x};
    auto pt = [&](double a, double b, double z) {
        return V3{o.x + f.x * a + s.x * b, o.y + f.y * a + s.y * b, z};
    };
    // The roof sticks out 0.8 past the walls on all sides and rises by 0.55 of the width: 4.4 for
    // a house 8 wide.
    double l = len / 2 + 0.8, w = wid / 2 + 0.8, rh = wid * 0.55;
    V3 in = pt(0, 0, h + rh * 0.3);
    V3 r1[4] = {pt(l, -w, h), pt(-l, -w, h), pt(-l, 0, h + rh), pt(l, 0, h + rh)};
    V3 r2[4] = {pt(l, w, h), pt(l, 0, h + rh), pt(-l, 0, h + rh), pt(-l, w, h)};
    // The gable triangles end 0.8 below the ridge so that they stay under the roof.
    V3 g1[3] = {pt(len / 2, -wid / 2, h), pt(len / 2, 0, h + rh - 0.8), pt(len / 2, wid / 2, h)};
    V3 g2[3] = {pt(-len / 2, -wid / 2, h), pt(-len / 2, wid / 2, h), pt(-len / 2, 0, h + rh - 0.8)};
    // Gables go before the slopes, so the overhanging roof covers their upper edges.
    face(cr, iso, g1, 3, wall, 0.6, &in);
    face(cr, iso, g2, 3, wall, 0.6, &in);
    face(cr, iso, r1, 4, roof, 0.6, &in);
    face(cr, iso, r2, 4, roof, 0.6, &in);
}

void draw_village(cairo_t* cr, Rng& rng, const Iso& iso)
{
    // trodden ground of the village green
    cairo_save(cr);
    cairo_translate(cr, iso.cx, iso.cy);
    cairo_scale(cr, 36 * iso.k, 17 * iso.k);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, hex_rgb(0xa8976a));
    cairo_fill(cr);
    // A house: x and y on the ground, dir for the ridge (1 along U, 0 along Vv), then length,
    // width and height of the eaves.
    struct H {
        double x, y;
        int dir;
        double l, w, h;
    };
    std::vector<H> hs = {{-14, -16, 0, 14, 9, 7},
                         {12, -14, 1, 12, 8, 6},
                         {-22, 6, 1, 11, 8, 6},
                         {18, 8, 0, 13, 8, 7},
                         {-2, 18, 0, 12, 8, 6}};
    // Back to front, and the church below relies on this order too.
    std::sort(hs.begin(), hs.end(), [](const H& a, const H& b) { return a.y < b.y; });
    bool church = false;
    for (const H& q : hs) {
        // The church is at gy = -2, so it is painted just before the first house beyond -5, after
        // the two houses at the back and before the three in front. The flag keeps it to one
        // church. Without a house beyond -5 it would not be painted.
        if (!church && q.y > -5) {
            // the church stands in the middle: nave and a spired tower
            house(cr, iso, {0, -2}, U, 16, 9, 9, hex_rgb(0xe9e2cf), hex_rgb(0x6c6a74));
            // The tower's centre is 10 from the nave's along U. The nave ends at 8 and the tower
            // is 6 wide, so the two overlap by 1 and show no gap. The -2 is the nave's own offset.
            V2 t = uv(-10, 0);
            t.y -= 2;
            block(cr, iso, t, U, 6, 6, 6, 6, 0, 0, 22, hex_rgb(0xe4dcc6), 0.6);
            // The spire is a pyramid from the tower's top at 22 to a point at 32. Its corners are
            // 3 from the axis both ways, which matches the 6 x 6 tower.
            V3 ap = {t.x, t.y, 32};
            V3 c[4] = {{t.x + uv(3, 3).x, t.y + uv(3, 3).y, 22},
                       {t.x + uv(3, -3).x, t.y + uv(3, -3).y, 22},
                       {t.x + uv(-3, -3).x, t.y + uv(-3, -3).y, 22},
                       {t.x + uv(-3, 3).x, t.y + uv(-3, 3).y, 22}};
            V3 in = {t.x, t.y, 24};
            for (int i = 0; i < 4; i++) {
                V3 tri[3] = {c[i], c[(i + 1) % 4], ap};
                face(cr, iso, tri, 3, hex_rgb(0x5a5a66), 0.5, &in);
            }
            church = true;
        }
        V2 f = q.dir ? U : Vv;
        house(cr, iso, {q.x, q.y}, f, q.l, q.w, q.h, hex_rgb(0xefe6d0),
              rng.unit() < 0.5 ? hex_rgb(0xb5452f) : hex_rgb(0xa85a36));
    }
    broadleaf(cr, iso, {30, -6}, 14, hex_rgb(0x4a8a2e), rng);
    broadleaf(cr, iso, {-32, -4}, 13, hex_rgb(0x4a8a2e), rng);
}

// A flat drawing in pixels around the projected foot, not a solid made of faces. The two outer
// legs narrow from 5 to 0.8 units off the axis, and the third starts slightly nearer the viewer to
// suggest depth.
void derrick(cairo_t* cr, const Iso& iso, V2 g, double h)
{
    V2 b = iso.at(g.x, g.y);
    double k = iso.k, w = 5 * k;
    cairo_set_line_width(cr, 1.1 * k);
    set_rgb(cr, hex_rgb(0x33302c));
    V2 top = {b.x, b.y - h * k};
    cairo_move_to(cr, b.x - w, b.y);
    cairo_line_to(cr, top.x - 0.8 * k, top.y);
    cairo_move_to(cr, b.x + w, b.y);
    cairo_line_to(cr, top.x + 0.8 * k, top.y);
    cairo_move_to(cr, b.x, b.y + 1.5 * k);
    cairo_line_to(cr, top.x, top.y);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.6 * k);
    // Five crossed braces over the lower five sixths of the height. x0 and x1 are the half widths
    // between the legs at the panel's foot and top, so braces end on the legs: the first goes from
    // 5 to 4.3 units.
    for (int i = 1; i < 6; i++) {
        double t0 = (i - 1) / 6.0, t1 = i / 6.0;
        double x0 = w * (1 - t0) + 0.8 * k * t0, x1 = w * (1 - t1) + 0.8 * k * t1;
        cairo_move_to(cr, b.x - x0, b.y - h * k * t0);
        cairo_line_to(cr, b.x + x1, b.y - h * k * t1);
        cairo_move_to(cr, b.x + x0, b.y - h * k * t0);
        cairo_line_to(cr, b.x - x1, b.y - h * k * t1);
    }
    cairo_stroke(cr);
}

void draw_oil(cairo_t* cr, Rng& rng, const Iso& iso)
{
    cairo_save(cr);
    cairo_translate(cr, iso.cx, iso.cy);
    cairo_scale(cr, 38 * iso.k, 18 * iso.k);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, hex_rgb(0x8f8470));
    cairo_fill(cr);
    speckle(cr, rng, iso, 30, 12, hex_rgb(0x2c2622), 0.2, 1.8);  // oil stains
    // pipes between the tanks and the derrick
    cairo_set_line_width(cr, 1.4 * iso.k);
    set_rgb(cr, hex_rgb(0xc9c4b8));
    // The first two points are where the derrick and the large tank stand, so they must move
    // together. The pipes are painted first, and derrick and tank then cover their ends.
    V2 a = iso.at(-16, -12, 1), b = iso.at(14, -10, 1), c = iso.at(4, 16, 1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_stroke(cr);
    derrick(cr, iso, {-16, -12}, 40);
    cylinder(cr, iso, {14, -10}, 9, 0, 11, hex_rgb(0xd8d6d0));
    cylinder(cr, iso, {-18, 12}, 7, 0, 9, hex_rgb(0xd0cdc4));
    // a pump jack at the front
    V2 p = iso.at(6, 18, 0);
    double k = iso.k;
    // The pump jack is drawn in pixels around its foot: an A-shaped frame 7 high, then the beam.
    // The beam slopes from 5 up to 9 and passes the middle at about 7.1, so it rests on the tip of
    // the frame.
    set_rgb(cr, hex_rgb(0x2d2a26));
    cairo_set_line_width(cr, 1.2 * k);
    cairo_move_to(cr, p.x - 3 * k, p.y);
    cairo_line_to(cr, p.x, p.y - 7 * k);
    cairo_line_to(cr, p.x + 3 * k, p.y);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2 * k);
    cairo_move_to(cr, p.x - 8 * k, p.y - 5 * k);
    cairo_line_to(cr, p.x + 7 * k, p.y - 9 * k);
    cairo_stroke(cr);
    cairo_arc(cr, p.x - 8 * k, p.y - 4 * k, 2 * k, 0, 2 * M_PI);
    set_rgb(cr, hex_rgb(0xe2a21c));
    cairo_fill(cr);
    // the flare burning off gas
    V2 fl = iso.at(28, 4, 0);
    set_rgb(cr, hex_rgb(0x55514a));
    cairo_rectangle(cr, fl.x - 0.8 * k, fl.y - 20 * k, 1.6 * k, 20 * k);
    cairo_fill(cr);
    // The flame starts at the stack's top, 20 up, wider than the stack. Its two curves meet at the
    // tip 31 up, and closing the path runs along the base.
    cairo_move_to(cr, fl.x - 2.5 * k, fl.y - 20 * k);
    cairo_curve_to(cr, fl.x - 3 * k, fl.y - 26 * k, fl.x, fl.y - 27 * k, fl.x + 0.5 * k,
                   fl.y - 31 * k);
    cairo_curve_to(cr, fl.x + 2 * k, fl.y - 27 * k, fl.x + 3 * k, fl.y - 24 * k, fl.x + 2.5 * k,
                   fl.y - 20 * k);
    cairo_close_path(cr);
    set_rgb(cr, hex_rgb(0xf59a1c));
    cairo_fill(cr);
}

// Draws an aircraft seen from above and lying flat at height 0.6, with its nose towards f. f must
// have length 1 or the outline is resized.
void plane(cairo_t* cr, const Iso& iso, V2 o, V2 f, Rgb c)
{
    V2 s = {-f.y, f.x};
    auto p = [&](double a, double b) {
        return iso.at(o.x + f.x * a + s.x * b, o.y + f.y * a + s.y * b, 0.6);
    };
    // Only adds a closed outline to the current path. Nothing is painted until all the parts are
    // in.
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
        bool first = true;
        for (auto [a, b] : pts) {
            V2 q = p(a, b);
            if (first)
                cairo_move_to(cr, q.x, q.y);
            else
                cairo_line_to(cr, q.x, q.y);
            first = false;
        }
        cairo_close_path(cr);
    };
    // Fuselage, wings and tailplane overlap in one path. All three go round in the same direction,
    // so cairo's default winding rule fills the overlaps; a part listed the other way round would
    // punch holes.
    poly({{8, 0}, {6, 1.2}, {-7, 1}, {-7, -1}, {6, -1.2}});
    poly({{2, 0}, {-1, 9}, {-3, 9}, {-2, 0}, {-3, -9}, {-1, -9}});
    poly({{-5, 0}, {-7, 4}, {-8, 4}, {-7.5, 0}, {-8, -4}, {-7, -4}});
    set_rgb(cr, c);
    cairo_fill_preserve(cr);
    set_rgb(cr, scale(c, 0.45));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

// Uses fixed positions and takes nothing from rng, so the airfield looks the same for every seed.
// The parameter is there to fit FeatureFn.
void draw_airfield(cairo_t* cr, Rng& rng, const Iso& iso)
{
    // runway along the hex's long axis with its centre line and thresholds
    V3 rw[4] = {{-44, -5, 0}, {44, -5, 0}, {44, 5, 0}, {-44, 5, 0}};
    // Adds a four-cornered outline to the path and leaves colour and fill to the caller. The
    // runway's corners, at 44 + 5 = 49, just fit inside the hex's 50.
    auto quad = [&](const V3* q) {
        V2 p0 = iso.at(q[0]);
        cairo_move_to(cr, p0.x, p0.y);
        for (int i = 1; i < 4; i++) {
            V2 p = iso.at(q[i]);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
    };
    quad(rw);
    set_rgb(cr, hex_rgb(0x55575a));
    cairo_fill(cr);
    set_rgb(cr, hex_rgb(0xf0f0ea));
    // Eight dashes of 5 with gaps of 4. The last starts at 29 and ends at 34, which mirrors the
    // first one's start at -34.
    for (double x = -34; x < 32; x += 9) {
        V3 d[4] = {{x, -0.6, 0}, {x + 5, -0.6, 0}, {x + 5, 0.6, 0}, {x, 0.6, 0}};
        quad(d);
        cairo_fill(cr);
    }
    // Four bars, 1 wide with gaps of 1, at each end of the runway.
    for (double sx : {-42.0, 38.0})
        for (double y = -4; y < 4; y += 2) {
            V3 d[4] = {{sx, y, 0}, {sx + 3, y, 0}, {sx + 3, y + 1, 0}, {sx, y + 1, 0}};
            quad(d);
            cairo_fill(cr);
        }
    // hangar with a rounded roof and the tower behind the runway
    block(cr, iso, {-6, -20}, {1, 0}, 20, 12, 20, 5, 0, 0, 9, hex_rgb(0xb7b9b4), 0.6);
    block(cr, iso, {18, -18}, {1, 0}, 4, 4, 4, 4, 0, 0, 16, hex_rgb(0xd9d4c8), 0.6);
    // The glazed cab starts at 16, exactly where the shaft ends, and is wider than it.
    block(cr, iso, {18, -18}, {1, 0}, 6, 6, 7, 7, 0, 16, 20, hex_rgb(0x6fa0c0), 0.6);
    plane(cr, iso, {-16, 16}, {0.8, -0.6}, hex_rgb(0xdcdcd8));
    plane(cr, iso, {12, 20}, {0.8, -0.6}, hex_rgb(0xcfd2d0));
    // windsock
    V2 w = iso.at(34, -12, 0);
    // The windsock is measured in bare pixels without iso.k, which fits the scale of 1 that
    // feature() passes.
    set_rgb(cr, hex_rgb(0x444444));
    cairo_rectangle(cr, w.x, w.y - 12, 1, 12);
    cairo_fill(cr);
    cairo_move_to(cr, w.x + 1, w.y - 12);
    cairo_line_to(cr, w.x + 7, w.y - 11);
    cairo_line_to(cr, w.x + 7, w.y - 9.5);
    cairo_line_to(cr, w.x + 1, w.y - 9);
    cairo_close_path(cr);
    set_rgb(cr, hex_rgb(0xf07a1c));
    cairo_fill(cr);
    (void)rng;
}

using FeatureFn = void (*)(cairo_t*, Rng&, const Iso&);

// Runs one feature painter on a new 100 x 100 surface that the caller must destroy. There is no
// bevel and no mask, because features rise above their hex.
cairo_surface_t* feature(FeatureFn fn, uint32_t seed)
{
    cairo_surface_t* s = new_surface(100, 100);
    cairo_t* cr = cairo_create(s);
    Rng rng(seed);
    // The ground centre is at y = 75, so the hex fills the lower half of the picture and the upper
    // half is free for trees, towers and peaks.
    fn(cr, rng, Iso{50, 75, 1});
    cairo_destroy(cr);
    return s;
}

// ---- Strategic map ------------------------------------------------------------------

cairo_surface_t* small_ground(Rgb c, int detail, uint32_t seed)
{
    cairo_surface_t* s = new_surface(32, 16);
    cairo_t* cr = cairo_create(s);
    Rng rng(seed);
    // A scale of 0.32 turns the ground radius of 50 into 16 pixels, half the tile's width. Details
    // can therefore use the same ground coordinates as the large tiles.
    Iso iso{16, 8, 0.32};
    fill_ground(cr, 16, 8, 16, 8, scale(c, 1.08), scale(c, 0.9));
    // Positions go through iso, but most sizes below are plain pixels, since scaled details would
    // be too small to read. Codes without a case get plain speckles.
    switch (detail) {
    case 1:  // forest: tree dots
        for (int i = 0; i < 9; i++) {
            V2 p = iso.at(ground_point(rng, 36));
            set_rgb(cr, hex_rgb(0x1f4c1e));
            cairo_arc(cr, p.x, p.y, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
            set_rgb(cr, hex_rgb(0x4f8f3c));
            cairo_arc(cr, p.x - 0.4, p.y - 0.5, 0.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        break;
    case 2:  // rough: little peaks
        // Back to front. The whole triangle is filled dark, then its left half light.
        for (V2 g : {V2{-8, -8}, V2{10, 0}, V2{-4, 12}}) {
            V2 p = iso.at(g.x, g.y);
            cairo_move_to(cr, p.x - 3.5, p.y + 1.5);
            cairo_line_to(cr, p.x, p.y - 3.5);
            cairo_line_to(cr, p.x + 3.5, p.y + 1.5);
            cairo_close_path(cr);
            set_rgb(cr, hex_rgb(0x5e5850));
            cairo_fill(cr);
            cairo_move_to(cr, p.x - 3.5, p.y + 1.5);
            cairo_line_to(cr, p.x, p.y - 3.5);
            cairo_line_to(cr, p.x, p.y + 1.5);
            cairo_close_path(cr);
            set_rgb(cr, hex_rgb(0xb8b0a4));
            cairo_fill(cr);
        }
        break;
    case 3:  // swamp: pools
        for (int i = 0; i < 5; i++) {
            V2 p = iso.at(ground_point(rng, 34));
            set_rgb(cr, POOL);
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, 2.2, 1);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        break;
    case 4:  // farm: strips
        for (int f = 0; f < 3; f++) {
            // The middle of each of three strips, 34 wide and starting at -50: v = -33, 1 and 35.
            // The lines run past the hex, as in draw_farm, and the mask cuts them.
            double v = -50 + f * 34 + 17;
            V2 a = iso.at((v - 60) / 2, (-60 - v) / 2), b = iso.at((v + 60) / 2, (60 - v) / 2);
            cairo_set_line_width(cr, 3.6);
            set_rgb(cr, f == 0   ? hex_rgb(0xd8bf5a)
                        : f == 1 ? hex_rgb(0x94bf52)
                                 : hex_rgb(0xa57c4e));
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_stroke(cr);
        }
        break;
    case 5:  // water: a glint
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.85, 0.94, 1, 0.8);
        cairo_move_to(cr, 9, 8);
        cairo_line_to(cr, 14, 7);
        cairo_move_to(cr, 18, 10);
        cairo_line_to(cr, 23, 9);
        cairo_stroke(cr);
        break;
    case 6:  // town: roofs and walls
        for (V2 g : {V2{-10, -6}, V2{8, -8}, V2{-2, 8}, V2{14, 8}, V2{-16, 10}}) {
            V2 p = iso.at(g.x, g.y);
            set_rgb(cr, hex_rgb(0xeae4d4));
            cairo_rectangle(cr, p.x - 1.8, p.y - 1.6, 3.6, 2.6);
            cairo_fill(cr);
            set_rgb(cr, hex_rgb(0xb5452f));
            // The roof comes after the wall, overlaps its top by 0.4 pixels and sticks out 0.2 on
            // both sides.
            cairo_rectangle(cr, p.x - 2, p.y - 2.6, 4, 1.4);
            cairo_fill(cr);
        }
        break;
    default: speckle(cr, rng, iso, 46, 12, scale(c, 0.85), 0.08, 2.5); break;
    }
    bevel(cr, 16, 8, 16, 8, 0.8);
    cairo_destroy(cr);
    // As in ground_tile, the mask follows all painting.
    mask_diamond(s, 16, 8, 16, 8);
    return s;
}

// Draws only the symbol, with no ground, bevel or mask, in fixed pixels and without a seed. Any
// kind other than 0 gives the airfield.
cairo_surface_t* small_overlay(int kind)
{
    cairo_surface_t* s = new_surface(32, 16);
    cairo_t* cr = cairo_create(s);
    if (kind == 0) {  // oil field: a derrick and a tank
        set_rgb(cr, hex_rgb(0x2a2622));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 10, 11);
        cairo_line_to(cr, 12.5, 2);
        cairo_line_to(cr, 15, 11);
        cairo_stroke(cr);
        set_rgb(cr, hex_rgb(0xe0ded8));
        // Filling uses up the path, so the same rectangle is added again below for the outline.
        cairo_rectangle(cr, 17, 7, 6, 4);
        cairo_fill(cr);
        set_rgb(cr, hex_rgb(0x55514a));
        cairo_set_line_width(cr, 0.6);
        cairo_rectangle(cr, 17, 7, 6, 4);
        cairo_stroke(cr);
    } else {  // airfield: a runway across the hex
        cairo_move_to(cr, 4, 6.5);
        cairo_line_to(cr, 28, 6.5);
        cairo_line_to(cr, 28, 9.5);
        cairo_line_to(cr, 4, 9.5);
        cairo_close_path(cr);
        set_rgb(cr, hex_rgb(0x4a4c50));
        cairo_fill(cr);
        set_rgb(cr, hex_rgb(0xf0f0ea));
        // Four dashes, at x = 7, 12, 17 and 22.
        for (double x = 7; x < 26; x += 5) {
            cairo_rectangle(cr, x, 7.7, 2.5, 0.7);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}

}  // namespace

// Returns a new surface that the caller must destroy, or null if the name isn't one of the
// pictures here.
cairo_surface_t* make_terrain(const std::string& name)
{
    std::string base = name;
    bool shaded = false;
    // The darkened twins are listed in full because a leading d proves nothing: desert.gif starts
    // with one too, and stripping it would leave esert.gif.
    static const char* twins[] = {"dclear.gif", "dswamp.gif",  "ddesert.gif",  "dforest.gif",
                                  "drough.gif", "dlrough.gif", "dvillage.gif", "dcity.gif",
                                  "dwater.gif", "dfarm.gif"};
    for (const char* t : twins)
        if (name == t) {
            base = name.substr(1);
            shaded = true;
        }
    // Seeded from the base name, so a twin repeats its original exactly, tree for tree, before it
    // is darkened.
    uint32_t seed = name_seed(base);
    cairo_surface_t* s = nullptr;
    if (base == "clear.gif")
        s = ground_tile(draw_clear, seed);
    else if (base == "desert.gif")
        s = ground_tile(draw_desert, seed);
    else if (base == "water.gif")
        s = ground_tile(draw_water, seed);
    else if (base == "swamp.gif")
        s = ground_tile(draw_swamp, seed);
    else if (base == "farm.gif")
        s = ground_tile(draw_farm, seed);
    else if (base == "forest.gif")
        s = feature(draw_forest, seed);
    else if (base == "rough.gif")
        s = feature(draw_mountain, seed);
    else if (base == "lrough.gif")
        s = feature(draw_hill, seed);
    else if (base == "city.gif")
        s = feature(draw_city, seed);
    else if (base == "village.gif")
        s = feature(draw_village, seed);
    else if (base == "oil.gif")
        s = feature(draw_oil, seed);
    else if (base == "afld.gif")
        s = feature(draw_airfield, seed);
    else if (base == "mteclr.gif")
        s = small_ground(GRASS, 0, seed);
    else if (base == "mtedes.gif")
        s = small_ground(SAND, 0, seed);
    else if (base == "mtewat.gif")
        s = small_ground(WATER, 5, seed);
    else if (base == "mtefor.gif")
        s = small_ground(hex_rgb(0x3f6f30), 1, seed);
    else if (base == "mtergh.gif")
        s = small_ground(hex_rgb(0x8e8a70), 2, seed);
    else if (base == "mteswa.gif")
        s = small_ground(MARSH, 3, seed);
    else if (base == "mtefrm.gif")
        s = small_ground(hex_rgb(0x8db458), 4, seed);
    else if (base == "mteobj.gif")
        s = small_ground(hex_rgb(0x9a968c), 6, seed);
    else if (base == "mteoil.gif")
        s = small_overlay(0);
    else if (base == "mteafd.gif")
        s = small_overlay(1);
    // An unknown name leaves s null, and that must not reach darken().
    if (s && shaded)
        darken(s, 0.58);
    return s;
}
