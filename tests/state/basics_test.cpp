// The random generator, the field splitter and line reader, and the shared operations
// over the game state record.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/fields.h"
#include "state/random.h"
#include "state_test_util.h"

namespace {

TEST(Random, FirstValuesForSeedOne)
{
    // s0 = 1; the seeding draw: s1 = 1 * 22695477 + 1 = 22695478, value thrown away.
    // s2 = 22695478 * 22695477 + 1 = 515084698953007 = 119927 * 2^32 + 2156045615;
    //      2156045615 >> 16 = 32898; 32898 & 32767 = 130.
    // s3 = 2156045615 * 22695477 + 1 mod 2^32 = 2867233980; >> 16 = 43750; & 32767 = 10982.
    // s4 = 71484141; >> 16 = 1090.
    rnd_seed(1);
    EXPECT_EQ(rnd_draw(), 130);
    EXPECT_EQ(rnd_draw(), 10982);
    EXPECT_EQ(rnd_draw(), 1090);
    // The same seed replays the same values.
    rnd_seed(1);
    EXPECT_EQ(rnd_draw(), 130);
    // Seed 0: s1 = 1 (thrown away), s2 = 22695478 >> 16 = 346.
    rnd_seed(0);
    EXPECT_EQ(rnd_draw(), 346);
}

TEST(Random, ValuesStayInRange)
{
    rnd_seed(rnd_clock_seed());
    for (int i = 0; i < 100000; i++) {
        int v = rnd_draw();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(Fields, SplitCutsInPlace)
{
    struct Case {
        const char* line;
        int count;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a:b:c\n", 3, {"a", "b", "c"}},
        {"a:b:c", 3, {"a", "b", "c"}},  // no line feed
        {"\n", 1, {""}},
        {"", 1, {""}},
        {"::\n", 3, {"", "", ""}},
        {"1:2\nmore:after", 2, {"1", "2"}},   // the line ends at its line feed
        {"a:b:c:d:e\n", 5, {"a", "b", "c"}},  // counted in full, stored up to the room
    };
    for (const Case& c : cases) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", c.line);
        char* fld[4] = {nullptr, nullptr, nullptr, nullptr};
        int max = int(c.fields.size());
        EXPECT_EQ(split_fields(buf, ':', fld, max), c.count) << c.line;
        for (int i = 0; i < max; i++)
            EXPECT_STREQ(fld[i], c.fields[size_t(i)].c_str()) << c.line;
        EXPECT_EQ(fld[3], nullptr) << "written past the room given";
    }
}

TEST(Fields, DecimalNumbers)
{
    EXPECT_EQ(fields_atoi("42"), 42);
    EXPECT_EQ(fields_atoi("  -17xyz"), -17);
    EXPECT_EQ(fields_atoi(" +2"), 2);
    EXPECT_EQ(fields_atoi("x1"), 0);
    EXPECT_EQ(fields_atoi(""), 0);
    EXPECT_EQ(fields_atoi("- 1"), 0);
    EXPECT_EQ(fields_atoi("2147483647"), 2147483647);
    EXPECT_EQ(fields_atoi("-2147483648"), -2147483647 - 1);
}

TEST(Fields, LinesInTextModeAndPieces)
{
    TempDir dir;
    std::string p = dir.file("lines");
    std::string text = "one\r\ntwo\n\r\nlone\rcr\n" + std::string(698, 'x') + "\n" +
                       std::string(1400, 'y') + "\n#comment\nlast";
    put_file(p, text);
    FILE* f = std::fopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[LINE_BUF];
    std::vector<std::string> got;
    while (fields_read_line(f, buf))
        got.push_back(buf);
    std::fclose(f);
    std::vector<std::string> want = {
        "one\n",
        "two\n",
        "\n",
        "lone\rcr\n",
        std::string(698, 'x') + "\n",
        std::string(698, 'y'),
        std::string(698, 'y'),
        "yyyy\n",
        "#comment\n",
        "last",
    };
    EXPECT_EQ(got, want);

    f = std::fopen(p.c_str(), "r");
    ASSERT_NE(f, nullptr);
    int n = 0;
    std::string last;
    while (fields_next_line(f, buf)) {
        n++;
        last = buf;
    }
    std::fclose(f);
    EXPECT_EQ(n, 9);  // the comment is skipped
    EXPECT_EQ(last, "last");
}

// A board of the given size with no units.
std::unique_ptr<BVF, FreeDeleter> make_bvf(int rows, int cols)
{
    auto bvf = zalloc_record<BVF>();
    bvf->g.brd.dmax = rows;
    bvf->g.brd.omax = cols;
    return bvf;
}

void place(BVF* bvf, int r, int c, int id, char side)
{
    UnitList& ul = bvf->g.unl;
    Unit& u = ul.u[ul.dmax++];
    std::memset(&u, 0, sizeof u);
    u.id = id;
    u.side = side;
    bvf->g.brd.hex[r][c].unid = id;
}

TEST(SharedOps, FindAndLookUpUnits)
{
    auto bvf = make_bvf(6, 6);
    place(bvf.get(), 2, 2, 7, 'u');
    place(bvf.get(), 3, 3, 9, 's');
    EXPECT_EQ(unl_find(&bvf->g.unl, 9), 1);
    EXPECT_EQ(unl_find(&bvf->g.unl, 8), -1);
    EXPECT_EQ(move_get_uni(bvf.get(), 3, 3), &bvf->g.unl.u[1]);
    EXPECT_EQ(move_get_uni(bvf.get(), 1, 1), nullptr);
    EXPECT_EQ(move_get_uni(bvf.get(), -1, 3), nullptr);
    EXPECT_EQ(move_get_uni(bvf.get(), 3, -1), nullptr);
}

// The trace file is opened once per run, in the working directory of its first line.
TEST(SharedOps, MissingUnitIsTraced)
{
    TempDir dir;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    auto bvf = make_bvf(6, 6);
    bvf->g.brd.hex[4][1].unid = 33;  // no such unit in unl
    debuglog_on = 1;
    EXPECT_EQ(move_get_uni(bvf.get(), 4, 1), nullptr);
    debuglog_on = 0;
    ASSERT_EQ(chdir(old), 0);
    std::ifstream in(dir.file("log"));
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("move_get_uni: can't find uid 33. Returning NULL.\n"),
              std::string::npos);
}

}  // namespace
