// Outlines, objective markers, mode and barrage marks, the blast, the tutorial arrow,
// the strategic map's counters, the program's icons and its four map cursors.
#include <cmath>

#include "art.h"

namespace {

// Draws small overlay pictures with cairo vector paths, each on a fresh transparent surface that
// is handed to the caller. The entry point at the end maps a file name to one of the builders,
// which position and colour shared helpers for diamonds, flags, badges, letters and bursts. Many
// shapes are painted twice, a dark wide pass and then a lighter narrow one, so the order of the
// calls decides what stays visible. The helpers end in a stroke or fill that empties the current
// path, and the next shape counts on starting with none.
void outline_diamond(cairo_surface_t* s, double cx, double cy, double hw, double hh, Rgb c,
                     double w, bool dashed)
{
    cairo_t* cr = cairo_create(s);
    // Moves the path inwards so the stroke stays within the hex. The half width shrinks twice as
    // much as the half height, which keeps the edges parallel to a 2:1 diamond: for 50 x 25 and w
    // = 5, in is 2.8 and the path is 44.4 x 22.2. That is 2.5 pixels in from the slanted edge,
    // just half the line width.
    double in = w / 2 + 0.3;
    diamond_path(cr, cx, cy, hw - in * 2, hh - in);
    cairo_set_line_width(cr, w);
    // Mitred corners keep the diamond's tips pointed, as the hex's own are.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (dashed) {
        double dash[2] = {7, 4};
        cairo_set_dash(cr, dash, 2, 0);
    }
    set_rgb(cr, c);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

// Two strokes of different width make the border. Because the inset follows the width, the bright
// line lies nearer the hex edge than the dark one: at widths 5 and 3 the dark covers about 0 to 5
// pixels inwards and the bright about 0.1 to 3.1, leaving the dark rim on the inside.
cairo_surface_t* hex_outline(bool objective, bool small)
{
    int w = small ? 32 : 100, h = small ? 16 : 50;
    cairo_surface_t* s = new_surface(w, h);
    double hw = w / 2.0, hh = h / 2.0;
    if (objective) {
        // a gold band with a dark edge: the hex is worth holding
        outline_diamond(s, hw, hh, hw, hh, hex_rgb(0x5a3c00), small ? 2.2 : 4.5, false);
        // On the main map the gold is dashed and the dark band shows through the gaps; the small
        // version uses a solid line.
        outline_diamond(s, hw, hh, hw, hh, hex_rgb(0xf2c230), small ? 1.1 : 2.6, !small);
    } else {
        outline_diamond(s, hw, hh, hw, hh, hex_rgb(0x101010), small ? 2.4 : 5, false);
        outline_diamond(s, hw, hh, hw, hh, hex_rgb(0xfff45a), small ? 1.2 : 3, false);
    }
    return s;
}

// (x, y) is the foot of the pole and the flag rises 16 units times scl above it, with the cloth to
// the right. The emblem colour is used only when star_on is set.
void pennant_flag(cairo_t* cr, double x, double y, double scl, Rgb cloth, Rgb emblem, bool star_on)
{
    // pole, cloth with a small star, and a little base
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scl, scl);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgb(cr, 0.15, 0.12, 0.1);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -16);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.6, -16);
    cairo_curve_to(cr, 5, -17.5, 8, -14.5, 13, -15.5);
    cairo_line_to(cr, 13, -8.5);
    cairo_curve_to(cr, 8, -7.5, 5, -10.5, 0.6, -9);
    cairo_close_path(cr);
    set_rgb(cr, cloth);
    // The path is kept after filling so the same outline can be stroked around the cloth.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.08, 0.06);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    if (star_on) {
        for (int i = 0; i < 10; i++) {
            // Ten points, 36 degrees apart and beginning straight up, alternate between radius 2.8
            // and 1.2, which gives a star of five points.
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.2 : 2.8;
            double px = 6.6 + std::cos(a) * r, py = -12.4 + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        set_rgb(cr, emblem);
        cairo_fill(cr);
    }
    // The flattening is undone before the fill; the path was already transformed when it was
    // built, so the base stays an ellipse.
    cairo_save(cr);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 2.4, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.25, 0.22, 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An owner other than 'u' or 's' gets a white flag with a grey star, the look of an objective
// nobody holds.
cairo_surface_t* objective_marker(char owner, bool small)
{
    int w = small ? 32 : 20, h = small ? 16 : 20;
    cairo_surface_t* s = new_surface(w, h);
    cairo_t* cr = cairo_create(s);
    Rgb cloth = owner == 'u'   ? side_look('u').body
                : owner == 's' ? side_look('s').body
                               : hex_rgb(0xf2f2ee);
    Rgb emblem = owner == 'u'   ? side_look('u').emblem
                 : owner == 's' ? side_look('s').emblem
                                : hex_rgb(0x8a8a8a);
    // The foot and scale are fitted to each surface: in the 16 pixel high picture the pole runs
    // from 13.5 up to about 1. The star is left out there, as it would be only about two pixels in
    // radius.
    if (small)
        pennant_flag(cr, 12, 13.5, 0.78, cloth, emblem, false);
    else
        pennant_flag(cr, 4, 18.5, 1.05, cloth, emblem, true);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* strategic_unit(char side)
{
    cairo_surface_t* s = new_surface(32, 16);
    cairo_t* cr = cairo_create(s);
    SideLook look = side_look(side);
    // a counter standing on the hex: body, lit top, dark rim
    cairo_save(cr);
    // Halving the height turns the 14 x 14 square into a 14 x 7 slab from y = 5.5 to 12.5. The
    // body painted next ends at y = 10, so the slab remains visible below it and at the sides.
    cairo_translate(cr, 16, 9);
    cairo_scale(cr, 1, 0.5);
    cairo_rectangle(cr, -7, -7, 14, 14);
    cairo_restore(cr);
    set_rgb(cr, look.dark);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, 3, 12, 7);
    set_rgb(cr, look.body);
    cairo_fill_preserve(cr);
    set_rgb(cr, look.dark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 11.5, 4.5, 9, 1.5);
    set_rgb(cr, look.light);
    cairo_fill(cr);
    cairo_arc(cr, 16, 7.6, 1.3, 0, 2 * M_PI);
    set_rgb(cr, look.emblem);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// Paints the full disc in the ring colour and then a disc 1.3 smaller on top, so the ring is what
// is left at the rim. The gradient starts up and to the left, which makes the badge look lit from
// there.
void badge(cairo_t* cr, double x, double y, double r, Rgb fill, Rgb ring)
{
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_rgb(cr, ring);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r - 1.3, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, 1, x, y, r);
    Rgb hi = scale(fill, 1.35);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, but the one from creating it has to be
    // released here.
    cairo_pattern_destroy(g);
}

// The mode letters are drawn as strokes, so they never depend on the fonts at hand.
void letter(cairo_t* cr, char t, double x, double y, Rgb c)
{
    // The cases below only build a path centred about (x, y); the single stroke at the end draws
    // it. A new letter needs nothing but its path, and any character without a case is drawn as T.
    cairo_set_line_width(cr, 2.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (t) {
    case 'f':
        cairo_move_to(cr, x - 0.6, y + 4.6);
        cairo_line_to(cr, x - 0.6, y - 2);
        cairo_curve_to(cr, x - 0.6, y - 4.4, x + 1, y - 5, x + 3, y - 4.4);
        cairo_move_to(cr, x - 3, y - 1);
        cairo_line_to(cr, x + 2.4, y - 1);
        break;
    case 'm':
        cairo_move_to(cr, x - 4.4, y + 4.2);
        cairo_line_to(cr, x - 4.4, y - 1.8);
        // Each arch starts afresh on the stem to its left, so the m is three joined strokes, not
        // one continuous line.
        cairo_move_to(cr, x - 4.4, y);
        cairo_curve_to(cr, x - 4.4, y - 2.6, x - 0.2, y - 2.6, x - 0.2, y);
        cairo_line_to(cr, x - 0.2, y + 4.2);
        cairo_move_to(cr, x - 0.2, y);
        cairo_curve_to(cr, x - 0.2, y - 2.6, x + 4, y - 2.6, x + 4, y);
        cairo_line_to(cr, x + 4, y + 4.2);
        break;
    default:  // T
        cairo_move_to(cr, x - 4.2, y - 4.2);
        cairo_line_to(cr, x + 4.2, y - 4.2);
        cairo_move_to(cr, x, y - 4.2);
        cairo_line_to(cr, x, y + 4.6);
        break;
    }
    set_rgb(cr, c);
    cairo_stroke(cr);
}

// Mode marks sit low on the hex so the units above them stay in sight.
cairo_surface_t* mode_mark(char t, Rgb fill)
{
    // With centre (9, 23) and radius 7.5 the badge covers x 1.5 to 16.5 and y 15.5 to 30.5,
    // leaving the upper half of the picture empty.
    cairo_surface_t* s = new_surface(32, 32);
    cairo_t* cr = cairo_create(s);
    badge(cr, 9, 23, 7.5, fill, hex_rgb(0x141414));
    letter(cr, t, 9, 23, hex_rgb(0xffffff));
    cairo_destroy(cr);
    return s;
}

void burst(cairo_t* cr, double x, double y, double r)
{
    // A dark-edged red star first, then a yellow one at 0.55 of its size on top. Painted the other
    // way round, the red would hide the yellow.
    for (int layer = 0; layer < 2; layer++) {
        double k = layer ? 0.55 : 1;
        for (int i = 0; i < 16; i++) {
            // Sixteen points alternate between full and half radius, giving eight spikes. For r =
            // 7.5 the red star reaches 7.5 and 3.75, the yellow one about 4.1 and 2.1.
            double a = i * M_PI / 8, rr = (i % 2 ? 0.5 : 1.0) * r * k;
            double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        if (!layer) {
            set_rgb(cr, hex_rgb(0xe03a12));
            cairo_fill_preserve(cr);
            set_rgb(cr, hex_rgb(0x2a0a04));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        } else {
            set_rgb(cr, hex_rgb(0xffd640));
            cairo_fill(cr);
        }
    }
}

// Barrage marks sit high on the hex: one, two or three shell bursts.
cairo_surface_t* barrage_mark(int n)
{
    // n must be 1 to 3, since it picks the row of the table as n - 1. Row n holds n centres, and
    // its unused places are never read.
    cairo_surface_t* s = new_surface(30, 30);
    cairo_t* cr = cairo_create(s);
    static const V2 at[3][3] = {{{9, 9}}, {{6, 9}, {15, 6}}, {{6, 11}, {13, 4.8}, {20, 10}}};
    // A lone burst is drawn larger than those in a group, which have to share the space.
    for (int i = 0; i < n; i++)
        burst(cr, at[n - 1][i].x, at[n - 1][i].y, n == 1 ? 7.5 : 5.8);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* blast()
{
    cairo_surface_t* s = new_surface(100, 100);
    cairo_t* cr = cairo_create(s);
    // The fixed seed makes the blast come out the same on every run. The shapes draw from one
    // sequence, so adding or moving a call to rng changes everything drawn after it.
    Rng rng(4242);
    // dust and smoke first, then the fireball and flying debris
    for (int i = 0; i < 14; i++) {
        // The separate declarators fix the order of the random draws; as arguments of one function
        // call their order would be unspecified.
        double x = 50 + rng.range(-26, 26), y = 66 + rng.range(-20, 10), r = rng.range(8, 15);
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, 1, x, y, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.52, 0.48);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.2, 0.19);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int layer = 0; layer < 3; layer++) {
        static const uint32_t col[3] = {0xd8361a, 0xff9a22, 0xfff3b0};
        // The three layers shrink to 1, 0.7 and 0.4 of the size, from red through orange to pale
        // yellow, each leaving a margin of the one below.
        double k = 1 - layer * 0.3;
        for (int i = 0; i < 22; i++) {
            // Alternate points at 0.55 of the radius make 11 spikes, and the random factor makes
            // them uneven. The longest possible is 30 * 1.15 = 34.5 pixels.
            double a = i * M_PI / 11, r = (i % 2 ? 0.55 : 1.0) * 30 * k * rng.range(0.8, 1.15);
            double px = 50 + std::cos(a) * r, py = 68 + std::sin(a) * r * 0.75;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        set_rgb(cr, hex_rgb(col[layer]));
        cairo_fill(cr);
    }
    set_rgb(cr, hex_rgb(0x2a2522));
    for (int i = 0; i < 10; i++) {
        // Debris lies 30 to 40 units out before its height is squeezed, so most of it lands around
        // the fireball's edge.
        double a = rng.range(0, 2 * M_PI), r = rng.range(30, 40);
        cairo_arc(cr, 50 + std::cos(a) * r, 66 + std::sin(a) * r * 0.7, rng.range(1, 2), 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* tutorial_arrow()
{
    cairo_surface_t* s = new_surface(32, 32);
    cairo_t* cr = cairo_create(s);
    // Outline of an arrow pointing right: a shaft from y = 11 to 21 and a head from y = 4 to 28
    // with its tip at x = 30.5, which leaves room for the outline within 32 pixels.
    cairo_move_to(cr, 2, 11);
    cairo_line_to(cr, 17, 11);
    cairo_line_to(cr, 17, 4);
    cairo_line_to(cr, 30.5, 16);
    cairo_line_to(cr, 17, 28);
    cairo_line_to(cr, 17, 21);
    cairo_line_to(cr, 2, 21);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 28);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.9, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.45, 0.05);
    cairo_set_source(cr, g);
    // Keeps the path for the outline, which is stroked after the fill so the colour does not cover
    // its inner half.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.25, 0.08, 0);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// The program's icon: a US and a Soviet half of one hex with a tank across it.
cairo_surface_t* app_icon(int size)
{
    cairo_surface_t* s = new_surface(size, size);
    cairo_t* cr = cairo_create(s);
    // Everything below is laid out on a 32 x 32 grid and scaled, line positions included: size 16
    // gives k = 0.5, size 64 gives k = 2.
    double k = size / 32.0;
    cairo_scale(cr, k, k);
    auto hexpath = [&](double r) {
        for (int i = 0; i < 6; i++) {
            // Starting at 30 degrees puts corners straight above and below the centre, so the hex
            // stands on a point and the seam at x = 16 joins two corners.
            double a = M_PI / 6 + i * M_PI / 3;
            double x = 16 + std::cos(a) * r, y = 16 + std::sin(a) * r;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    // The larger dark hex stays visible as a rim 1.7 units wide at the corners once the smaller
    // one is painted over it.
    hexpath(15.5);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_fill(cr);
    // The two halves are plain rectangles cut to the hex by the clip. Restoring lifts the clip
    // before the tank is drawn, so the gun's end is not trimmed by it.
    cairo_save(cr);
    hexpath(13.8);
    cairo_clip(cr);
    set_rgb(cr, side_look('u').body);
    cairo_rectangle(cr, 0, 0, 16, 32);
    cairo_fill(cr);
    set_rgb(cr, side_look('s').body);
    cairo_rectangle(cr, 16, 0, 16, 32);
    cairo_fill(cr);
    cairo_restore(cr);
    // a tank silhouette
    cairo_set_source_rgb(cr, 0.96, 0.94, 0.86);
    cairo_rectangle(cr, 7, 18, 18, 5);
    cairo_fill(cr);
    cairo_rectangle(cr, 11, 13.5, 9, 5);
    cairo_fill(cr);
    cairo_rectangle(cr, 19, 15, 9, 1.8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    // Gives five wheels, at x = 9, 12.5, 16, 19.5 and 23, drawn after the hull so they show
    // against it.
    for (double x = 9; x < 25; x += 3.5) {
        cairo_arc(cr, x, 22.5, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

// Map cursors, 32 x 32 with the hot spot at the centre (16, 16).
void ring(cairo_t* cr, double r, Rgb c, double w)
{
    cairo_arc(cr, 16, 16, r, 0, 2 * M_PI);
    // The black pass is 2 wider than the coloured one along the same path, which leaves a black
    // edge of 1 pixel on either side. It keeps the cursor visible on light and dark ground.
    cairo_set_line_width(cr, w + 2);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    set_rgb(cr, c);
    cairo_stroke(cr);
}

// Does for any path what ring does for a circle. The caller builds the path first, and it is gone
// afterwards.
void outlined(cairo_t* cr, Rgb c, double w)
{
    cairo_set_line_width(cr, w + 2);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    set_rgb(cr, c);
    cairo_stroke(cr);
}

cairo_surface_t* cursor(int id)
{
    cairo_surface_t* s = new_surface(32, 32);
    cairo_t* cr = cairo_create(s);
    // The round caps and joins set here serve all the cases; the helpers change only width and
    // colour.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (id) {
    case 3: {  // Go: four arrowheads closing on the spot
        Rgb g = hex_rgb(0x3fe05a);
        for (int i = 0; i < 4; i++) {
            // For i = 0 the wings are at (26, 21) and (26, 11) and the tip at (20, 16), so the
            // arrowhead points left at the centre. The other three are the same shape turned by
            // quarter circles.
            double a = i * M_PI / 2;
            double cx = 16 + std::cos(a) * 10, cy = 16 + std::sin(a) * 10;
            double tx = 16 + std::cos(a) * 4, ty = 16 + std::sin(a) * 4;
            double px = -std::sin(a) * 5, py = std::cos(a) * 5;
            cairo_move_to(cr, cx + px, cy + py);
            cairo_line_to(cr, tx, ty);
            cairo_line_to(cr, cx - px, cy - py);
            outlined(cr, g, 2.4);
        }
        cairo_arc(cr, 16, 16, 1.6, 0, 2 * M_PI);
        set_rgb(cr, g);
        cairo_fill(cr);
        break;
    }
    case 4: {  // Assault: crossed bayonets over a red ring
        // The ring comes first so that the blades cross over it.
        ring(cr, 12, hex_rgb(0xff3a2a), 2);
        Rgb steel = hex_rgb(0xf4f4f4);
        cairo_move_to(cr, 7, 7);
        cairo_line_to(cr, 25, 25);
        // The first blade is finished with its black edge before the second is begun, so the
        // second one's edge separates the two where they cross.
        outlined(cr, steel, 2.4);
        cairo_move_to(cr, 25, 7);
        cairo_line_to(cr, 7, 25);
        outlined(cr, steel, 2.4);
        break;
    }
    case 5: {  // Bomb: a gun sight
        Rgb o = hex_rgb(0xffa21a);
        ring(cr, 11, o, 2);
        ring(cr, 4.5, o, 1.6);
        for (int i = 0; i < 4; i++) {
            double a = i * M_PI / 2;
            // Four ticks run from radius 6.5 to 15, starting outside the inner ring and crossing
            // the outer one at 11.
            cairo_move_to(cr, 16 + std::cos(a) * 6.5, 16 + std::sin(a) * 6.5);
            cairo_line_to(cr, 16 + std::cos(a) * 15, 16 + std::sin(a) * 15);
            outlined(cr, o, 2);
        }
        break;
    }
    // Id 6 arrives here; make_mark lets no id outside 3 to 6 through.
    default: {  // no action: a barred circle
        Rgb g = hex_rgb(0xd8d8d8);
        ring(cr, 10, g, 2.6);
        cairo_move_to(cr, 9, 23);
        cairo_line_to(cr, 23, 9);
        outlined(cr, g, 2.6);
        break;
    }
    }
    cairo_destroy(cr);
    return s;
}

}  // namespace

cairo_surface_t* make_app_icon(int size) { return app_icon(size); }

// A name that matches nothing yields nullptr, which lets make_any in main.cpp go on to the next
// family. The caller owns the returned surface.
cairo_surface_t* make_mark(const std::string& name)
{
    if (name == "brdr.gif")
        return hex_outline(false, false);
    if (name == "objbrdr.gif")
        return hex_outline(true, false);
    if (name == "mtebrd.gif")
        return hex_outline(false, true);
    if (name == "mteobrd.gif")
        return hex_outline(true, true);
    if (name == "objus.gif")
        return objective_marker('u', false);
    if (name == "objsv.gif")
        return objective_marker('s', false);
    // '0' is neither side, so the marker takes its neutral colours.
    if (name == "objun.gif")
        return objective_marker('0', false);
    if (name == "mteous.gif")
        return objective_marker('u', true);
    if (name == "mteosv.gif")
        return objective_marker('s', true);
    if (name == "mteoun.gif")
        return objective_marker('0', true);
    if (name == "mteus.gif")
        return strategic_unit('u');
    if (name == "mtesv.gif")
        return strategic_unit('s');
    if (name == "mdfire.gif")
        return mode_mark('f', hex_rgb(0xc0281c));
    if (name == "mdmove.gif")
        return mode_mark('m', hex_rgb(0x4c4c50));
    if (name == "mdtran.gif")
        return mode_mark('T', hex_rgb(0x2c7a3a));
    if (name == "bom1.gif")
        return barrage_mark(1);
    if (name == "bom2.gif")
        return barrage_mark(2);
    if (name == "bom3.gif")
        return barrage_mark(3);
    if (name == "blast.gif")
        return blast();
    if (name == "sarrow.gif")
        return tutorial_arrow();
    // Both icons are the same drawing at two sizes, so a change to app_icon shows in both as well
    // as in the PNG icons.
    if (name == "icon1.gif")
        return app_icon(32);
    if (name == "icon2.gif")
        return app_icon(16);
    // The length of 11 leaves room for exactly one character between "cursor" and ".gif".
    // "cursor4.gif" gives '4' - '0' = 4; another digit or a letter falls outside 3 to 6 and ends
    // in nullptr.
    if (name.size() == 11 && name.compare(0, 6, "cursor") == 0 && name.compare(7, 4, ".gif") == 0) {
        int id = name[6] - '0';
        if (id >= 3 && id <= 6)
            return cursor(id);
    }
    return nullptr;
}
