// The ring file reader and the generated ring file.
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "state/ring.h"
#include "state_test_util.h"

namespace {

// The tests feed ring files to the reader and look at the two tables it fills, the first block
// going to even columns and the second to odd ones. load_text writes a text to the same file each
// time and returns the reader's code, and ring_why then gives the reason for a failure. The last
// test takes the generated ring file and checks it against distances found by a separate walk over
// a hex field, using neighbour offsets written out here.
struct RingFile : ::testing::Test {
    TempDir dir;
    std::unique_ptr<RingTable, FreeDeleter> even = zalloc_record<RingTable>();
    std::unique_ptr<RingTable, FreeDeleter> odd = zalloc_record<RingTable>();

    int load_text(const std::string& text)
    {
        std::string p = dir.file("ring");
        put_file(p, text);
        return ring_load_file(p.c_str(), even.get(), odd.get());
    }
};

// Nine lines with two rings, one of a single pair and one of two. The line count matters to the
// tests that expect a line number in the message.
const std::string small_block =
    "STARTRINGL\nSTARTRINGI\n0:0\nENDRINGI\nSTARTRINGI\n-1:0\n0:1\nENDRINGI\nENDRINGL\n";

TEST_F(RingFile, ReadsBothBlocksWithComments)
{
    // The second block also tries what the reader tolerates: text after a keyword, comments
    // between rings and pairs, a leading space and a plus sign.
    std::string text = "# header\n" + small_block +
                       "#\nSTARTRINGL and more\n# between rings\nSTARTRINGI\n# between pairs\n"
                       " +2:-1\nENDRINGI\nSTARTRINGI\nENDRINGI\nENDRINGL\n";
    ASSERT_EQ(load_text(text), 0);
    EXPECT_EQ(even->dmax, 2);
    EXPECT_EQ(even->ring[1].dmax, 2);
    EXPECT_EQ(even->ring[1].off[0].dr, -1);
    EXPECT_EQ(even->ring[1].off[1].dc, 1);
    EXPECT_EQ(odd->dmax, 2);
    EXPECT_EQ(odd->ring[0].dmax, 1);
    EXPECT_EQ(odd->ring[0].off[0].dr, 2);
    EXPECT_EQ(odd->ring[0].off[0].dc, -1);
    EXPECT_EQ(odd->ring[1].dmax, 0);  // a ring without pairs is valid
}

TEST_F(RingFile, MalformedFilesGiveTheirCodes)
{
    std::string ring21 = "STARTRINGL\n";
    // Empty rings are valid, so only their number, one above MAX_RING, can be at fault.
    for (int i = 0; i < MAX_RING + 1; i++)
        ring21 += "STARTRINGI\nENDRINGI\n";
    ring21 += "ENDRINGL\n";
    std::string pairs141 = "STARTRINGL\nSTARTRINGI\n";
    // The pair is a legal offset each time; the one that exceeds RING_MAX is what must be refused.
    for (int i = 0; i < RING_MAX + 1; i++)
        pairs141 += "1:1\n";
    pairs141 += "ENDRINGI\nENDRINGL\n";
    struct Case {
        const char* what;
        std::string text;
        int code;
    };
    // A sound small_block before or after the fault shows which block is blamed: a bad pair gives
    // -12 in the first and -22 in the second. The stray line gives -20 although it stands in the
    // first block.
    const Case cases[] = {
        {"empty file", "", -13},
        {"no STARTRINGL", "STARTRING\n", -13},
        {"three numbers in a pair",
         "STARTRINGL\nSTARTRINGI\n1:2:3\nENDRINGI\nENDRINGL\n" + small_block, -12},
        {"one number in a pair", "STARTRINGL\nSTARTRINGI\n1\nENDRINGI\nENDRINGL\n" + small_block,
         -12},
        {"bad pair in the odd block", small_block + "STARTRINGL\nSTARTRINGI\n1:2:3\n", -22},
        {"stray line between rings", "STARTRINGL\nSTARTRINGI\nENDRINGI\nRING\n", -20},
        {"end of file inside a ring", "STARTRINGL\nSTARTRINGI\n1:1\n", -14},
        {"end of file inside the even block", "STARTRINGL\nSTARTRINGI\nENDRINGI\n", -14},
        {"end after the even block", small_block, -23},
        {"end of file inside the odd block", small_block + "STARTRINGL\n", -24},
        {"more rings than a table holds", ring21 + small_block, -15},
        {"more pairs than a ring holds", small_block + pairs141, -25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load_text(c.text), c.code) << c.what;
    EXPECT_EQ(ring_load_file(dir.file("none").c_str(), even.get(), odd.get()), -1);
}

// An offset that no hex of the board can reach from another would overflow the walks
// that add it to a hex; the reader refuses it and says where.
TEST_F(RingFile, OffsetsStayWithinTheBoard)
{
    auto with_pair = [](const std::string& pair) {
        return "STARTRINGL\nSTARTRINGI\n" + pair + "\nENDRINGI\nENDRINGL\n" + small_block;
    };
    struct Case {
        const char* pair;
        int code;
        const char* why;
    };
    // The limit of 79 is the farthest step on a board 80 hexes wide. 4294967297 is 2^32 + 1: cut
    // to 32 bits it would become 1 and pass as a good offset, so the check has to see the full
    // number.
    const Case cases[] = {
        {"79:-79", 0, ""},
        {"-79:79", 0, ""},
        {"80:0", -12, "line 3: row offset 80 is outside -79..79"},
        {"0:-80", -12, "line 3: column offset -80 is outside -79..79"},
        {"2147483647:0", -12, "line 3: row offset 2147483647 is outside -79..79"},
        {"4294967297:0", -12, "line 3: row offset 4294967297 is outside -79..79"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load_text(with_pair(c.pair)), c.code) << c.pair;
        if (c.code != 0) {
            EXPECT_STREQ(ring_why(), c.why) << c.pair;
        }
    }
    EXPECT_EQ(load_text(small_block + "STARTRINGL\nSTARTRINGI\n0:100\n"), -22);
    EXPECT_STREQ(ring_why(), "line 12: column offset 100 is outside -79..79");
    EXPECT_EQ(load_text(small_block), -23);
    EXPECT_STREQ(ring_why(), "the file ends before \"STARTRINGL\"");
}

TEST_F(RingFile, OnlyARegularFileIsRead)
{
    std::string fifo = dir.file("ring.fifo");
    // An ordinary open of a FIFO for reading waits for a writer, and there is none here. A reader
    // that did so would hang the test and not fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ring_load_file(fifo.c_str(), even.get(), odd.get()), -1);
    EXPECT_STREQ(ring_why(), "not a regular file");
    EXPECT_EQ(ring_load_file(dir.path().c_str(), even.get(), odd.get()), -1);
    EXPECT_EQ(ring_load_file(dir.file("none").c_str(), even.get(), odd.get()), -1);
    EXPECT_STREQ(ring_why(), "No such file or directory");
}

TEST_F(RingFile, LoadClearsTheTables)
{
    // The new file has two rings per block and never writes ring 3, so its 0 afterwards can only
    // come from clearing.
    even->dmax = 9;
    odd->ring[3].dmax = 4;
    ASSERT_EQ(load_text(small_block + small_block), 0);
    EXPECT_EQ(even->dmax, 2);
    EXPECT_EQ(odd->ring[3].dmax, 0);
}

// Neighbour offsets written out from the rule itself (odd columns half a hex lower),
// not taken from the game's code.
std::vector<std::pair<int, int>> neighbours(int r, int c)
{
    // Both lists run clockwise from straight up. Only the side neighbours differ: the upper right
    // of (50,50) is (49,51), but that of (50,51) is (50,52).
    if (c % 2 == 0)
        return {{r - 1, c}, {r - 1, c + 1}, {r, c + 1}, {r + 1, c}, {r, c - 1}, {r - 1, c - 1}};
    return {{r - 1, c}, {r, c + 1}, {r + 1, c + 1}, {r + 1, c}, {r + 1, c - 1}, {r, c - 1}};
}

// Hex distance from (r0, c0) to every hex of a 100 x 100 field, by breadth-first walk.
std::vector<std::vector<int>> bfs(int r0, int c0)
{
    // The starting hexes used lie in the middle, which leaves room for the rings on every side.
    const int n = 100;
    // -1 marks a hex not reached yet.
    std::vector<std::vector<int>> dist(n, std::vector<int>(n, -1));
    std::vector<std::pair<int, int>> frontier = {{r0, c0}};
    dist[r0][c0] = 0;
    for (int d = 1; !frontier.empty(); d++) {
        std::vector<std::pair<int, int>> next;
        for (auto [r, c] : frontier)
            for (auto [nr, nc] : neighbours(r, c))
                if (nr >= 0 && nr < n && nc >= 0 && nc < n && dist[nr][nc] < 0) {
                    // The distance is set as soon as a hex is found, so one that touches two hexes
                    // of the frontier is not queued twice. The first visit is also the shortest
                    // way.
                    dist[nr][nc] = d;
                    next.push_back({nr, nc});
                }
        frontier = next;
    }
    return dist;
}

bool adjacent(int r, int c, int r2, int c2)
{
    for (auto [nr, nc] : neighbours(r, c))
        if (nr == r2 && nc == c2)
            return true;
    return false;
}

TEST_F(RingFile, GeneratedFileHoldsEveryRing)
{
    std::string path = std::string(VM_RUN_DIR) + "/ring";
    ASSERT_EQ(ring_load_file(path.c_str(), even.get(), odd.get()), 0) << path;
    for (int parity = 0; parity < 2; parity++) {
        const RingTable* t = parity ? odd.get() : even.get();
        // The centre's column must have the parity of the table, so it is 50 for the even one and
        // 51 for the odd one.
        const int r0 = 50, c0 = 50 + parity;
        auto dist = bfs(r0, c0);
        ASSERT_EQ(t->dmax, MAX_RING);
        for (int d = 0; d < MAX_RING; d++) {
            const Ring& rg = t->ring[d];
            SCOPED_TRACE("parity " + std::to_string(parity) + " ring " + std::to_string(d));
            // Ring d has 6 * d hexes, 12 for ring 2, and ring 0 is the centre alone. This count,
            // no hex twice and the right distance for each together prove that the ring is
            // complete.
            ASSERT_EQ(rg.dmax, d == 0 ? 1 : 6 * d);
            std::set<std::pair<int, int>> seen;
            for (int i = 0; i < rg.dmax; i++) {
                int r = r0 + rg.off[i].dr, c = c0 + rg.off[i].dc;
                ASSERT_TRUE(seen.insert({r, c}).second) << "twice: " << r << "," << c;
                EXPECT_EQ(dist[r][c], d) << r << "," << c;
            }
            // The documented order: straight up first, then clockwise round the ring.
            EXPECT_EQ(rg.off[0].dr, -d);
            EXPECT_EQ(rg.off[0].dc, 0);
            // Each hex must touch the one before it, which rules out jumps but not a walk in the
            // other direction.
            for (int i = 1; i < rg.dmax; i++)
                EXPECT_TRUE(adjacent(r0 + rg.off[i - 1].dr, c0 + rg.off[i - 1].dc,
                                     r0 + rg.off[i].dr, c0 + rg.off[i].dc));
            if (d > 0) {
                EXPECT_GT(rg.off[1].dc, 0);  // the second hex lies to the right: clockwise
            }
        }
    }
}

}  // namespace
