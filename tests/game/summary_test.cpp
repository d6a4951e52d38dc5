// The two summary lines of a hex and the hover memory that keeps an unchanged cell from
// being summarised again.
#include <cstring>
#include <string>

#include "contrast.h"
#include "game/summary.h"
#include "map_fixture.h"

namespace {

// Checks the text made for a hex and its unit, from the bare names up to the finished lines, then
// which cells give new text and the colours the panel is drawn in. Map tests write terrain and
// units straight into the fixture's board and compare the lines held in a Lines. eord_hex_sum is
// given the hex itself, while eord_sum_hex and eord_sum_panel take a grid cell, whose hex depends
// on the view position in curr and curc, so those are set first. With the view at (5, 5), cell
// (20, 27) shows hex 5,5.
struct Lines {
    char l1[SUM_LINE_LEN + 1];
    char l2[SUM_LINE_LEN + 1];
};

}  // namespace

TEST(Summary, TerrainAndUnitNames)
{
    const char* names[] = {"Clear",   "City",  "Water", "Desert",    "Forest",   "Mountain",
                           "Village", "Swamp", "Hill",  "Oil field", "Airfield", "Farm"};
    for (int t = 0; t < 12; t++)
        EXPECT_STREQ(ter_name(t), names[t]);
    // The codes run from 0 to 11; one step past either end must give a name too, not a read
    // outside the table.
    EXPECT_STREQ(ter_name(12), "Unknown");
    EXPECT_STREQ(ter_name(-1), "Unknown");

    // Only 'u' counts as US; another letter such as 'x' is named as Soviet. Type 2 is the one here
    // whose name changes with the side, APC or BMP, and types 0 and 9 lie outside the known range
    // of 1 to 8.
    const struct {
        char side;
        int type;
        const char* text;
    } units[] = {
        {'u', 1, "US Tank"},
        {'s', 1, "Sov Tank"},
        {'u', 2, "US APC"},
        {'s', 2, "Sov BMP"},
        {'x', 2, "Sov BMP"},
        {'u', 3, "US HQ"},
        {'s', 4, "Sov Artillery"},
        {'u', 5, "US Garrison"},
        {'u', 6, "US Foot Inf"},
        {'s', 7, "Sov Paratroopers"},
        {'u', 8, "US Information Sign"},
        {'u', 9, "US Unkn"},
        {'s', 0, "Sov Unkn"},
    };
    for (const auto& k : units) {
        // Filled beforehand so that a call that appends to the buffer or leaves it untouched fails
        // the comparison.
        char line[SUM_LINE_LEN + 1] = "junk";
        eord_unit_name(k.side, k.type, line);
        EXPECT_STREQ(line, k.text);
    }
}

TEST_F(MapTest, HexLines)
{
    board(20, 20);
    PathRec path{};
    path.mvcost = 3;
    BoardHex& h = bvf->g.brd.hex[12][7];
    h.terrain = TER_FOREST;
    h.rd = 1;
    h.obj = 'u';
    h.sgt = 2;
    Lines s;
    // The hex only points at the local path record, so the pointer is cleared again below. Without
    // a path the line loses its move cost and keeps the rest.
    h.path = &path;
    eord_hex_sum(win, s.l1, s.l2, 12, 7, 0, 0);
    EXPECT_STREQ(s.l1, "US OBJ Hex 12,7 [Forest - road]  - Move cost 3 S-by 2");
    EXPECT_STREQ(s.l2, "");
    h.path = nullptr;
    eord_hex_sum(win, s.l1, s.l2, 12, 7, 0, 0);
    EXPECT_STREQ(s.l1, "US OBJ Hex 12,7 [Forest - road]  S-by 2");

    const struct {
        int terrain, rd;
        char obj;
        const char* l1;
    } hexes[] = {
        {TER_WATER, 1, '0', "Hex 3,4 [Water - bridge]  S-by 0"},
        {TER_WATER, 0, 's', "Sv OBJ Hex 3,4 [Water]  S-by 0"},
        {TER_CITY, 1, 'x', "?? OBJ Hex 3,4 [City - road]  S-by 0"},
        {12, 0, '0', "Hex 3,4 [Unknown]  S-by 0"},
    };
    // Each round reuses hex 3,4, so terrain, road and objective are all set anew; one left out
    // would carry over from the case before.
    for (const auto& k : hexes) {
        BoardHex& x = bvf->g.brd.hex[3][4];
        x.terrain = int8_t(k.terrain);
        x.rd = int8_t(k.rd);
        x.obj = k.obj;
        eord_hex_sum(win, s.l1, s.l2, 3, 4, 0, 0);
        EXPECT_STREQ(s.l1, k.l1);
    }
}

TEST_F(MapTest, UnitLines)
{
    board(20, 20);
    Lines s;
    Unit* tank = add_unit(14, UT_TANK, 'u', 1, 1, 9);
    tank->ef = 5;
    tank->cmove = 4;
    tank->range = 3;
    tank->barrage = 1;
    eord_hex_sum(win, s.l1, s.l2, 1, 1, 0, 0);
    EXPECT_STREQ(s.l2, "US Tank (#14) Str=9 Eff=5 Move=4 Can Fire Range=3 Bar=1");

    // With range 1 this unit reads "Assault", where the tank with range 3 reads "Can Fire".
    Unit* bmp = add_unit(7, UT_APC, 's', 2, 2, 6);
    bmp->ef = 3;
    bmp->cmove = 2;
    bmp->range = 1;
    eord_hex_sum(win, s.l1, s.l2, 2, 2, 0, 0);
    EXPECT_STREQ(s.l2, "Sov BMP (#7) Str=6 Eff=3 Move=2 Assault Range=1 Bar=0");
    // The mode takes the place of the word for the possible attack; the range after it stays.
    bmp->mode = MODE_FIRED;
    eord_hex_sum(win, s.l1, s.l2, 2, 2, 0, 0);
    EXPECT_NE(std::string(s.l2).find(" Fired Range=1"), std::string::npos);

    // Number 503 is shown as #3, while the sign numbered 12 below keeps its number. The side is
    // dropped as well, though eord_unit_name puts it in front.
    add_unit(503, UT_SIGN, 'u', 3, 3, 0);
    eord_hex_sum(win, s.l1, s.l2, 3, 3, 0, 0);
    EXPECT_STREQ(s.l2, "Information Sign (#3)");  // no strength, efficiency or range
    add_unit(12, UT_SIGN, 'u', 4, 4, 0);
    eord_hex_sum(win, s.l1, s.l2, 4, 4, 0, 0);
    EXPECT_STREQ(s.l2, "Information Sign (#12)");

    // A hex naming a unit that is not in the list keeps its first line only.
    bvf->g.brd.hex[5][5].unid = 77;
    eord_hex_sum(win, s.l1, s.l2, 5, 5, 0, 0);
    EXPECT_STREQ(s.l1, "Hex 5,5 [Clear]  S-by 0");
    EXPECT_STREQ(s.l2, "");
}

TEST_F(MapTest, HoverMemory)
{
    board(30, 30);
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    Lines s;
    eord_sum_hex(win, s.l1, s.l2, 20, 27);
    EXPECT_STREQ(s.l1, "Hex 5,5 [Clear]  S-by 0");
    // The same cell again gives nothing to draw.
    eord_sum_hex(win, s.l1, s.l2, 20, 27);
    // Empty lines mean that there is nothing to draw, unlike the four blanks below, which wipe the
    // old text.
    EXPECT_STREQ(s.l1, "");
    EXPECT_STREQ(s.l2, "");
    // Off the map: four blanks on both lines; back to the same cell: its summary again.
    eord_sum_hex(win, s.l1, s.l2, -1, -1);
    EXPECT_STREQ(s.l1, "    ");
    EXPECT_STREQ(s.l2, "    ");
    // Leaving the map also made the function forget the cell; otherwise this call would give empty
    // lines, as the repeated one did.
    eord_sum_hex(win, s.l1, s.l2, 20, 27);
    EXPECT_STREQ(s.l1, "Hex 5,5 [Clear]  S-by 0");
    // A cell that shows no hex blanks the panel too.
    eord_sum_hex(win, s.l1, s.l2, 2, 27);
    EXPECT_STREQ(s.l1, "    ");
}

TEST_F(MapTest, PanelColours)
{
    board(30, 30);
    bvf->g.curr = 5;
    bvf->g.curc = 5;
    add_unit(14, UT_TANK, 'u', 5, 5, 9);
    add_unit(7, UT_APC, 's', 6, 5, 6);
    Bitmap* b = bitmap_new(win, 1024, 768);
    Graphics* g = gfx_on_bitmap(b);
    // Counts pixels of exactly one colour in a strip 592 wide and 19 high, inside the outline,
    // where the unit's line is drawn.
    auto count = [b](Rgb want) {
        int n = 0;
        for (int y = 687; y < 706; y++)
            for (int x = 264; x < 856; x++)
                n += pixel(b, x, y) == want;
        return n;
    };
    eord_sum_panel(win, g, 20, 27);
    EXPECT_EQ(pixel(b, 261, 666), (Rgb{0, 0, 0}));        // outline
    EXPECT_EQ(pixel(b, 263, 668), (Rgb{200, 200, 200}));  // light grey inside
    EXPECT_GT(count({0, 0, 160}), 20);                    // the US line in dark blue
    // The second panel goes onto the same bitmap, so this zero shows that the dark red counted
    // afterwards comes from that drawing.
    EXPECT_EQ(count({128, 0, 0}), 0);
    // One cell row further down is hex 6,5, where the Soviet unit stands.
    eord_sum_panel(win, g, 21, 27);
    EXPECT_GT(count({128, 0, 0}), 20);  // the Soviet line in dark red
    // Every line readable against the panel.
    for (Colour text : {make_rgb(0, 0, 0), make_rgb(0, 0, 160), make_rgb(128, 0, 0)})
        EXPECT_GE(contrast_ratio(text, b->pixels[668 * 1024 + 263]), 4.5) << text;
    // g draws on b, so it is deleted before the bitmap.
    gfx_delete(g);
    bitmap_delete(b);
}
