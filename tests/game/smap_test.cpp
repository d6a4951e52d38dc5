// The strategic map: pictures by terrain, roads around towns, objectives, units and the
// centre outline; the summary line with grid and mouse numbers; clicks and OK.
#include <string>
#include <utility>

#include "game/smap.h"
#include "game/smap_fit.h"
#include "game/summary.h"
#include "map_fixture.h"

namespace {

class SmapTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        synthetic_pictures();
        for (int k = 0; k < NUM_IMAGES; k++)
            all[k] = bvf->img[k];
        sw = window_new(app, make_rect(7, 26, 1010, 715), "Strategic Map", 0);
        mp = static_cast<MPWF*>(app_zalloc(sizeof(MPWF)));
        mp->app = app;
        mp->w = sw;
        mp->bvf = bvf;
        window_set_data(sw, mp);
        board(60, 60);
    }
    void TearDown() override
    {
        for (int k = 0; k < NUM_IMAGES; k++)
            bvf->img[k] = all[k];
        window_delete(sw);
        app_free(mp);
        MapTest::TearDown();
    }
    void only(int a, int b)
    {
        for (int k = 0; k < NUM_IMAGES; k++)
            bvf->img[k] = (k >= a && k <= b) ? all[k] : nullptr;
    }
    void draw()
    {
        if (screen)
            bitmap_delete(screen);
        screen = bitmap_new(sw, 1024, 768);
        Graphics* g = gfx_on_bitmap(screen);
        smap_draw_g(sw, g);
        gfx_delete(g);
    }
    // The probe point of board hex (br, bc) in the scaled picture: inside its diamond,
    // where no neighbour's picture reaches.
    void cell_of(int br, int bc, int* px, int* py)
    {
        const SmapFit& f = smap_fit(bvf);
        const GridCell& k = f.grid->cell[br][bc];
        *px = f.dest.x + k.x * f.num / f.den;
        *py = f.dest.y + (k.y + 4) * f.num / f.den;
    }
    Rgb at_hex(int br, int bc)
    {
        int px, py;
        cell_of(br, bc, &px, &py);
        return pixel(screen, px, py);
    }
    static Rgb slot(int k) { return rgb_of(slot_colour(k)); }

    Bitmap* all[NUM_IMAGES] = {};
    Window* sw = nullptr;
    MPWF* mp = nullptr;
};

const Rgb BLACK{0, 0, 0};

}  // namespace

TEST_F(SmapTest, CentreOutlineForBothParities)
{
    board(25, 25);  // shown at full size
    ASSERT_EQ(smap_fit(bvf).num, smap_fit(bvf).den);
    only(IMG_MTE_UNITS + 2, IMG_MTE_UNITS + 2);  // "mtebrd.gif"
    for (int cenc : {13, 12}) {
        mp->cenr = 12;
        mp->cenc = cenc;
        draw();
        EXPECT_EQ(at_hex(12, cenc), slot(IMG_MTE_UNITS + 2)) << cenc;
        EXPECT_EQ(at_hex(13, cenc), BLACK) << cenc;
        EXPECT_EQ(at_hex(11, cenc), BLACK) << cenc;
    }
}

// The 60 by 60 board is larger than the view: all of it is shown scaled down, its corner
// hexes too.
TEST_F(SmapTest, TheWholeBoardIsShownScaledToTheView)
{
    only(IMG_MTE_TERRAIN + 3, IMG_MTE_TERRAIN + 3);  // clear ground
    mp->cenr = 30;
    mp->cenc = 30;
    draw();
    const SmapFit& f = smap_fit(bvf);
    EXPECT_LT(f.num, f.den);
    for (auto [r, c] : {std::pair{0, 0}, {0, 59}, {59, 0}, {59, 59}, {30, 30}})
        EXPECT_EQ(at_hex(r, c), slot(IMG_MTE_TERRAIN + 3)) << r << "," << c;
    // The view's corners lie beyond the board's picture.
    EXPECT_EQ(pixel(screen, 11, 11), BLACK);
    EXPECT_EQ(pixel(screen, 988, 618), BLACK);
}

TEST_F(SmapTest, TerrainObjectivesAndUnits)
{
    mp->cenr = 30;
    mp->cenc = 30;
    bvf->g.scn.parms.baseter = TER_DESERT;
    const struct {
        int terrain;
        int slot;
    } terrains[] = {
        {TER_CLEAR, 38},  {TER_CITY, 124},    {TER_WATER, 123},   {TER_DESERT, 35},
        {TER_FOREST, 36}, {TER_MOUNTAIN, 40}, {TER_VILLAGE, 124}, {TER_SWAMP, 39},
        {TER_HILL, 40},   {TER_OIL, 41},      {TER_AIRFIELD, 42}, {TER_FARM, 37},
        {12, 35},
    };
    for (int i = 0; i < 13; i++)
        bvf->g.brd.hex[20 + i][33].terrain = int8_t(terrains[i].terrain);
    bvf->g.brd.hex[25][25].obj = 'u';
    bvf->g.brd.hex[26][25].obj = 's';
    bvf->g.brd.hex[27][25].obj = '?';
    add_unit(14, UT_TANK, 'u', 28, 25);
    add_unit(15, UT_TANK, 's', 29, 25);
    bvf->g.brd.hex[30][25].unid = 99;  // not in the list: no unit picture
    only(0, NUM_IMAGES - 1);
    draw();
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(at_hex(20 + i, 33), slot(terrains[i].slot)) << "terrain " << terrains[i].terrain;
    EXPECT_EQ(at_hex(25, 25), slot(107));
    EXPECT_EQ(at_hex(26, 25), slot(109));
    EXPECT_EQ(at_hex(27, 25), slot(108));
    EXPECT_EQ(at_hex(28, 25), slot(103));
    EXPECT_EQ(at_hex(29, 25), slot(104));
    EXPECT_EQ(at_hex(30, 25), slot(38));
    // Oil field and airfield lie on desert ground.
    only(35, 35);
    draw();
    EXPECT_EQ(at_hex(29, 33), slot(35));
    EXPECT_EQ(at_hex(30, 33), slot(35));
}

TEST_F(SmapTest, TownOnARoadShowsNoHubButItsNeighboursPointAtIt)
{
    board(25, 25);  // shown at full size
    mp->cenr = 10;
    mp->cenc = 11;
    // (10, 11) is a city on a road; (9, 11) lies in direction 1 of it, and the city lies
    // in direction 4 of that hex. (11, 13) is a lone road hex: only its hub.
    bvf->g.brd.hex[10][11].terrain = TER_CITY;
    bvf->g.brd.hex[10][11].rd = 1;
    bvf->g.brd.hex[9][11].rd = 1;
    bvf->g.brd.hex[11][13].rd = 1;
    bvf->g.brd.hex[11][13].terrain = TER_WATER;
    only(IMG_MTE_WATER + 2, IMG_MTE_WATER + 8);
    draw();
    EXPECT_EQ(at_hex(10, 11), BLACK);
    EXPECT_EQ(at_hex(9, 11), slot(IMG_MTE_WATER + 3 + 3));  // "mterd4.gif" on top of the hub
    EXPECT_EQ(at_hex(11, 13), slot(IMG_MTE_WATER + 2));     // "mterdc.gif"
}

TEST_F(SmapTest, SummaryLines)
{
    mp->cenr = 40;
    mp->cenc = 40;
    char l1[SUM_LINE_LEN + 1], l2[SUM_LINE_LEN + 1];
    // The cell of the whole board's grid is the hex.
    smap_sum_hex(sw, l1, l2, 34, 41, 400, 300);
    EXPECT_STREQ(l1, "Hex 34,41 [Clear]");
    EXPECT_STREQ(l2, "");
    smap_sum_hex(sw, l1, l2, 34, 41, 401, 300);  // same cell: nothing new
    EXPECT_STREQ(l1, "");

    BoardHex& h = bvf->g.brd.hex[34][41];
    h.terrain = TER_WATER;
    h.rd = 1;
    h.obj = 's';
    add_unit(503, UT_SIGN, 'u', 34, 41);
    smap_hex_sum(sw, l1, l2, 34, 41, 34, 41, 400, 300);
    EXPECT_STREQ(l1, "Sv OBJ Hex 34,41 [Water - bridge]");
    EXPECT_STREQ(l2, "Information Sign (#3)");  // a signpost is no fighting unit
    h.unid = 0;
    add_unit(7, UT_APC, 's', 34, 41, 6);
    smap_hex_sum(sw, l1, l2, 34, 41, 34, 41, 400, 300);
    EXPECT_STREQ(l2, "Sov BMP (#7) Str=6 Eff=5");

    // A cell that shows no hex, and a point outside the view, blank the panel.
    smap_sum_hex(sw, l1, l2, 60, 25, 0, 0);
    EXPECT_STREQ(l1, "    ");
    EXPECT_STREQ(l2, "    ");
}

TEST_F(SmapTest, ClicksMoveTheCentreAndOkHandsItBack)
{
    mp->cenr = 40;
    mp->cenc = 40;
    smap_mouse_down(sw, 1, smap_fit_point(bvf, 34, 41));
    EXPECT_EQ(mp->cenr, 34);
    EXPECT_EQ(mp->cenc, 41);
    // A point beside the board changes nothing, nor a point outside the view.
    mp->cenr = 2;
    mp->cenc = 2;
    smap_mouse_down(sw, 4, make_point(12, 12));
    EXPECT_EQ(mp->cenr, 2);
    EXPECT_EQ(mp->cenc, 2);
    smap_mouse_down(sw, 1, make_point(995, 300));
    EXPECT_EQ(mp->cenc, 2);

    mp->cenr = 30;
    mp->cenc = 41;
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    window_show(sw);
    mp->ok = button_new(sw, make_rect(940, 645, 50, 25), "OK", smap_ok);
    smap_ok(mp->ok);
    EXPECT_EQ(mp->ok, nullptr);
    EXPECT_EQ(bvf->g.curr, 30);
    EXPECT_EQ(bvf->g.curc, 41);
    EXPECT_FALSE(window_is_shown(sw));
}
