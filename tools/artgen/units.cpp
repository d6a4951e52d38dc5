// Unit icons (30 x 30, up to four per hex), the single unit pictures (100 x 100:
// artillery and signposts) and the fire frames drawn over them. Facing d points the
// way direction d points on the screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"

namespace {

const Rgb TRACK = hex_rgb(0x383834), SKIN = hex_rgb(0xe2b48a), GUNMETAL = hex_rgb(0x2e2e2c);

// Where the icons of a unit stand in its hex, as top-left corners inside the 100 x 100
// picture that is drawn 50 pixels above and left of the diamond's top corner.
const V2 ICON_POS[4] = {{38, 44}, {20, 54}, {59, 51}, {40, 62}};
const V2 ICON_GROUND = {15, 20};  // the icon's ground point
const double ICON_K = 1.15;       // vehicles are drawn a little over life size to read well

// Turns a ground vector a quarter turn without changing its length: (1, 0) becomes (0, 1). With f
// as forward, it gives the sideways axis used for soldiers, wheels and the antenna.
V2 side_of(V2 f) { return {-f.y, f.x}; }
// Returns a + b * k, so a negative k steps backwards along a facing vector.
V2 add(V2 a, V2 b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }

// Walks ten points that alternate between radius r and 0.42 r, starting at -pi/2, which is
// straight up because y grows downwards. squash flattens only the vertical offsets, so the star
// seems to lie on a roof: with r 2.3 and squash 0.55 the top point is about 1.27 pixels above the
// centre. The points join whatever path is current, so the caller must leave none pending.
void star(cairo_t* cr, double x, double y, double r, double squash, Rgb c)
{
    for (int i = 0; i < 10; i++) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
        double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr * squash;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
}

// A thick barrel between two 3-D points, outlined.
void barrel(cairo_t* cr, const Iso& iso, V3 a, V3 b, double w, Rgb c)
{
    // The width w goes straight to cairo and is not scaled by iso, unlike the end points. The dark
    // stroke is 1.1 wider, which leaves 0.55 pixels of outline on each side. The line is laid
    // twice because cairo_stroke clears the path.
    V2 p = iso.at(a), q = iso.at(b);
    // The round cap stays set in cr after the call, because nothing here saves and restores the
    // state.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w + 1.1);
    set_rgb(cr, scale(c, 0.3));
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w);
    set_rgb(cr, c);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
    cairo_stroke(cr);
}

// ---- Geometry shared by the units and their fire frames ---------------------------

V3 tank_muzzle(V2 o, int facing)
{
    V2 f = dir_ground(facing);
    V2 t = add(o, f, -1.5);
    V2 m = add(t, f, 15.5);
    return {m.x, m.y, 7.2};
}

// Ground position of soldier i, who must be 0, 1 or 2: soldier 0 stands 3.5 ahead of o, the other
// two 2.5 behind it and 5.5 to either side. infantry() and rifle_tip() both rely on it, so the men
// and their muzzle flashes move together.
V2 soldier_spot(V2 o, int facing, int i)
{
    V2 f = dir_ground(facing), s = side_of(f);
    static const double fa[3] = {3.5, -2.5, -2.5}, sa[3] = {0, 5.5, -5.5};
    return add(add(o, f, fa[i]), s, sa[i]);
}

// Screen direction of a facing, scaled to length 1. dir_screen must give a non-zero vector for the
// facing, or the division has no usable result.
V2 rifle_dir(int facing)
{
    V2 d = dir_screen(facing);
    double l = std::hypot(d.x, d.y);
    return {d.x / l, d.y / l};
}

// Rifle muzzle of soldier i on the screen, for an icon whose ground point is at (gx, gy).
V2 rifle_tip(double gx, double gy, int facing, int i)
{
    // Scale 1 matches what draw_unit_icon uses for infantry; another value would shift the flashes
    // off the men.
    Iso iso{gx, gy, 1};
    V2 g = soldier_spot({0, 0}, facing, i);
    V2 b = iso.at(g.x, g.y);
    V2 d = rifle_dir(facing);
    // These offsets repeat the far end of the rifle line in soldier(), so the two have to be
    // changed together.
    return {b.x + d.x * 6.5, b.y - 6.3 + d.y * 3.2};
}

// Ground offsets of the guns in a unit picture: two on opposite sides of the centre when big,
// otherwise one at the centre. draw_unit_picture() and gun_fire() share the list so that each shot
// has a gun beneath it.
std::vector<V2> battery(bool big)
{
    if (big)
        return {{-12, -9}, {13, 9}};
    return {{0, 0}};
}

// The same scheme as tank_muzzle: 4 back to the mount, 23 forward, so 19 times f ahead of o. The
// height of 15.5 is above the 12 where howitzer() starts the tube, which makes the tube point
// upwards.
V3 gun_muzzle(V2 o, int facing)
{
    V2 f = dir_ground(facing);
    V2 t = add(o, f, -4);
    V2 m = add(t, f, 23);
    return {m.x, m.y, 15.5};
}

// ---- The vehicles and the soldiers ------------------------------------------------

void tank(cairo_t* cr, const Iso& iso, V2 o, int facing, const SideLook& look)
{
    V2 f = dir_ground(facing);
    shadow(cr, iso, add(o, {1.5, 1.5}), 11, 9, 0.35);
    block(cr, iso, o, f, 18, 11, 18, 11, 0, 0, 3, TRACK, 0.6);
    block(cr, iso, o, f, 17, 9.5, 14, 8.5, 0.8, 3, 5.5, look.body, 0.6);
    V2 t = add(o, f, -1.5);
    V3 m = tank_muzzle(o, facing);
    V2 bs = add(t, f, 3.5);
    // With f.y below -0.2 the barrel is drawn first and the turret covers its inner end; for other
    // facings it is drawn afterwards and lies over the turret. The barrel starts 3.5 ahead of the
    // turret centre, inside the turret's outline, so no gap shows in either order.
    bool behind = f.y < -0.2;
    if (behind)
        barrel(cr, iso, {bs.x, bs.y, 7.2}, m, 1.6, scale(look.body, 0.75));
    block(cr, iso, t, f, 8.5, 7, 6.5, 5.5, 0.3, 5.5, 8.6, mix(look.body, look.light, 0.25), 0.6);
    if (!behind)
        barrel(cr, iso, {bs.x, bs.y, 7.2}, m, 1.6, scale(look.body, 0.75));
    V2 e = iso.at(t.x, t.y, 8.6);
    star(cr, e.x, e.y, 2.3, 0.55, look.emblem);
}

void apc(cairo_t* cr, const Iso& iso, V2 o, int facing, const SideLook& look, char side)
{
    V2 f = dir_ground(facing);
    shadow(cr, iso, add(o, {1.5, 1.5}), 11, 9, 0.35);
    block(cr, iso, o, f, 17, 10.5, 17, 10.5, 0, 0, 2.6, TRACK, 0.6);
    // Only 'u' selects this shape; every other side value gets the turreted one below.
    if (side == 'u') {
        // a tall box with a sloped nose and a machine-gun cupola
        block(cr, iso, o, f, 16.5, 9.5, 12, 9, -1.6, 2.6, 9, look.body, 0.6);
        V2 c = add(o, f, -1);
        block(cr, iso, c, f, 3.2, 3.2, 2.6, 2.6, 0, 9, 10.6, scale(look.body, 0.85), 0.5);
        V2 g0 = add(c, f, 1), g1 = add(c, f, 5);
        barrel(cr, iso, {g0.x, g0.y, 10.2}, {g1.x, g1.y, 10.4}, 0.8, GUNMETAL);
        // The emblem sits 5 behind the centre at height 9, the top of the hull, clear of the
        // cupola.
        V2 e = iso.at(add(o, f, -5).x, add(o, f, -5).y, 9);
        star(cr, e.x, e.y, 2.2, 0.55, look.emblem);
    } else {
        // a low hull with a small turret and a short gun
        block(cr, iso, o, f, 17, 10, 11, 8.5, 1.6, 2.6, 6.6, look.body, 0.6);
        V2 t = add(o, f, -0.5);
        V2 g0 = add(t, f, 2.5), g1 = add(t, f, 9);
        // The same drawing order rule as in tank(): the gun goes under the turret for facings with
        // f.y below -0.2 and over it otherwise.
        bool behind = f.y < -0.2;
        if (behind)
            barrel(cr, iso, {g0.x, g0.y, 8}, {g1.x, g1.y, 8.2}, 1.1, GUNMETAL);
        block(cr, iso, t, f, 5.5, 5.5, 4, 4, 0, 6.6, 8.8, mix(look.body, look.light, 0.25), 0.5);
        if (!behind)
            barrel(cr, iso, {g0.x, g0.y, 8}, {g1.x, g1.y, 8.2}, 1.1, GUNMETAL);
        V2 e = iso.at(add(o, f, -5.5).x, add(o, f, -5.5).y, 6.6);
        star(cr, e.x, e.y, 2.2, 0.55, look.emblem);
    }
}

void hq(cairo_t* cr, const Iso& iso, V2 o, int facing, const SideLook& look)
{
    V2 f = dir_ground(facing), s = side_of(f);
    shadow(cr, iso, add(o, {1.5, 1.5}), 11, 9, 0.35);
    // wheels, the cab and the command body with its antenna and pennant
    for (double a : {-5.5, 5.5})
        for (double b : {-4.8, 4.8}) {
            // The wheels are drawn before the cab and body, which then hide the parts of them that
            // lie underneath.
            V2 w = iso.at(add(add(o, f, a), s, b).x, add(add(o, f, a), s, b).y, 1.4);
            cairo_arc(cr, w.x, w.y, 1.7, 0, 2 * M_PI);
            set_rgb(cr, TRACK);
            cairo_fill(cr);
        }
    V2 body = add(o, f, -2), cab = add(o, f, 6.2);
    // Cab and body stand one behind the other along f, so whichever is farther away must be
    // painted first. The cab is the farther one when f.y is negative.
    bool cab_behind = f.y < 0;
    auto draw_cab = [&] {
        block(cr, iso, cab, f, 4.6, 8, 3.4, 7.6, -0.4, 1.6, 7, mix(look.body, look.light, 0.2),
              0.6);
    };
    if (cab_behind)
        draw_cab();
    block(cr, iso, body, f, 12, 9.2, 12, 9.2, 0, 1.6, 9.5, look.body, 0.6);
    if (!cab_behind)
        draw_cab();
    V2 a = iso.at(add(body, s, 3).x, add(body, s, 3).y, 9.5);
    cairo_set_line_width(cr, 0.9);
    set_rgb(cr, GUNMETAL);
    // the whip stays inside the icon even when the truck stands high in it
    double top = std::max(1.0, a.y - 9);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, a.x, top);
    cairo_stroke(cr);
    cairo_move_to(cr, a.x, top);
    cairo_line_to(cr, a.x + 6.5, top + 2);
    cairo_line_to(cr, a.x, top + 4.2);
    cairo_close_path(cr);
    set_rgb(cr, look.emblem);
    // Filling with preserve keeps the path, so the stroke below can outline the same shape without
    // building it again.
    cairo_fill_preserve(cr);
    set_rgb(cr, look.dark);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    V2 e = iso.at(add(body, s, -1.5).x, add(body, s, -1.5).y, 9.5);
    star(cr, e.x, e.y, 2.4, 0.55, look.emblem);
}

// Draws one man with his feet at screen point b. All sizes are fixed pixels, so the scale of an
// Iso affects where he stands but not how big he is.
void soldier(cairo_t* cr, V2 b, int facing, const SideLook& look)
{
    V2 d = rifle_dir(facing);
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    cairo_scale(cr, 2.6, 1.1);
    cairo_arc(cr, 0.3, 0.2, 1, 0, 2 * M_PI);
    // The path survives cairo_restore, as it is not part of the saved state. The circle built
    // under the scale therefore stays a flat ellipse, while the fill below runs with the normal
    // matrix.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.02, 0.35);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.3);
    set_rgb(cr, look.dark);
    double step = d.x >= 0 ? 1 : -1;
    cairo_move_to(cr, b.x - 0.8, b.y - 4);
    cairo_line_to(cr, b.x - 1.4 * step, b.y);
    cairo_move_to(cr, b.x + 0.8, b.y - 4);
    cairo_line_to(cr, b.x + 1.6 * step, b.y - 0.3);
    cairo_stroke(cr);
    // torso and pack, outlined
    cairo_rectangle(cr, b.x - 1.8, b.y - 8.6, 3.6, 4.8);
    set_rgb(cr, look.body);
    cairo_fill_preserve(cr);
    set_rgb(cr, look.dark);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // head and helmet
    cairo_arc(cr, b.x, b.y - 10.2, 1.6, 0, 2 * M_PI);
    set_rgb(cr, SKIN);
    cairo_fill(cr);
    // From pi to 2 pi is the upper half of the circle, because y grows downwards. Closing the path
    // gives the helmet a flat rim just above the middle of the face.
    cairo_arc(cr, b.x, b.y - 10.5, 1.9, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    set_rgb(cr, scale(look.body, 0.7));
    cairo_fill(cr);
    // the rifle, held at the shoulder and pointing the unit's way
    cairo_set_line_width(cr, 1.0);
    set_rgb(cr, hex_rgb(0x2a1d12));
    cairo_move_to(cr, b.x - d.x * 2.2, b.y - 6.3 - d.y * 1.1);
    // The vertical part of the direction is roughly halved, 3.2 against 6.5, to foreshorten the
    // rifle. This end point is the one rifle_tip() computes for the fire frames.
    cairo_line_to(cr, b.x + d.x * 6.5, b.y - 6.3 + d.y * 3.2);
    cairo_stroke(cr);
}

void infantry(cairo_t* cr, const Iso& iso, V2 o, int facing, const SideLook& look)
{
    std::vector<V2> spots;
    for (int i = 0; i < 3; i++)
        spots.push_back(soldier_spot(o, facing, i));
    // Men with a smaller ground y are painted first, so nearer ones overlap those behind them. The
    // sort loses the soldier numbers, which does not matter here because all three look alike.
    std::sort(spots.begin(), spots.end(), [](V2 a, V2 b) { return a.y < b.y; });
    for (V2 g : spots)
        soldier(cr, iso.at(g.x, g.y), facing, look);
}

void howitzer(cairo_t* cr, const Iso& iso, V2 o, int facing, const SideLook& look)
{
    V2 f = dir_ground(facing);
    shadow(cr, iso, add(o, {2, 2}), 16, 13, 0.35);
    block(cr, iso, o, f, 25, 15, 25, 15, 0, 0, 4, TRACK, 0.7);
    block(cr, iso, o, f, 24, 13, 20, 12, 1.5, 4, 8, look.body, 0.7);
    V2 t = add(o, f, -4);
    V2 bs = add(t, f, 6.5);
    V3 m = gun_muzzle(o, facing);
    bool behind = f.y < -0.2;
    // Barrel and dark muzzle disc are kept in one lambda so that they move together when the
    // facing decides whether the tube goes under or over the gun house.
    auto tube = [&] {
        barrel(cr, iso, {bs.x, bs.y, 12}, m, 2.6, scale(look.body, 0.72));
        V2 q = iso.at(m);
        cairo_arc(cr, q.x, q.y, 1.7, 0, 2 * M_PI);
        set_rgb(cr, scale(look.body, 0.45));
        cairo_fill(cr);
    };
    if (behind)
        tube();
    block(cr, iso, t, f, 14, 12, 12, 10.5, -0.5, 8, 14.5, mix(look.body, look.light, 0.2), 0.7);
    if (!behind)
        tube();
    V2 e = iso.at(t.x, t.y, 14.5);
    star(cr, e.x, e.y, 3.2, 0.55, look.emblem);
}

// ---- Fire ------------------------------------------------------------------------

void flash(cairo_t* cr, V2 p, V2 d, double size)
{
    // a star of flame stretched along the shot, white at the heart
    cairo_save(cr);
    cairo_translate(cr, p.x + d.x * size * 0.6, p.y + d.y * size * 0.6);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    for (int layer = 0; layer < 3; layer++) {
        // The layers shrink to 1, 0.7 and 0.4 of the size and are painted largest first; in the
        // reverse order the orange would cover the bright core.
        double k = 1 - layer * 0.3;
        for (int i = 0; i < 16; i++) {
            double a = i * M_PI / 8, r = (i % 2 ? 0.45 : 1.0) * size * k;
            // Only points in the forward half are lengthened, up to 1.9 times at the tip, since a
            // negative cosine is clamped to 0.
            double stretch = 1 + 0.9 * std::max(0.0, std::cos(a));
            double x = std::cos(a) * r * stretch, y = std::sin(a) * r * 0.8;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        static const uint32_t col[3] = {0xf0661c, 0xffc23a, 0xfffbe0};
        set_rgb(cr, hex_rgb(col[layer]));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void smoke(cairo_t* cr, V2 p, V2 d, double size, uint32_t seed)
{
    // The generator starts from the given seed, so the same call repeats the same puffs. Adding,
    // dropping or reordering a draw from rng changes every later puff in the picture.
    Rng rng(seed);
    for (int i = 0; i < 6; i++) {
        // Puffs lie between 0.3 and 1.6 sizes along the shot. The vertical scatter runs from -0.5
        // to 0.2, mostly negative, so the smoke tends to rise.
        double t = rng.range(0.3, 1.6) * size;
        double x = p.x + d.x * t + rng.range(-0.4, 0.4) * size,
               y = p.y + d.y * t + rng.range(-0.5, 0.2) * size;
        double r = rng.range(0.35, 0.6) * size;
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y,
                                                         r);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.94, 0.9);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.6, 0.58);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so ours can be dropped here;
        // without this each puff would leak one.
        cairo_pattern_destroy(g);
    }
    // the last tongue of flame at the muzzle
    cairo_arc(cr, p.x, p.y, size * 0.22, 0, 2 * M_PI);
    set_rgb(cr, hex_rgb(0xff9a2a));
    cairo_fill(cr);
}

V2 screen_dir(int facing) { return rifle_dir(facing); }

// One shot: frame r is the flash, frame w the smoke that follows it.
void shot(cairo_t* cr, V2 p, int facing, bool r, double size, uint32_t seed)
{
    if (r)
        flash(cr, p, screen_dir(facing), size);
    else
        smoke(cr, p, screen_dir(facing), size, seed);
}

// Draws the shots on a transparent overlay with the same anchors and scale as the tank icons, so
// it can be laid over them. big fires from the first three icon places, otherwise only the first
// does. The caller owns the returned surface.
cairo_surface_t* tank_fire(int facing, bool r, bool big)
{
    cairo_surface_t* s = new_surface(100, 100);
    cairo_t* cr = cairo_create(s);
    int n = big ? 3 : 1;
    for (int i = 0; i < n; i++) {
        // Icon corner plus ground point gives the tank's anchor: place 0 is 38 + 15, 44 + 20, so
        // (53, 64). The scale must stay ICON_K, as in draw_unit_icon, or the flash leaves the
        // muzzle.
        Iso iso{ICON_POS[i].x + ICON_GROUND.x, ICON_POS[i].y + ICON_GROUND.y, ICON_K};
        shot(cr, iso.at(tank_muzzle({0, 0}, facing)), facing, r, big ? 6.5 : 7.5,
             77 + i * 13 + facing);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* gun_fire(int facing, bool r, bool big)
{
    cairo_surface_t* s = new_surface(100, 100);
    cairo_t* cr = cairo_create(s);
    // The same anchor and scale as draw_unit_picture at corner (0, 0).
    Iso iso{50, 75, 1};
    int i = 0;
    for (V2 g : battery(big))
        shot(cr, iso.at(gun_muzzle(g, facing)), facing, r, 10, 31 + 7 * i++ + facing);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* rifle_fire(int facing, bool r)
{
    // the rifles crackle in turn: the leader and the left man, then the right man
    cairo_surface_t* s = new_surface(30, 30);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 3; i++) {
        V2 p = rifle_tip(ICON_GROUND.x, ICON_GROUND.y, facing, i);
        // The two frames are complementary: the men who flash in one are smoking in the other, so
        // each rifle shows something in both.
        bool fires = r ? (i != 2) : (i == 2);
        if (fires)
            flash(cr, p, rifle_dir(facing), 3.2);
        else
            smoke(cr, p, rifle_dir(facing), 3.6, 5 + i + facing);
    }
    cairo_destroy(cr);
    return s;
}

// ---- Signposts ---------------------------------------------------------------------

cairo_surface_t* signpost(int facing)
{
    cairo_surface_t* s = new_surface(100, 100);
    cairo_t* cr = cairo_create(s);
    Iso iso{50, 75, 1};
    shadow(cr, iso, {4, 4}, 12, 9, 0.35);
    const Rgb wood = hex_rgb(0x8a5a30);
    cairo_rectangle(cr, 46.5, 44, 3.5, 44);
    set_rgb(cr, wood);
    cairo_fill_preserve(cr);
    set_rgb(cr, scale(wood, 0.45));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // the pointer plank on top shows the way the sign faces
    V2 d = rifle_dir(facing);
    double sx = d.x >= 0 ? 1 : -1;
    // The floor of 0.3 keeps the slope finite when the sign points almost straight up or down the
    // screen. As d has length 1, the tilt cannot exceed 0.5 / 0.3, about 1.67, in either
    // direction.
    double tilt = d.y / std::max(0.3, std::fabs(d.x)) * 0.5;
    cairo_save(cr);
    cairo_translate(cr, 48.2, 50);
    // The fields are xx, yx, xy, yy, x0, y0. x is mirrored for signs that point left, and y is
    // sheared in proportion to x. With xy at 0 the plank's upright edges stay vertical.
    cairo_matrix_t lean = {sx, tilt * sx, 0, 1, 0, 0};
    cairo_transform(cr, &lean);
    cairo_move_to(cr, -9, -4);
    cairo_line_to(cr, 12, -4);
    cairo_line_to(cr, 18, 0);
    cairo_line_to(cr, 12, 4);
    cairo_line_to(cr, -9, 4);
    cairo_close_path(cr);
    // Restoring before the stroke keeps the outline an even 0.9 wide; under the lean matrix the
    // pen would be sheared too.
    cairo_restore(cr);
    set_rgb(cr, hex_rgb(0xd9a441));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex_rgb(0x4b3014));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // the board that carries the sign's number
    cairo_rectangle(cr, 31.5, 60.5, 34, 21);
    set_rgb(cr, hex_rgb(0xf6efd6));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex_rgb(0x4b3014));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_rectangle(cr, 33.5, 62.5, 30, 17);
    set_rgb(cr, hex_rgb(0x2a6fb0));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* canvas(int w, int h) { return new_surface(w, h); }

// Reads a facing from 1 to 6 at pos. A position past the end and any other character both give 0,
// so callers can treat 0 as failure: '4' gives 4, '7' and 'x' give 0.
int digit_at(const std::string& name, size_t pos)
{
    if (pos >= name.size())
        return 0;
    int d = name[pos] - '0';
    return d >= 1 && d <= 6 ? d : 0;
}

}  // namespace

// Draws one icon with its 30 x 30 corner at (x, y) on a context the caller owns. A family without
// a case of its own is drawn as infantry.
void draw_unit_icon(cairo_t* cr, double x, double y, char side, int family, int facing)
{
    SideLook look = side_look(side);
    // Infantry keeps scale 1 because soldier() draws in fixed pixels: a larger scale would only
    // spread the men apart and part them from the points rifle_fire() uses.
    Iso iso{x + ICON_GROUND.x, y + ICON_GROUND.y, family == FAM_INF ? 1 : ICON_K};
    switch (family) {
    case FAM_TANK: tank(cr, iso, {0, 0}, facing, look); break;
    case FAM_APC: apc(cr, iso, {0, 0}, facing, look, side); break;
    case FAM_HQ: hq(cr, iso, {0, 0}, facing, look); break;
    default: infantry(cr, iso, {0, 0}, facing, look); break;
    }
}

// Draws the guns of battery() in a 100 x 100 picture whose corner is (x, y), with the ground point
// at (x + 50, y + 75).
void draw_unit_picture(cairo_t* cr, double x, double y, char side, bool big, int facing)
{
    SideLook look = side_look(side);
    Iso iso{x + 50, y + 75, 1};
    std::vector<V2> guns = battery(big);
    // The gun with the smaller ground y goes first, so the nearer one overlaps it.
    std::sort(guns.begin(), guns.end(), [](V2 a, V2 b) { return a.y < b.y; });
    for (V2 g : guns)
        howitzer(cr, iso, g, facing, look);
}

// Builds the picture a file name asks for, trying fire frames, then signposts, then units. It
// returns nullptr for a name that fits none of them; otherwise the caller owns the surface and
// must destroy it.
cairo_surface_t* make_unit(const std::string& name)
{
    // The length test comes first so that size() - 4 cannot wrap around. The suffix must be lower
    // case.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".gif") != 0)
        return nullptr;
    std::string stem = name.substr(0, name.size() - 4);
    // fire frames: <family><facing><r|w>
    struct Fire {
        const char* prefix;
        int kind;
    } fires[] = {{"stkf", 0}, {"tkf", 1}, {"sarf", 2}, {"arf", 3}, {"inf", 4}};
    for (const Fire& f : fires) {
        std::string p = f.prefix;
        // The length has to fit exactly, one digit and one letter after the prefix. For example,
        // "tkf3r" gives facing 3 and the flash frame for three tanks, while "stkf3r" gives the
        // same for a single one.
        if (stem.size() == p.size() + 2 && stem.compare(0, p.size(), p) == 0) {
            int d = digit_at(stem, p.size());
            char fr = stem.back();
            // Once prefix and length fit, a bad digit or frame letter ends the search instead of
            // trying the other name forms.
            if (!d || (fr != 'r' && fr != 'w'))
                return nullptr;
            bool r = fr == 'r';
            switch (f.kind) {
            case 0: return tank_fire(d, r, false);
            case 1: return tank_fire(d, r, true);
            case 2: return gun_fire(d, r, false);
            case 3: return gun_fire(d, r, true);
            default: return rifle_fire(d, r);
            }
        }
    }
    if (stem.size() == 5 && stem.compare(0, 4, "sign") == 0 && digit_at(stem, 4))
        return signpost(digit_at(stem, 4));
    if (stem.size() < 4 || (stem.compare(0, 2, "us") != 0 && stem.compare(0, 2, "sv") != 0))
        return nullptr;
    // Only "us" and "sv" get this far, so the second letter is enough to tell the sides apart.
    char side = stem[1] == 's' ? 'u' : 's';
    int d = digit_at(stem, stem.size() - 1);
    // Cuts off the two side letters and the final digit: "ustank4" has 7 characters, so 4 are
    // taken from position 2, leaving "tank".
    std::string fam = stem.substr(2, stem.size() - 3);
    if (!d || stem.size() != fam.size() + 3)
        return nullptr;
    if (fam == "art" || fam == "sart") {
        cairo_surface_t* s = canvas(100, 100);
        cairo_t* cr = cairo_create(s);
        // "art" draws two guns and "sart" one, matching the "arf" and "sarf" fire frames.
        draw_unit_picture(cr, 0, 0, side, fam == "art", d);
        cairo_destroy(cr);
        return s;
    }
    int family = fam == "tank"   ? FAM_TANK
                 : fam == "minf" ? FAM_APC
                 : fam == "hq"   ? FAM_HQ
                 : fam == "inf"  ? FAM_INF
                                 : -1;
    if (family < 0)
        return nullptr;
    cairo_surface_t* s = canvas(30, 30);
    cairo_t* cr = cairo_create(s);
    draw_unit_icon(cr, 0, 0, side, family, d);
    // This releases only the context; our own reference keeps the surface alive for the caller.
    cairo_destroy(cr);
    return s;
}
