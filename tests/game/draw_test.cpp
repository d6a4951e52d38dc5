// Which picture the map view puts where: every picture is synthetic, in a colour of its
// own, and only the pictures a case is about are present, so a probed pixel names the
// picture on top.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/eord_map.h"
#include "game/sign.h"
#include "map_fixture.h"

namespace {

// Test fixture for the map view. It keeps two picture tables: bvf->img, which the tests thin out
// between draws, and all, which holds the full set so that thinning loses nothing. A typical case
// builds a board, calls only() to choose the pictures present, calls draw_map() and probes single
// pixels with at().
class DrawTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        synthetic_pictures();
        // only() writes null into bvf->img, so the pointers are copied out first; without the copy
        // the left-out pictures could be neither shown again nor restored.
        for (int k = 0; k < NUM_IMAGES; k++)
            all[k] = bvf->img[k];
        // The arrow is shown for a sign whose number equals lastsign. Zero matches no unit added
        // here, whereas FireFramesArrowAndBlast leaves 503 behind.
        bvf->lastsign = 0;
    }
    void TearDown() override
    {
        // The full table goes back before the base class tears down. Where a test has replaced an
        // entry of all, this puts the replacement in the table, not the deleted original.
        for (int k = 0; k < NUM_IMAGES; k++)
            bvf->img[k] = all[k];
        MapTest::TearDown();
    }
    // Only the slots in the lists are drawn; the others are left out of the table.
    void only(std::initializer_list<std::pair<int, int>> ranges)
    {
        // Each call starts from an empty table, so calls do not add up. The ranges include both
        // ends: {7, 12} shows six slots. An index is not checked against NUM_IMAGES.
        for (int k = 0; k < NUM_IMAGES; k++)
            bvf->img[k] = nullptr;
        for (auto [a, b] : ranges)
            for (int k = a; k <= b; k++)
                bvf->img[k] = all[k];
    }
    // One hex at the view's anchor: a 1 by 1 board, so nothing else is drawn.
    BoardHex& one_hex(int terrain)
    {
        board(1, 1, terrain);
        bvf->g.curr = 0;
        bvf->g.curc = 0;
        int w, h;
        // eord_grid() chooses the grid by whether curc is odd or even, so curc has to be set
        // before the corner is read. The result goes to x and y, from which at() measures.
        hget_GRID(eord_grid(bvf), 20, 27, &x, &y, &w, &h);
        return bvf->g.brd.hex[0][0];
    }
    // Offsets count from the top corner of a diamond 100 wide and 50 high: (0, 25) is its centre,
    // and a negative dy lies above the hex, where tall pictures reach. It reads the last drawn
    // screen, so draw_map() must come first.
    Rgb at(int dx, int dy) { return pixel(screen, x + dx, y + dy); }
    static Rgb slot(int k) { return rgb_of(slot_colour(k)); }

    Bitmap* all[NUM_IMAGES] = {};
    int x = 0, y = 0;  // top corner of the anchor hex
    // Only its address matters: a hex whose path is not null gets the shaded pictures. It is a
    // member so that it outlives the pointer put in the hex.
    PathRec path{};
};

const Rgb BLACK{0, 0, 0};

}  // namespace

TEST_F(DrawTest, AnchorHexLiesWhereTheGridSays)
{
    one_hex(TER_CLEAR);
    EXPECT_EQ(x, 585);  // curc 0 is even: odd_grid
    EXPECT_EQ(y, 356);
    board(10, 10);
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    int w, h, ax, ay;
    hget_GRID(eord_grid(bvf), 20, 27, &ax, &ay, &w, &h);
    // An odd curc takes the other grid, whose anchor cell lies half a cell further right and down:
    // 585 + 50 and 356 + 25.
    EXPECT_EQ(ax, 635);
    EXPECT_EQ(ay, 381);
}

TEST_F(DrawTest, GroundAndFeaturesByTerrain)
{
    // Where a slot has a shaded twin, the twin is the next number, as 7 and 8 or 13 and 14. Base 3
    // turns the ground under forest, village, hill and airfield from 7 to 11, but city and
    // mountain keep 7. Terrain numbers outside the known ones, 12 and -3, fall back to 11 and its
    // twin 12.
    const struct {
        int terrain, baseter;
        bool shaded;
        int ground, feature;  // slots; -1 for none
    } cases[] = {
        {TER_CLEAR, 0, false, 7, -1},    {TER_CLEAR, 0, true, 8, -1},
        {TER_CITY, 0, false, 7, 21},     {TER_CITY, 3, true, 8, 22},
        {TER_WATER, 0, false, 23, -1},   {TER_WATER, 0, true, 24, -1},
        {TER_DESERT, 0, false, 11, -1},  {TER_FOREST, 3, false, 11, 13},
        {TER_FOREST, 0, false, 7, 13},   {TER_FOREST, 3, true, 12, 14},
        {TER_MOUNTAIN, 3, false, 7, 15}, {TER_MOUNTAIN, 0, true, 8, 16},
        {TER_VILLAGE, 3, false, 11, 19}, {TER_VILLAGE, 0, true, 8, 20},
        {TER_OIL, 0, true, 8, 27},       {TER_AIRFIELD, 3, false, 11, 28},
        {TER_SWAMP, 3, false, 9, -1},    {TER_HILL, 0, false, 7, 17},
        {TER_HILL, 3, true, 12, 18},     {TER_FARM, 0, false, 25, -1},
        {TER_FARM, 0, true, 26, -1},     {12, 0, false, 11, -1},
        {-3, 0, true, 12, -1},
    };
    for (const auto& k : cases) {
        BoardHex& h = one_hex(k.terrain);
        bvf->g.scn.parms.baseter = k.baseter;
        h.path = k.shaded ? &path : nullptr;
        // Ground and features are drawn in separate passes, because a feature also covers (0, 40)
        // and would hide the ground there.
        only({{7, 12}, {23, 26}});
        draw_map();
        EXPECT_EQ(at(0, 40), slot(k.ground)) << "terrain " << k.terrain << " base " << k.baseter;
        only({{13, 22}, {27, 28}});
        draw_map();
        EXPECT_EQ(at(0, -30), k.feature < 0 ? BLACK : slot(k.feature)) << "terrain " << k.terrain;
    }
}

TEST_F(DrawTest, OutlinesRoadHubAndObjectiveMarkerInOrder)
{
    // The rows climb the drawing order one layer at a time: ground, objective outline, selected
    // outline, road hub, town, marker. A marker of -1 is not probed, while the last row expects
    // the ground at the marker's place, which proves that objective '0' draws none.
    const struct {
        const char* what;
        int terrain;
        char obj;
        bool selected, road;
        int centre, marker;
    } cases[] = {
        {"objective outline over the ground", TER_CLEAR, 'u', false, false, IMG_OBJBRDR, IMG_OBJUS},
        {"selected outline over the objective's", TER_CLEAR, 's', true, false, IMG_BRDR, IMG_OBJSV},
        {"road hub over both outlines", TER_CLEAR, 'x', true, true, IMG_RDCEN, IMG_OBJUN},
        {"town over the road, marker over the town", TER_CITY, 'u', false, true, 21, IMG_OBJUS},
        {"bridge hub on water", TER_WATER, '0', false, true, IMG_BRCEN, -1},
        {"plain ground", TER_CLEAR, '0', false, false, 7, 7},
    };
    for (const auto& k : cases) {
        BoardHex& h = one_hex(k.terrain);
        h.obj = k.obj;
        h.rd = k.road;
        bvf->g.selr = bvf->g.selc = k.selected ? 0 : -1;
        only({{0, NUM_IMAGES - 1}});
        draw_map();
        EXPECT_EQ(at(0, 40), slot(k.centre)) << k.what;
        if (k.marker >= 0) {
            // At height 20 the diamond reaches 40 to either side, so 27 to the left is still
            // inside the hex.
            EXPECT_EQ(at(-27, 20), slot(k.marker)) << k.what;
        }
    }
    // The selected outline in board row 0, as anywhere else.
    BoardHex& h = one_hex(TER_CLEAR);
    h.obj = '0';
    bvf->g.selr = bvf->g.selc = 0;
    // The loop's last only() call left every picture in the table, so the outline has to win over
    // the ground here too.
    draw_map();
    EXPECT_EQ(at(0, 40), slot(IMG_BRDR));
}

// Road and bridge pieces are opaque only in a small patch a quarter of the way from the
// diamond's centre toward their direction, so every arm can be seen on its own.
TEST_F(DrawTest, RoadArmsPointAtRoadNeighbours)
{
    // Indexed by direction, with entry 0 unused. Each offset is a quarter of the step to that
    // neighbour, cut towards zero: direction 3 leads 75 right and 12 up, which gives (18, -3).
    // Directions 4 to 6 mirror 1 to 3.
    const int off[7][2] = {{0, 0}, {-12, -6}, {6, -9}, {18, -3}, {12, 6}, {-6, 9}, {-18, 3}};
    auto patches = [&](int first_arm, int hub) {
        for (int k : {hub}) {
            // The old picture is freed and its entry in all replaced, but bvf->img still points at
            // the freed one until only() rebuilds the table, so nothing may be drawn in between.
            bitmap_delete(all[k]);
            all[k] = patch_pic(win, 100, 50, slot_colour(k), make_rect(48, 23, 4, 4));
        }
        for (int d = 1; d <= 6; d++) {
            const int k = first_arm + d - 1;
            bitmap_delete(all[k]);
            all[k] = patch_pic(win, 100, 50, slot_colour(k),
                               make_rect(50 + off[d][0] - 2, 25 + off[d][1] - 2, 4, 4));
        }
    };
    patches(IMG_RD, IMG_RDCEN);
    patches(IMG_BR, IMG_BRCEN);
    for (int water = 0; water < 2; water++) {
        board(3, 3, water ? TER_WATER : TER_CLEAR);
        // The middle of a 3 by 3 board has all six neighbours on the board, so a missing arm
        // cannot be put down to the board's edge.
        bvf->g.curr = 1;
        bvf->g.curc = 1;
        int w, h;
        hget_GRID(eord_grid(bvf), 20, 27, &x, &y, &w, &h);
        // (1, 1) lies in an odd column: its neighbours in directions 1 and 3 are (0, 1)
        // and (2, 2).
        bvf->g.brd.hex[1][1].rd = 1;
        bvf->g.brd.hex[0][1].rd = 1;
        bvf->g.brd.hex[2][2].rd = 1;
        // The bridge range runs from the hub to the last arm in one go, which relies on IMG_BRCEN
        // coming before IMG_BR. Ground stays out, so an absent arm leaves black.
        only({{IMG_RDCEN, IMG_RDCEN}, {IMG_RD, IMG_RD + 5}, {IMG_BRCEN, IMG_BR + 5}});
        draw_map();
        const int hub = water ? IMG_BRCEN : IMG_RDCEN, arm = water ? IMG_BR : IMG_RD;
        EXPECT_EQ(at(0, 25), slot(hub)) << "water " << water;
        // All six directions are probed, so an arm drawn towards a neighbour without a road fails
        // as well. The 25 moves the offsets from the top corner to the centre.
        for (int d = 1; d <= 6; d++)
            EXPECT_EQ(at(off[d][0], 25 + off[d][1]), (d == 1 || d == 3) ? slot(arm + d - 1) : BLACK)
                << "direction " << d << " water " << water;
        // A road hex without road neighbours shows only its hub.
        bvf->g.brd.hex[0][1].rd = 0;
        bvf->g.brd.hex[2][2].rd = 0;
        draw_map();
        EXPECT_EQ(at(0, 25), slot(hub));
        for (int d = 1; d <= 6; d++)
            EXPECT_EQ(at(off[d][0], 25 + off[d][1]), BLACK) << d;
    }
}

TEST_F(DrawTest, UnitPicturesByTypeStrengthAndFacing)
{
    // Points that only the first, second, third and fourth icon cover.
    const int icon_pt[4][2] = {{5, -4}, {-28, 9}, {35, 9}, {5, 39}};
    // Facing f takes picture f - 1 of a set of six, and facings 0 and 7 both take the sixth.
    // Artillery changes set between strength 7 (+6) and 6 (+30). The icon counts fit one icon for
    // every three strength points, rounded up: 3 gives 1, 4 gives 2, 10 gives 4.
    const struct {
        const char* what;
        int type;
        char side;
        int sp, facing;
        int slot;
        int icons;  // 0 for a single picture
    } cases[] = {
        {"US tank of 10", UT_TANK, 'u', 10, 2, IMG_US_UNITS + 1, 4},
        {"Soviet tank of 3", UT_TANK, 's', 3, 1, IMG_SV_UNITS, 1},
        {"US APC of 4", UT_APC, 'u', 4, 3, IMG_US_UNITS + 18 + 2, 2},
        {"Soviet HQ of 7", UT_HQ, 's', 7, 4, IMG_SV_UNITS + 24 + 3, 3},
        {"artillery of 7", UT_ARTILLERY, 'u', 7, 5, IMG_US_UNITS + 6 + 4, 0},
        {"artillery of 6", UT_ARTILLERY, 's', 6, 6, IMG_SV_UNITS + 30 + 5, 0},
        {"sign", UT_SIGN, 'u', 0, 1, IMG_SIGN, 0},
        {"foot infantry", UT_FOOTINF, 'u', 9, 1, IMG_US_UNITS + 12, 3},
        {"Soviet garrison", UT_GARRISON, 's', 1, 1, IMG_SV_UNITS + 12, 1},
        {"facing 0 takes picture 6", UT_TANK, 'u', 1, 0, IMG_US_UNITS + 5, 1},
        {"facing 7 takes picture 6", UT_ARTILLERY, 'u', 8, 7, IMG_US_UNITS + 6 + 5, 0},
        {"any other side is Soviet", UT_TANK, 'x', 1, 1, IMG_SV_UNITS, 1},
    };
    for (const auto& k : cases) {
        one_hex(TER_CLEAR);
        add_unit(k.type == UT_SIGN ? 501 : 3, k.type, k.side, 0, 0, k.sp, k.facing);
        only({{IMG_SIGN, IMG_SV_UNITS + 35}});
        draw_map();
        if (k.icons == 0) {
            EXPECT_EQ(at(0, -30), slot(k.slot)) << k.what;
        } else {
            // A single picture reaches above the hex and icons do not, so black here tells the two
            // styles apart.
            EXPECT_EQ(at(0, -30), BLACK) << k.what;
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(at(icon_pt[i][0], icon_pt[i][1]), i < k.icons ? slot(k.slot) : BLACK)
                    << k.what << " icon " << i + 1;
        }
    }
}

TEST_F(DrawTest, ModeAndBarrageMarks)
{
    // Points covered by the barrage mark alone, by the mode mark alone and by both; the last shows
    // which was drawn later.
    const int bar_pt[2] = {-10, -6}, mode_pt[2] = {-10, 34}, both_pt[2] = {-10, 14};
    // Modes 'f' and 't' have marks of their own whatever movement is left: 't' with cmove 0 still
    // gives IMG_MDTRAN. Otherwise a cmove of 0 gives IMG_MDMOVE. Barrage counts above 3 share the
    // third picture, as 5 does.
    const struct {
        const char* what;
        int type;
        char side, mode;
        int cmove, barrage;
        int mode_slot, bar_slot, on_top;
    } cases[] = {
        {"fired", UT_TANK, 'u', 'f', 3, 1, IMG_MDFIRE, IMG_BOM1, IMG_BOM1},
        {"transport", UT_TANK, 'u', 't', 0, 2, IMG_MDTRAN, IMG_BOM1 + 1, IMG_BOM1 + 1},
        {"no movement left", UT_TANK, 'u', 'n', 0, 3, IMG_MDMOVE, IMG_BOM1 + 2, IMG_BOM1 + 2},
        {"movement left", UT_TANK, 'u', 'n', 1, 5, -1, IMG_BOM1 + 2, IMG_BOM1 + 2},
        {"the other side", UT_TANK, 's', 'f', 0, 0, -1, -1, -1},
        {"single picture: mode mark on top", UT_ARTILLERY, 'u', 'f', 0, 1, IMG_MDFIRE, IMG_BOM1,
         IMG_MDFIRE},
        {"sign: no barrage mark and no movement mark", UT_SIGN, 'u', 'n', 0, 2, -1, -1, -1},
    };
    for (const auto& k : cases) {
        one_hex(TER_CLEAR);
        Unit* u = add_unit(k.type == UT_SIGN ? 501 : 3, k.type, k.side, 0, 0, 5, 1);
        u->mode = k.mode;
        u->cmove = k.cmove;
        u->barrage = k.barrage;
        // The unit pictures are left out, so the marks stand alone on black.
        only({{IMG_BOM1, IMG_BOM1 + 2}, {IMG_MDFIRE, IMG_MDTRAN}});
        draw_map();
        EXPECT_EQ(at(mode_pt[0], mode_pt[1]), k.mode_slot < 0 ? BLACK : slot(k.mode_slot))
            << k.what;
        EXPECT_EQ(at(bar_pt[0], bar_pt[1]), k.bar_slot < 0 ? BLACK : slot(k.bar_slot)) << k.what;
        EXPECT_EQ(at(both_pt[0], both_pt[1]), k.on_top < 0 ? BLACK : slot(k.on_top)) << k.what;
    }
}

TEST_F(DrawTest, FireFramesArrowAndBlast)
{
    // The slot is a base for type and strength, plus two per facing step, plus one for 'w'. A tank
    // of 7 facing 3 gives (3 - 1) * 2 = 4 for 'r' and 5 for 'w'; a tank of 6 starts at 12.
    // Infantry at facing 0 counts as facing 6, so 'w' gives 48 + 10 + 1.
    const struct {
        const char* what;
        int type, sp, facing;
        char fire;
        int slot;
        bool icon;
    } cases[] = {
        {"big tank r", UT_TANK, 7, 3, 'r', IMG_FIRE + 4, false},
        {"big tank w", UT_TANK, 7, 3, 'w', IMG_FIRE + 5, false},
        {"small tank", UT_TANK, 6, 1, 'r', IMG_FIRE + 12, false},
        {"big artillery", UT_ARTILLERY, 9, 6, 'w', IMG_FIRE + 24 + 11, false},
        {"small artillery", UT_ARTILLERY, 2, 2, 'r', IMG_FIRE + 36 + 2, false},
        {"infantry", UT_FOOTINF, 5, 0, 'w', IMG_FIRE + 48 + 11, true},
    };
    for (const auto& k : cases) {
        one_hex(TER_CLEAR);
        Unit* u = add_unit(3, k.type, 'u', 0, 0, k.sp, k.facing);
        u->fire = k.fire;
        only({{IMG_FIRE, IMG_FIRE + 59}});
        draw_map();
        // Infantry fire is drawn as icons, so it is probed at the first icon's own point instead
        // of above the hex.
        EXPECT_EQ(at(k.icon ? 5 : 0, k.icon ? -4 : -30), slot(k.slot)) << k.what;
        u->fire = 'n';
        draw_map();
        EXPECT_EQ(at(k.icon ? 5 : 0, k.icon ? -4 : -30), BLACK) << k.what;
    }

    BoardHex& h = one_hex(TER_CLEAR);
    add_unit(503, UT_SIGN, 'u', 0, 0, 0, 1);
    only({{IMG_SARROW, IMG_SARROW}, {IMG_BLAST, IMG_BLAST}});
    draw_map();
    // The sign is on the board, but lastsign is still 0 from SetUp, so no arrow may show yet.
    EXPECT_EQ(at(-45, 10), BLACK);
    bvf->lastsign = 503;
    draw_map();
    EXPECT_EQ(at(-45, 10), slot(IMG_SARROW));
    h.firing = 1;
    draw_map();
    EXPECT_EQ(at(0, -30), slot(IMG_BLAST));
}

// Back to front: a hex in front, in the row below or the column to the left, covers the
// tall picture of the hex behind it where they overlap.
TEST_F(DrawTest, HexesInFrontCoverTheTallPicturesBehindThem)
{
    const struct {
        const char* what;
        int rows, cols;
        int back_r, back_c, front_r, front_c;
    } cases[] = {
        {"the row below", 3, 1, 1, 0, 2, 0},
        {"the column to the left", 1, 3, 0, 1, 0, 0},
    };
    for (const auto& k : cases) {
        board(k.rows, k.cols, TER_CLEAR);
        hex(k.back_r, k.back_c).terrain = TER_FOREST;
        // The anchor only fixes where the board lies on screen. In the one-column case column 1 is
        // off the board, and corner() still works because it counts relative to the anchor.
        bvf->g.curr = 0;
        bvf->g.curc = 1;
        only({{0, NUM_IMAGES - 1}});
        draw_map();
        const GRID* grid = eord_grid(bvf);
        auto corner = [&](int br, int bc) {
            int gx, gy, w, h;
            hget_GRID(grid, br - bvf->g.curr + EORD_ANCHOR_ROW, bc - bvf->g.curc + EORD_ANCHOR_COL,
                      &gx, &gy, &w, &h);
            return make_point(gx, gy);
        };
        const Point b = corner(k.back_r, k.back_c), f = corner(k.front_r, k.front_c);
        // Inside the tree picture (100 by 100, a cell up) and the front hex's ground.
        const int x0 = std::max(b.x - 50, f.x - 50), x1 = std::min(b.x + 50, f.x + 50);
        // The row below lies 50 right and 25 down, so there the overlap is 50 wide and 25 high.
        // The asserts that follow stop the test if a pair does not overlap, since the probe would
        // then prove nothing.
        const int y0 = std::max(b.y - 50, f.y), y1 = std::min(b.y + 50, f.y + 50);
        ASSERT_LT(x0, x1) << k.what;
        ASSERT_LT(y0, y1) << k.what;
        // Slot 7 is the clear ground of the front hex; were the order reversed, the forest's
        // picture would show here.
        EXPECT_EQ(pixel(screen, (x0 + x1) / 2, (y0 + y1) / 2), slot(7)) << k.what;
    }
}

TEST_F(DrawTest, OnlyTheViewAreaReachesTheWindow)
{
    board(40, 40, TER_CLEAR);
    bvf->g.curr = 10;
    bvf->g.curc = 10;
    only({{0, NUM_IMAGES - 1}});
    screen = bitmap_new(win, 1024, 768);
    Graphics* g = gfx_on_bitmap(screen);
    // White marks the pixels that drawing never touched; on a black start they could not be told
    // from a cleared background.
    gfx_set_color(g, make_rgb(255, 255, 255));
    gfx_fill_rect(g, make_rect(0, 0, 1024, 768));
    eord_draw_map(win, g);
    gfx_delete(g);
    const Rgb white{255, 255, 255};
    // The view starts at (260, 30) and is 720 by 600, so 979 and 629 are its last column and row.
    // The four white probes lie one pixel outside each edge, and the last two probes just inside.
    EXPECT_EQ(pixel(screen, 259, 300), white);
    EXPECT_EQ(pixel(screen, 980, 300), white);
    EXPECT_EQ(pixel(screen, 600, 29), white);
    EXPECT_EQ(pixel(screen, 600, 630), white);
    EXPECT_NE(pixel(screen, 260, 300), white);
    EXPECT_NE(pixel(screen, 979, 629), white);
}
