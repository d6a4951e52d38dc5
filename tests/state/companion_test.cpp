// The companion of a saved game: what it keeps reads back as it was written, it is refused
// whole when it is damaged or belongs to another version of its saved game, and what a
// killed write leaves behind is cleared.
#include <cstring>
#include <string>
#include <vector>

#include "state/companion.h"
#include "state_test_util.h"

namespace {

// The fixture builds a small game in g, saves its companion beside a stand-alone text file that
// plays the saved game, and lets each test read it back into c. SetUp must run first, since
// write() takes its board, units and turn log from g and its turn start from start. The tests then
// change one thing on disk, the companion, the saved game or the folder, and check the return
// code: 0 for a good read, -1 for a file that is not there, -2 for damage and -3 for a changed
// saved game.
struct CompanionFile : ::testing::Test {
    TempDir dir;
    std::unique_ptr<GameData, FreeDeleter> g = zalloc_record<GameData>();
    std::unique_ptr<GameData, FreeDeleter> start = zalloc_record<GameData>();
    std::unique_ptr<Companion, FreeDeleter> c = zalloc_record<Companion>();
    std::string sav;

    void SetUp() override
    {
        sav = dir.file("mid game.sav");
        put_file(sav, "the saved game's bytes\n");
        g->brd.dmax = 3;
        g->brd.omax = 4;
        // The records come zeroed, and a hex without an objective is marked by OBJ_NONE, so the
        // whole array is set and not just the 3 by 4 board.
        for (auto& row : g->brd.hex)
            for (BoardHex& h : row)
                h.obj = OBJ_NONE;
        g->unl.dmax = 2;
        g->unl.u[0] = Unit{7, UT_TANK, SIDE_US, 10, 6, 3, 6, 6, 2, 4, MODE_FIRED, FIRE_NORMAL, 1};
        g->unl.u[1] = Unit{9, UT_FOOTINF, SIDE_SOV, 4, 2, 4, 4, 4, 1, 1, MODE_READY, 'n', 1};
        g->brd.hex[2][3].sgt = 5;
        g->brd.hex[2][3].infl = 17;
        g->brd.hex[1][1].canfire = 2;
        g->curside = SIDE_SOV;
        g->curr = 2;
        g->curc = 3;
        g->selr = g->selc = -1;
        tlog_begin(&g->tlog, SIDE_US, 4);
        TlogEntry e = tlog_entry(TL_BATTLE);
        e.side = SIDE_US;
        e.unit = 7;
        e.other = 9;
        e.utype = UT_TANK;
        e.otype = UT_FOOTINF;
        e.r1 = 1;
        e.c1 = 2;
        e.r2 = 1;
        e.c2 = 3;
        e.table = 5;
        e.die = 3;
        e.rethex = 2;
        e.defstr = 2;
        e.defsp = 4;
        // The battle must be added before the second tlog_begin: the tests look for it in the
        // first side's log and expect cur to be 2 afterwards.
        tlog_add(&g->tlog, e);
        TlogOrder o{};
        o.kind = TO_MOVE;
        o.r2 = 1;
        o.c2 = 2;
        o.rnd = 0xDEADBEEF;
        o.cmove = 6;
        o.mvcost = 2;
        o.npos = 3;
        // With pos[0] left at zero by o{}, the path is (0,0), (0,1), (1,2), and it ends on r2, c2.
        // The damage cases search for these numbers in the text.
        o.pos[1][1] = 1;
        o.pos[2][0] = 1;
        o.pos[2][1] = 2;
        tlog_order(&g->tlog, o);
        tlog_begin(&g->tlog, SIDE_SOV, 4);
        *start = *g;
        // The start differs from g in these three places, so a reader that gave back the present
        // game in place of the turn's start would be noticed.
        start->unl.u[1].sp = 6;
        start->brd.hex[0][0].unid = 9;
        start->brd.hex[0][1].obj = SIDE_US;
    }

    int write()
    {
        const Resume r = companion_resume_of(g.get(), ST_SOV_ORDERS, 0, 501);
        // The null second start stands for a side with none to keep; it reads back with kept
        // false.
        const GameData* starts[2] = {start.get(), nullptr};
        return companion_write(sav.c_str(), g.get(), &r, starts);
    }

    std::string text() { return fixture_path(companion_path(sav.c_str())); }
    // Returns the content of the file at p, not a path. Binary mode keeps the bytes as they are,
    // and a file that cannot be opened gives an empty string.
    static std::string fixture_path(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(CompanionFile, ReadsBackWhatItKeeps)
{
    EXPECT_EQ(companion_path(sav.c_str()), dir.file("mid game.turns"));
    ASSERT_EQ(write(), 0);
    ASSERT_EQ(companion_read(sav.c_str(), c.get()), 0);
    EXPECT_EQ(c->res.st, ST_SOV_ORDERS);
    EXPECT_EQ(c->res.curside, SIDE_SOV);
    EXPECT_EQ(c->res.lastsign, 501);
    EXPECT_EQ(c->res.curr, 2);
    EXPECT_EQ(c->nunits, 2);
    EXPECT_EQ(c->smove[0], 6);
    EXPECT_EQ(c->barrage[0], 2);
    EXPECT_EQ(c->sgt[2][3], 5);
    EXPECT_EQ(c->infl[2][3], 17);
    EXPECT_EQ(c->canfire[1][1], 2);
    const TlogSide& us = c->log.s[0];
    ASSERT_EQ(us.n, 1);
    // The comparison covers the whole record, so fields that SetUp left at the values of
    // tlog_entry must survive as well.
    EXPECT_EQ(std::memcmp(&us.e[0], &g->tlog.s[0].e[0], sizeof(TlogEntry)), 0);
    ASSERT_EQ(us.norders, 1);
    EXPECT_EQ(us.o[0].rnd, 0xDEADBEEFu);
    EXPECT_EQ(us.o[0].npos, 3);
    EXPECT_EQ(us.o[0].pos[2][1], 2);
    EXPECT_EQ(c->log.s[1].side, SIDE_SOV);
    EXPECT_EQ(c->log.cur, 2);
    EXPECT_TRUE(c->start[0].kept);
    EXPECT_FALSE(c->start[1].kept);
    EXPECT_EQ(c->start[0].unl.u[1].sp, 6);
    EXPECT_EQ(c->start[0].unid[0][0], 9);
    EXPECT_EQ(c->start[0].obj[0][1], SIDE_US);
    // A hex that was never given an objective must come back as OBJ_NONE, not as the zero of a
    // cleared record.
    EXPECT_EQ(c->start[0].obj[1][1], OBJ_NONE);

    // Applied to the game as its saved game sets it up, the working values come back.
    std::unique_ptr<GameData, FreeDeleter> back = zalloc_record<GameData>();
    // Only the units are copied. The board and curside of back stay zero, so the 17 at (2,3) and
    // the side can only come from the companion.
    back->unl = g->unl;
    back->unl.u[0].smove = back->unl.u[0].barrage = 0;
    companion_apply(back.get(), c.get());
    EXPECT_EQ(back->unl.u[0].smove, 6);
    EXPECT_EQ(back->unl.u[0].barrage, 2);
    EXPECT_EQ(back->brd.hex[2][3].infl, 17);
    EXPECT_EQ(back->curside, SIDE_SOV);
}

TEST_F(CompanionFile, BelongsToOneVersionOfItsSavedGame)
{
    ASSERT_EQ(write(), 0);
    // The companion itself is untouched here, which is why the answer is -3 and not the -2 of a
    // damaged one.
    put_file(sav, "the saved game's bytes, since replaced\n");
    EXPECT_EQ(companion_read(sav.c_str(), c.get()), -3);
    EXPECT_EQ(c->log.s[0].n, 0);
    EXPECT_EQ(companion_read(dir.file("none.sav").c_str(), c.get()), -1);
    // A missing companion gives the same -1 as a missing saved game, even though the saved game is
    // there.
    unlink(companion_path(sav.c_str()).c_str());
    EXPECT_EQ(companion_read(sav.c_str(), c.get()), -1);
}

TEST_F(CompanionFile, DamagedOnesAreRefusedWhole)
{
    ASSERT_EQ(write(), 0);
    const std::string good = text();
    const std::string path = companion_path(sav.c_str());
    // Every cut at the end of a line, and one inside a line.
    for (size_t at = good.find('\n'); at + 1 < good.size(); at = good.find('\n', at + 1)) {
        // The loop's condition leaves out a newline that is the last byte of the text, because
        // that cut would be the whole, valid file.
        put_file(path, good.substr(0, at + 1));
        EXPECT_EQ(companion_read(sav.c_str(), c.get()), -2) << "cut after byte " << at;
    }
    // Two bytes go, so more than a closing newline is lost.
    put_file(path, good.substr(0, good.size() - 2));
    EXPECT_EQ(companion_read(sav.c_str(), c.get()), -2);
    struct Case {
        const char* from;
        const char* to;
    };
    // Each case spoils one value and leaves the rest valid. An h line holds row, column, sgt, infl
    // and canfire, so "h 2 3 5 17 0" is the hex set in SetUp. In " 3 0 0 0 1 1 2" the 3 is npos
    // and three row and column pairs follow; the spaces and the newline pin the match to that
    // line.
    const Case cases[] = {
        {"vestmark turns 1", "vestmark turns 2"},    // another version of the format
        {"resume 4 s", "resume 5 s"},                // no such phase
        {"resume 4 s", "resume 4 x"},                // no such side
        {"units 2", "units 201"},                    // past the unit list
        {"h 2 3 5 17 0", "h 80 3 5 17 0"},           // off the board
        {"h 1 1 0 0 2", "h 1 1 0 0 3"},              // no such mark
        {"log 0 u 4 1 0", "log 0 u 4 401 0"},        // past the log
        {"log 0 u 4 1 0", "log 1 u 4 1 0"},          // the sides out of order
        {"orders 1", "orders 201"},                  // past the orders
        {" 3 0 0 0 1 1 2\n", " 101 0 0 0 1 1 2\n"},  // a path past its record
        {" 0 1 1 2\n", " 0 1 1 80\n"},               // a path off the board
        {"start 0 4", "start 2 4"},                  // no such side
        {"su 9 6 s 6", "su 9 6 s 13"},               // strength past 12
        {"sh 0 1 0 u", "sh 0 81 0 u"},               // off the board
        {"end", "end\nmore"},                        // something after the end
    };
    for (const Case& k : cases) {
        // Every edit starts from the good text, so damage does not add up from case to case.
        put_file(path, edit(good, k.from, k.to));
        EXPECT_EQ(companion_read(sav.c_str(), c.get()), -2) << k.from << " -> " << k.to;
        // Some faults, such as text after the end, show only once the units have been read. The
        // record must still come back empty.
        EXPECT_EQ(c->nunits, 0);
    }
    // The untouched text reads again, so the refusals came from the edits and a failed read does
    // not spoil the next one.
    put_file(path, good);
    EXPECT_EQ(companion_read(sav.c_str(), c.get()), 0);
}

TEST_F(CompanionFile, WhatKilledWritesLeftIsCleared)
{
    // A process id that no process has (above the kernel's limit).
    const std::vector<std::string> stale = {"autosave1.sav.999999999.tmp",
                                            "my game.turns.999999999.tmp"};
    // Each name misses the pattern in one way: no temporary ending, no process id, an id that is
    // not a number, a kind of file that is not cleared, and a process other than the test itself,
    // 1 or else 2, that may still be writing.
    const std::vector<std::string> kept = {
        "autosave1.sav", "x.sav.tmp", "x.sav.12a.tmp", "x.map.5.tmp",
        "x.sav." + std::to_string(getpid() == 1 ? 2 : 1) + ".tmp"};
    for (const auto& n : stale)
        put_file(dir.file(n), "half");
    for (const auto& n : kept)
        put_file(dir.file(n), "keep");
    // The result is the number of files removed.
    EXPECT_EQ(companion_clear_stale(dir.path().c_str()), 2);
    for (const auto& n : stale)
        EXPECT_NE(access(dir.file(n).c_str(), F_OK), 0) << n;
    for (const auto& n : kept)
        EXPECT_EQ(access(dir.file(n).c_str(), F_OK), 0) << n;
}

}  // namespace
