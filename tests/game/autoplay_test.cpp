// The board check autoplay makes after every side, and its options.
#include "opponent_fixture.h"

#include <cstdio>
#include <string>

#include "game/autoplay.h"
#include "game/options.h"

namespace {

class AutoplayCheckTest : public OpponentTest {
protected:
    std::string check()
    {
        char buf[160];
        const char* why = autoplay_check(bvf, buf, sizeof buf);
        // No fault comes back as null and is turned into an empty string. The text is copied into
        // the result before buf goes out of scope.
        return why ? why : "";
    }
};

// Each fault is undone before the next is laid, so the message expected is for the fault just
// made.
TEST_F(AutoplayCheckTest, FindsEachFault)
{
    add_unit(1, SIDE_US, UT_TANK, 2, 2);
    add_unit(2, SIDE_SOV, UT_TANK, 5, 5);
    Unit* dead = add_unit(3, SIDE_SOV, UT_TANK, 6, 6);
    // A dead unit keeps its list entry with id -1. The check has to pass it over although it
    // stands on no hex.
    dead->id = -1;
    hex(6, 6).unid = 0;
    EXPECT_EQ(check(), "");
    hex(3, 3).unid = 1;
    EXPECT_EQ(check(), "unit 1 stands on two hexes");
    hex(3, 3).unid = 0;
    hex(5, 5).unid = 0;
    EXPECT_EQ(check(), "unit 2 is on no hex");
    // Unit 2 is still on no hex here, so the unknown id on the hex must be reported ahead of the
    // missing unit.
    hex(5, 5).unid = 7;
    EXPECT_EQ(check(), "hex 5,5 holds unknown unit 7");
    hex(5, 5).unid = 2;
    // The highest strength laid in these tests is 12; 13 is just past the limit and -1 just below
    // zero.
    unit(2)->sp = 13;
    EXPECT_EQ(check(), "unit 2 has strength 13");
    unit(2)->sp = -1;
    EXPECT_EQ(check(), "unit 2 has strength -1");
    unit(2)->sp = 0;
    // Hex 5,5 still holds 2, an id no unit has now, so the repeated id must be found before the
    // hexes are checked.
    unit(2)->id = 1;
    EXPECT_EQ(check(), "id 1 is used twice");
}

TEST(AutoplayOptions, ReadsTheGameOptions)
{
    char prog[] = "vestmark", a[] = "--autoplay", f[] = "small.map", ai[] = "--ai", m[] = "m",
         g[] = "--games", n[] = "5", s[] = "--seed", k[] = "42", bad[] = "x", zero[] = "0";
    GameOptions o;
    FILE* quiet = std::fopen("/dev/null", "w");
    char* args[] = {prog, a, f, ai, m, g, n, s, k};
    ASSERT_EQ(options_read(9, args, &o, quiet), 0);
    EXPECT_STREQ(o.autoplay, "small.map");
    EXPECT_EQ(o.ai, 'm');
    EXPECT_EQ(o.games, 5);
    EXPECT_EQ(o.seed_given, 1);
    EXPECT_EQ(o.seed, 42u);
    char* plain[] = {prog};
    // The same options object is read into again, so this also shows that values from the earlier
    // call are reset to the defaults.
    ASSERT_EQ(options_read(1, plain, &o, quiet), 0);
    EXPECT_EQ(o.autoplay, nullptr);
    EXPECT_EQ(o.ai, 'h');
    EXPECT_EQ(o.games, 1);
    char* wrong_ai[] = {prog, a, f, ai, bad};
    EXPECT_EQ(options_read(5, wrong_ai, &o, quiet), 2);
    char* no_games[] = {prog, a, f, g, zero};
    EXPECT_EQ(options_read(5, no_games, &o, quiet), 2);
    char e[] = "e", us[] = "--ai-us", sov[] = "--ai-sov", h[] = "h";
    char* levels[] = {prog, a, f, ai, e, sov, h};
    ASSERT_EQ(options_read(7, levels, &o, quiet), 0);
    EXPECT_EQ(o.ai, 'e');
    // Zero means that no level was given for that side alone; --ai leaves both side levels at
    // zero.
    EXPECT_EQ(o.ai_us, 0);
    EXPECT_EQ(o.ai_sov, 'h');
    char* us_only[] = {prog, a, f, us, m};
    ASSERT_EQ(options_read(5, us_only, &o, quiet), 0);
    EXPECT_EQ(o.ai, 'h');
    EXPECT_EQ(o.ai_us, 'm');
    EXPECT_EQ(o.ai_sov, 0);
    char* wrong_side[] = {prog, a, f, sov, bad};
    EXPECT_EQ(options_read(5, wrong_side, &o, quiet), 2);
    std::fclose(quiet);
}

}  // namespace
