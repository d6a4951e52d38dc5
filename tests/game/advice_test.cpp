// The computer's advice on a person's orders: the hint names the order the computer's own
// plan then gives first, and changes nothing of the game; letting the computer finish
// plays what the computer's own turn plays from the same position, and waits for END TURN.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/co_timer.h"
#include "game/dump.h"
#include "game/hint.h"
#include "game/marks.h"
#include "game/move_click.h"
#include "opponent_fixture.h"
#include "rules/driver.h"
#include "rules/watch.h"
#include "state/random.h"

namespace {

// dump_write takes a FILE, so the dump goes through a temporary file and comes back as one string.
// Two states of the game can then be compared with a plain string comparison.
std::string dump_text(BVF* bvf)
{
    FILE* f = std::tmpfile();
    dump_write(bvf, f);
    // After the writing the position is at the end of the file, so without the rewind the loop
    // below would read nothing.
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// The dump without its "side" line, which names who plays.
std::string without_side(const std::string& d)
{
    // The leading newline lets only a line that begins with "side " match. For "x\nside u\ny" a is
    // 1 and b is 8, which leaves "x\ny". With no such line a is npos and the dump is returned
    // unchanged.
    const size_t a = d.find("\nside ");
    const size_t b = d.find('\n', a + 1);
    return a == std::string::npos ? d : d.substr(0, a) + d.substr(b);
}

// One starting position: a name for the failure trace and a function that puts units and
// objectives on a board lay_out has already prepared.
struct Position {
    const char* name;
    void (*lay)(OpponentTest* t);
};

// The helpers are public because the layout functions in the table below stand outside the class
// and call them.
class AdviceTest : public OpponentTest {
public:
    // Delivers one timer event by hand, so a test steps the computer's turn without waiting for a
    // clock.
    void tick() { co_rcvtmr(win, CO_TIMER_ID); }
    Unit* put(int id, char side, int type, int r, int c) { return add_unit(id, side, type, r, c); }
    BoardHex& at(int r, int c) { return hex(r, c); }
    void lay_out(const Position& p)
    {
        board(16, 16);
        // The unit count goes to zero before the layout adds its own units; done afterwards it
        // would drop them from the list.
        bvf->g.unl.dmax = 0;
        p.lay(this);
    }
    // Where each unit stands, its mode, strength and barrage, as text.
    std::string units()
    {
        std::string out;
        for (int i = 0; i < bvf->g.unl.dmax; i++) {
            const Unit& u = bvf->g.unl.u[i];
            // A unit found on no hex keeps -1,-1, so a unit that leaves the board changes the text
            // just as a move does.
            int r = -1, c = -1;
            for (int hr = 0; hr < bvf->g.brd.dmax; hr++)
                for (int hc = 0; hc < bvf->g.brd.omax; hc++)
                    if (hex(hr, hc).unid == u.id) {
                        r = hr;
                        c = hc;
                    }
            out += std::to_string(u.id) + "@" + std::to_string(r) + "," + std::to_string(c) +
                   u.mode + std::to_string(u.sp) + "/" + std::to_string(u.barrage) + " ";
        }
        return out;
    }
};

// The cast holds because lay_out passes its own this pointer, which is an AdviceTest.
AdviceTest* as_advice(OpponentTest* t) { return static_cast<AdviceTest*>(t); }

// The first entry is also used by its index in two tests below, one of which expects its exact
// hexes, so it has to stay first.
const Position positions[] = {
    {"free objective",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         a->put(1, SIDE_US, UT_TANK, 2, 2);
         a->put(2, SIDE_SOV, UT_TANK, 14, 14);
         a->at(2, 5).obj = SIDE_SOV;
     }},
    {"two tanks and a weak enemy",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         a->put(1, SIDE_US, UT_TANK, 5, 5);
         a->put(2, SIDE_US, UT_TANK, 6, 4);
         a->put(3, SIDE_SOV, UT_FOOTINF, 5, 9)->sp = 2;
     }},
    {"one tank and a weak enemy",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         a->put(1, SIDE_US, UT_TANK, 5, 5);
         Unit* e = a->put(2, SIDE_SOV, UT_FOOTINF, 5, 8);
         e->sp = 1;
         e->ef = 0;
     }},
    {"a strong tank by a weak enemy",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         Unit* lead = a->put(1, SIDE_US, UT_TANK, 8, 5);
         lead->sp = 12;
         lead->ef = 7;
         a->put(4, SIDE_US, UT_HQ, 9, 5);
         a->put(3, SIDE_US, UT_ARTILLERY, 8, 2)->range = 4;
         Unit* e = a->put(2, SIDE_SOV, UT_FOOTINF, 8, 8);
         e->sp = 1;
         e->ef = 0;
     }},
    {"artillery in the woods",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         a->at(2, 2).terrain = TER_FOREST;
         a->put(1, SIDE_US, UT_ARTILLERY, 2, 2)->range = 4;
         a->put(2, SIDE_US, UT_FOOTINF, 3, 3)->sp = 2;
         a->put(3, SIDE_SOV, UT_TANK, 2, 6)->sp = 12;
     }},
    {"artillery and advance",
     [](OpponentTest* t) {
         AdviceTest* a = as_advice(t);
         a->put(1, SIDE_US, UT_ARTILLERY, 8, 8)->range = 4;
         a->put(2, SIDE_US, UT_FOOTINF, 9, 7);
         a->put(3, SIDE_SOV, UT_TANK, 8, 11);
         a->put(4, SIDE_SOV, UT_FOOTINF, 12, 12);
     }},
};

// The hint is taken with the level at medium and compared with the first order the computer gives
// at high, so the hint may not depend on the scenario's level.
TEST_F(AdviceTest, HintIsTheComputersFirstOrderAndChangesNothing)
{
    for (const Position& p : positions) {
        SCOPED_TRACE(p.name);
        lay_out(p);
        bvf->g.compside = COMP_NONE;
        bvf->g.scn.parms.ai = AI_MEDIUM;
        // The plan is a global beside bvf, and dump_write is handed only bvf, so it is copied here
        // and compared on its own.
        const CoPlan plan = co_plan;
        const std::string before = dump_text(bvf);
        rnd_seed(77);
        Hint h;
        ASSERT_TRUE(hint_find(bvf, &h));
        hint_show(win);
        // This is the first number after seed 77 only if neither hint call drew one. Seeding again
        // and drawing gives the true first number to compare with.
        const int die = rnd_draw();
        rnd_seed(77);
        EXPECT_EQ(die, rnd_draw()) << "a die was drawn";
        EXPECT_EQ(dump_text(bvf), before);
        EXPECT_EQ(std::memcmp(&plan, &co_plan, sizeof plan), 0);
        EXPECT_EQ(hint_mark(h.tr, h.tc), MARK_GO);

        // The computer now plays the side: its first order is the hint's.
        const Unit* u = unit(h.id);
        ASSERT_NE(u, nullptr);
        bvf->g.compside = COMP_BOTH;
        bvf->g.scn.parms.ai = AI_HIGH;
        const Unit* target = h.attack == ORDER_BOMBARD ? move_get_uni(bvf, h.er, h.ec) : nullptr;
        // Folds both effects of a bombardment into one number that rises with either: barrage 0
        // and strength 12 give -12, strength 11 gives -11, and barrage 1 with strength 12 gives
        // 88.
        const int target_hits = target ? target->barrage * 100 - target->sp : 0;
        // Taken before the start, so that an order given within co_cstart would count as well.
        const std::string still = units();
        co_cstart(win);
        // Stops at the first tick that changes the units' text, which is when the first order
        // takes effect. The cap of 40 ticks keeps a computer that gives no order from hanging the
        // test.
        for (int i = 0; i < 40 && co_running() && units() == still; i++)
            tick();
        ASSERT_NE(units(), still) << "the computer gave no order";
        EXPECT_EQ(hex(h.tr, h.tc).unid, h.id);
        EXPECT_EQ(u->mode, h.attack ? MODE_FIRED : MODE_READY);
        if (target) {
            EXPECT_GT(target->barrage * 100 - target->sp, target_hits) << "not bombarded";
        }
        // The turn is played out before the next position is laid, so that no running turn carries
        // over into it.
        while (co_running())
            tick();
        hint_clear();
    }
}

TEST_F(AdviceTest, HintNamesTheObjectiveMove)
{
    lay_out(positions[0]);
    bvf->g.compside = COMP_NONE;
    Hint h;
    ASSERT_TRUE(hint_find(bvf, &h));
    EXPECT_EQ(h.id, 1);
    // Row and column are packed into one number: hex 2,2 is 202 and the objective on 2,5 is 205.
    EXPECT_EQ(h.fr * 100 + h.fc, 202);
    EXPECT_EQ(h.tr * 100 + h.tc, 205);
    EXPECT_EQ(h.attack, 0);
    // With the unit selected and its reach marked, the same hint; the marks stay.
    move_sel_unit(win, 2, 2);
    // Taken after the selection, so the later comparison shows that asking again leaves the marked
    // board as it was.
    const std::string marked = dump_text(bvf);
    Hint again;
    ASSERT_TRUE(hint_find(bvf, &again));
    EXPECT_EQ(std::memcmp(&h, &again, sizeof h), 0);
    EXPECT_EQ(dump_text(bvf), marked);
    EXPECT_EQ(bvf->g.selr * 100 + bvf->g.selc, 202);
}

TEST_F(AdviceTest, NoHintWithoutUnitsToAct)
{
    board(16, 16);
    bvf->g.unl.dmax = 0;
    // The side's only unit has no movement left. The enemy tank is untouched, which shows that its
    // orders are not offered as advice.
    add_unit(1, SIDE_US, UT_TANK, 2, 2)->cmove = 0;
    add_unit(2, SIDE_SOV, UT_TANK, 13, 13);
    bvf->g.compside = COMP_NONE;
    Hint h;
    EXPECT_FALSE(hint_find(bvf, &h));
}

// Each position is played twice from the same seed, first as the computer's side and then through
// co_finish for a person. The dumps must agree except for the side line, since compside differs
// between the two runs.
TEST_F(AdviceTest, FinishPlaysTheComputersOwnTurnAndWaits)
{
    for (char ai : {AI_MEDIUM, AI_HIGH})
        for (const Position& p : positions) {
            SCOPED_TRACE(std::string(p.name) + " " + ai);
            lay_out(p);
            bvf->g.scn.parms.ai = ai;
            bvf->g.compside = COMP_BOTH;
            rnd_seed(5);
            co_cstart(win);
            for (int i = 0; i < 200 && co_running(); i++)
                tick();
            const std::string own = dump_text(bvf);

            lay_out(p);
            bvf->g.compside = COMP_NONE;
            bvf->g.selr = bvf->g.selc = -1;
            rnd_seed(5);
            ASSERT_TRUE(co_finish(win));
            EXPECT_TRUE(co_finishing());
            // The button is gone while the computer plays and is back once it stops, so the person
            // can end the turn only afterwards.
            EXPECT_EQ(bvf->okbutton, nullptr);
            // The side is the computer's while it finishes.
            EXPECT_FALSE(co_finish(win));
            for (int i = 0; i < 200 && co_running(); i++)
                tick();
            EXPECT_FALSE(co_finishing());
            EXPECT_EQ(without_side(dump_text(bvf)), without_side(own));
            // It stops before END TURN.
            EXPECT_EQ(bvf->st, ST_US_ORDERS);
            EXPECT_NE(bvf->okbutton, nullptr);
            // One more timer event after the finish must not move the game on to the next state.
            tick();
            EXPECT_EQ(bvf->st, ST_US_ORDERS);
        }
}

// The three reasons to refuse are tried one at a time, each undone before the next, so that a
// refusal has a single cause.
TEST_F(AdviceTest, NoFinishForTheComputersSideOrAfterTheGame)
{
    lay_out(positions[0]);
    bvf->g.compside = SIDE_US;
    EXPECT_FALSE(co_finish(win));
    bvf->g.compside = COMP_NONE;
    bvf->g.gameover = 1;
    EXPECT_FALSE(co_finish(win));
    bvf->g.gameover = 0;
    bvf->st = ST_ETURN;
    EXPECT_FALSE(co_finish(win));
}

}  // namespace
