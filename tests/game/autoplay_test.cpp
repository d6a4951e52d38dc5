// The board check autoplay makes after every side, and its options.
#include "opponent_fixture.h"

#include <string>

#include "game/autoplay.h"

namespace {

class AutoplayCheckTest : public OpponentTest {
protected:
    std::string check()
    {
        char buf[160];
        const char* why = autoplay_check(bvf, buf, sizeof buf);
        return why ? why : "";
    }
};

TEST_F(AutoplayCheckTest, FindsEachFault)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    add_unit(2, SIDE_SOV, UT_TANK, 5, 5);
    Unit* dead = add_unit(3, SIDE_SOV, UT_TANK, 6, 6);
    dead->id = -1;
    hex(6, 6).unid = 0;
    EXPECT_EQ(check(), "");
    hex(3, 3).unid = 1;
    EXPECT_EQ(check(), "unit 1 stands on two hexes");
    hex(3, 3).unid = 0;
    hex(5, 5).unid = 0;
    EXPECT_EQ(check(), "unit 2 is on no hex");
    hex(5, 5).unid = 7;
    EXPECT_EQ(check(), "hex 5,5 holds unknown unit 7");
    hex(5, 5).unid = 2;
    unit(2)->sp = 13;
    EXPECT_EQ(check(), "unit 2 has strength 13");
    unit(2)->sp = -1;
    EXPECT_EQ(check(), "unit 2 has strength -1");
    unit(2)->sp = 0;
    unit(2)->id = 1;
    EXPECT_EQ(check(), "id 1 is used twice");
}

TEST(AutoplayOptions, ReadsTheGameOptions)
{
    char prog[] = "vestmark", a[] = "--autoplay", f[] = "small.map", ai[] = "--ai", m[] = "m",
         g[] = "--games", n[] = "5", s[] = "--seed", k[] = "42", bad[] = "x", zero[] = "0";
    AutoplayOpts o;
    char* args[] = {prog, a, f, ai, m, g, n, s, k};
    ASSERT_EQ(autoplay_options(9, args, &o), 0);
    EXPECT_STREQ(o.file, "small.map");
    EXPECT_EQ(o.ai, 'm');
    EXPECT_EQ(o.games, 5);
    EXPECT_EQ(o.seed_given, 1);
    EXPECT_EQ(o.seed, 42u);
    char* plain[] = {prog};
    ASSERT_EQ(autoplay_options(1, plain, &o), 0);
    EXPECT_EQ(o.file, nullptr);
    EXPECT_EQ(o.ai, 'h');
    EXPECT_EQ(o.games, 1);
    char* wrong_ai[] = {prog, a, f, ai, bad};
    EXPECT_EQ(autoplay_options(5, wrong_ai, &o), -1);
    char* no_games[] = {prog, a, f, g, zero};
    EXPECT_EQ(autoplay_options(5, no_games, &o), -1);
}

}  // namespace
