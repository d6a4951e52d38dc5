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
    // Flat arrays in row order, one entry per hex. ter holds the terrain code that picks the
    // pictures, road is non-zero where a road passes, and obj is '0' for no objective or else the
    // letter of its holder.
    std::vector<int> ter, road;
    std::vector<char> obj;
    struct U {
        int r, c;
        // 'u' draws the US pictures and any other letter the Soviet ones.
        char side;
        int type;  // the game's unit types: 1 tank, 2 APC, 3 HQ, 4 artillery, 6 foot, 8 sign
        // facing runs from 1 to 6 and becomes part of the picture's name; sp decides how many
        // icons, or which size of picture, is drawn.
        int facing, sp;
        char mode = 'n';  // n, f, t, or m for no movement left
        // 1 and 2 pick their own marker, 3 and above share the largest, and 0 draws none.
        int barrage = 0;
        // 'n' means not firing. Any other letter is put into the name of the firing picture.
        char fire = 'n';
    };
    std::vector<U> units;
    // Row and column of each explosion, in that order.
    std::vector<std::pair<int, int>> blasts;
    // -1 matches no hex, so nothing is outlined until a scene sets both.
    int selr = -1, selc = -1;
    // Mode markers are drawn for this side's units only.
    char curside = 'u';
    // No bounds are checked here or in rd() and ob(); go through neighbour() before reading an
    // adjacent hex.
    int& t(int r, int c) { return ter[r * cols + c]; }
    int& rd(int r, int c) { return road[r * cols + c]; }
    char& ob(int r, int c) { return obj[r * cols + c]; }
    // Has to run before any hex is read or written, as it sets the size and the column count
    // behind every index. Units, blasts and the selection are left as they were.
    void init(int nr, int nc)
    {
        rows = nr;
        cols = nc;
        ter.assign(nr * nc, 0);
        road.assign(nr * nc, 0);
        obj.assign(nr * nc, '0');
    }
};

// Shared by all scenes. A picture stays here once it is made, so hundreds of hexes reuse a few
// surfaces.
std::map<std::string, cairo_surface_t*>& cache()
{
    static std::map<std::string, cairo_surface_t*> c;
    return c;
}

// The makers are asked in turn, and the first to return a surface wins. The cache keeps the
// surface: callers borrow it and must not destroy it.
cairo_surface_t* pic(const std::string& name)
{
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end())
        return it->second;
    cairo_surface_t* s = make_terrain(name);
    if (!s)
        s = make_road(name);
    if (!s)
        s = make_unit(name);
    if (!s)
        s = make_mark(name);
    c[name] = s;
    return s;
}

// x and y place the top left corner, in the units of cr's current transform, so a scaled context
// scales the tiles too.
void put(cairo_t* cr, const std::string& name, double x, double y)
{
    cairo_set_source_surface(cr, pic(name), x, y);
    cairo_paint(cr);
}

// Board neighbour of (r, c) in direction d, odd columns half a hex lower.
bool neighbour(const Scene& s, int r, int c, int d, int& nr, int& nc)
{
    // Columns are staggered, so the row change depends on the column's parity. Direction 3 from
    // (4, 0) leads to (4, 1), but from (4, 1) it leads to (5, 2).
    static const int er[7] = {0, -1, -1, 0, 1, 0, -1}, ec[7] = {0, 0, 1, 1, 0, -1, -1};
    static const int orr[7] = {0, -1, 0, 1, 1, 1, 0};
    nr = r + ((c & 1) ? orr[d] : er[d]);
    nc = c + ec[d];
    // nr and nc are filled in even when the hex lies off the board; use them only after a true
    // result.
    return nr >= 0 && nr < s.rows && nc >= 0 && nc < s.cols;
}

// Paints the scene in the order and at the offsets the order entry screen uses.
void draw_scene(cairo_t* cr, Scene& s, double ox, double oy)
{
    static const char* ground[12] = {"clear", "clear", "water", "desert", "clear", "clear",
                                     "clear", "swamp", "clear", "clear",  "clear", "farm"};
    auto pos = [&](int r, int c, double& x, double& y) {
        // Gives the middle of the hex's top corner. A row adds (50, 25), while columns add (75,
        // -12) and (25, -37) by turns. Hex (2, 3) lies at ox + 100 + 175 and oy + 50 - 61, that is
        // (275, -11) from the origin.
        x = ox + r * 50;
        y = oy + r * 25;
        for (int k = 0; k < c; k++) {
            x += (k & 1) ? 25 : 75;
            y -= (k & 1) ? 37 : 12;
        }
    };
    auto num = [](const std::string& p, int d, const char* tail = "") {
        return p + std::to_string(d) + tail + ".gif";
    };
    // Going from the last column to the first and down the rows moves towards the viewer, so tall
    // pictures overlap the hexes behind them and are overlapped by those in front.
    for (int c = s.cols - 1; c >= 0; c--)
        for (int r = 0; r < s.rows; r++) {
            double x, y;
            pos(r, c, x, y);
            int t = s.t(r, c);
            const Scene::U* unit = nullptr;
            // If two units share a hex, the last in the list is the one drawn.
            for (const auto& u : s.units)
                if (u.r == r && u.c == c)
                    unit = &u;
            // Terrain codes must stay within 0 to 11, the size of the table. Ground tiles are
            // placed at y; pictures with height start 50 pixels higher to leave room above the
            // hex.
            put(cr, std::string(ground[t]) + ".gif", x - 50, y);
            if (t == 4)
                put(cr, "forest.gif", x - 50, y - 50);
            if (t == 5)
                put(cr, "rough.gif", x - 50, y - 50);
            if (t == 8)
                put(cr, "lrough.gif", x - 50, y - 50);
            if (s.ob(r, c) != '0')
                put(cr, "objbrdr.gif", x - 50, y);
            if (r == s.selr && c == s.selc)
                put(cr, "brdr.gif", x - 50, y);
            if (s.rd(r, c)) {
                // Water under a road turns it into a bridge. Only this hex's own terrain counts,
                // so a bridge arm can meet a plain road arm at the bank.
                bool w = t == 2;
                put(cr, w ? "brcen.gif" : "rdcen.gif", x - 50, y);
                for (int dd = 1; dd <= 6; dd++) {
                    int nr, nc;
                    // An arm is drawn only if the neighbour has a road too. The neighbour draws
                    // the opposite arm itself, and the two meet at the edge.
                    if (neighbour(s, r, c, dd, nr, nc) && s.rd(nr, nc))
                        put(cr, num(w ? "br" : "rd", dd), x - 50, y);
                }
            }
            // Buildings come after the roads so that they cover them, whereas forest and rough
            // ground were painted earlier and the road runs over them.
            if (t == 1)
                put(cr, "city.gif", x - 50, y - 50);
            if (t == 6)
                put(cr, "village.gif", x - 50, y - 50);
            if (t == 9)
                put(cr, "oil.gif", x - 50, y - 50);
            if (t == 10)
                put(cr, "afld.gif", x - 50, y - 50);
            char o = s.ob(r, c);
            if (o != '0')
                put(cr,
                    o == 'u'   ? "objus.gif"
                    : o == 's' ? "objsv.gif"
                               : "objun.gif",
                    x - 32, y + 15);
            if (unit) {
                const Scene::U& u = *unit;
                std::string side = u.side == 'u' ? "us" : "sv";
                std::string mode;
                // The other side's modes stay hidden, whatever the unit holds.
                if (u.side == s.curside)
                    mode = u.mode == 'f'   ? "mdfire.gif"
                           : u.mode == 't' ? "mdtran.gif"
                           : u.mode == 'm' ? "mdmove.gif"
                                           : "";
                std::string bar = u.barrage >= 3   ? "bom3.gif"
                                  : u.barrage == 2 ? "bom2.gif"
                                  : u.barrage == 1 ? "bom1.gif"
                                                   : "";
                // For pictures that show the whole unit at once: one large image, with the markers
                // over it.
                auto picture = [&](const std::string& p) {
                    put(cr, p, x - 50, y - 50);
                    if (!bar.empty())
                        put(cr, bar, x - 15, y - 10);
                    if (!mode.empty())
                        put(cr, mode, x - 15, y + 10);
                };
                // Shows strength by the number of copies: one below 4, two from 4, three from 7
                // and four from 10, so sp 9 draws three. The markers come last, or the icons would
                // cover them.
                auto icons = [&](const std::string& p) {
                    put(cr, p, x - 12, y - 6);
                    if (u.sp >= 4)
                        put(cr, p, x - 30, y + 4);
                    if (u.sp >= 7)
                        put(cr, p, x + 9, y + 1);
                    if (u.sp >= 10)
                        put(cr, p, x - 10, y + 12);
                    if (!mode.empty())
                        put(cr, mode, x - 15, y + 10);
                    if (!bar.empty())
                        put(cr, bar, x - 15, y - 10);
                };
                if (u.type == 8) {
                    put(cr, num("sign", u.facing), x - 50, y - 50);
                    put(cr, "sarrow.gif", x - 50, y + 4);
                } else if (u.type == 4) {
                    // Artillery with sp above 6 uses the full picture and weaker batteries the one
                    // with an extra "s": a US battery with sp 9 facing 3 becomes "usart3.gif".
                    picture(num(side + (u.sp > 6 ? "art" : "sart"), u.facing));
                } else {
                    static const char* fam[4] = {"tank", "minf", "hq", "inf"};
                    // Maps the type to an index in fam. Types without a test of their own end up
                    // as infantry.
                    int f = u.type == 1 ? 0 : u.type == 2 ? 1 : u.type == 3 ? 2 : 3;
                    icons(num(side + fam[f], u.facing));
                }
                // The firing picture is laid over the unit with the same helper and thresholds, so
                // flashes line up with it. A strong tank facing 3 with fire 'r' uses "tkf3r.gif".
                // Tanks take a single firing picture although their icons are drawn as several
                // copies.
                if (u.fire != 'n') {
                    std::string fr(1, u.fire);
                    if (u.type == 1)
                        picture(num(u.sp > 6 ? "tkf" : "stkf", u.facing, fr.c_str()));
                    else if (u.type == 4)
                        picture(num(u.sp > 6 ? "arf" : "sarf", u.facing, fr.c_str()));
                    else
                        icons(num("inf", u.facing, fr.c_str()));
                }
            }
            // Drawn after the unit, so the explosion covers it.
            for (auto [br, bc] : s.blasts)
                if (br == r && bc == c)
                    put(cr, "blast.gif", x - 50, y - 50);
        }
}

// Paints the scene as the strategic map does, 32 x 16 hexes.
void draw_strategic(cairo_t* cr, Scene& s, double ox, double oy)
{
    static const char* ter[12] = {"mteclr", "mteobj", "mtewat", "mtedes", "mtefor", "mtergh",
                                  "mteobj", "mteswa", "mtergh", "mtedes", "mtedes", "mtefrm"};
    // The same walk as in draw_scene() with smaller steps: (16, 8) a row, then (24, -4) and (8,
    // -12) by turns for the columns. These match small_dir(), which is why the arms meet.
    for (int c = s.cols - 1; c >= 0; c--)
        for (int r = 0; r < s.rows; r++) {
            double x = ox + r * 16, y = oy + r * 8;
            for (int k = 0; k < c; k++) {
                x += (k & 1) ? 8 : 24;
                y -= (k & 1) ? 12 : 4;
            }
            int t = s.t(r, c);
            put(cr, std::string(ter[t]) + ".gif", x - 16, y);
            // Oil and airfields are overlays on the ground tile that the table gives for codes 9
            // and 10.
            if (t == 9)
                put(cr, "mteoil.gif", x - 16, y);
            if (t == 10)
                put(cr, "mteafd.gif", x - 16, y);
            // Cities and villages draw no road of their own here, but neighbours still send arms
            // towards them, because the inner test looks only at the road flag.
            if (s.rd(r, c) && t != 1 && t != 6) {
                put(cr, "mterdc.gif", x - 16, y);
                for (int d = 1; d <= 6; d++) {
                    int nr, nc;
                    if (neighbour(s, r, c, d, nr, nc) && s.rd(nr, nc))
                        put(cr, "mterd" + std::to_string(d) + ".gif", x - 16, y);
                }
            }
            char o = s.ob(r, c);
            if (o != '0')
                put(cr,
                    o == 'u'   ? "mteous.gif"
                    : o == 's' ? "mteosv.gif"
                               : "mteoun.gif",
                    x - 16, y);
            if (r == s.selr && c == s.selc)
                put(cr, "mtebrd.gif", x - 16, y);
            // Every unit in the hex is painted, so the last in the list ends up on top.
            for (const auto& u : s.units)
                if (u.r == r && u.c == c)
                    put(cr, u.side == 'u' ? "mteus.gif" : "mtesv.gif", x - 16, y);
        }
}

// The title's battlefield: a river runs down the middle, a road crosses it on a bridge,
// the US forces come from the left and the Soviet forces hold the right bank.
Scene battlefield()
{
    Scene s;
    s.init(18, 18);
    // With a fixed seed the layout stays put. Adding or removing a draw shifts the scattered rough
    // patches after it.
    Rng rng(1985);
    for (int r = 0; r < s.rows; r++)
        for (int c = 0; c < s.cols; c++) {
            // Two crossing waves give a value from -2 to 2: high ground for forest, low for
            // farmland. At (0, 0) it is 0 + 1 = 1, just short of the forest limit. The tests below
            // come later and override this choice.
            double v = std::sin(r * 0.9 + c * 0.37) + std::cos(c * 0.61 - r * 0.45);
            int t = 0;
            if (v > 1.15)
                t = 4;
            else if (v < -1.3)
                t = 11;
            else if (rng.unit() < 0.05)
                t = 8;
            int across = r + c, down = r - c;
            // across grows to the right of the screen and down towards the viewer, so a nearly
            // constant across makes a vertical river. The rounded sine moves the bank between 11
            // and 13, and the river is two steps wide.
            int bank = 12 + int(std::lround(1.2 * std::sin(down * 0.5)));
            if (across == bank || across == bank + 1)
                t = 2;
            // A marsh borders the right bank, but only in the part nearer the viewer.
            if (across == bank + 2 && down > 3)
                t = 7;
            if (across < 7 && down < -2)
                t = 5;
            s.t(r, c) = t;
        }
    auto set = [&](int r, int c, int t) { s.t(r, c) = t; };
    set(6, 11, 1);
    set(6, 12, 1);
    set(7, 11, 1);
    set(5, 11, 1);
    set(6, 5, 6);
    // the road climbs gently to the right, one direction-3 step a column
    for (int c = 0, r = 4; c < s.cols && r < s.rows; r += (c & 1), c++) {
        // The row is 4 + c / 2, since r grows only when leaving an odd column. Forest and rough
        // ground are cleared along the way but water is kept: at (7, 6) the river's terrain stays,
        // and draw_scene() makes a bridge there.
        s.rd(r, c) = 1;
        if (s.t(r, c) == 4 || s.t(r, c) == 5 || s.t(r, c) == 8)
            s.t(r, c) = 0;
    }
    s.ob(6, 5) = 'u';
    s.ob(6, 11) = 's';
    // The values are row, column, side, type, facing and sp. The order matters, as the firing
    // units below are picked by index.
    s.units = {{5, 4, 'u', 1, 3, 12}, {6, 4, 'u', 1, 3, 10}, {7, 3, 'u', 2, 3, 9},
               {5, 5, 'u', 6, 3, 12}, {7, 2, 'u', 4, 3, 9},  {6, 3, 'u', 3, 3, 5},
               {4, 5, 'u', 6, 2, 9},  {7, 8, 's', 1, 6, 12}, {8, 8, 's', 1, 6, 10},
               {9, 7, 's', 2, 5, 9},  {9, 6, 's', 6, 6, 9},  {6, 10, 's', 4, 6, 9},
               {8, 7, 's', 1, 6, 8}};
    for (auto& u : s.units)
        s.t(u.r, u.c) = s.t(u.r, u.c) == 2 || s.t(u.r, u.c) == 5 ? 0 : s.t(u.r, u.c);
    s.units[0].fire = 'r';
    s.units[1].fire = 'w';
    s.units[4].fire = 'r';
    s.units[7].fire = 'w';
    s.units[11].fire = 'r';
    s.blasts = {{8, 8}};
    return s;
}

// A sample of the order entry map, for reviewing the pieces together.
cairo_surface_t* preview()
{
    Scene s;
    s.init(9, 12);
    const int ter[9][12] = {
        {0, 0, 4, 4, 0, 11, 11, 0, 3, 3, 9, 3}, {0, 4, 4, 0, 0, 11, 0, 8, 3, 10, 3, 3},
        {0, 0, 0, 2, 2, 0, 0, 8, 3, 3, 3, 9},   {7, 0, 2, 2, 0, 1, 1, 0, 0, 5, 5, 3},
        {7, 7, 2, 0, 0, 1, 6, 0, 5, 5, 0, 0},   {0, 2, 2, 0, 4, 0, 0, 0, 0, 4, 4, 0},
        {2, 2, 0, 0, 4, 4, 0, 11, 11, 0, 4, 0}, {2, 0, 8, 0, 0, 0, 0, 11, 0, 6, 0, 0},
        {0, 0, 8, 8, 0, 7, 7, 0, 0, 0, 0, 0}};
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 12; c++)
            s.t(r, c) = ter[r][c];
    // A straight road down column 4 and one along row 4 cross at (4, 4), and four more hexes
    // branch off, so that arms in many directions appear.
    for (int r = 0; r < 9; r++)
        s.rd(r, 4) = 1;
    for (int c = 0; c < 12; c++)
        s.rd(4, c) = 1;
    s.rd(5, 3) = s.rd(6, 2) = s.rd(3, 5) = s.rd(2, 6) = 1;
    s.ob(3, 5) = 'u';
    s.ob(4, 6) = 's';
    s.ob(2, 9) = 'x';
    // The selected hex is the one holding the first unit, so the outline is seen together with a
    // unit.
    s.selr = 5;
    s.selc = 7;
    // Between them these cover both sides, the different strengths, modes and barrage levels, and
    // the sign. Two entries may not share a hex, or draw_scene() would show only the later one.
    s.units = {
        {5, 7, 'u', 1, 1, 12},         {6, 6, 'u', 1, 2, 5, 'm'},    {2, 1, 'u', 2, 3, 9, 'f', 1},
        {7, 4, 'u', 3, 4, 8},          {6, 9, 'u', 4, 5, 9, 'n', 2}, {7, 7, 'u', 4, 6, 4, 'f', 3},
        {1, 3, 'u', 6, 1, 12},         {8, 1, 'u', 6, 6, 3, 't'},    {3, 8, 's', 1, 4, 10},
        {2, 7, 's', 2, 5, 7, 'n', 1},  {1, 8, 's', 3, 6, 5},         {0, 6, 's', 4, 4, 12},
        {3, 10, 's', 6, 3, 9, 'n', 2}, {5, 10, 's', 1, 2, 4},        {7, 9, 'u', 8, 3, 1},
        {1, 10, 's', 6, 5, 2, 'n', 3}};
    s.units[0].fire = 'r';
    s.units[8].fire = 'w';
    s.units[4].fire = 'w';
    s.units[12].fire = 'r';
    s.blasts = {{8, 5}};
    cairo_surface_t* out = new_surface(1000, 920);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    draw_scene(cr, s, -40, 300);
    // the six facings in a row: tanks firing, riflemen firing, artillery firing
    for (int d = 1; d <= 6; d++) {
        // A fresh one-row scene for each facing, 160 pixels apart. The third unit has sp 9, so it
        // uses the full-size artillery.
        Scene f;
        f.init(1, 3);
        f.units = {{0, 0, 'u', 1, d, 12}, {0, 1, 's', 6, d, 12}, {0, 2, 'u', 4, d, 9}};
        for (auto& u : f.units)
            u.fire = 'r';
        draw_scene(cr, f, 40 + (d - 1) * 160, 600);
    }
    // the same map on the strategic scale, shown twice as large
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // The offsets are doubled by the scale as well, so (20, 400) lands at (40, 800), below the row
    // of facings.
    draw_strategic(cr, s, 20, 400);
    cairo_restore(cr);
    cairo_destroy(cr);
    return out;
}

// Builds up from back to front: sky, sun, ridges, battlefield and then haze. The order has to
// stay, as each layer hides the lower edge of the one before.
cairo_surface_t* title()
{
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
        // Each nearer layer sits 16 pixels lower, is less hilly and gets a darker colour, which
        // gives the impression of distance.
        double base = 300 + layer * 16, amp = 46 - layer * 12;
        cairo_move_to(cr, 0, 768);
        for (int x = 0; x <= 1024; x += 8) {
            // A long wave sets the hills and a shorter one roughens them. The random part, up to 4
            // pixels, only raises the line.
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
    // The clip is set before the scale, so it is in screen pixels: nothing of the field appears
    // above y = 318, the same height the haze is densest at.
    cairo_rectangle(cr, 0, 318, 1024, 450);
    cairo_clip(cr);
    cairo_scale(cr, 1.6, 1.6);
    Scene sc = battlefield();
    // These offsets are in scaled units: -300 and 340 put the first hex at (-480, 544), left of
    // the picture, so the board fills the width from edge to edge.
    draw_scene(cr, sc, -300, 340);
    cairo_restore(cr);
    // The haze thickens over the ridges down to the battlefield's cut edge, which it hides,
    // and thins out over the field: no band where the two pictures meet.
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, 278, 0, 430);
    cairo_pattern_add_color_stop_rgba(haze, 0, 0.86, 0.86, 0.84, 0);
    // The gradient starts at 278 and is 152 high, so 40 / 152 falls on y = 318, the field's cut
    // edge. The haze stays at 0.95 until 324 and fades to nothing at both ends.
    cairo_pattern_add_color_stop_rgba(haze, 40.0 / 152, 0.86, 0.86, 0.84, 0.95);
    cairo_pattern_add_color_stop_rgba(haze, 46.0 / 152, 0.86, 0.86, 0.84, 0.95);
    cairo_pattern_add_color_stop_rgba(haze, 1, 0.86, 0.86, 0.84, 0);
    cairo_rectangle(cr, 0, 278, 1024, 152);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    cairo_destroy(cr);
    return s;
}

// ---- Background --------------------------------------------------------------------

cairo_surface_t* background()
{
    cairo_surface_t* s = new_surface(1024, 768);
    cairo_t* cr = cairo_create(s);
    // a campaign map on the table: paper, contour lines and a faint hex grid
    cairo_set_source_rgb(cr, 0.89, 0.86, 0.76);
    cairo_paint(cr);
    Rng rng(31);
    // The specks are very faint one by one and build up where they overlap, which gives the paper
    // an uneven grain.
    for (int i = 0; i < 2200; i++) {
        double x = rng.range(0, 1024), y = rng.range(0, 768);
        cairo_set_source_rgba(cr, 0.45, 0.36, 0.2, rng.range(0.03, 0.08));
        cairo_arc(cr, x, y, rng.range(0.6, 2.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A smooth made-up landscape of three waves. Its value cannot leave the range -1.95 to 1.95,
    // and the 13 levels span -1.68 to 1.68.
    auto height = [](double x, double y) {
        return std::sin(x * 0.011) * std::cos(y * 0.014) + 0.6 * std::sin((x + y) * 0.007 + 1.3) +
               0.35 * std::cos(x * 0.023 - y * 0.017);
    };
    // contour lines by marching squares over the height field
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int step = 8;
    for (int lev = -6; lev <= 6; lev++) {
        double h = lev * 0.28;
        // Every third level is drawn stronger, like the index contours of a printed map; this
        // holds for negative levels too, since -3 % 3 is 0.
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.18, lev % 3 == 0 ? 0.3 : 0.15);
        for (int y = 0; y < 768; y += step)
            for (int x = 0; x < 1024; x += step) {
                // corners counter-clockwise from the top left, and where the level cuts each edge
                double v[4] = {height(x, y) - h, height(x + step, y) - h,
                               height(x + step, y + step) - h, height(x, y + step) - h};
                const double cx[4] = {double(x), double(x + step), double(x + step), double(x)};
                const double cy[4] = {double(y), double(y), double(y + step), double(y + step)};
                V2 cut[4];
                int n = 0;
                for (int e = 0; e < 4; e++) {
                    int f = (e + 1) % 4;
                    // An edge is cut only if its ends lie on different sides of the level. That
                    // also keeps the division below from having a zero divisor.
                    if ((v[e] > 0) == (v[f] > 0))
                        continue;
                    // Linear interpolation: with 0.1 at one end and -0.3 at the other, t is 0.1 /
                    // 0.4 = 0.25, a quarter of the way along.
                    double t = v[e] / (v[e] - v[f]);
                    cut[n++] = {cx[e] + (cx[f] - cx[e]) * t, cy[e] + (cy[f] - cy[e]) * t};
                }
                // Going round a square the sign changes an even number of times, so there are 0, 2
                // or 4 cuts and none is left without a partner. With 4 cuts, a saddle, they are
                // joined in the order found.
                for (int k = 0; k + 1 < n; k += 2) {
                    cairo_move_to(cr, cut[k].x, cut[k].y);
                    cairo_line_to(cr, cut[k + 1].x, cut[k + 1].y);
                }
            }
        // The whole level is stroked at once, so the translucent round caps do not darken where
        // the segments join.
        cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 0.4, 0.32, 0.2, 0.1);
    for (int r = -20; r < 40; r++)
        for (int c = 0; c < 24; c++) {
            // Uses the average column step, (75, -12) and (25, -37) halved to (50, -24.5), which
            // gives an even grid in place of the map's alternating steps.
            double x = -200 + r * 50 + c * 50, y = 40 + r * 25 - c * 24.5;
            // The loops reach well past the picture to fill its corners; hexes that cannot touch
            // it are skipped.
            if (x < -100 || x > 1124 || y < -50 || y > 818)
                continue;
            diamond_path(cr, x, y + 25, 50, 25);
            cairo_stroke(cr);
        }
    // the left column: a lighter card under the turn caption, the tutorial prompt and the
    // victory panel, with a tab as wide as the scenario titles; the map view (from x 260)
    // covers the whole tab
    auto card = [cr](double o) {
        cairo_move_to(cr, 4 + o, 4 + o);
        cairo_line_to(cr, 260 - o, 4 + o);
        cairo_line_to(cr, 260 - o, 88 + o);
        cairo_line_to(cr, 372 - o, 88 + o);
        cairo_line_to(cr, 372 - o, 400 - o);
        cairo_line_to(cr, 260 - o, 400 - o);
        cairo_line_to(cr, 260 - o, 764 - o);
        cairo_line_to(cr, 4 + o, 764 - o);
        cairo_close_path(cr);
    };
    card(0);
    cairo_set_source_rgba(cr, 0.97, 0.95, 0.88, 0.78);
    cairo_fill(cr);
    card(0.5);
    cairo_set_source_rgba(cr, 0.35, 0.27, 0.15, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // a faint compass rose under it all
    cairo_save(cr);
    cairo_translate(cr, 700, 380);
    for (int i = 0; i < 8; i++) {
        // Each point is turned from the same upright position; without the save the rotations
        // would add up.
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 4);
        // The four main points are long and the four between them short.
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
    cairo_destroy(cr);
    return s;
}

// ---- Flags --------------------------------------------------------------------------

void wave(cairo_t* cr, int w, int h)
{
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

// Alternates outer corners at r with inner ones at 0.4 r, every 36 degrees, starting straight up
// because screen y grows downwards. It only adds a path: us_flag() fills it and sv_flag() strokes
// it.
void flag_star(cairo_t* cr, double x, double y, double r)
{
    for (int i = 0; i < 10; i++) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.4 : r;
        if (i == 0)
            cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        else
            cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

cairo_surface_t* us_flag()
{
    cairo_surface_t* s = new_surface(90, 55);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 13; i++) {
        // Each stripe is half a pixel too tall and the next one paints over the excess, so no seam
        // shows at the fractional edges.
        cairo_rectangle(cr, 0, i * 55.0 / 13, 90, 55.0 / 13 + 0.5);
        if (i % 2)
            cairo_set_source_rgb(cr, 1, 1, 1);
        else
            cairo_set_source_rgb(cr, 0.72, 0.1, 0.16);
        cairo_fill(cr);
    }
    // The blue field is exactly seven stripes high, 29.6 pixels, and ends on a stripe's edge.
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

cairo_surface_t* sv_flag()
{
    cairo_surface_t* s = new_surface(90, 55);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.8, 0.08, 0.06);
    cairo_paint(cr);
    Rgb gold = hex_rgb(0xffd83a);
    // This colour stays set for every stroke and fill up to wave(), so no part of the emblem sets
    // its own.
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
    // The handle falls at about 45 degrees to the right, so turning the head by -45 degrees puts
    // it square across the handle's upper end.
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

// Every call draws anew and gives the surface to the caller, unlike pic(), which keeps what it
// makes. Names are matched exactly, "preview" without an extension, and an unknown one gives null.
cairo_surface_t* make_scene(const std::string& name)
{
    if (name == "title.gif")
        return title();
    if (name == "vestmarkinf.gif")
        return background();
    if (name == "uflag.gif")
        return us_flag();
    if (name == "sflag.gif")
        return sv_flag();
    if (name == "preview")
        return preview();
    return nullptr;
}
