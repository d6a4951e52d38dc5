// The nine scenario files that ship in data/: each must read, stay inside every capacity and
// give a game that can be set up and played as the rules expect.
#include "state/bvf.h"
#include "state/scnfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Each file named here is run through the ScenarioFile tests, and some are looked at again for
// what makes them special. Every test loads its own copy, stops if the return code is not 0, and
// then walks the lists for map, units, signposts and reinforcements. Those lists refer to each
// other by unit id, sign number and hex, and most of the checks are about these links. One test
// also writes a scenario to memory and reads it again to compare the two.
const char* const kScenarios[] = {"tutor1.map", "first.map",   "tutor2.map",
                                  "small.map",  "contact.map", "charge.map",
                                  "rdf.map",    "baltic.map",  "test.map"};

// The unique_ptr lets load hand the scenario back by moving a pointer, without a copy of the Scn
// itself.
struct Loaded {
    std::unique_ptr<Scn> scn = std::make_unique<Scn>();
    int rc = 0;
};

// A failed read is not reported here but left in rc, so a caller must check rc before it trusts
// anything in scn.
Loaded load(const std::string& file)
{
    Loaded l;
    l.rc = read_scnfile((std::string(VM_SOURCE_DIR) + "/data/" + file).c_str(), l.scn.get());
    return l;
}

// A plain search through the map list. The null for a hex that is not listed is also how the
// reinforcement test tells that a neighbour is off the map.
const MapEntry* entry_at(const Scn& s, int r, int c)
{
    for (int i = 0; i < s.mpl.dmax; i++)
        if (s.mpl.e[i].down == r && s.mpl.e[i].over == c)
            return &s.mpl.e[i];
    return nullptr;
}

bool on_land(const Scn& s, int r, int c)
{
    const MapEntry* e = entry_at(s, r, c);
    // Water with a road is a bridge and counts as land. A hex that is not on the map does not.
    return e && (e->terrain != TER_WATER || e->rd == 1);
}

// The six neighbours by the board's rule: odd columns lie half a hex lower.
std::pair<int, int> neighbour(int r, int c, int dir)
{
    // Directions 0 to 5 run clockwise from straight up. Direction 1 from (5,4) leads to (4,5), but
    // from (5,5) to (5,6). dir is used as an index without a check, so it must stay in that range.
    static const int even[6][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}};
    static const int odd[6][2] = {{-1, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    const int(*t)[2] = (c % 2) ? odd : even;
    return {r + t[dir][0], c + t[dir][1]};
}

// Holds for units on the map and for those still waiting in a reinforcement group. The trace adds
// the file and the unit id to each failure, since the checks themselves do not name them.
void check_unit_values(const Unit& u, const std::string& where)
{
    SCOPED_TRACE(where + " unit " + std::to_string(u.id));
    EXPECT_TRUE(u.side == SIDE_US || u.side == SIDE_SOV);
    EXPECT_GE(u.type, UT_TANK);
    EXPECT_LE(u.type, UT_SIGN);
    EXPECT_GE(u.sp, 1);
    EXPECT_LE(u.sp, 12);
    EXPECT_GE(u.ef, 0);
    EXPECT_LE(u.ef, 7);
    EXPECT_GE(u.facing, 1);
    EXPECT_LE(u.facing, 6);
    // Movement and fire radii stay where the path pool always has room (radius 12).
    EXPECT_GE(u.mmove, 0);
    EXPECT_LE(u.mmove, 12);
    EXPECT_GE(u.range, 0);
    EXPECT_LE(u.range, 12);
    // A unit starts with its whole movement still to spend.
    EXPECT_EQ(u.cmove, u.mmove);
    // No unit may begin in a mode that only play brings about, such as MODE_FIRED.
    EXPECT_TRUE(u.mode == MODE_READY || u.mode == MODE_TRANSPORT);
    if (u.type == UT_GARRISON || u.type == UT_SIGN) {
        EXPECT_EQ(u.mmove, 0);
    }
    // With the bound above, artillery reaches 2 to 12 hexes, while every other type reaches 1 at
    // most.
    if (u.type == UT_ARTILLERY) {
        EXPECT_GE(u.range, 2);
    } else {
        EXPECT_LE(u.range, 1);
    }
}

// The parameter is the file name; the class needs no state because each test loads the file
// itself.
class ScenarioFile : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioFile, ReadsWithTitleDescriptionAndTurns)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    EXPECT_GT(std::string(s.name).size(), 0u);
    EXPECT_GT(s.desc.dmax, 10) << "the description says the situation, the tasks and victory";
    EXPECT_GE(s.parms.turn, 1);
    // Strictly less, so that a scenario does not open on its end turn.
    EXPECT_LT(s.parms.turn, s.parms.end);
    EXPECT_TRUE(s.parms.ai == AI_MEDIUM || s.parms.ai == AI_HIGH);
    EXPECT_GE(s.parms.baseter, 0);
    EXPECT_LE(s.parms.baseter, 11);
}

TEST_P(ScenarioFile, ListsEveryHexOnce)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    const int rows = s.parms.rows, cols = s.parms.cols;
    ASSERT_GE(rows, 6);  // the view opens on row 5, column 5
    ASSERT_GE(cols, 6);
    ASSERT_LE(rows, MAX_ROWS);
    ASSERT_LE(cols, MAX_COLS);
    // This is a limit of its own: rows and columns can each be within bounds while their product
    // is too large for the map list.
    ASSERT_LE(rows * cols, MAX_MAPHEX);
    // The count alone would let one hex be listed twice and another be left out. Together with the
    // range check and the set below it proves that each hex occurs exactly once; a 6 by 6 map
    // needs 36 entries.
    ASSERT_EQ(s.mpl.dmax, rows * cols);
    std::set<std::pair<int, int>> seen;
    int objectives = 0, us = 0, sov = 0;
    for (int i = 0; i < s.mpl.dmax; i++) {
        const MapEntry& e = s.mpl.e[i];
        ASSERT_TRUE(e.down >= 0 && e.down < rows && e.over >= 0 && e.over < cols)
            << "hex " << e.down << "," << e.over << " off the map";
        EXPECT_TRUE(seen.insert({e.down, e.over}).second) << e.down << "," << e.over;
        EXPECT_GE(e.terrain, TER_CLEAR);
        EXPECT_LE(e.terrain, TER_FARM);
        EXPECT_TRUE(e.rd == 0 || e.rd == 1);
        if (e.obj != OBJ_NONE)
            objectives++;
        // The comparisons add 0 or 1. An objective held by neither side counts only in objectives,
        // so with three objectives a side may hold two at the start but not all three.
        us += e.obj == SIDE_US;
        sov += e.obj == SIDE_SOV;
    }
    EXPECT_GT(objectives, 0);
    // From turn 3 a side holding every objective wins at once: neither may start so.
    EXPECT_LT(us, objectives);
    EXPECT_LT(sov, objectives);
}

TEST_P(ScenarioFile, UnitsStandOnLandOncePerIdAndHex)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    ASSERT_GT(s.unl.dmax, 0);
    ASSERT_LE(s.unl.dmax, MAX_UN);
    std::map<int, int> placed;  // unit id -> hexes naming it
    for (int i = 0; i < s.mpl.dmax; i++) {
        const MapEntry& e = s.mpl.e[i];
        // Id 0 means that no unit stands here.
        if (e.unid == 0)
            continue;
        placed[e.unid]++;
        EXPECT_TRUE(on_land(s, e.down, e.over))
            << "unit " << e.unid << " on water at " << e.down << "," << e.over;
    }
    std::set<int> ids;
    for (int i = 0; i < s.unl.dmax; i++) {
        const Unit& u = s.unl.u[i];
        EXPECT_TRUE(ids.insert(u.id).second) << "id " << u.id << " given twice";
        // For a unit that no hex names, the lookup inserts a 0 and the check fails as it should.
        // The added key does no harm to the loop over placed further down, as its id is already in
        // ids.
        EXPECT_EQ(placed[u.id], 1) << "unit " << u.id << " must stand on exactly one hex";
        // Signposts share the unit list, and their separate range of ids keeps them apart from the
        // fighting units.
        if (u.type == UT_SIGN) {
            EXPECT_GT(u.id, SIGN_ID_BASE);
        } else {
            EXPECT_GE(u.id, 1);
            EXPECT_LE(u.id, MAX_REIN_ID);
        }
        check_unit_values(u, GetParam());
    }
    // The other direction: a hex must not name a unit that is missing from the list.
    for (const auto& [id, n] : placed)
        EXPECT_TRUE(ids.count(id)) << "hex names unit " << id;
    bool us = false, sov = false;
    for (int i = 0; i < s.unl.dmax; i++) {
        // Signposts carry a side too, so counting them could make a side without forces look
        // present.
        if (s.unl.u[i].type == UT_SIGN)
            continue;
        us |= s.unl.u[i].side == SIDE_US;
        sov |= s.unl.u[i].side == SIDE_SOV;
    }
    EXPECT_TRUE(us && sov) << "both sides have forces";
}

TEST_P(ScenarioFile, EverySignpostHasItsTextAndEveryTextItsSignpost)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    std::set<int> posts, texts;
    for (int i = 0; i < s.unl.dmax; i++)
        if (s.unl.u[i].type == UT_SIGN) {
            posts.insert(s.unl.u[i].id);
            // Only the side giving orders can open a signpost: the player's, Vestmark.
            EXPECT_EQ(s.unl.u[i].side, SIDE_US);
        }
    ASSERT_LE(s.signl.dmax, MAX_SIGN);
    for (int i = 0; i < s.signl.dmax; i++) {
        EXPECT_TRUE(texts.insert(s.signl.s[i].number).second);
        EXPECT_GT(s.signl.s[i].cmax, 0) << "sign " << s.signl.s[i].number << " is empty";
        EXPECT_LE(s.signl.s[i].cmax, MAX_SIGNLINE);
    }
    // Comparing the sets covers both directions at once, a post without a text and a text without
    // a post.
    EXPECT_EQ(posts, texts);
    // Signs are numbered from #1 on without gaps, as the tutorial prompt asks for sign #1.
    int n = SIGN_ID_BASE + 1;
    // A set is walked in ascending order, so three posts must be SIGN_ID_BASE + 1, + 2 and + 3.
    // Without signposts the loop does nothing.
    for (int id : posts)
        EXPECT_EQ(id, n++);
}

// Compares field by field, so padding between the fields has no say. Both arrays must hold at
// least n units, which is why the callers compare the two counts first.
bool same_units(const Unit* a, const Unit* b, int n)
{
    for (int i = 0; i < n; i++) {
        const Unit &x = a[i], &y = b[i];
        if (x.id != y.id || x.type != y.type || x.side != y.side || x.sp != y.sp || x.ef != y.ef ||
            x.cmove != y.cmove || x.smove != y.smove || x.mmove != y.mmove ||
            x.barrage != y.barrage || x.facing != y.facing || x.mode != y.mode ||
            x.fire != y.fire || x.range != y.range)
            return false;
    }
    return true;
}

// A game saved at its very start reads back as the scenario itself: nothing of the file's
// content (a description that begins like the generated lines, a text at a keyword) is
// lost or doubled on the way through the writer.
TEST_P(ScenarioFile, WrittenOutItReadsBackTheSame)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& a = *l.scn;
    char* buf = nullptr;
    size_t len = 0;
    FILE* out = open_memstream(&buf, &len);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(write_scnfile_fp(out, &a), 0);
    // The stream must be closed before buf and len are used, because open_memstream brings them up
    // to date only on a flush or a close.
    std::fclose(out);
    FILE* in = fmemopen(buf, len, "r");
    ASSERT_NE(in, nullptr);
    auto back = std::make_unique<Scn>();
    // The code is kept and checked after the clean-up, since a failing ASSERT returns at once and
    // would leave the stream open and the buffer allocated.
    const int rc = read_scnfile_fp(in, back.get());
    std::fclose(in);
    // fmemopen reads straight from buf, so the buffer can be freed only after the stream on it is
    // closed. The scenario in back does not need it any more.
    std::free(buf);
    ASSERT_EQ(rc, 0);
    const Scn& b = *back;

    EXPECT_STREQ(b.name, a.name);
    // The sizes must agree before the loop, which indexes both scenarios with the count of the
    // first. The same holds for each list that follows.
    ASSERT_EQ(b.desc.dmax, a.desc.dmax);
    for (int i = 0; i < a.desc.dmax; i++)
        EXPECT_STREQ(b.desc.line[i], a.desc.line[i]) << i;
    const Parms &p = a.parms, &q = b.parms;
    EXPECT_TRUE(p.rows == q.rows && p.cols == q.cols && p.turn == q.turn && p.end == q.end &&
                p.comp == q.comp && p.baseter == q.baseter && p.ai == q.ai);
    EXPECT_STREQ(q.name, p.name);
    ASSERT_EQ(b.mpl.dmax, a.mpl.dmax);
    for (int i = 0; i < a.mpl.dmax; i++) {
        const MapEntry &x = a.mpl.e[i], &y = b.mpl.e[i];
        ASSERT_TRUE(x.down == y.down && x.over == y.over && x.terrain == y.terrain &&
                    x.rd == y.rd && x.unid == y.unid && x.obj == y.obj)
            << "map entry " << i;
    }
    ASSERT_EQ(b.unl.dmax, a.unl.dmax);
    EXPECT_TRUE(same_units(a.unl.u, b.unl.u, a.unl.dmax));
    ASSERT_EQ(b.signl.dmax, a.signl.dmax);
    for (int i = 0; i < a.signl.dmax; i++) {
        const SignItem &x = a.signl.s[i], &y = b.signl.s[i];
        EXPECT_EQ(y.number, x.number);
        ASSERT_EQ(y.cmax, x.cmax) << "sign " << x.number;
        for (int k = 0; k < x.cmax; k++)
            EXPECT_STREQ(y.line[k], x.line[k]);
    }
    ASSERT_EQ(b.reinl.dmax, a.reinl.dmax);
    for (int g = 0; g < a.reinl.dmax; g++) {
        const RGroup &x = a.reinl.g[g], &y = b.reinl.g[g];
        EXPECT_TRUE(x.side == y.side && x.startturn == y.startturn && x.endturn == y.endturn &&
                    x.probarriv == y.probarriv && x.down == y.down && x.over == y.over)
            << "group " << g;
        ASSERT_EQ(y.sunl.dmax, x.sunl.dmax);
        EXPECT_TRUE(same_units(x.sunl.u, y.sunl.u, x.sunl.dmax)) << "group " << g;
    }
}

TEST_P(ScenarioFile, ReinforcementsEnterOnLandOfTheMap)
{
    Loaded l = load(GetParam());
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    ASSERT_LE(s.reinl.dmax, MAX_RGROUP);
    // Destroyed units keep their place in the unit list, so every reinforcement finds room
    // only when the units on the map and all the groups together stay within it.
    int total = s.unl.dmax;
    for (int g = 0; g < s.reinl.dmax; g++)
        total += s.reinl.g[g].sunl.dmax;
    EXPECT_LE(total, MAX_UN);
    for (int g = 0; g < s.reinl.dmax; g++) {
        const RGroup& rg = s.reinl.g[g];
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_TRUE(rg.side == SIDE_US || rg.side == SIDE_SOV);
        EXPECT_GE(rg.startturn, 1);
        EXPECT_LE(rg.startturn, rg.endturn);
        // A group that could first arrive on the end turn or later is refused.
        EXPECT_LT(rg.startturn, s.parms.end);
        // A chance of 0 would mean a group that is listed but cannot arrive.
        EXPECT_GT(rg.probarriv, 0);
        EXPECT_LE(rg.probarriv, 100);
        ASSERT_GT(rg.sunl.dmax, 0);
        ASSERT_LE(rg.sunl.dmax, MAX_GRPUN);
        // A group lands on its entry hex and the neighbours: none of them may be water.
        EXPECT_TRUE(on_land(s, rg.down, rg.over)) << rg.down << "," << rg.over;
        for (int d = 0; d < 6; d++) {
            auto [r, c] = neighbour(rg.down, rg.over, d);
            // An entry hex at the edge has neighbours off the map; these are passed over, and only
            // the ones that exist must be land.
            if (entry_at(s, r, c)) {
                EXPECT_TRUE(on_land(s, r, c)) << "neighbour " << r << "," << c;
            }
        }
        for (int i = 0; i < rg.sunl.dmax; i++) {
            // The side is stored in the group and again in each unit, and the two must agree.
            EXPECT_EQ(rg.sunl.u[i].side, rg.side);
            EXPECT_NE(rg.sunl.u[i].type, UT_SIGN);
            check_unit_values(rg.sunl.u[i], GetParam());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ScenarioFile, ::testing::ValuesIn(kScenarios), [](const auto& info) {
    std::string n = info.param;
    // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
    // "tutor1.map" becomes "tutor1".
    return n.substr(0, n.find('.'));
});

// What each scenario promises on the scenario screen.
TEST(ScenarioCharacter, TutorialsTurnOnThePromptAndOthersDoNot)
{
    for (const char* f : kScenarios) {
        Loaded l = load(f);
        ASSERT_EQ(l.rc, 0) << f;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        const bool tutorial = std::string(f).rfind("tutor", 0) == 0;
        // Comparing two truth values checks both ways: a tutorial must have the name and no other
        // scenario may.
        EXPECT_EQ(std::string(l.scn->parms.name) == "tutorial", tutorial) << f;
        if (tutorial) {
            EXPECT_GE(l.scn->signl.dmax, 8) << f << " teaches with signposts";
        }
    }
}

TEST(ScenarioCharacter, DesertIsDesertAndBalticIsLarge)
{
    Loaded rdf = load("rdf.map");
    ASSERT_EQ(rdf.rc, 0);
    EXPECT_EQ(rdf.scn->parms.baseter, TER_DESERT);
    std::set<int> rdf_ter;
    for (int i = 0; i < rdf.scn->mpl.dmax; i++)
        rdf_ter.insert(rdf.scn->mpl.e[i].terrain);
    EXPECT_TRUE(rdf_ter.count(TER_OIL) && rdf_ter.count(TER_AIRFIELD) && rdf_ter.count(TER_DESERT));

    Loaded b = load("baltic.map");
    ASSERT_EQ(b.rc, 0);
    EXPECT_GE(b.scn->parms.rows * b.scn->parms.cols, 1800);
    int bridges = 0, cities = 0;
    for (int i = 0; i < b.scn->mpl.dmax; i++) {
        const MapEntry& e = b.scn->mpl.e[i];
        // A bridge is counted by the same rule as in on_land, water with a road.
        bridges += e.terrain == TER_WATER && e.rd == 1;
        cities += e.terrain == TER_CITY;
    }
    EXPECT_GE(bridges, 3);
    EXPECT_GE(cities, 3);
    // Groups of one side that start on the same turn fall together into one wave. Two groups on
    // turn 3 and one on turn 5 make two.
    std::set<std::pair<char, int>> waves;
    for (int g = 0; g < b.scn->reinl.dmax; g++)
        waves.insert({b.scn->reinl.g[g].side, b.scn->reinl.g[g].startturn});
    EXPECT_GE(waves.size(), 4u) << "several waves for both sides";
}

TEST(ScenarioCharacter, TestMapHasEverything)
{
    Loaded l = load("test.map");
    ASSERT_EQ(l.rc, 0);
    const Scn& s = *l.scn;
    std::set<int> terrains;
    // Objectives held by neither side are all entered as '?', so the comparison with three members
    // below asks for one of each kind and allows nothing else.
    std::set<char> holders;
    bool road = false, bridge = false;
    for (int i = 0; i < s.mpl.dmax; i++) {
        const MapEntry& e = s.mpl.e[i];
        terrains.insert(e.terrain);
        if (e.obj != OBJ_NONE)
            holders.insert(e.obj == SIDE_US || e.obj == SIDE_SOV ? e.obj : '?');
        road |= e.rd == 1 && e.terrain != TER_WATER;
        bridge |= e.rd == 1 && e.terrain == TER_WATER;
    }
    // A set drops repeats, so 12 means twelve different terrains and not twelve hexes.
    EXPECT_EQ(terrains.size(), 12u);
    EXPECT_EQ(holders, (std::set<char>{'?', SIDE_SOV, SIDE_US}));
    EXPECT_TRUE(road && bridge);
    std::set<std::pair<char, int>> kinds;
    for (int i = 0; i < s.unl.dmax; i++)
        kinds.insert({s.unl.u[i].side, s.unl.u[i].type});
    for (char side : {SIDE_US, SIDE_SOV})
        for (int t = UT_TANK; t <= UT_PARA; t++)
            EXPECT_TRUE(kinds.count({side, t})) << side << " type " << t;
    // The loop above stops at UT_PARA, so the signpost is asked for by itself, and only for the
    // side that can open one.
    EXPECT_TRUE(kinds.count({SIDE_US, UT_SIGN}));
    EXPECT_GE(s.reinl.dmax, 1);
}

}  // namespace
