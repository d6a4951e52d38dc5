// Colours, surfaces and the small solids every family draws with.
#include <cmath>

#include "art.h"

// Supplies the colour arithmetic, the pixel passes over finished surfaces and the shaded solids
// used for drawing. Colours are doubles from 0 to 1, split here from 0xRRGGBB, so 0x6f6a61 gets
// red 111 / 255 = 0.435. block() works out corners in ground space and hands each side to face(),
// which drops the sides turned away, shades the rest and projects them through Iso. Directions
// start as screen steps in dir_screen(), and dir_ground() undoes the vertical squash to make unit
// ground vectors of them.
Rgb hex_rgb(uint32_t v)
{
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and a value outside that range runs on past them.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Factors above 1 serve for highlights, so each channel is clamped on its own. Once one channel
// sticks at 1 the others still grow, which pales the colour.
Rgb scale(Rgb c, double f)
{
    auto cl = [](double v) { return v < 0 ? 0 : v > 1 ? 1 : v; };
    return {cl(c.r * f), cl(c.g * f), cl(c.b * f)};
}

void set_rgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Any letter other than 'u' gets the red look; there is no error value for an unknown side.
SideLook side_look(char side)
{
    // US in a cool steel blue, Soviet in a warm brick red: apart at a glance on every ground.
    if (side == 'u')
        return {hex_rgb(0x3f6fc6), hex_rgb(0x8fb4f0), hex_rgb(0x1c3466), hex_rgb(0xffffff)};
    return {hex_rgb(0xc8402e), hex_rgb(0xf08a70), hex_rgb(0x5e1610), hex_rgb(0xffd83a)};
}

// FNV-1a hash: the same name gives the same number on every run, and an empty name gives the start
// value.
uint32_t name_seed(const std::string& name)
{
    uint32_t h = 2166136261u;
    // The bytes are read as unsigned so that one above 127 is not sign-extended into the upper
    // bits, and the product wraps modulo 2^32.
    for (unsigned char ch : name)
        h = (h ^ ch) * 16777619u;
    return h;
}

// Cairo hands the surface back fully transparent, with colour premultiplied by alpha. The caller
// owns it and has to destroy it.
cairo_surface_t* new_surface(int w, int h)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

void mask_diamond(cairo_surface_t* s, double cx, double cy, double hw, double hh)
{
    // Cairo needs the flush before its pixels are touched directly and the mark_dirty afterwards,
    // or drawing and pixel edits can miss each other.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; y++) {
        // The stride counts bytes and may be larger than w * 4, so each row is found from it and
        // not from the width.
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; x++) {
            // Distances are taken from the pixel's centre. In a 100 x 50 hex, pixel (0, 24) gives
            // 0.99 + 0.02 = 1.01 and is cleared, while (1, 24) gives 0.97 + 0.02 = 0.99 and stays.
            double dx = std::fabs(x + 0.5 - cx) / hw, dy = std::fabs(y + 0.5 - cy) / hh;
            if (dx + dy > 1.0 + 1e-9) {
                row[x] = 0;
            } else {
                row[x] |= 0xff000000u;  // inside the hex every pixel is solid ground
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

// Expects f between 0 and 1, since red and green are not capped. Alpha is left alone, so the
// outline of the picture does not change.
void darken(cairo_surface_t* s, double f)
{
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; x++) {
            uint32_t p = row[x];
            // Blue gains 6% of alpha and is capped at alpha, as premultiplied colour requires. An
            // opaque blue of 100 at f = 0.5 becomes 50 + 15 = 65, and an empty pixel stays empty.
            uint32_t r = uint32_t(((p >> 16) & 255) * f), g = uint32_t(((p >> 8) & 255) * f),
                     b = uint32_t((p & 255) * f);
            // a slight blue cast makes the reachable hexes read as a dusk-shaded area
            b = std::min<uint32_t>(b + uint32_t(((p >> 24) & 255) * 0.06), (p >> 24) & 255);
            row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
}

// Only adds the path; the caller chooses whether to fill or stroke it.
void diamond_path(cairo_t* cr, double cx, double cy, double hw, double hh)
{
    cairo_move_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx - hw, cy);
    cairo_close_path(cr);
}

// Directions 1 and 4, 2 and 5, 3 and 6 are exact opposites, which lets arms from two neighbours
// line up. Anything outside 1 to 6 counts as 6, so the step is never zero.
V2 dir_screen(int d)
{
    static const V2 off[7] = {{0, 0},   {-50, -25}, {25, -37}, {75, -12},
                              {50, 25}, {-25, 37},  {-75, 12}};
    return off[(d >= 1 && d <= 6) ? d : 6];
}

V2 dir_ground(int d)
{
    V2 s = dir_screen(d);
    // Screen y is half of ground y, so it is doubled before normalising: direction 1, (-50, -25),
    // becomes (-50, -50) and then (-0.707, -0.707).
    double gx = s.x, gy = s.y * 2, l = std::sqrt(gx * gx + gy * gy);
    return {gx / l, gy / l};
}

// Light from the upper left, a little towards the viewer.
static const V3 LIGHT = {-0.55, 0.35, 0.76};
// The viewer looks along (0, 2, 1): screen y = gy / 2 - z.
static const V3 VIEW = {0, 0.894, 0.447};

static double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Draws one flat side. With a point inside the solid given, the normal is turned away from it, so
// the corners may be listed either way round; without one, their order decides which side is the
// front.
void face(cairo_t* cr, const Iso& iso, const V3* p, int n, Rgb c, double outline, const V3* inside)
{
    // Newell's normal, robust for any planar polygon listed counter-clockwise from outside.
    V3 nrm = {0, 0, 0};
    for (int i = 0; i < n; i++) {
        V3 a = p[i], b = p[(i + 1) % n];
        nrm.x += (a.y - b.y) * (a.z + b.z);
        nrm.y += (a.z - b.z) * (a.x + b.x);
        nrm.z += (a.x - b.x) * (a.y + b.y);
    }
    double l = std::sqrt(dot(nrm, nrm));
    // A side with no area has no normal and is skipped, which lets block() taper its top to a line
    // or a point.
    if (l < 1e-9)
        return;
    nrm = {nrm.x / l, nrm.y / l, nrm.z / l};
    if (inside) {
        V3 out = {p[0].x - inside->x, p[0].y - inside->y, p[0].z - inside->z};
        if (dot(nrm, out) < 0)
            nrm = {-nrm.x, -nrm.y, -nrm.z};
    }
    // Sides facing away or seen edge-on are dropped here, so solids need no depth sorting of their
    // own back walls.
    if (dot(nrm, VIEW) <= 1e-6)
        return;
    // Brightness runs from 0.5 in shade to about 1.12 facing the light. A level top has dot 0.76
    // and gets 0.5 + 0.62 * 0.76 = 0.97.
    double lit = 0.5 + 0.62 * std::max(0.0, dot(nrm, LIGHT));
    V2 q = iso.at(p[0]);
    cairo_move_to(cr, q.x, q.y);
    for (int i = 1; i < n; i++) {
        q = iso.at(p[i]);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    set_rgb(cr, scale(c, lit));
    if (outline > 0) {
        cairo_fill_preserve(cr);
        set_rgb(cr, scale(c, 0.32), 0.9);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// f must have unit length, or the lengths and widths are stretched with it. shift slides the top
// along f against the base, which makes sloping fronts and backs.
void block(cairo_t* cr, const Iso& iso, V2 o, V2 f, double len0, double wid0, double len1,
           double wid1, double shift, double z0, double z1, Rgb c, double outline)
{
    V2 s = {-f.y, f.x};
    auto pt = [&](double a, double b, double z) {
        return V3{o.x + f.x * a + s.x * b, o.y + f.y * a + s.y * b, z};
    };
    double l0 = len0 / 2, w0 = wid0 / 2, l1 = len1 / 2, w1 = wid1 / 2;
    // bottom corners b0..b3 and top corners t0..t3, counter-clockwise seen from above
    V3 b[4] = {pt(l0, -w0, z0), pt(l0, w0, z0), pt(-l0, w0, z0), pt(-l0, -w0, z0)};
    V3 t[4] = {pt(shift + l1, -w1, z1), pt(shift + l1, w1, z1), pt(shift - l1, w1, z1),
               pt(shift - l1, -w1, z1)};
    V3 mid = pt(shift / 2, 0, (z0 + z1) / 2);
    // The walls go first and the top last, so the top's outline lies over the upper edges of the
    // walls.
    for (int i = 0; i < 4; i++) {
        int j = (i + 1) % 4;
        V3 q[4] = {b[i], b[j], t[j], t[i]};
        face(cr, iso, q, 4, c, outline, &mid);
    }
    face(cr, iso, t, 4, c, outline, &mid);
}

void cylinder(cairo_t* cr, const Iso& iso, V2 o, double r, double z0, double z1, Rgb c)
{
    V2 a = iso.at(o.x, o.y, z0), b = iso.at(o.x, o.y, z1);
    double rx = r * iso.k, ry = r * 0.5 * iso.k;
    cairo_pattern_t* g = cairo_pattern_create_linear(a.x - rx, 0, a.x + rx, 0);
    Rgb hi = scale(c, 1.15), lo = scale(c, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.8, c.g * 0.8, c.b * 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0.3, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, b.x - rx, b.y);
    cairo_line_to(cr, a.x - rx, a.y);
    // The scale is undone before stroking, because it would also squash the pen. The arc runs from
    // pi down to 0 through the lowest point, the front half of the base.
    cairo_save(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, b.x + rx, b.y);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_rgb(cr, scale(c, 0.3), 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_translate(cr, b.x, b.y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring keeps the ellipse, since a cairo path is not part of the saved state, and gives
    // the outline an even width.
    cairo_restore(cr);
    set_rgb(cr, scale(c, 1.2));
    cairo_fill_preserve(cr);
    set_rgb(cr, scale(c, 0.3), 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
}

// The centre is projected at height 0, so the shadow stays on the ground however high the object
// is drawn.
void shadow(cairo_t* cr, const Iso& iso, V2 o, double rx, double ry, double alpha)
{
    V2 p = iso.at(o.x, o.y, 0);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, rx * iso.k, ry * iso.k * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.02, alpha);
    cairo_fill(cr);
}
