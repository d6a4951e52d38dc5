// The turn log window's text: the side that moved earlier first, and a log longer than the
// window holds cut with a line that says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/dispf.h"
#include "game/turnlog_window.h"
#include "state/bvf.h"

namespace {

// Memory from calloc() has to go back through free(), which the default delete of unique_ptr would
// not do.
struct Free {
    void operator()(void* p) const { std::free(p); }
};

// The zeroed memory is what makes the turn log empty at the start of each test.
std::unique_ptr<GameData, Free> game()
{
    return std::unique_ptr<GameData, Free>(
        static_cast<GameData*>(std::calloc(1, sizeof(GameData))));
}

// Only r2 is set among the coordinates, which gives the "from 0,0 to 1,0" that the first test
// looks for.
TlogEntry move(int id)
{
    TlogEntry e = tlog_entry(TL_MOVE);
    e.side = SIDE_SOV;
    e.unit = id;
    e.utype = UT_TANK;
    e.r2 = 1;
    return e;
}

}  // namespace

TEST(TurnLogText, EarlierSideFirstAndEmptyGame)
{
    auto g = game();
    static char text[DISPF_TEXT_MAX + 1];
    tlog_text(g.get(), text, sizeof text);
    EXPECT_STREQ(text, "<C>Nothing has happened yet in this game.\n");
    tlog_begin(&g->tlog, SIDE_SOV, 3);
    tlog_add(&g->tlog, move(7));
    // The US turn is begun second and gets no entries, so the one move in the text is the Soviet
    // one.
    tlog_begin(&g->tlog, SIDE_US, 4);
    tlog_text(g.get(), text, sizeof text);
    const std::string t = text;
    EXPECT_LT(t.find("Sov Turn 3"), t.find("US Turn 4"));
    EXPECT_NE(t.find("Move: Sov Tank 7 from 0,0 to 1,0"), std::string::npos);
}

TEST(TurnLogText, ALongLogIsCutWithANotice)
{
    auto g = game();
    tlog_begin(&g->tlog, SIDE_SOV, 3);
    // Five moves more than one side's log can hold: it keeps TLOG_MAX of them and counts the other
    // 5 in lost.
    for (int i = 0; i < TLOG_MAX + 5; i++)
        tlog_add(&g->tlog, move(i + 1));
    EXPECT_EQ(g->tlog.s[1].n, TLOG_MAX);
    EXPECT_EQ(g->tlog.s[1].lost, 5);
    static char text[DISPF_TEXT_MAX + 1];
    size_t n = tlog_text(g.get(), text, sizeof text);
    EXPECT_LT(n, sizeof text);
    EXPECT_EQ(std::strlen(text), n);
    const std::string t = text;
    // The notice is 34 characters long with its tag and newline, so nothing may follow it.
    EXPECT_EQ(t.substr(t.size() - 34), "<R>... more than the window holds\n");
}
