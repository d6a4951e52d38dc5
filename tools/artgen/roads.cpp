// Road and bridge hubs and arms for the main map (100 x 50) and the strategic map
// (32 x 16). An arm runs from the hex centre half-way to the neighbour's centre in its
// screen direction, so it meets the neighbour's opposite arm on their shared edge.
#include <cmath>

#include "art.h"

namespace {

// These are set during static initialisation by a function from another file, which works in any
// order because hex_rgb() reads no global state.
const Rgb ASPHALT = hex_rgb(0x6f6a61), DECK = hex_rgb(0xa78a62), RAIL = hex_rgb(0x4b3622);

// The steps of dir_screen() for the small hexes. There is no range check here, so d must lie
// within 0 to 6; make_road() passes only 1 to 6.
V2 small_dir(int d)
{
    static const V2 off[7] = {{0, 0}, {-16, -8}, {8, -12}, {24, -4}, {16, 8}, {-8, 12}, {-24, 4}};
    return off[d];
}

// Works in the ground plane: x across, y towards the viewer, squashed by half on screen.
void ground_frame(cairo_t* cr, double cx, double cy)
{
    // Moving before scaling keeps cx and cy in pixels. The squash then stays on cr for all later
    // drawing, so circles come out as flat ellipses and pen widths shrink vertically too.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.5);
}

// The arm's direction and length in ground units.
void arm_vector(int d, bool small, double& gx, double& gy, double& len)
{
    // Direction 3 on the main map is (75, -12) on screen and (75, -24) on the ground, 78.7 long.
    // len becomes half of that, 39.4, the distance to the shared edge, and (gx, gy) becomes
    // (0.952, -0.305). Direction 0 would divide by zero.
    V2 s = small ? small_dir(d) : dir_screen(d);
    gx = s.x;
    gy = s.y * 2;
    len = std::hypot(gx, gy) / 2;
    gx /= 2 * len;
    gy /= 2 * len;
}

cairo_surface_t* road_arm(int d)
{
    cairo_surface_t* s = new_surface(100, 50);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 50, 25);
    double gx, gy, len;
    arm_vector(d, false, gx, gy, len);
    double end = len + 1.5;  // a little past the edge, under the neighbour's arm
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 8);
    set_rgb(cr, ASPHALT);
    // The arm starts 2 units out, well within the hub's radius of 6.5, so no gap opens between the
    // two pictures when they are laid over each other.
    cairo_move_to(cr, gx * 2, gy * 2);
    cairo_line_to(cr, gx * end, gy * end);
    cairo_stroke(cr);
    // worn tracks and the centre line
    cairo_set_line_width(cr, 1.2);
    set_rgb(cr, scale(ASPHALT, 0.82));
    for (double o : {-2.4, 2.4}) {
        // (-gy, gx) is the arm's direction turned by a quarter, so o shifts each track sideways by
        // 2.4 units whatever way the arm points.
        cairo_move_to(cr, gx * 4 - gy * o, gy * 4 + gx * o);
        cairo_line_to(cr, gx * end - gy * o, gy * end + gx * o);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.9);
    set_rgb(cr, hex_rgb(0xe9e1c2));
    // Dashes of 4 with gaps of 4. The last is cut at end, and the loop test refuses one shorter
    // than 1 unit: in direction 3, end is 40.9 and the final dash runs from 38 to 40.9.
    for (double t = 6; t + 4 < end + 3; t += 8) {
        cairo_move_to(cr, gx * t, gy * t);
        cairo_line_to(cr, gx * std::min(t + 4, end), gy * std::min(t + 4, end));
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* road_hub()
{
    cairo_surface_t* s = new_surface(100, 50);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 50, 25);
    cairo_arc(cr, 0, 0, 6.5, 0, 2 * M_PI);
    set_rgb(cr, ASPHALT);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
    set_rgb(cr, scale(ASPHALT, 0.88));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// Takes a unit direction and draws from the water upwards, each layer covering part of the one
// below. from and to are distances from the hex centre, and half is half the deck's width.
void deck(cairo_t* cr, double gx, double gy, double from, double to, double half)
{
    double px = -gy, py = gx;
    auto quad = [&](double a, double b, double o0, double o1) {
        cairo_move_to(cr, gx * a + px * o0, gy * a + py * o0);
        cairo_line_to(cr, gx * b + px * o0, gy * b + py * o0);
        cairo_line_to(cr, gx * b + px * o1, gy * b + py * o1);
        cairo_line_to(cr, gx * a + px * o1, gy * a + py * o1);
        cairo_close_path(cr);
    };
    // the deck's shadow on the water, then piers, the planks and the rails
    cairo_save(cr);
    // Seven ground units are 3.5 pixels down the screen, which makes the deck seem to stand above
    // the water.
    cairo_translate(cr, 0, 7);
    quad(from, to, -half, half);
    cairo_set_source_rgb(cr, 0.12, 0.26, 0.42);
    cairo_fill(cr);
    cairo_restore(cr);
    double mid = (from + to) / 2;
    for (double o : {-half + 1, half - 1}) {
        // The piers start on the deck's line and hang 8 units below it. The planks painted next
        // hide their upper parts.
        cairo_rectangle(cr, gx * mid + px * o - 1.2, gy * mid + py * o, 2.4, 8);
        cairo_set_source_rgb(cr, 0.36, 0.32, 0.28);
        cairo_fill(cr);
    }
    quad(from, to, -half, half);
    set_rgb(cr, DECK);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    set_rgb(cr, scale(DECK, 0.72));
    for (double t = from + 1.5; t < to; t += 3) {
        // Each plank seam crosses the full width at a right angle to the arm, one every 3 units.
        cairo_move_to(cr, gx * t + px * -half, gy * t + py * -half);
        cairo_line_to(cr, gx * t + px * half, gy * t + py * half);
    }
    cairo_stroke(cr);
    for (double o : {-half, half}) {
        quad(from, to, o - 0.9, o + 0.9);
        set_rgb(cr, RAIL);
        cairo_fill(cr);
    }
}

cairo_surface_t* bridge_arm(int d)
{
    cairo_surface_t* s = new_surface(100, 50);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 50, 25);
    double gx, gy, len;
    arm_vector(d, false, gx, gy, len);
    // Starting at 11 tucks the deck under no gap: the hub's platform reaches 12. The rails' centre
    // lines, 5.2 to the side, begin sqrt(121 + 27) = 12.2 from the middle, just clear of it.
    deck(cr, gx, gy, 11, len + 1.5, 5.2);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* bridge_hub()
{
    cairo_surface_t* s = new_surface(100, 50);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 50, 25);
    // the central pier and its platform, wide enough that the arms' rails start outside it
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    cairo_arc(cr, 0, 0, 11.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.12, 0.26, 0.42);
    cairo_fill(cr);
    cairo_restore(cr);
    // The pier is painted before the platform, whose radius of 12 covers all but its foot.
    cairo_rectangle(cr, -5, 0, 10, 14);
    cairo_set_source_rgb(cr, 0.42, 0.4, 0.36);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
    set_rgb(cr, scale(DECK, 0.6));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 10.6, 0, 2 * M_PI);
    set_rgb(cr, DECK);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    set_rgb(cr, scale(DECK, 0.72));
    for (double y = -9; y <= 9; y += 3) {
        // Half the chord of the circle at height y, so the seams stop at the rim: 10.6 in the
        // middle and 5.6 at y = 9.
        double w = std::sqrt(std::max(0.0, 10.6 * 10.6 - y * y));
        cairo_move_to(cr, -w, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* small_arm(int d)
{
    cairo_surface_t* s = new_surface(32, 16);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 16, 8);
    double gx, gy, len;
    arm_vector(d, true, gx, gy, len);
    cairo_set_line_width(cr, 4);
    set_rgb(cr, hex_rgb(0x4d463e));
    cairo_move_to(cr, 0, 0);
    // Begins at the very centre, under the hub's colour, and runs 0.6 past the edge so that
    // antialiasing leaves no seam between two hexes.
    cairo_line_to(cr, gx * (len + 0.6), gy * (len + 0.6));
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* small_hub()
{
    cairo_surface_t* s = new_surface(32, 16);
    cairo_t* cr = cairo_create(s);
    ground_frame(cr, 16, 8);
    cairo_arc(cr, 0, 0, 3.2, 0, 2 * M_PI);
    set_rgb(cr, hex_rgb(0x4d463e));
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// Accepts just the prefix, one digit from 1 to 6 and ".gif": "rd3.gif" gives 3, "rd7.gif" and
// "rdcen.gif" give 0. The length is tested first, so the digit can be read without going out of
// range. As 0 is no direction, callers use it as false.
int arm_number(const std::string& name, const char* prefix)
{
    std::string p = prefix;
    if (name.size() == p.size() + 5 && name.compare(0, p.size(), p) == 0 &&
        name.compare(p.size() + 1, 4, ".gif") == 0) {
        int d = name[p.size()] - '0';
        if (d >= 1 && d <= 6)
            return d;
    }
    return 0;
}

}  // namespace

// Each call draws a new surface that passes to the caller. A null result means that the name is
// not a road picture, which lets pic() go on to the next maker.
cairo_surface_t* make_road(const std::string& name)
{
    if (name == "rdcen.gif")
        return road_hub();
    if (name == "brcen.gif")
        return bridge_hub();
    if (name == "mterdc.gif")
        return small_hub();
    if (int d = arm_number(name, "rd"))
        return road_arm(d);
    if (int d = arm_number(name, "br"))
        return bridge_arm(d);
    if (int d = arm_number(name, "mterd"))
        return small_arm(d);
    return nullptr;
}
