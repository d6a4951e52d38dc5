// The real program on the headless platform, driven by a script: the order entry screen
// after a new game, a recentring click, the strategic map with a click and OK. Screens
// are checked by probing pixels that only the right picture gives, at positions worked
// out from the grids and the state dumps.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/smap_fit.h"
#include "map_fixture.h"
#include "support/png_read.h"
#include "toolkit/res.h"

namespace fs = std::filesystem;

namespace {

// The screenshot; false when it cannot be read.
bool read_shot(const std::string& file, PngImage* s)
{
    *s = png_read(file);
    return s->width > 0;
}

struct Dump {
    int curr = -1, curc = -1, selr = -1, selc = -1;
    int rows = 0, cols = 0;
    std::map<std::pair<int, int>, std::vector<std::string>> hex;
    std::vector<std::vector<std::string>> units;  // id side type r c sp ef cmove ...
};

bool read_dump(const std::string& file, Dump* d)
{
    std::ifstream in(file);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "view") {
            ls >> d->curr >> d->curc >> d->selr >> d->selc;
        } else if (kind == "unit") {
            std::vector<std::string> f;
            std::string x;
            while (ls >> x)
                f.push_back(x);
            d->units.push_back(f);
        } else if (kind == "board") {
            ls >> d->rows >> d->cols;
        } else if (kind == "hex") {
            int r, c;
            ls >> r >> c;
            std::vector<std::string> f;
            std::string x;
            while (ls >> x)
                f.push_back(x);
            d->hex[{r, c}] = f;  // terrain rd unid obj sgt infl canfire mvcost
        }
    }
    return d->curr >= 0;
}

// Share of the picture's opaque pixels that the screenshot shows unchanged when the
// picture's top-left corner lies at (x, y) of the screen.
double match(const PngImage& s, const Bitmap* pic, int x, int y)
{
    int opaque = 0, same = 0;
    for (int py = 0; py < pic->height; py++)
        for (int px = 0; px < pic->width; px++) {
            if (!drawn_at(pic, px, py))
                continue;
            const int sx = x + px, sy = y + py;
            if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height)
                continue;
            opaque++;
            const Rgb p = pixel(pic, px, py);
            same += s.at(sx, sy) == (unsigned(p.r) << 16 | unsigned(p.g) << 8 | unsigned(p.b));
        }
    return opaque ? double(same) / opaque : 0.0;
}

class MapScreens : public MapTest {
protected:
    // A copy of the run directory to play in; false when there is no program file.
    bool work_dir()
    {
        const fs::path run = VM_RUN_DIR;
        const std::string prog = (run / "vestmark").string();
        if (!fs::exists(prog) || !res_has_archive(prog.c_str()) || !fs::exists(run / "tutor1.map"))
            return false;
        dir = fs::temp_directory_path() / ("vm_map_screens_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(run))
            if (e.is_regular_file())
                fs::copy_file(e.path(), dir / e.path().filename());
        return true;
    }
    // Runs the program on a script in the work directory; its exit status.
    int play(const std::string& name, const std::string& script)
    {
        std::ofstream(dir / name) << script;
        const std::string cmd = "cd '" + dir.string() + "' && ./vestmark --headless --script " +
                                name + " > " + name + ".out 2>&1";
        return std::system(cmd.c_str());
    }
    // Points the test's own view where the dump's view is.
    void view_of(const Dump& d)
    {
        bvf->g.curr = d.curr;
        bvf->g.curc = d.curc;
        bvf->g.brd.dmax = d.rows;
        bvf->g.brd.omax = d.cols;
    }
    fs::path dir;
    Bitmap* picture(const char* name)
    {
        Bitmap* b = nullptr;
        const std::string prog = std::string(VM_RUN_DIR) + "/vestmark";
        if (res_load_bitmap(win, prog.c_str(), &b, name))
            return nullptr;
        pics.push_back(b);
        return b;
    }
    void TearDown() override
    {
        for (Bitmap* b : pics)
            bitmap_delete(b);
        MapTest::TearDown();
    }
    std::vector<Bitmap*> pics;
};

}  // namespace

TEST_F(MapScreens, OrderEntryRecentringAndStrategicMap)
{
    if (!work_dir())
        GTEST_SKIP() << "no program file with pictures in " << VM_RUN_DIR;
    // The first scenario in the list is taken; a right press on grid cell (22, 27) of the
    // view recentres; on the strategic map (400, 300) lies in cell (39, 25). The view
    // starts on the first US unit.
    ASSERT_EQ(play("start.script", "menu File \"New Game\"\nwait 100\nbutton START\nwait "
                                   "500\ndump d0.txt\nquit\n"),
              0);
    Dump d0;
    ASSERT_TRUE(read_dump((dir / "d0.txt").string(), &d0));
    // The checks below look at the view around (5, 5): a right press brings it there.
    view_of(d0);
    int gr5 = -1, gc5 = -1;
    for (int r = 0; r < GRID_MAXROW && gr5 < 0; r++)
        for (int c = 0; c < GRID_MAXCOL; c++) {
            int br, bc;
            eord_grid_to_brd(win, r, c, &br, &bc);
            if (br == 5 && bc == 5) {
                gr5 = r;
                gc5 = c;
                break;
            }
        }
    ASSERT_GE(gr5, 0);
    const GridCell& at5 = eord_grid(bvf)->cell[gr5][gc5];
    GRID* cty = bvf->cty_grid;
    const int rx = cty->cell[22][27].x, ry = cty->cell[22][27].y + 25;
    std::ostringstream script;
    script << "menu File \"New Game\"\n"
              "wait 100\n"
              "button START\n"
              "wait 500\n"
              "click "
           << at5.x << " " << at5.y + 25
           << " right\n"
              "wait 500\n"
              "move 5 5\n"
              "dump d1.txt\n"
              "shot entry.png\n"
              "click "
           << rx << " " << ry
           << " right\n"
              "move 5 5\n"
              "dump d2.txt\n"
              "shot recentred.png\n"
              "menu Reports \"Strategic Map\"\n"
              "wait 100\n"
              "shot smap1.png\n"
              "click 400 300\n"
              "move 995 700\n"
              "shot smap2.png\n"
              "button OK\n"
              "wait 100\n"
              "move 5 5\n"
              "dump d3.txt\n"
              "shot back.png\n"
              "quit\n";
    ASSERT_EQ(play("map.script", script.str()), 0) << "see " << (dir / "map.script.out");

    Dump d1, d2, d3;
    ASSERT_TRUE(read_dump((dir / "d1.txt").string(), &d1));
    ASSERT_TRUE(read_dump((dir / "d2.txt").string(), &d2));
    ASSERT_TRUE(read_dump((dir / "d3.txt").string(), &d3));
    PngImage entry, recentred, smap1, smap2, back;
    ASSERT_TRUE(read_shot((dir / "entry.png").string(), &entry));
    ASSERT_TRUE(read_shot((dir / "recentred.png").string(), &recentred));
    ASSERT_TRUE(read_shot((dir / "smap1.png").string(), &smap1));
    ASSERT_TRUE(read_shot((dir / "smap2.png").string(), &smap2));
    ASSERT_TRUE(read_shot((dir / "back.png").string(), &back));

    // The recentring press made the pressed cell's hex the anchor.
    EXPECT_EQ(d2.curr, d1.curr + 2);
    EXPECT_EQ(d2.curc, d1.curc);

    // Every visible objective hex shows its owner's marker: the right marker matches where
    // the other two do not. The first marker found also fixes where the main window's
    // client area lies on the screen.
    Bitmap* markers[3] = {picture("objus.gif"), picture("objsv.gif"), picture("objun.gif")};
    ASSERT_TRUE(markers[0] && markers[1] && markers[2]);
    view_of(d1);
    const GRID* grid = eord_grid(bvf);
    int ox = -1, oy = -1, checked = 0;
    for (int r = 0; r < grid->nrow; r++)
        for (int c = 0; c < grid->ncol; c++) {
            const GridCell& cell = grid->cell[r][c];
            int br, bc;
            eord_grid_to_brd(win, r, c, &br, &bc);
            if (br < 0 || !cell.visible)
                continue;
            const auto& f = d1.hex[{br, bc}];
            ASSERT_GE(f.size(), 4u);
            if (f[3] == "0" || f[2] != "0")
                continue;  // objectives without a unit
            const int mx = cell.x - 32, my = cell.y + 15;
            if (mx < 262 || my < 32 || mx + 20 > 978 || my + 20 > 628)
                continue;
            const int want = f[3] == "u" ? 0 : f[3] == "s" ? 1 : 2;
            if (ox < 0) {
                double best = 0;
                for (int y = 0; y <= 80; y++)
                    for (int x = 0; x <= 20; x++) {
                        const double m = match(entry, markers[want], mx + x, my + y);
                        if (m > best)
                            best = m, ox = x, oy = y;
                    }
                ASSERT_GT(best, 0.8) << "no objective marker near hex " << br << "," << bc;
            }
            for (int k = 0; k < 3; k++) {
                const double m = match(entry, markers[k], mx + ox, my + oy);
                if (k == want)
                    EXPECT_GT(m, 0.8) << "marker of hex " << br << "," << bc;
                else
                    EXPECT_LT(m, 0.5)
                        << "wrong marker " << k << " matches at hex " << br << "," << bc;
            }
            checked++;
        }
    EXPECT_GT(checked, 0) << "no objective in the first view";

    // The strategic map shows the whole board (the first scenario's at full size) with
    // the order entry anchor outlined; after the click the outline sits on the clicked
    // hex, the board stays where it was, and OK hands that hex back as the anchor.
    Bitmap* outline = picture("mtebrd.gif");
    ASSERT_TRUE(outline);
    const int sx = (1024 - 1010) / 2, sy = (768 - 715) / 2;
    view_of(d2);
    const SmapFit& fit = smap_fit(bvf);
    ASSERT_EQ(fit.num, fit.den);
    auto outline_at = [&](int r, int c, int* x, int* y) {
        const Point p = smap_fit_point(bvf, r, c);
        *x = sx + p.x - 16;
        *y = sy + p.y - 8;
    };
    int x1, y1;
    outline_at(d2.curr, d2.curc, &x1, &y1);
    EXPECT_GT(match(smap1, outline, x1, y1), 0.6);
    int newr, newc;
    if (smap_fit_cell(bvf, make_point(400, 300), &newr, &newc)) {
        EXPECT_EQ(d3.curr, newr);
        EXPECT_EQ(d3.curc, newc);
        int x2, y2;
        outline_at(newr, newc, &x2, &y2);
        EXPECT_GT(match(smap2, outline, x2, y2), 0.6);
        // Only the outlines' hexes changed.
        auto near = [](int x, int y, int ox, int oy) {
            return x >= ox - 2 && x < ox + 34 && y >= oy - 2 && y < oy + 18;
        };
        int moved = 0;
        for (int y = sy + 10; y < sy + 620; y++)
            for (int x = sx + 10; x < sx + 990; x++)
                moved += !(smap1.at(x, y) == smap2.at(x, y)) && !near(x, y, x1, y1) &&
                         !near(x, y, x2, y2);
        EXPECT_EQ(moved, 0);
    } else {
        EXPECT_EQ(d3.curr, d2.curr);
        EXPECT_EQ(d3.curc, d2.curc);
    }
    // Back on the order entry screen the strategic window is gone: most of the area it
    // covered looks different now.
    int differ = 0, total = 0;
    for (int y = sy; y < sy + 715; y += 7)
        for (int x = sx; x < sx + 1010; x += 7) {
            total++;
            differ += !(back.at(x, y) == smap2.at(x, y));
        }
    EXPECT_GT(differ, total / 2);
    if (!std::getenv("VM_KEEP"))
        fs::remove_all(dir);
}

// A left press on a unit of the side on the move selects it: its hex gets the selected
// outline and the hexes it can reach turn to their shaded pictures.
TEST_F(MapScreens, SelectionOutlinesTheUnitAndShadesItsReach)
{
    if (!work_dir())
        GTEST_SKIP() << "no program file with pictures in " << VM_RUN_DIR;
    const std::string start =
        "menu File \"New Game\"\nwait 100\nbutton START\nwait 500\nmove 5 5\n";
    ASSERT_EQ(play("start.script", start + "dump d0.txt\nquit\n"), 0);
    Dump d0;
    ASSERT_TRUE(read_dump((dir / "d0.txt").string(), &d0));
    view_of(d0);
    const GRID* grid = eord_grid(bvf);

    // A unit of the side on the move, not a sign, with movement left, well inside the view.
    int ur = -1, uc = -1, cx = 0, cy = 0;
    for (const auto& u : d0.units) {
        if (u.size() < 8 || u[1] != "u" || u[2] == "8" || u[3] == "-1" || std::stoi(u[7]) < 1)
            continue;
        const int r = std::stoi(u[3]) - d0.curr + 20, c = std::stoi(u[4]) - d0.curc + 27;
        if (r < 0 || c < 0 || r >= grid->nrow || c >= grid->ncol)
            continue;
        const GridCell& cell = grid->cell[r][c];
        if (cell.x < 360 || cell.x > 880 || cell.y < 80 || cell.y > 560)
            continue;
        ur = std::stoi(u[3]);
        uc = std::stoi(u[4]);
        cx = cell.x;
        cy = cell.y + 25;
        break;
    }
    ASSERT_GE(ur, 0) << "no US unit to select in the first view";
    std::ostringstream script;
    script << start << "shot before.png\nclick " << cx << " " << cy
           << "\nmove 5 5\ndump d1.txt\nshot selected.png\nquit\n";
    ASSERT_EQ(play("select.script", script.str()), 0) << "see " << (dir / "select.script.out");
    Dump d1;
    ASSERT_TRUE(read_dump((dir / "d1.txt").string(), &d1));
    EXPECT_EQ(d1.selr, ur);
    EXPECT_EQ(d1.selc, uc);
    PngImage before, selected;
    ASSERT_TRUE(read_shot((dir / "before.png").string(), &before));
    ASSERT_TRUE(read_shot((dir / "selected.png").string(), &selected));

    // Top corners of the plain clear hexes (no road, unit or objective) well inside the
    // view, split by whether the dump gives them a move cost.
    Bitmap* clear = picture("clear.gif");
    Bitmap* dclear = picture("dclear.gif");
    Bitmap* brdr = picture("brdr.gif");
    ASSERT_TRUE(clear && dclear && brdr);
    auto plain_hexes = [&](const Dump& d, std::vector<std::pair<int, int>>* out,
                           std::vector<std::pair<int, int>>* reach) {
        view_of(d);
        const GRID* gr = eord_grid(bvf);
        for (int r = 0; r < gr->nrow; r++)
            for (int c = 0; c < gr->ncol; c++) {
                const GridCell& cell = gr->cell[r][c];
                int br, bc;
                eord_grid_to_brd(win, r, c, &br, &bc);
                if (br < 0 || cell.x < 320 || cell.x > 920 || cell.y < 40 || cell.y > 570)
                    continue;
                const auto& f = d.hex.at({br, bc});
                if (f.size() < 8 || f[0] != "0" || f[1] != "0" || f[2] != "0" || f[3] != "0")
                    continue;
                (f[7] != "-1" && reach ? reach : out)->push_back({cell.x, cell.y});
            }
    };
    std::vector<std::pair<int, int>> first, plain, reach;
    plain_hexes(d0, &first, nullptr);
    plain_hexes(d1, &plain, &reach);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(reach.empty()) << "the selected unit reaches no plain clear hex";

    // Where the client area lies on the screen: the offset at which "clear.gif" matches
    // a plain clear hex of the first view best.
    int ox = 0, oy = 0;
    double best = 0;
    for (int y = 0; y <= 80; y++)
        for (int x = 0; x <= 20; x++) {
            const double m = match(before, clear, first[0].first - 50 + x, first[0].second + y);
            if (m > best)
                best = m, ox = x, oy = y;
        }
    ASSERT_GT(best, 0.7);

    // Reachable hexes show the shaded ground, hexes out of reach the plain one.
    int shaded = 0;
    for (auto [x, y] : reach) {
        const double d = match(selected, dclear, x - 50 + ox, y + oy);
        EXPECT_GT(d, match(selected, clear, x - 50 + ox, y + oy))
            << "reachable hex at " << x << "," << y;
        shaded += d > 0.7;
    }
    EXPECT_GT(shaded, 0);
    for (auto [x, y] : plain)
        EXPECT_GE(match(selected, clear, x - 50 + ox, y + oy),
                  match(selected, dclear, x - 50 + ox, y + oy))
            << "hex out of reach at " << x << "," << y;

    // The selected hex carries the outline (its units and the pictures in front of it hide
    // part of it); a plain hex shows none of it.
    view_of(d1);
    const GridCell& sel = eord_grid(bvf)->cell[ur - d1.curr + 20][uc - d1.curc + 27];
    const double on = match(selected, brdr, sel.x - 50 + ox, sel.y + oy);
    const double off = match(selected, brdr, plain[0].first - 50 + ox, plain[0].second + oy);
    EXPECT_GT(on, 0.3);
    EXPECT_LT(off, 0.1);
    if (!std::getenv("VM_KEEP"))
        fs::remove_all(dir);
}
