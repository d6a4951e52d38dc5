// The real program on the headless platform, driven by a script: the order entry screen
// after a new game, a recentring click, the strategic map with a click and OK. Screens
// are checked by probing pixels that only the right picture gives, at positions worked
// out from the grids and the state dumps.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "map_fixture.h"
#include "toolkit/res.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgb at(int x, int y) const
    {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

bool read_png(const std::string& file, Shot* s)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, file.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    s->width = int(img.width);
    s->height = int(img.height);
    s->rgba.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, s->rgba.data(), 0, nullptr) != 0;
}

struct Dump {
    int curr = -1, curc = -1;
    int rows = 0, cols = 0;
    std::map<std::pair<int, int>, std::vector<std::string>> hex;
};

bool read_dump(const std::string& file, Dump* d)
{
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "view") {
            ls >> d->curr >> d->curc;
        } else if (kind == "board") {
            ls >> d->rows >> d->cols;
        } else if (kind == "hex") {
            int r, c;
            ls >> r >> c;
            std::vector<std::string> f;
            std::string x;
            while (ls >> x) f.push_back(x);
            d->hex[{r, c}] = f;  // terrain rd unid obj sgt infl canfire mvcost
        }
    }
    return d->curr >= 0;
}

// Share of the picture's opaque pixels that the screenshot shows unchanged when the
// picture's top-left corner lies at (x, y) of the screen.
double match(const Shot& s, const Bitmap* pic, int x, int y)
{
    int opaque = 0, same = 0;
    for (int py = 0; py < pic->height; py++)
        for (int px = 0; px < pic->width; px++) {
            if (pic->mask && !pic->mask[py * pic->width + px]) continue;
            const int sx = x + px, sy = y + py;
            if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height) continue;
            opaque++;
            same += s.at(sx, sy) == pixel(pic, px, py);
        }
    return opaque ? double(same) / opaque : 0.0;
}

class Screens : public MapTest {
protected:
    Bitmap* picture(const char* name)
    {
        Bitmap* b = nullptr;
        const std::string prog = std::string(VM_RUN_DIR) + "/vestmark";
        if (res_load_bitmap(win, prog.c_str(), &b, name)) return nullptr;
        pics.push_back(b);
        return b;
    }
    void TearDown() override
    {
        for (Bitmap* b : pics) bitmap_delete(b);
        MapTest::TearDown();
    }
    std::vector<Bitmap*> pics;
};

}  // namespace

TEST_F(Screens, OrderEntryRecentringAndStrategicMap)
{
    const fs::path run = VM_RUN_DIR;
    const std::string prog = (run / "vestmark").string();
    if (!fs::exists(prog) || !res_has_archive(prog.c_str()) || !fs::exists(run / "tutor1.map"))
        GTEST_SKIP() << "no program file with pictures in " << run;
    const fs::path dir = fs::temp_directory_path() / ("vm_map_screens_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(run))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());

    // The first scenario in the list is taken; a right press on grid cell (22, 27) of the
    // view recentres; on the strategic map (400, 300) lies in cell (39, 25).
    GRID* cty = bvf->cty_grid;
    const int rx = cty->cell[22][27].x, ry = cty->cell[22][27].y + 25;
    std::ofstream(dir / "map.script") << "menu File \"New Game\"\n"
                                         "wait 100\n"
                                         "button START\n"
                                         "wait 500\n"
                                         "move 5 5\n"
                                         "dump d1.txt\n"
                                         "shot entry.png\n"
                                         "click " << rx << " " << ry << " right\n"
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
    const std::string cmd = "cd '" + dir.string() + "' && ./vestmark --headless --script map.script > out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "out.txt");

    Dump d1, d2, d3;
    ASSERT_TRUE(read_dump((dir / "d1.txt").string(), &d1));
    ASSERT_TRUE(read_dump((dir / "d2.txt").string(), &d2));
    ASSERT_TRUE(read_dump((dir / "d3.txt").string(), &d3));
    Shot entry, recentred, smap1, smap2, back;
    ASSERT_TRUE(read_png((dir / "entry.png").string(), &entry));
    ASSERT_TRUE(read_png((dir / "recentred.png").string(), &recentred));
    ASSERT_TRUE(read_png((dir / "smap1.png").string(), &smap1));
    ASSERT_TRUE(read_png((dir / "smap2.png").string(), &smap2));
    ASSERT_TRUE(read_png((dir / "back.png").string(), &back));

    // The recentring press made the pressed cell's hex the anchor.
    EXPECT_EQ(d2.curr, d1.curr + 2);
    EXPECT_EQ(d2.curc, d1.curc);

    // Every visible objective hex shows its owner's marker: the right marker matches where
    // the other two do not. The first marker found also fixes where the main window's
    // client area lies on the screen.
    Bitmap* markers[3] = {picture("objus.gif"), picture("objsv.gif"), picture("objun.gif")};
    ASSERT_TRUE(markers[0] && markers[1] && markers[2]);
    bvf->g.curr = d1.curr;
    bvf->g.curc = d1.curc;
    bvf->g.brd.dmax = d1.rows;
    bvf->g.brd.omax = d1.cols;
    const GRID* grid = eord_grid(bvf);
    int ox = -1, oy = -1, checked = 0;
    for (int r = 0; r < grid->nrow; r++)
        for (int c = 0; c < grid->ncol; c++) {
            const GridCell& cell = grid->cell[r][c];
            int br, bc;
            eord_grid_to_brd(win, r, c, &br, &bc);
            if (br < 0 || !cell.visible) continue;
            const auto& f = d1.hex[{br, bc}];
            ASSERT_GE(f.size(), 4u);
            if (f[3] == "0" || f[2] != "0") continue;  // objectives without a unit
            const int mx = cell.x - 32, my = cell.y + 15;
            if (mx < 262 || my < 32 || mx + 20 > 978 || my + 20 > 628) continue;
            const int want = f[3] == "u" ? 0 : f[3] == "s" ? 1 : 2;
            if (ox < 0) {
                double best = 0;
                for (int y = 0; y <= 80; y++)
                    for (int x = 0; x <= 20; x++) {
                        const double m = match(entry, markers[want], mx + x, my + y);
                        if (m > best) best = m, ox = x, oy = y;
                    }
                ASSERT_GT(best, 0.8) << "no objective marker near hex " << br << "," << bc;
            }
            for (int k = 0; k < 3; k++) {
                const double m = match(entry, markers[k], mx + ox, my + oy);
                if (k == want) EXPECT_GT(m, 0.8) << "marker of hex " << br << "," << bc;
                else EXPECT_LT(m, 0.5) << "wrong marker " << k << " matches at hex " << br << "," << bc;
            }
            checked++;
        }
    EXPECT_GT(checked, 0) << "no objective in the first view";

    // The strategic map opens centred on the order entry anchor, outlined; after the click
    // the outline sits on the clicked hex, and OK hands that hex back as the anchor.
    Bitmap* outline = picture("mtebrd.gif");
    ASSERT_TRUE(outline);
    const int sx = (1024 - 1010) / 2, sy = (768 - 715) / 2;
    auto centre_pos = [&](int cenc, int* x, int* y) {
        *x = sx + (cenc % 2 ? 498 : 474) - 16;
        *y = sy + (cenc % 2 ? 334 : 338);
    };
    int x1, y1;
    centre_pos(d2.curc, &x1, &y1);
    EXPECT_GT(match(smap1, outline, x1, y1), 0.6);
    int r39, c25;
    hfind_GRID(bvf->smp_grid, 400, 300, &r39, &c25);
    ASSERT_EQ(r39, 39);
    ASSERT_EQ(c25, 25);
    const int newr = d2.curr + 39 - 45, newc = d2.curc + 25 - (d2.curc % 2 ? 25 : 24);
    if (newr >= 0 && newc >= 0 && newr < d2.rows && newc < d2.cols) {
        EXPECT_EQ(d3.curr, newr);
        EXPECT_EQ(d3.curc, newc);
        int x2, y2;
        centre_pos(newc, &x2, &y2);
        EXPECT_GT(match(smap2, outline, x2, y2), 0.6);
        // The clicked hex now sits at the anchor cell: the map moved around it.
        int moved = 0;
        for (int y = sy + 10; y < sy + 620; y += 5)
            for (int x = sx + 10; x < sx + 990; x += 5) moved += !(smap1.at(x, y) == smap2.at(x, y));
        EXPECT_GT(moved, 1000);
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
    if (!std::getenv("VM_KEEP")) fs::remove_all(dir);
}
