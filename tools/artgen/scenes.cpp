// The big pictures: the title (a battlefield drawn from the game's own tiles), the
// background of the order entry and scenario screens, and the two flags.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art.h"

namespace {

// ---- A map drawn the way the order entry screen draws it --------------------------

struct Scene {
    int rows, cols;
    std::vector<int> ter, road;
    struct U {
        int r, c;
        char side;
        int kind;  // 0..3 icon family, 4 artillery, 5 fire
        int facing, n;
    };
    std::vector<U> units;
    std::vector<std::pair<int, int>> blasts;
    int& t(int r, int c) { return ter[r * cols + c]; }
    int& rd(int r, int c) { return road[r * cols + c]; }
};

std::map<std::string, cairo_surface_t*>& cache() {
    static std::map<std::string, cairo_surface_t*> c;
    return c;
}

cairo_surface_t* pic(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end()) return it->second;
    cairo_surface_t* s = make_terrain(name);
    if (!s) s = make_road(name);
    if (!s) s = make_unit(name);
    if (!s) s = make_mark(name);
    c[name] = s;
    return s;
}

void put(cairo_t* cr, const std::string& name, double x, double y) {
    cairo_set_source_surface(cr, pic(name), x, y);
    cairo_paint(cr);
}

// Board neighbour of (r, c) in direction d, odd columns half a hex lower.
bool neighbour(const Scene& s, int r, int c, int d, int& nr, int& nc) {
    static const int er[7] = {0, -1, -1, 0, 1, 0, -1}, ec[7] = {0, 0, 1, 1, 0, -1, -1};
    static const int orr[7] = {0, -1, 0, 1, 1, 1, 0};
    nr = r + ((c & 1) ? orr[d] : er[d]);
    nc = c + ec[d];
    return nr >= 0 && nr < s.rows && nc >= 0 && nc < s.cols;
}

void draw_scene(cairo_t* cr, Scene& s, double ox, double oy) {
    static const char* ground[12] = {"clear.gif", "clear.gif", "water.gif", "desert.gif", "clear.gif", "clear.gif",
                                     "clear.gif", "swamp.gif", "clear.gif", "clear.gif", "clear.gif", "farm.gif"};
    auto pos = [&](int r, int c, double& x, double& y) {
        x = ox + r * 50;
        y = oy + r * 25;
        for (int k = 0; k < c; k++) {
            x += (k & 1) ? 25 : 75;
            y -= (k & 1) ? 37 : 12;
        }
    };
    for (int c = s.cols - 1; c >= 0; c--)
        for (int r = 0; r < s.rows; r++) {
            double x, y;
            pos(r, c, x, y);
            int t = s.t(r, c);
            put(cr, ground[t], x - 50, y);
            if (t == 4) put(cr, "forest.gif", x - 50, y - 50);
            if (t == 5) put(cr, "rough.gif", x - 50, y - 50);
            if (t == 8) put(cr, "lrough.gif", x - 50, y - 50);
            if (s.rd(r, c)) {
                bool w = t == 2;
                put(cr, w ? "brcen.gif" : "rdcen.gif", x - 50, y);
                for (int d = 1; d <= 6; d++) {
                    int nr, nc;
                    if (neighbour(s, r, c, d, nr, nc) && s.rd(nr, nc))
                        put(cr, (w ? "br" : "rd") + std::to_string(d) + ".gif", x - 50, y);
                }
            }
            if (t == 1) put(cr, "city.gif", x - 50, y - 50);
            if (t == 6) put(cr, "village.gif", x - 50, y - 50);
            if (t == 9) put(cr, "oil.gif", x - 50, y - 50);
            if (t == 10) put(cr, "afld.gif", x - 50, y - 50);
            for (const auto& u : s.units) {
                if (u.r != r || u.c != c) continue;
                std::string side = u.side == 'u' ? "us" : "sv";
                if (u.kind == 4) {
                    put(cr, side + "art" + std::to_string(u.facing) + ".gif", x - 50, y - 50);
                    continue;
                }
                static const char* fam[4] = {"tank", "minf", "hq", "inf"};
                std::string n = side + fam[u.kind] + std::to_string(u.facing) + ".gif";
                static const double ix[4] = {-12, -30, 9, -10}, iy[4] = {-6, 4, 1, 12};
                for (int i = 0; i < u.n; i++) put(cr, n, x + ix[i], y + iy[i]);
                if (u.kind == 0 && u.n >= 3) put(cr, "tkf" + std::to_string(u.facing) + "r.gif", x - 50, y - 50);
            }
            for (auto [br, bc] : s.blasts)
                if (br == r && bc == c) put(cr, "blast.gif", x - 50, y - 50);
        }
}

Scene battlefield() {
    Scene s;
    s.rows = 14;
    s.cols = 26;
    s.ter.assign(s.rows * s.cols, 0);
    s.road.assign(s.rows * s.cols, 0);
    Rng rng(1985);
    for (int r = 0; r < s.rows; r++)
        for (int c = 0; c < s.cols; c++) {
            double v = std::sin(r * 0.9 + c * 0.37) + std::cos(c * 0.61 - r * 0.45);
            int t = 0;
            if (v > 1.25) t = 4;
            else if (v < -1.35) t = 11;
            else if (rng.unit() < 0.08) t = 8;
            s.t(r, c) = t;
        }
    // a river winding across, a road that crosses it on a bridge, a town and a village
    for (int c = 0; c < s.cols; c++) {
        int r = int(6.5 + 2.2 * std::sin(c * 0.33));
        if (r >= 0 && r < s.rows) s.t(r, c) = 2;
        if (c % 3 == 0 && r + 1 < s.rows) s.t(r + 1, c) = 2;
    }
    for (int c = 0; c < s.cols; c++) {
        int r = 9 - c / 3;
        if (r < 0) break;
        s.rd(r, c) = 1;
        if (c % 3 == 2 && r - 1 >= 0) s.rd(r - 1, c) = 1;
    }
    for (auto [r, c] : std::vector<std::pair<int, int>>{{3, 14}, {3, 15}, {2, 15}, {4, 16}}) s.t(r, c) = 1;
    for (auto [r, c] : std::vector<std::pair<int, int>>{{9, 6}, {10, 7}}) s.t(r, c) = 6;
    for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {1, 6}}) s.t(r, c) = 5;
    s.t(12, 16) = 7;
    s.t(12, 17) = 7;
    s.units = {{8, 8, 'u', 0, 3, 3}, {9, 10, 'u', 0, 3, 4}, {10, 9, 'u', 3, 3, 3}, {11, 7, 'u', 4, 3, 1},
               {9, 12, 'u', 1, 2, 2}, {4, 10, 's', 0, 6, 4}, {5, 12, 's', 0, 6, 3}, {3, 11, 's', 1, 5, 3},
               {4, 13, 's', 3, 6, 3}, {2, 12, 's', 4, 6, 1}, {10, 11, 'u', 2, 2, 1}};
    s.blasts = {{5, 12}};
    return s;
}

cairo_surface_t* title() {
    cairo_surface_t* s = new_surface(1024, 768);
    cairo_t* cr = cairo_create(s);
    // a clear morning sky over distant blue ridges
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 360);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.72, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.82, 0.88, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.9, 0.76);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* sun = cairo_pattern_create_radial(820, 300, 10, 820, 300, 260);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    Rng rng(7);
    for (int layer = 0; layer < 3; layer++) {
        double base = 300 + layer * 16, amp = 46 - layer * 12;
        cairo_move_to(cr, 0, 768);
        for (int x = 0; x <= 1024; x += 8) {
            double y = base - amp * (0.5 + 0.5 * std::sin(x * 0.006 + layer * 2.1)) -
                       amp * 0.4 * std::sin(x * 0.021 + layer) - rng.range(0, 4);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, 1024, 768);
        cairo_close_path(cr);
        double v = 0.62 - layer * 0.1;
        cairo_set_source_rgb(cr, v * 0.8, v * 0.88, v);
        cairo_fill(cr);
    }
    // the battlefield, its far edge lost in the haze
    cairo_save(cr);
    cairo_rectangle(cr, 0, 318, 1024, 450);
    cairo_clip(cr);
    cairo_translate(cr, -150, 120);
    cairo_scale(cr, 1.22, 1.22);
    Scene sc = battlefield();
    draw_scene(cr, sc, 20, 300);
    cairo_restore(cr);
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, 312, 0, 420);
    cairo_pattern_add_color_stop_rgba(haze, 0, 0.86, 0.86, 0.84, 1);
    cairo_pattern_add_color_stop_rgba(haze, 1, 0.86, 0.86, 0.84, 0);
    cairo_rectangle(cr, 0, 312, 1024, 108);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    cairo_destroy(cr);
    return s;
}

// ---- Background --------------------------------------------------------------------

cairo_surface_t* background() {
    cairo_surface_t* s = new_surface(1024, 768);
    cairo_t* cr = cairo_create(s);
    // a campaign map on the table: paper, contour lines and a faint hex grid
    cairo_set_source_rgb(cr, 0.89, 0.86, 0.76);
    cairo_paint(cr);
    Rng rng(31);
    for (int i = 0; i < 2200; i++) {
        double x = rng.range(0, 1024), y = rng.range(0, 768);
        cairo_set_source_rgba(cr, 0.45, 0.36, 0.2, rng.range(0.03, 0.08));
        cairo_arc(cr, x, y, rng.range(0.6, 2.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    auto height = [](double x, double y) {
        return std::sin(x * 0.011) * std::cos(y * 0.014) + 0.6 * std::sin((x + y) * 0.007 + 1.3) +
               0.35 * std::cos(x * 0.023 - y * 0.017);
    };
    cairo_set_line_width(cr, 1);
    for (int lev = -6; lev <= 6; lev++) {
        double h = lev * 0.28;
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.18, lev % 3 == 0 ? 0.28 : 0.14);
        // marching squares, coarse: short segments where the height crosses the level
        for (int y = 0; y < 768; y += 6)
            for (int x = 0; x < 1024; x += 6) {
                double a = height(x, y) - h, b = height(x + 6, y) - h, c = height(x, y + 6) - h;
                if ((a > 0) != (b > 0) && (a > 0) != (c > 0)) {
                    double tx = a / (a - b), ty = a / (a - c);
                    cairo_move_to(cr, x + tx * 6, y);
                    cairo_line_to(cr, x, y + ty * 6);
                } else if ((a > 0) != (b > 0)) {
                    double tx = a / (a - b);
                    cairo_move_to(cr, x + tx * 6, y);
                    cairo_line_to(cr, x + tx * 6, y + 6);
                } else if ((a > 0) != (c > 0)) {
                    double ty = a / (a - c);
                    cairo_move_to(cr, x, y + ty * 6);
                    cairo_line_to(cr, x + 6, y + ty * 6);
                }
            }
        cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 0.4, 0.32, 0.2, 0.1);
    for (int r = -20; r < 40; r++)
        for (int c = 0; c < 24; c++) {
            double x = -200 + r * 50 + c * 50, y = 40 + r * 25 - c * 24.5;
            if (x < -100 || x > 1124 || y < -50 || y > 818) continue;
            diamond_path(cr, x, y + 25, 50, 25);
            cairo_stroke(cr);
        }
    // the left column: a lighter card for the turn, victory and scenario panels
    cairo_rectangle(cr, 4, 4, 252, 760);
    cairo_set_source_rgba(cr, 0.97, 0.95, 0.88, 0.78);
    cairo_fill(cr);
    cairo_rectangle(cr, 4.5, 4.5, 251, 759);
    cairo_set_source_rgba(cr, 0.35, 0.27, 0.15, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the steel plate under the caption, on which the last-turn line is written
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, 106, 0, 138);
    cairo_pattern_add_color_stop_rgb(plate, 0, 0.44, 0.44, 0.41);
    cairo_pattern_add_color_stop_rgb(plate, 1, 0.34, 0.34, 0.31);
    cairo_rectangle(cr, 10, 106, 240, 32);
    cairo_set_source(cr, plate);
    cairo_fill(cr);
    cairo_pattern_destroy(plate);
    cairo_rectangle(cr, 10.5, 106.5, 239, 31);
    cairo_set_source_rgb(cr, 0.18, 0.18, 0.16);
    cairo_stroke(cr);
    for (double x : {16.0, 244.0}) {
        cairo_arc(cr, x, 122, 2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.56);
        cairo_fill(cr);
    }
    // the sheet on the right: where the map and the scenario text lie
    cairo_rectangle(cr, 264, 24, 752, 636);
    cairo_set_source_rgba(cr, 0.98, 0.97, 0.92, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, 264.5, 24.5, 751, 635);
    cairo_set_source_rgba(cr, 0.35, 0.27, 0.15, 0.8);
    cairo_stroke(cr);
    // a faint compass rose under it all
    cairo_save(cr);
    cairo_translate(cr, 700, 380);
    for (int i = 0; i < 8; i++) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        double l = i % 2 ? 120 : 220;
        cairo_move_to(cr, 0, -l);
        cairo_line_to(cr, 18, 0);
        cairo_line_to(cr, -18, 0);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.5, 0.4, 0.25, 0.07);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 160, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.5, 0.4, 0.25, 0.09);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // the strip at the foot holds the hex summary and the buttons
    cairo_rectangle(cr, 256, 660, 768, 108);
    cairo_set_source_rgba(cr, 0.36, 0.3, 0.2, 0.18);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// ---- Flags --------------------------------------------------------------------------

void wave(cairo_t* cr, int w, int h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    for (int i = 0; i <= 6; i++) {
        double t = i / 6.0, v = 0.5 + 0.5 * std::sin(t * 3 * M_PI);
        cairo_pattern_add_color_stop_rgba(g, t, v > 0.5 ? 1 : 0, v > 0.5 ? 1 : 0, v > 0.5 ? 1 : 0,
                                          std::fabs(v - 0.5) * 0.22);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void flag_star(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 10; i++) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.4 : r;
        if (i == 0) cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        else cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

cairo_surface_t* us_flag() {
    cairo_surface_t* s = new_surface(90, 55);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 13; i++) {
        cairo_rectangle(cr, 0, i * 55.0 / 13, 90, 55.0 / 13 + 0.5);
        if (i % 2) cairo_set_source_rgb(cr, 1, 1, 1); else cairo_set_source_rgb(cr, 0.72, 0.1, 0.16);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 38, 55.0 * 7 / 13);
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.45);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < (r % 2 ? 5 : 6); c++) {
            flag_star(cr, 3.2 + c * 6.3 + (r % 2 ? 3.15 : 0), 2.6 + r * 3.1, 1.35);
            cairo_fill(cr);
        }
    wave(cr, 90, 55);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* sv_flag() {
    cairo_surface_t* s = new_surface(90, 55);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.8, 0.08, 0.06);
    cairo_paint(cr);
    Rgb gold = hex_rgb(0xffd83a);
    set_rgb(cr, gold);
    // the star outline above the hammer and sickle
    flag_star(cr, 17, 8, 4);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 17, 23);
    // sickle: a thick arc with a short handle
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 0, -1, 7, -M_PI * 0.45, M_PI * 0.85);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, -6.2, 3.2);
    cairo_line_to(cr, -9, 6.5);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // hammer across it
    cairo_move_to(cr, -6, -6);
    cairo_line_to(cr, 6.5, 7);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -5.5, -5.5);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -4.2, -1.9, 8.4, 3.8);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    wave(cr, 90, 55);
    cairo_destroy(cr);
    return s;
}

}  // namespace

cairo_surface_t* make_scene(const std::string& name) {
    if (name == "title.gif") return title();
    if (name == "vestmarkinf.gif") return background();
    if (name == "uflag.gif") return us_flag();
    if (name == "sflag.gif") return sv_flag();
    return nullptr;
}
