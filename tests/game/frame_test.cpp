// Victory results, the reinforcement draw, sign texts, the help index and the state dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/dump.h"
#include "game/help.h"
#include "game/init.h"
#include "game/scnscr.h"
#include "game/sign.h"
#include "rules/victory.h"
#include "state/bvf.h"
#include "state/random.h"
#include "support/support.h"

TEST(Victory, ResultLevels)
{
    struct Case {
        int us, sv, tot, mode;
    } cases[] = {
        {4, 0, 6, VIC_US_MINOR},    // 66 per cent
        {5, 1, 6, VIC_US_VICTORY},  // 83
        {6, 0, 6, VIC_US_TOTAL},    {5, 0, 6, VIC_US_VICTORY},   {0, 2, 3, VIC_SOV_MINOR},  // 66
        {0, 3, 3, VIC_SOV_TOTAL},   {1, 8, 10, VIC_SOV_VICTORY}, {5, 5, 10, VIC_NO_CLEAR},
        {13, 0, 20, VIC_NO_CLEAR},   // 65 per cent is not enough
        {9, 0, 10, VIC_US_VICTORY},  // one objective held by nobody: no total victory
        {0, 0, 0, VIC_NO_CLEAR},     // a map without objectives
    };
    for (const Case& c : cases)
        EXPECT_EQ(vic_result(c.us, c.sv, c.tot), c.mode) << c.us << " " << c.sv << " " << c.tot;
}

TEST(StartUp, WindowPlace)
{
    struct Case {
        int w, h, x, y;
    } cases[] = {
        {1024, 768, 2, 1},
        {1280, 1024, 130, 129},
        {800, 610, -110, -77},  // halves truncate towards zero
        {801, 609, -109, 0},    // below 610 the window sits at the top
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        init_place(c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
    }
}

TEST(NewGame, ReinforcementDrawWithSeed)
{
    // Worked out by hand from the generator with seed 7: draws 31604, 10557, 7276, 9515,
    // 12651, 14927, 4869, 23845.
    struct Case {
        int start, end, prob;
        int want_start;
    } cases[] = {
        {3, 5, 100, 5},  // 31604 % 3 = 2
        {4, 4, 50, -1},  // no turn draw; 10557 % 100 = 57 >= 50: cancelled
        {2, 6, 30, 3},   // 7276 % 5 = 1; 9515 % 100 = 15 < 30: arrives
        {1, 1, 100, 1},  // no draw at all
        {5, 5, 0, -1},   // 12651 % 100 >= 0: never arrives
        {2, 3, 100, 3},  // 14927 % 2 = 1
        {6, 9, 75, 7},   // 4869 % 4 = 1; 23845 % 100 = 45 < 75
    };
    static RGroupList rl;
    std::memset(&rl, 0, sizeof rl);
    int n = 0;
    for (const Case& c : cases) {
        RGroup* g = &rl.g[n++];
        g->side = n % 2 ? 'u' : 's';
        g->startturn = c.start;
        g->endturn = c.end;
        g->probarriv = c.prob;
    }
    rl.dmax = int16_t(n);
    rnd_seed(7);
    scnscr_rein_draw(&rl);
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(rl.g[i].startturn, cases[i].want_start) << "group " << i;
        EXPECT_EQ(rl.g[i].endturn, rl.g[i].startturn) << "group " << i;
    }
}

// Windows of turns whose span does not fit 32 bits neither wrap nor divide by zero: the
// draw stays inside the window.
TEST(ReinDraw, WideWindowsStayInside)
{
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    const int32_t windows[][2] = {{-1, hi}, {lo, hi}, {lo, -1}, {hi - 1, hi}};
    static RGroupList rl;
    std::memset(&rl, 0, sizeof rl);
    for (const auto& w : windows) {
        RGroup* g = &rl.g[rl.dmax++];
        g->startturn = w[0];
        g->endturn = w[1];
        g->probarriv = 100;
    }
    rnd_seed(3);
    scnscr_rein_draw(&rl);
    for (int i = 0; i < rl.dmax; i++) {
        EXPECT_GE(rl.g[i].startturn, windows[i][0]) << "group " << i;
        EXPECT_LE(rl.g[i].startturn, windows[i][1]) << "group " << i;
        EXPECT_EQ(rl.g[i].endturn, rl.g[i].startturn) << "group " << i;
    }
}

TEST(Sign, TextJoinsLinesAndIsCut)
{
    static SignItem s;
    std::memset(&s, 0, sizeof s);
    s.number = 501;
    std::strcpy(s.line[0], "<C><R>Welcome");
    std::strcpy(s.line[1], "");
    std::strcpy(s.line[2], "Click a unit.");
    s.cmax = 3;
    char buf[256];
    sign_text(buf, sizeof buf, &s);
    EXPECT_STREQ(buf, "<C><R>Welcome\n\nClick a unit.\n");
    sign_text(buf, 8, &s);
    EXPECT_STREQ(buf, "<C><R>W");
    s.cmax = 0;
    sign_text(buf, sizeof buf, &s);
    EXPECT_STREQ(buf, "");
}

TEST(Sign, TheLastItemOfANumberIsShown)
{
    static SignList sl;
    std::memset(&sl, 0, sizeof sl);
    int numbers[] = {501, 502, 501};
    for (int i = 0; i < 3; i++) {
        sl.s[i].number = numbers[i];
        sl.s[i].cmax = i;
    }
    sl.dmax = 3;
    EXPECT_EQ(sign_find(&sl, 501), &sl.s[2]);
    EXPECT_EQ(sign_find(&sl, 502), &sl.s[1]);
    EXPECT_EQ(sign_find(&sl, 503), nullptr);

    // What the signpost window shows: the second item of 501, an item of 0 lines as an
    // empty text, and a red notice naming the signpost's id when no item has it.
    std::strcpy(sl.s[2].line[0], "second");
    std::strcpy(sl.s[2].line[1], "of 501");
    sl.s[0].cmax = 1;
    std::strcpy(sl.s[0].line[0], "first");
    sl.dmax = 3;
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {501, "second\nof 501\n"},
        {503, "<R>Can't find sign #503!"},
    };
    char buf[256];
    for (const Case& c : cases) {
        sign_box_text(buf, sizeof buf, &sl, c.number);
        EXPECT_STREQ(buf, c.text) << c.number;
    }
    sl.s[1].cmax = 0;
    std::strcpy(sl.s[1].line[0], "not a line of the item");
    sign_box_text(buf, sizeof buf, &sl, 502);
    EXPECT_STREQ(buf, "");
}

TEST(Help, TopicsOfTheHelpFile)
{
    std::string path = std::string(VM_TEST_DATA) + "/help_small.hlp";
    static HelpFile hf;
    ASSERT_EQ(help_index(path.c_str(), &hf), 0);
    ASSERT_EQ(hf.dmax, 3);
    EXPECT_STREQ(hf.topic[0].key, "introduction");
    EXPECT_EQ(help_find(&hf, "victory"), 2);
    EXPECT_EQ(help_find(&hf, "nothing"), -1);
    char buf[256];
    help_topic_text(path.c_str(), &hf.topic[0], buf, sizeof buf);
    EXPECT_STREQ(buf, "<L><C><g>Introduction\nFirst topic.\n");
    help_topic_text(path.c_str(), &hf.topic[2], buf, sizeof buf);
    EXPECT_STREQ(buf, "<C>Hold the objectives.\n");  // the last topic, carriage return dropped
    help_topic_text(path.c_str(), &hf.topic[0], buf, 6);
    EXPECT_STREQ(buf, "<L><C");
    EXPECT_EQ(help_index("/nonexistent/help.hlp", &hf), -1);
    // A pipe in the place of the help file is refused at once: no writer is waited for.
    std::string fifo = testing::TempDir() + "help_fifo_" + std::to_string(getpid()) + ".hlp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(help_index(fifo.c_str(), &hf), -1);
    EXPECT_STREQ(hf.why, "not a regular file");
    EXPECT_EQ(help_topic_text(fifo.c_str(), &hf.topic[0], buf, sizeof buf), 0);
    unlink(fifo.c_str());

    char key[HELP_KEY_LEN];
    EXPECT_EQ(help_link("  Moving units: [moving]", key, sizeof key), 1);
    EXPECT_STREQ(key, "moving");
    EXPECT_EQ(help_link("no topic here", key, sizeof key), 0);
    EXPECT_EQ(help_link("empty [] brackets", key, sizeof key), 0);
    EXPECT_EQ(help_link("open [only", key, sizeof key), 0);
}

// A topic laid out to the window: the plain lines of a paragraph are joined and wrapped
// within the width, word for word; mark-up, indented and blank lines stay as written.
TEST(Help, ParagraphsAreLaidOutToTheWidth)
{
    Font* f = font_new(ts_app("test_game"), "SERIF", 1, 20);
    ASSERT_NE(f, nullptr);
    const char* in = "<U>A heading\n"
                     "One two three four\n"
                     "five six seven eight nine ten eleven twelve\n"
                     "\n"
                     "  an indented [list] line\n"
                     "<C>a centred line\n"
                     "thirteen fourteen\n";
    char out[512];
    const int width = 300;
    help_reflow(in, out, sizeof out, f, width);
    std::vector<std::string> lines;
    for (const char* p = out; *p;) {
        const char* nl = std::strchr(p, '\n');
        ASSERT_NE(nl, nullptr) << "every line ends";
        lines.emplace_back(p, size_t(nl - p));
        p = nl + 1;
    }
    std::string words;
    size_t i = 1;
    ASSERT_EQ(lines[0], "<U>A heading");
    for (; i < lines.size() && !lines[i].empty(); i++) {
        EXPECT_LT(font_width(f, lines[i].c_str(), int(lines[i].size())), width) << lines[i];
        words += (words.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(words, "One two three four five six seven eight nine ten eleven twelve");
    EXPECT_GE(i, 3u) << "the paragraph is wrapped";
    ASSERT_EQ(lines.size(), i + 4);
    EXPECT_EQ(lines[i + 1], "  an indented [list] line");
    EXPECT_EQ(lines[i + 2], "<C>a centred line");
    EXPECT_EQ(lines[i + 3], "thirteen fourteen");
    // A body wide enough takes the paragraph on one line; the output is cut to its room.
    help_reflow(in, out, sizeof out, f, 2000);
    EXPECT_NE(
        std::strstr(out, "\nOne two three four five six seven eight nine ten eleven twelve\n"),
        nullptr);
    EXPECT_EQ(help_reflow(in, out, 10, f, 2000), 9);
    EXPECT_STREQ(out, "<U>A head");
}

TEST(Dump, RecordsInOrder)
{
    static BVF bvf;
    std::memset(&bvf, 0, sizeof bvf);
    bvf.st = ST_US_ORDERS;
    GameData* g = &bvf.g;
    g->scn.parms.turn = 4;
    g->scn.parms.end = 10;
    g->scn.parms.ai = 'h';
    g->scn.parms.baseter = 3;
    g->curside = 'u';
    g->compside = '0';
    g->selr = g->selc = -1;
    g->curr = g->curc = 5;
    g->brd.dmax = 1;
    g->brd.omax = 2;
    g->brd.hex[0][0] = BoardHex{4, 1, 0, 0, 0, 0, 'u', 2, 0, nullptr};
    g->brd.hex[0][1] = BoardHex{0, 0, 7, 0, 0, 2, '\0', 0, 3, nullptr};
    PathRec path{};
    path.mvcost = 3;
    g->brd.hex[0][0].path = &path;
    g->unl.u[0] = Unit{7, 1, 's', 10, 6, 4, 4, 6, 1, 2, 'n', 'n', 1};
    g->unl.u[1] = Unit{9, 6, 'u', 5, 5, 3, 3, 3, 0, 1, 'f', 'n', 1};  // on no hex
    g->unl.dmax = 2;
    g->scn.reinl.g[0] = RGroup{'s', 5, 5, 100, 3, 4, {}};
    g->scn.reinl.g[0].sunl.dmax = 2;
    g->scn.reinl.dmax = 1;
    bvf.vicmode = 0;
    bvf.lastsign = 502;

    char* out = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&out, &len);
    dump_write(&bvf, f);
    std::fclose(f);
    EXPECT_STREQ(out, "st 3\n"
                      "turn 4 10\n"
                      "side u 0 h\n"
                      "flags 0 0 0 502\n"
                      "view 5 5 -1 -1\n"
                      "board 1 2 3\n"
                      "hex 0 0 4 1 0 u 2 0 0 3\n"
                      "hex 0 1 0 0 7 - 0 3 2 -1\n"
                      "unit 7 s 1 0 1 10 6 4 4 6 1 2 n 1\n"
                      "unit 9 u 6 -1 -1 5 5 3 3 3 0 1 f 1\n"
                      "rein s 5 5 100 3 4 2\n");
    std::free(out);
    bvf.lastsign = 0;
}
