// The real program on the headless platform, driven by scripts over the orders fixture
// map: clicks worked out from the grids and the view anchor the orders leave behind,
// state dumps read back. Both sides are played by persons.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/grid.h"
#include "game/smap_fit.h"
#include "orders_fixture.h"
#include "rules/astar.h"
#include "rules/neighbour.h"
#include "scripted_fixture.h"
#include "support/png_read.h"

namespace fs = std::filesystem;

namespace {

struct DumpUnit {
    int id, r, c, sp, ef, cmove, barrage;
    char mode;
};

struct Dump {
    std::map<std::string, std::string> rec;  // first record of each kind, after its key
    std::map<std::pair<int, int>, std::vector<std::string>> hex;
    std::vector<DumpUnit> units;  // in list order
};

bool read_dump(const fs::path& file, Dump* d)
{
    std::ifstream in(file);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "hex") {
            int r, c;
            ls >> r >> c;
            std::vector<std::string> f;
            std::string x;
            while (ls >> x)
                f.push_back(x);
            d->hex[{r, c}] = f;  // terrain rd unid obj sgt infl canfire mvcost
        } else if (kind == "unit") {
            DumpUnit u{};
            char side;
            int type, smove, mmove, facing, range;
            ls >> u.id >> side >> type >> u.r >> u.c >> u.sp >> u.ef >> u.cmove >> smove >> mmove >>
                u.barrage >> facing >> u.mode >> range;
            d->units.push_back(u);
        } else if (!d->rec.count(kind)) {
            d->rec[kind] = line.size() > kind.size() ? line.substr(kind.size() + 1) : "";
        }
    }
    return !d->units.empty();
}

// Unit list order of the fixture.
enum { TANK, INF_A, ART, INF_B, US_INF, INF_C, SOV_TANK, SIGN };

class Scripted : public ScriptedRun {
protected:
    Scripted() : ScriptedRun("vm_orders_") {}

    // Right clicks that move the view anchor from (*ar, *ac) until (r, c) is in view.
    std::vector<std::string> scroll_to(int* ar, int* ac, int r, int c)
    {
        std::vector<std::string> out;
        int gr, gc;
        for (int guard = 0; guard < 10; guard++) {
            bvf->g.curr = *ar;
            bvf->g.curc = *ac;
            if (cell_of(r, c, &gr, &gc))
                break;
            int best = 1 << 30, br = -1, bc = -1;
            for (int hr = 0; hr < ROWS; hr++)
                for (int hc = 0; hc < COLS; hc++)
                    if (cell_of(hr, hc, &gr, &gc) && as_hex_dist(hr, hc, r, c) < best) {
                        best = as_hex_dist(hr, hc, r, c);
                        br = hr;
                        bc = hc;
                    }
            out.push_back(click_hex(*ar, *ac, br, bc) + " right");
            *ar = br;
            *ac = bc;
        }
        return out;
    }

    // Runs the script after a new game of the fixture; returns the exit status.
    // Unpaced, the lines go as they are, from the view the orders start with.
    int run(const std::string& name, const std::vector<std::string>& lines, bool paced = true)
    {
        return run_script(name, new_game() + (paced ? view_at_5_5() : ""), lines, paced);
    }

    Dump dump(const std::string& file)
    {
        Dump d;
        EXPECT_TRUE(read_dump(dir / file, &d)) << file;
        return d;
    }

    // Pixels of a screenshot inside r whose colour is a strong red; -1 when it cannot be read.
    int red_pixels(const std::string& file, Rect r)
    {
        const PngImage shot = png_read((dir / file).string());
        if (shot.width == 0)
            return -1;
        int n = 0;
        for (int y = r.y; y < r.y + r.height && y < shot.height; y++)
            for (int x = r.x; x < r.x + r.width && x < shot.width; x++) {
                const unsigned p = shot.at(x, y);
                n += (p >> 16) > 200 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80;
            }
        return n;
    }
};

}  // namespace

TEST_F(Scripted, MoveAssaultBombardAndSignpost)
{
    // Nothing near enough to sight the tank's road but the infantry it attacks.
    ASSERT_GT(as_hex_dist(1, 13, 5, 5), 5);
    ASSERT_GT(as_hex_dist(1, 10, 5, 6), 5);
    ASSERT_EQ(as_hex_dist(1, 10, 1, 13), 3);
    std::vector<std::string> lines = {
        "dump d0.txt",           click_hex(5, 5, 8, 1),  // the signpost opens its window
        "shot sign.png",         "button OK",
        "dump d4.txt",           click_hex(8, 1, 5, 3),  // select the tank
        "shot select.png",       "dump d1.txt",
        click_hex(5, 3, 5, 5),  // move next to the infantry: the assault follows
        "shot assault.png",      "dump d2.txt",
        click_hex(5, 5, 1, 10),   // select the artillery
        click_hex(1, 10, 1, 13),  // and bombard
        "dump d3.txt",           "shot end.png",
    };
    // The Soviet side's orders: the infantry strikes back at the tank. Then the turns run
    // out and the victory check ends the game at the start of US turn 5.
    lines.push_back("button \"END TURN\"");
    // The Soviet view starts on its first unit, the infantry at (5, 6).
    int ar = 5, ac = 6;
    for (const auto& l : scroll_to(&ar, &ac, 5, 6))
        lines.push_back(l);
    lines.push_back(click_hex(ar, ac, 5, 6));
    lines.push_back(click_hex(5, 6, 5, 5));
    lines.push_back("dump d5.txt");
    for (int i = 0; i < 7; i++)
        lines.push_back("button \"END TURN\"");
    lines.push_back("shot over.png");
    lines.push_back("dump d6.txt");
    ASSERT_EQ(run("orders", lines), 0);
    Dump d0 = dump("d0.txt"), d1 = dump("d1.txt"), d2 = dump("d2.txt"), d3 = dump("d3.txt"),
         d4 = dump("d4.txt");
    EXPECT_EQ(d0.rec["st"], "3");
    EXPECT_EQ(d0.rec["view"], "5 5 -1 -1");

    EXPECT_EQ(d1.rec["view"], "5 3 5 3");
    EXPECT_EQ(d1.hex[std::make_pair(5, 4)][7], "3");  // one sighted step
    EXPECT_EQ(d1.hex[std::make_pair(5, 5)][7], "6");
    EXPECT_EQ(d1.hex[std::make_pair(5, 5)][6], "2");  // in the infantry's zone of control
    EXPECT_EQ(d1.hex[std::make_pair(5, 6)][6], "0");  // range 1, two hexes away: no mark

    // Tank 11 against infantry 8, table 3: 3 and 1 from the tank, 1 and 1 from the infantry.
    const DumpUnit& tank = d2.units[TANK];
    EXPECT_EQ(tank.r, 5);
    EXPECT_EQ(tank.c, 5);
    EXPECT_EQ(tank.sp, 7);
    EXPECT_EQ(tank.ef, 5);
    EXPECT_EQ(tank.cmove, 0);
    EXPECT_EQ(tank.mode, 'f');
    EXPECT_EQ(d2.units[INF_A].sp, 9);
    EXPECT_EQ(d2.units[INF_A].barrage, 1);
    EXPECT_EQ(d2.hex[std::make_pair(5, 4)][3], "u");  // the objective passed is taken
    EXPECT_EQ(d2.hex[std::make_pair(5, 3)][2], "0");
    EXPECT_EQ(d2.rec["view"], "5 5 -1 -1");

    EXPECT_EQ(d3.units[INF_B].sp, 9);
    EXPECT_EQ(d3.units[INF_B].ef, 5);
    EXPECT_EQ(d3.units[INF_B].barrage, 1);
    EXPECT_EQ(d3.units[ART].mode, 'f');
    EXPECT_EQ(d3.units[ART].cmove, 0);
    EXPECT_EQ(d3.rec["view"], "1 13 -1 -1");

    EXPECT_EQ(d4.rec["flags"], "0 0 0 501");

    Dump d5 = dump("d5.txt"), d6 = dump("d6.txt");
    EXPECT_EQ(d5.rec["st"], "4");
    EXPECT_EQ(d5.units[INF_A].mode, 'f');
    // Infantry 9/5 against the tank: 2+2+0+3+0+1-3 = 5 against 1+2+0+0+2+1+0+0 = 6, table 1:
    // 4 and 2 from the infantry, defence points from the tank.
    EXPECT_EQ(d5.units[INF_A].sp, 5);
    EXPECT_EQ(d5.units[INF_A].ef, 3);
    EXPECT_EQ(d5.units[TANK].sp, 7);
    EXPECT_EQ(d5.units[TANK].barrage, 1);
    EXPECT_EQ(d6.rec["turn"], "5 5");
    EXPECT_EQ(d6.rec["flags"], "1 0 104 501");  // two objectives of three: a minor US victory
    EXPECT_EQ(d4.rec["view"], "8 1 8 1");
}

TEST_F(Scripted, ResultsWindowsOfAMultiUnitAssault)
{
    // Infantry 9 against infantry 9 (table 2), then 7 against the tank's 9 (table 1): the
    // final page takes table 1's 4 strength and 2 efficiency.
    int ar = 5, ac = 5;
    std::vector<std::string> lines = scroll_to(&ar, &ac, 8, 12);
    const size_t scroll = lines.size();
    lines.insert(lines.end(),
                 {
                     "menu Options \"Display Combat Results\"",
                     click_hex(ar, ac, 8, 12),
                     click_hex(8, 12, 7, 12),
                     "shot battle1.png",
                     "button Details",
                     "shot details.png",
                     "button OK",
                     "shot battle2.png",
                     "button OK",
                     "shot final.png",
                     "dump before.txt",  // inside the last window: no attacker losses yet
                     "button OK",
                     "dump after.txt",
                 });
    ASSERT_EQ(run("multi", lines), 0);
    Dump before = dump("before.txt"), after = dump("after.txt");
    EXPECT_EQ(before.units[US_INF].sp, 10);
    EXPECT_EQ(after.units[US_INF].sp, 6);
    EXPECT_EQ(after.units[US_INF].ef, 4);
    EXPECT_EQ(after.units[US_INF].mode, 'f');
    EXPECT_EQ(after.units[INF_C].sp, 10);
    EXPECT_EQ(after.units[INF_C].barrage, 1);
    EXPECT_EQ(after.units[SOV_TANK].barrage, 1);

    // The final page has no "Details".
    lines.resize(scroll + 10);
    lines.push_back("button Details");
    EXPECT_EQ(run("nodetails", lines), 3);
}

TEST_F(Scripted, ResultsOffFromTheBombardmentWindow)
{
    std::vector<std::string> lines = {
        "menu Options \"Display Combat Results\"",
        click_hex(5, 5, 1, 10),
        click_hex(1, 10, 1, 13),
        "shot bombard.png",
        "dump during.txt",
        "button \"Results Off\"",
        "button OK",
        "dump d_bom.txt",
    };
    // With the option off the next assault shows only the box on the map.
    int ar = 1, ac = 13;
    for (const auto& l : scroll_to(&ar, &ac, 5, 3))
        lines.push_back(l);
    lines.push_back(click_hex(ar, ac, 5, 3));
    lines.push_back(click_hex(5, 3, 5, 5));
    lines.push_back("dump d_after.txt");
    ASSERT_EQ(run("resoff", lines), 0);
    Dump during = dump("during.txt"), bom = dump("d_bom.txt"), after = dump("d_after.txt");
    EXPECT_EQ(during.units[INF_B].ef, 6);  // the window comes before the losses
    EXPECT_EQ(bom.units[INF_B].ef, 5);
    EXPECT_EQ(after.units[TANK].mode, 'f');
    EXPECT_EQ(after.units[TANK].sp, 7);

    // A bombardment window has no "Details"; a second "Results Off" is gone.
    EXPECT_EQ(run("bomdetails", {lines[0], lines[1], lines[2], "button Details"}), 3);
    EXPECT_EQ(run("twice", {lines[0], lines[1], lines[2], lines[5], lines[5]}), 3);
}

// Escape and Enter close the strategic map and every results window as OK does, and the
// results window's page button names the page it leads to.
TEST_F(Scripted, EscapeAndEnterCloseTheMapAndTheResultsWindows)
{
    ASSERT_EQ(run("smap", {"menu Help Help", "key escape", "menu Reports \"Strategic Map\"",
                           "key enter", "button \"END TURN\"", "dump d.txt"}),
              0);
    EXPECT_EQ(dump("d.txt").rec["st"], "4");

    const std::vector<std::string> bombard = {"menu Options \"Display Combat Results\"",
                                              click_hex(5, 5, 1, 10), click_hex(1, 10, 1, 13)};
    for (const char* k : {"key escape", "key enter"}) {
        std::vector<std::string> lines = bombard;
        lines.push_back(k);
        lines.push_back("dump d_bom.txt");
        ASSERT_EQ(run("bombard", lines), 0) << k;
        EXPECT_EQ(dump("d_bom.txt").units[INF_B].ef, 5) << k;  // the losses after the window
    }

    int ar = 5, ac = 5;
    std::vector<std::string> lines = scroll_to(&ar, &ac, 8, 12);
    lines.insert(lines.end(),
                 {"menu Options \"Display Combat Results\"", click_hex(ar, ac, 8, 12),
                  click_hex(8, 12, 7, 12), "button Details", "button Summary", "button Details",
                  "key escape", "key enter", "key escape", "dump after.txt"});
    ASSERT_EQ(run("multi_keys", lines), 0);
    EXPECT_EQ(dump("after.txt").units[US_INF].sp, 6);
}

// The wheel over the map moves the view down, with Shift across; over the help it scrolls
// the text.
TEST_F(Scripted, TheWheelScrollsTheMapViewAndTheHelp)
{
    ASSERT_EQ(run("wheel", {"dump a.txt", "wheel 500 300 1", "dump b.txt", "wheel 500 300 1 shift",
                            "dump c.txt", "menu Help Help", "shot h1.png", "wheel 400 300 2",
                            "shot h2.png", "button OK"}),
              0);
    // From (5,5): three steps down the screen, then three across it from where the
    // horizontal bar stood.
    EXPECT_EQ(dump("a.txt").rec["view"], "5 5 -1 -1");
    EXPECT_EQ(dump("b.txt").rec["view"], "6 3 -1 -1");
    EXPECT_EQ(dump("c.txt").rec["view"], "8 5 -1 -1");
    std::ifstream h1(dir / "h1.png", std::ios::binary), h2(dir / "h2.png", std::ios::binary);
    std::string one((std::istreambuf_iterator<char>(h1)), {}),
        two((std::istreambuf_iterator<char>(h2)), {});
    EXPECT_FALSE(one.empty());
    EXPECT_NE(one, two) << "the help did not scroll";
}

TEST_F(Scripted, ASignpostWithoutItsSignItemSaysSoInRed)
{
    // The signpost window's first lines, on the screen (the window stands at 100, 100).
    const Rect top = make_rect(100, 100, 824, 120);
    const std::vector<std::string> lines = {click_hex(5, 5, 8, 1), "shot sign.png", "button OK",
                                            "dump d.txt"};
    ASSERT_EQ(run("found", lines), 0);
    EXPECT_EQ(red_pixels("sign.png", top), 0);  // the sign's own text is black

    // The same signpost when the scenario's sign item carries another number.
    std::ifstream in(dir / "tutor1.map");
    std::stringstream text;
    text << in.rdbuf();
    std::string map = text.str();
    const size_t at = map.find("ONE\n501\n");
    ASSERT_NE(at, std::string::npos);
    map.replace(at, 8, "ONE\n599\n");
    std::ofstream(dir / "tutor1.map") << map;
    ASSERT_EQ(run("missing", lines), 0);
    EXPECT_GT(red_pixels("sign.png", top), 40);  // "Can't find sign #501!"
    EXPECT_EQ(dump("d.txt").rec["flags"], "0 0 0 501");
}

// The view of a side's orders starts on its own units: at its first order entry on its
// first living unit in the list, later where it left the view.
TEST_F(Scripted, EachSidesViewStartsOnItsOwnUnits)
{
    const std::vector<std::string> lines = {
        "dump us1.txt",
        "wait 500",
        click_hex(5, 3, 8, 1) + " right",  // the US side leaves its view at the signpost
        "wait 500",
        "button \"END TURN\"",
        "dump sov1.txt",
        "wait 500",
        click_hex(5, 6, 3, 8) + " right",
        "wait 500",
        "button \"END TURN\"",
        "dump us2.txt",
        "wait 500",
        "button \"END TURN\"",
        "dump sov2.txt",
    };
    ASSERT_EQ(run("views", lines, false), 0);
    EXPECT_EQ(dump("us1.txt").rec["view"], "5 3 -1 -1");   // the tank, first in the list
    EXPECT_EQ(dump("sov1.txt").rec["view"], "5 6 -1 -1");  // infantry 2, the first Soviet
    EXPECT_EQ(dump("us2.txt").rec["view"], "8 1 -1 -1");
    EXPECT_EQ(dump("sov2.txt").rec["view"], "3 8 -1 -1");
}

// Two quick presses on a unit: the first selects it and brings it to the middle of the
// view, the second lands on the hex now under the pointer, which is marked, and must not
// move the unit there. After the double-click time the same press is an order. With
// "Centre on Selection" off a selection away from the view's edge keeps the view.
TEST_F(Scripted, ADoubleClickOnAUnitDoesNotMoveIt)
{
    const std::string on_tank = click_hex(5, 5, 5, 3);
    std::vector<std::string> lines = {click_hex(5, 3, 5, 5) + " right",
                                      "wait 500",
                                      on_tank,
                                      on_tank,
                                      "dump quick.txt",
                                      "wait 500",
                                      on_tank,
                                      "dump slow.txt"};
    ASSERT_EQ(run("double", lines, false), 0);
    Dump quick = dump("quick.txt"), slow = dump("slow.txt");
    EXPECT_EQ(quick.rec["view"], "5 3 5 3");
    EXPECT_EQ(quick.units[TANK].r, 5);
    EXPECT_EQ(quick.units[TANK].c, 3);
    // The press that waited moved the tank to the hex under the pointer.
    int gr, gc, br, bc;
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    ASSERT_TRUE(cell_of(5, 3, &gr, &gc));
    bvf->g.curr = 5;
    bvf->g.curc = 3;
    eord_grid_to_brd(win, gr, gc, &br, &bc);
    EXPECT_NE(slow.units[TANK].c, 3);
    EXPECT_EQ(slow.units[TANK].r, br);
    EXPECT_EQ(slow.units[TANK].c, bc);

    lines = {click_hex(5, 3, 5, 5) + " right", "wait 500", "menu Options \"Centre on Selection\"",
             on_tank, "dump kept.txt"};
    ASSERT_EQ(run("nocentre", lines, false), 0);
    EXPECT_EQ(dump("kept.txt").rec["view"], "5 5 5 3");
}

// END TURN pressed again at once, on the next side's new button, does nothing; so does one
// pressed in the first half second of a side's orders.
TEST_F(Scripted, AQuickSecondEndTurnDoesNothing)
{
    const std::vector<std::string> lines = {
        "button \"END TURN\"", "dump first.txt",  "wait 500", "button \"END TURN\"",
        "button \"END TURN\"", "dump second.txt", "wait 500", "button \"END TURN\"",
        "dump third.txt",
    };
    ASSERT_EQ(run("quick", lines, false), 0);
    Dump first = dump("first.txt"), second = dump("second.txt"), third = dump("third.txt");
    EXPECT_EQ(first.rec["st"], "3");
    EXPECT_EQ(second.rec["st"], "4");
    EXPECT_EQ(second.rec["turn"], "1 5");
    EXPECT_EQ(third.rec["st"], "3");
    EXPECT_EQ(third.rec["turn"], "2 5");
}

// With "Hand-over Screen" checked and persons on both sides, each side's orders begin
// behind a screen that names the side and hides the map, until "Begin Orders".
TEST_F(Scripted, TheHandOverScreenHidesTheMapBetweenTheSides)
{
    const Rect map_top = make_rect(260, 80, 720, 250);  // screen pixels of the view's top part
    const int map_area = map_top.width * map_top.height;
    auto black = [&](const std::string& file) {
        const PngImage shot = png_read((dir / file).string());
        int n = 0;
        for (int y = map_top.y; y < map_top.y + map_top.height && y < shot.height; y++)
            for (int x = map_top.x; x < map_top.x + map_top.width && x < shot.width; x++)
                n += shot.at(x, y) == 0;
        return n;
    };
    std::vector<std::string> lines = {
        "menu Options \"Hand-over Screen\"",
        "menu File \"New Game\"",
        "button START",
        "shot us.png",
        "dump us.txt",
        "button \"Begin Orders\"",
        "shot us_map.png",
        "dump us_orders.txt",
        "wait 500",
        "button \"END TURN\"",
        "shot sov.png",
        "dump sov.txt",
        "button \"Begin Orders\"",
        "dump sov_orders.txt",
    };
    ASSERT_EQ(run("handover", lines, false), 0);
    EXPECT_EQ(dump("us.txt").rec["st"], "3");
    EXPECT_EQ(dump("sov.txt").rec["st"], "4");
    EXPECT_EQ(dump("sov_orders.txt").rec["side"], "s 0 h");
    EXPECT_EQ(black("us.png"), map_area);
    EXPECT_EQ(black("sov.png"), map_area);
    EXPECT_LT(black("us_map.png"), map_area / 2);
    // Neither END TURN nor the map is there behind the screen, and no key gives an order
    // there; Enter begins the orders.
    lines.resize(3);
    lines.insert(lines.end(),
                 {"wait 500", "key ctrl+e", "key e", "key u", "menu Orders Hint", "dump keys.txt",
                  "key enter", "wait 500", "button \"END TURN\"", "dump begun.txt"});
    ASSERT_EQ(run("keys", lines, false), 0);
    EXPECT_EQ(dump("keys.txt").rec["st"], "3");
    EXPECT_EQ(dump("begun.txt").rec["st"], "4");
    lines.resize(3);
    lines.push_back("button \"END TURN\"");
    EXPECT_EQ(run("hidden", lines, false), 3);
    // Without the option the orders begin at once.
    EXPECT_EQ(run("plain", {"button \"Begin Orders\""}, false), 3);
}

TEST_F(Scripted, UndoByMenuAndKeysRestoresTheDump)
{
    const std::vector<std::string> lines = {
        click_hex(5, 5, 5, 3),  // select the tank
        "dump a.txt",
        "move" + click_hex(5, 3, 5, 5).substr(5),  // the pointer over the zone of control: Assault
        "shot preview.png",
        "dump p.txt",
        click_hex(5, 3, 5, 4),  // onto the objective
        "dump moved.txt",
        "menu Orders \"Undo Move\"",
        "dump b.txt",
        click_hex(5, 3, 5, 4),
        "key u",
        "dump c.txt",
        click_hex(5, 3, 5, 4),
        "key ctrl+z",
        "dump d.txt",
        "key u",  // "Nothing to undo"
        "shot nothing.png",
        "dump e.txt",
    };
    ASSERT_EQ(run("undo", lines), 0);
    auto text = [&](const std::string& f) {
        std::ifstream in(dir / f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string a = text("a.txt");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(text("moved.txt"), a);
    EXPECT_EQ(dump("moved.txt").hex[std::make_pair(5, 4)][3], "u");
    for (const char* f : {"p.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        EXPECT_EQ(text(f), a) << f;
}

// The arrow keys that take the keyboard's frame from (r, c) to (tr, tc): up, right, down
// and left step to the neighbours in directions 2, 3, 5 and 6.
static std::vector<std::string> arrows(BVF* bvf, int r, int c, int tr, int tc)
{
    const int dirs[4] = {2, 3, 5, 6};
    const char* names[4] = {"up", "right", "down", "left"};
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> came;
    std::vector<std::pair<int, int>> todo = {{r, c}};
    came[{r, c}] = {{-1, -1}, -1};
    for (size_t i = 0; i < todo.size() && !came.count({tr, tc}); i++)
        for (int k = 0; k < 4; k++) {
            int nr, nc;
            if (as_get_square(bvf, dirs[k], todo[i].first, todo[i].second, &nr, &nc) &&
                !came.count({nr, nc})) {
                came[{nr, nc}] = {todo[i], k};
                todo.push_back({nr, nc});
            }
        }
    std::vector<std::string> keys;
    for (std::pair<int, int> at{tr, tc}; came.count(at) && came[at].second >= 0;
         at = came[at].first)
        keys.insert(keys.begin(), std::string("key ") + names[came[at].second]);
    return keys;
}

TEST_F(Scripted, TheKeyboardPlaysWhatTheClicksPlay)
{
    std::vector<std::string> clicks = {
        click_hex(5, 5, 1, 10),  // select the artillery
        "dump c1.txt",
        click_hex(1, 10, 1, 13),  // and bombard
        "dump c2.txt",
    };
    int ar = 1, ac = 13;
    for (const auto& l : scroll_to(&ar, &ac, 5, 3))
        clicks.push_back(l);
    for (const auto& l : {click_hex(ar, ac, 5, 3), std::string("dump c3.txt"),
                          click_hex(5, 3, 5, 5),  // move next to the infantry and assault
                          std::string("dump c4.txt"), std::string("button \"END TURN\""),
                          std::string("dump c5.txt")})
        clicks.push_back(l);
    ASSERT_EQ(run("clicks", clicks), 0);

    // Tab takes the first unit able to act in the map's order: the artillery on row 1.
    std::vector<std::string> keys = {"key tab", "dump k1.txt"};
    for (const auto& k : arrows(bvf, 1, 10, 1, 13))
        keys.push_back(k);
    keys.insert(keys.end(), {"key enter", "dump k2.txt"});
    for (const auto& k : arrows(bvf, 1, 13, 5, 3))
        keys.push_back(k);
    keys.insert(keys.end(), {"key space", "dump k3.txt"});
    for (const auto& k : arrows(bvf, 5, 3, 5, 5))
        keys.push_back(k);
    keys.insert(keys.end(),
                {"key enter", "shot keys.png", "dump k4.txt", "key ctrl+e", "dump k5.txt"});
    ASSERT_EQ(run("keys", keys), 0);
    for (int i = 1; i <= 5; i++) {
        const std::string c = "c" + std::to_string(i) + ".txt",
                          k = "k" + std::to_string(i) + ".txt";
        std::ifstream a(dir / c), b(dir / k);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_FALSE(sa.str().empty()) << c;
        EXPECT_EQ(sa.str(), sb.str()) << c << " and " << k << " differ";
    }
    EXPECT_EQ(dump("k2.txt").units[ART].mode, 'f');
    EXPECT_EQ(dump("k4.txt").units[TANK].mode, 'f');
    EXPECT_EQ(dump("k5.txt").rec["st"], "4");
}

// After a window over the order entry screen closes, the summary panel describes the hex
// under the pointer at once, not the one it described before: here the strategic map
// moved the view to a corner, and the pointer, back over about where the tank was, lies on
// no unit.
TEST_F(Scripted, ThePanelDescribesTheHexUnderThePointerAfterAWindowCloses)
{
    const Rect line2 = make_rect(264, 737, 592, 20);  // screen pixels of the panel's second line
    // Pixels of the line that are not the panel's ground, the colour at its left end.
    auto written = [&](const std::string& file) {
        const PngImage shot = png_read((dir / file).string());
        if (shot.width < line2.x + line2.width || shot.height < line2.y + line2.height)
            return -1;
        const unsigned ground = shot.at(line2.x, line2.y);
        int n = 0;
        for (int y = line2.y; y < line2.y + line2.height; y++)
            for (int x = line2.x; x < line2.x + line2.width; x++)
                n += shot.at(x, y) != ground;
        return n;
    };
    const std::string over_tank = "move" + click_hex(5, 5, 5, 3).substr(5);
    const Point far = smap_fit_point(bvf, 9, 0);
    // Enter hands the strategic map's centre back, the pointer staying where it is.
    ASSERT_EQ(run("panel", {over_tank, "shot before.png", "menu Reports \"Strategic Map\"",
                            "click " + std::to_string(far.x) + " " + std::to_string(far.y),
                            "move" + click_hex(5, 5, 5, 3).substr(5), "key enter", "dump after.txt",
                            "shot after.png"}),
              0);
    EXPECT_EQ(dump("after.txt").rec["view"], "9 0 -1 -1");
    ASSERT_GT(written("before.png"), 200);
    EXPECT_EQ(written("after.png"), 0);
}
