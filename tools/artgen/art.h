// Shared ground of the picture generator: colours, the isometric projection, small
// solids and the per-family drawing entry points. Every picture is drawn into a cairo
// ARGB surface that the GIF writer then quantises.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// ---- Colours ---------------------------------------------------------------

struct Rgb {
    double r, g, b;
};

Rgb hex_rgb(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double f);
void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// The two sides' colours, used by every unit, marker and strategic counter.
struct SideLook {
    Rgb body, light, dark, emblem;
};
SideLook side_look(char side);  // 'u' or 's'

// Deterministic noise: art noise has its own generator, seeded per picture.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return (next() & 0xffffff) / double(0x1000000); }
    double range(double a, double b) { return a + (b - a) * unit(); }
};
uint32_t name_seed(const std::string& name);

// ---- Surfaces ----------------------------------------------------------------

cairo_surface_t* new_surface(int w, int h);
// Clears every pixel outside the diamond of half sizes (hw, hh) centred on (cx, cy),
// so the tile covers exactly its hex and nothing else.
void mask_diamond(cairo_surface_t* s, double cx, double cy, double hw, double hh);
// Multiplies colours by f: the shaded twins of reachable hexes.
void darken(cairo_surface_t* s, double f);
void diamond_path(cairo_t* cr, double cx, double cy, double hw, double hh);

// ---- Isometric projection ------------------------------------------------------
// Ground coordinates (gx, gy) lie in the map plane with gy pointing towards the viewer;
// z is height. A 100 x 50 hex diamond is the ground square |gx| + |gy| <= 50.

struct V2 {
    double x, y;
};
struct V3 {
    double x, y, z;
};

struct Iso {
    double cx, cy;  // screen position of the ground origin
    double k;       // scale: 1 for the main map
    V2 at(double gx, double gy, double z = 0) const
    {
        return {cx + k * gx, cy + k * (gy * 0.5 - z)};
    }
    V2 at(V3 p) const { return at(p.x, p.y, p.z); }
    V2 at(V2 g) const { return at(g.x, g.y, 0); }
};

// Screen offset of the neighbour's top corner in direction d (1..6) on the main map.
V2 dir_screen(int d);
// Unit vector in the ground plane pointing at the neighbour in direction d.
V2 dir_ground(int d);

// A lit, outlined planar face; drawn only when it faces the viewer. Its outward side is
// given by the winding (counter-clockwise seen from outside) or, when known, by a point
// inside the solid.
void face(cairo_t* cr, const Iso& iso, const V3* p, int n, Rgb c, double outline = 0.6,
          const V3* inside = nullptr);
// A block oriented along f (forward) and s (sideways) on the ground: the bottom
// rectangle len0 x wid0 at z0, the top rectangle len1 x wid1 at z1, the top shifted
// forward by shift. Good for hulls, turrets, houses.
void block(cairo_t* cr, const Iso& iso, V2 o, V2 f, double len0, double wid0, double len1,
           double wid1, double shift, double z0, double z1, Rgb c, double outline = 0.6);
// An upright cylinder (storage tanks, towers).
void cylinder(cairo_t* cr, const Iso& iso, V2 o, double r, double z0, double z1, Rgb c);
void shadow(cairo_t* cr, const Iso& iso, V2 o, double rx, double ry, double alpha);

// ---- Families ------------------------------------------------------------------
// Each returns a new surface of the picture's size, or nullptr for a name it does not draw.

cairo_surface_t* make_terrain(const std::string& name);  // grounds, features, strategic map
cairo_surface_t* make_road(const std::string& name);     // roads and bridges, both scales
cairo_surface_t* make_unit(const std::string& name);     // units, signs, fire frames
cairo_surface_t* make_mark(const std::string& name);     // outlines, markers, blast, icons, cursors
cairo_surface_t* make_scene(const std::string& name);    // title, background, flags
// The program's icon at size x size, drawn from the same vector art at every size: the
// window icons and the desktop's icon theme sizes.
cairo_surface_t* make_app_icon(int size);

// Unit drawing shared with the scenes: one unit icon or picture at a screen point.
void draw_unit_icon(cairo_t* cr, double x, double y, char side, int family, int facing);
void draw_unit_picture(cairo_t* cr, double x, double y, char side, bool big, int facing);
enum UnitFamily { FAM_TANK = 0, FAM_APC = 1, FAM_HQ = 2, FAM_INF = 3 };
