// The expert's look ahead: it plays its policies on copies and leaves the game, the
// generator, the plans' storage and the trace flag as it found them, whether it runs in
// one go or in slices of one step; and in a position where the high level's plan throws
// a unit into a losing assault it keeps to the plan that bombards first.
#include <cstring>
#include <memory>

#include "opponent_fixture.h"
#include "rules/driver.h"
#include "rules/expert.h"
#include "rules/expert_look.h"
#include "rules/lists.h"
#include "rules/sight.h"
#include "rules/stack.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

int policy(const char* name)
{
    for (int i = 0; i < ex_npolicies; i++)
        if (std::strcmp(ex_policies[i].name, name) == 0)
            return i;
    return -1;
}

class ExpertLookTest : public OpponentTest {
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        bvf->g.scn.parms.ai = AI_EXPERT;
        bvf->g.scn.parms.end = 4;
        // Soviet infantry dug into a village objective; a US tank, artillery in range and
        // an infantry unit that sights the village; a second objective each.
        hex(8, 8).terrain = TER_VILLAGE;
        hex(8, 8).obj = SIDE_SOV;
        hex(2, 2).obj = SIDE_US;
        hex(13, 13).obj = SIDE_SOV;
        add_unit(2, SIDE_SOV, UT_FOOTINF, 8, 8);
        add_unit(5, SIDE_SOV, UT_FOOTINF, 13, 13);
        add_unit(1, SIDE_US, UT_TANK, 8, 5);
        add_unit(3, SIDE_US, UT_ARTILLERY, 8, 3)->range = 5;
        add_unit(4, SIDE_US, UT_FOOTINF, 5, 8);
        add_unit(6, SIDE_US, UT_FOOTINF, 2, 2);
        cos_sgt_brd(bvf);
    }
};

// Everything the look could touch, kept to be compared.
struct Snapshot {
    BVF bvf;
    CoPlan plan;
    CoWork work;
    StkWork stk;
    ExPlan ex;
    uint32_t random;
    int trace;
};

std::unique_ptr<Snapshot> snap(const BVF* bvf)
{
    auto s = std::make_unique<Snapshot>();
    std::memcpy(&s->bvf, bvf, sizeof *bvf);
    s->plan = co_plan;
    s->work = co_work;
    s->stk = stk_work;
    s->ex = ex_plan;
    s->random = rnd_get_state();
    s->trace = debuglog_on;
    return s;
}

TEST_F(ExpertLookTest, LeavesTheGameTheGeneratorAndThePlansAsTheyWere)
{
    // The plans' storage holds something of its own, as between two steps of a turn.
    co_plan_start();
    for (int i = 0; i < 3; i++)
        co_phases_step(bvf);
    ex_plan.stage = EXS_POSITION;
    ex_plan.focus = 7;
    rnd_seed(1234);
    debuglog_on = 0;
    auto before = snap(bvf);
    ex_look_run(bvf);
    auto after = snap(bvf);
    EXPECT_EQ(std::memcmp(&before->bvf, &after->bvf, sizeof before->bvf), 0);
    EXPECT_EQ(std::memcmp(&before->plan, &after->plan, sizeof before->plan), 0);
    EXPECT_EQ(std::memcmp(&before->work, &after->work, sizeof before->work), 0);
    EXPECT_EQ(std::memcmp(&before->stk, &after->stk, sizeof before->stk), 0);
    EXPECT_EQ(std::memcmp(&before->ex, &after->ex, sizeof before->ex), 0);
    EXPECT_EQ(before->random, after->random);
    EXPECT_EQ(before->trace, after->trace);
    EXPECT_EQ(co_as_level, 0);
    EXPECT_EQ(ex_posture, EXP_BY_COUNT);
}

TEST_F(ExpertLookTest, SlicesOfOneStepComeToTheSameScores)
{
    rnd_seed(99);
    ex_look_run(bvf);
    const ExLookResult whole = ex_look_result();
    ex_look_begin(bvf);
    int slices = 0;
    while (!ex_look_slice(bvf, 0))
        ASSERT_LT(++slices, 100000);
    const ExLookResult& sliced = ex_look_result();
    EXPECT_GT(sliced.slices, whole.slices);
    EXPECT_EQ(sliced.chosen, whole.chosen);
    for (int i = 0; i < ex_npolicies; i++)
        EXPECT_DOUBLE_EQ(sliced.score[i], whole.score[i]) << ex_policies[i].name;
    // The copies' dice are their own: another state of the game's generator changes nothing.
    rnd_seed(5);
    ex_look_run(bvf);
    for (int i = 0; i < ex_npolicies; i++)
        EXPECT_DOUBLE_EQ(ex_look_result().score[i], whole.score[i]) << ex_policies[i].name;
}

TEST_F(ExpertLookTest, KeepsToThePlanThatBombardsBeforeTheAssault)
{
    const int chosen = ex_look_run(bvf);
    const ExLookResult& r = ex_look_result();
    ASSERT_GE(policy("high"), 0);
    ASSERT_GE(policy("expert"), 0);
    // High's plan sends the tank into the village unbombarded and loses it there.
    EXPECT_LT(r.score[policy("high")], r.score[policy("expert")] - 20);
    EXPECT_NE(chosen, policy("high"));
    for (int i = 0; i < ex_npolicies; i++)
        EXPECT_LE(r.score[i], r.score[chosen] + EX_LOOK_MARGIN) << ex_policies[i].name;
}

}  // namespace
