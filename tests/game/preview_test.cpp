// The attack preview against the attacks themselves: each die row of the worked battle is
// what the assault does when that die is drawn; pointing changes neither the game nor
// the random sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/dump.h"
#include "game/eord_mouse.h"
#include "game/grid.h"
#include "game/phase.h"
#include "game/preview_panel.h"
#include "orders_fixture.h"
#include "rules/astar.h"
#include "rules/preview.h"
#include "state/random.h"

namespace {

class PreviewTest : public OrdersTest {
protected:
    // The worked battle: a US Tank of 12 and 7 with its HQ 3 hexes away, the HQ and the
    // tank sighting the forest, against Soviet infantry of 8 and 5 in the forest that only
    // it sights the tank from. 17 against 9: table 6, "Moderate" "Victory".
    void worked_battle()
    {
        Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 4);
        tank->sp = 12;
        tank->ef = 7;
        Unit* inf = add_unit(3, SIDE_SOV, UT_FOOTINF, 5, 5);
        inf->sp = 8;
        inf->ef = 5;
        hex(5, 5).terrain = TER_FOREST;
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 12; c++)
                if (as_hex_dist(r, c, 5, 4) == 3 && as_hex_dist(r, c, 5, 5) == 2 && !unit(2)) {
                    add_unit(2, SIDE_US, UT_HQ, r, c);
                }
        ASSERT_NE(unit(2), nullptr);
        ASSERT_EQ(click(5, 4), 1);
        ASSERT_EQ(hex(5, 5).canfire, 2);
    }

    std::string dump()
    {
        char* text = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&text, &size);
        dump_write(bvf, f);
        std::fclose(f);
        std::string s(text, size);
        std::free(text);
        return s;
    }

    Point centre(int r, int c)
    {
        int gr, gc;
        EXPECT_TRUE(cell_of(r, c, &gr, &gc));
        const GridCell& cell = eord_grid(bvf)->cell[gr][gc];
        return make_point(cell.x, cell.y + cell.h / 2);
    }
};

}  // namespace

TEST_F(PreviewTest, WorkedBattleRowsAreWhatEachDieDoes)
{
    worked_battle();
    AtkPreview pv;
    ASSERT_EQ(atk_preview(bvf, 5, 5, &pv), 1);
    ASSERT_EQ(pv.nbattle, 1);
    const PreviewBattle& b = pv.battle[0];
    EXPECT_EQ(b.id, 3);
    const int retreat[4] = {0, 2, 3, 3};
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(b.rec[d].atkfac, 17);
        EXPECT_EQ(b.rec[d].deffac, 9);
        EXPECT_EQ(b.rec[d].shift, 6);
        EXPECT_EQ(b.rec[d].defstr, 4);
        EXPECT_EQ(b.rec[d].defeff, 2);
        EXPECT_EQ(b.rec[d].rethex, retreat[d]) << "die " << d;
        EXPECT_EQ(pv.atkstr[d], 2);
        EXPECT_EQ(pv.atkeff[d], 0);
        EXPECT_EQ(b.outcome[d], d == 0 ? PVW_HOLDS : PVW_RETREATS) << "die " << d;
    }

    PreviewText text;
    sum_preview_text(win, &pv, &text);
    ASSERT_EQ(text.n, 6);
    EXPECT_STREQ(text.line[0], "Assault on Sov Foot Inf (#3): (Table 6) Moderate Victory, 17 "
                               "against 9");
    EXPECT_STREQ(text.line[1], "Die 0: attacker -2 Str -0 Eff, defender -4 Str -2 Eff, retreat 0");
    EXPECT_STREQ(text.line[4], "Die 3: attacker -2 Str -0 Eff, defender -4 Str -2 Eff, retreat 3");
    EXPECT_STREQ(text.line[5], "Defender destroyed 0%, retreats 75%, holds 25%");

    // The assault itself with each die forced.
    for (int d = 0; d < 4; d++) {
        board(12, 12);
        bvf->g.unl.dmax = 0;
        bvf->g.selr = bvf->g.selc = -1;
        worked_battle();
        next_die(d);
        ASSERT_EQ(click(5, 5), 1);
        EXPECT_EQ(unit(1)->sp, 12 - pv.atkstr[d]) << "die " << d;
        EXPECT_EQ(unit(1)->ef, 7 - pv.atkeff[d]) << "die " << d;
        EXPECT_EQ(unit(3)->sp, 8 - b.rec[d].defstr) << "die " << d;
        EXPECT_EQ(unit(3)->ef, 5 - b.rec[d].defeff) << "die " << d;
        int nr = -1, nc = -1;
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 12; c++)
                if (hex(r, c).unid == 3) {
                    nr = r;
                    nc = c;
                }
        ASSERT_GE(nr, 0);
        EXPECT_EQ(as_hex_dist(5, 5, nr, nc), b.moved[d]) << "die " << d;
        EXPECT_EQ(b.moved[d], retreat[d]) << "die " << d;
    }
}

TEST_F(PreviewTest, PointingChangesNeitherTheGameNorTheRandomSequence)
{
    for (Cursor*& c : bvf->cursors)
        c = cursor_load(app, 0);
    window_show(win);
    worked_battle();
    rnd_seed(77);
    const int next = rnd_draw();
    rnd_seed(77);
    const std::string before = dump();
    eord_mmove(win, 0, centre(5, 5));
    EXPECT_EQ(eord_cursor_code(win, bvf->hovr, bvf->hovc), CUR_ASSAULT);
    eord_mmove(win, 0, centre(4, 4));
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rnd_draw(), next);
}

TEST_F(PreviewTest, MultiUnitAssaultAndBombardment)
{
    // Against the infantry 11 against 9 (table 3), against the tank 9 against 9 (table 2):
    // the attacker loses table 2's 4 and 2 once, after both battles.
    add_unit(1, SIDE_US, UT_TANK, 5, 5);
    add_unit(2, SIDE_SOV, UT_FOOTINF, 4, 5);
    add_unit(3, SIDE_SOV, UT_TANK, 6, 5);
    ASSERT_EQ(click(5, 5), 1);
    AtkPreview pv;
    ASSERT_EQ(atk_preview(bvf, 4, 5, &pv), 1);
    ASSERT_EQ(pv.nbattle, 2);
    EXPECT_EQ(pv.battle[0].id, 2);
    EXPECT_EQ(pv.battle[1].id, 3);
    EXPECT_EQ(pv.battle[0].rec[0].shift, 3);
    EXPECT_EQ(pv.battle[1].rec[0].shift, 2);
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(pv.atkstr[d], 4);
        EXPECT_EQ(pv.atkeff[d], 2);
    }
    PreviewText text;
    sum_preview_text(win, &pv, &text);
    ASSERT_EQ(text.n, 13);
    EXPECT_STREQ(text.line[12], "The attacker loses 4 Str 2 Eff after the battles");
    next_die(0);
    ASSERT_EQ(click(4, 5), 1);
    EXPECT_EQ(unit(1)->sp, 6);
    EXPECT_EQ(unit(1)->ef, 4);

    // A bombardment draws no die: one line of losses, which the bombardment then takes.
    board(12, 12);
    bvf->g.unl.dmax = 0;
    bvf->g.selr = bvf->g.selc = -1;
    add_unit(1, SIDE_US, UT_ARTILLERY, 5, 2);
    add_unit(2, SIDE_SOV, UT_FOOTINF, 5, 5);
    ASSERT_EQ(click(5, 2), 1);
    ASSERT_EQ(atk_preview(bvf, 5, 5, &pv), 2);
    EXPECT_EQ(pv.bomb.defeff, 1);
    EXPECT_EQ(pv.bomb.defstr, 1);  // the artillery has not moved
    sum_preview_text(win, &pv, &text);
    ASSERT_EQ(text.n, 3);
    EXPECT_STREQ(text.line[1], "Defender -1 Str -1 Eff");
    ASSERT_EQ(click(5, 5), 1);
    EXPECT_EQ(unit(2)->sp, 9);
    EXPECT_EQ(unit(2)->ef, 5);

    // An empty hex with only a path is a move, no attack.
    EXPECT_EQ(atk_preview(bvf, 8, 8, &pv), 0);
}

namespace {

// Seeds the generator so that the next battles draw these dice in order.
void next_dice(const std::vector<int>& dice)
{
    for (uint32_t s = 0;; s++) {
        rnd_set_state(s);
        size_t k = 0;
        while (k < dice.size() && rnd_draw() % 4 == dice[k])
            k++;
        if (k == dice.size()) {
            rnd_set_state(s);
            return;
        }
    }
}

}  // namespace

// A tank in a forest, which only units next to it sight, assaults infantry that holds or
// retreats by the die and then a tank: whether the infantry still sights the forest
// changes the second battle's defence. Every pair of dice is played for real.
TEST_F(PreviewTest, ALaterBattleIsCheckedAgainstEveryWayTheEarlierOnesGo)
{
    bool depends_seen = false, differs_seen = false;
    for (int sp2 = 1; sp2 <= 12; sp2++) {
        auto setup = [&] {
            board(12, 12);
            bvf->g.unl.dmax = 0;
            bvf->g.selr = bvf->g.selc = -1;
            Unit* tank = add_unit(1, SIDE_US, UT_TANK, 5, 5);
            tank->sp = 12;
            tank->ef = 7;
            hex(5, 5).terrain = TER_FOREST;
            add_unit(2, SIDE_US, UT_HQ, 7, 5);
            Unit* inf = add_unit(3, SIDE_SOV, UT_FOOTINF, 4, 5);
            inf->sp = 9;
            inf->ef = 4;
            add_unit(4, SIDE_SOV, UT_TANK, 6, 5)->sp = sp2;
            ASSERT_EQ(click(5, 5), 1);
        };
        setup();
        AtkPreview pv;
        ASSERT_EQ(atk_preview(bvf, 4, 5, &pv), 1);
        ASSERT_EQ(pv.nbattle, 2);
        EXPECT_EQ(pv.battle[1].checked, 1);
        EXPECT_EQ(pv.battle[0].depends, 0);
        depends_seen = depends_seen || pv.battle[1].depends;
        bool differs = false;
        for (int d1 = 0; d1 < 4; d1++)
            for (int d2 = 0; d2 < 4; d2++) {
                setup();
                next_dice({d1, d2});
                ASSERT_EQ(click(4, 5), 1);
                const int sp[2] = {9, sp2}, ef[2] = {4, 6}, die[2] = {d1, d2};
                for (int k = 0; k < 2; k++) {
                    const PreviewBattle& b = pv.battle[k];
                    const Unit* u = &bvf->g.unl.u[2 + k];  // a destroyed unit keeps its place
                    const int row = die[k];
                    int moved = 0;
                    for (int r = 0; r < 12; r++)
                        for (int c = 0; c < 12; c++)
                            if (u->id > 0 && hex(r, c).unid == u->id)
                                moved = as_hex_dist(b.r, b.c, r, c);
                    const bool same = (u->id < 1) == (b.outcome[row] == PVW_DESTROYED) &&
                                      moved == b.moved[row] &&
                                      (u->id < 1 || (u->sp == sp[k] - b.rec[row].defstr &&
                                                     u->ef == ef[k] - b.rec[row].defeff));
                    if (!b.depends) {
                        EXPECT_TRUE(same)
                            << "sp2 " << sp2 << " dice " << d1 << d2 << " battle " << k;
                    }
                    differs = differs || !same;
                }
            }
        differs_seen = differs_seen || differs;
    }
    // Some tank strengths make the infantry's die change the tank's battle, and the preview
    // said so for them (a changed factor alone is said too).
    EXPECT_TRUE(differs_seen);
    EXPECT_TRUE(depends_seen);
}
