#include "sprite/anim_sprite.h"
#include "sprite/frame_list.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

std::vector<int> Numbers(const std::string& list) {
    std::vector<int> out;
    size_t pos = 0;
    int n = 0;
    while (NextFrameNumber(list, &pos, &n)) {
        out.push_back(n);
    }
    return out;
}

std::vector<int32_t> FrameIndices(const AnimSprite& s, int32_t id) {
    std::vector<int32_t> out;
    for (const AnimStep& step : s.animations.at(id)) {
        out.push_back(step.frameIndex);
    }
    return out;
}

// Frame number shown, 1-based, as Draw would pick it.
int ShownFrame(const AnimSprite& s) {
    return (*s.selectedSteps)[s.currentStep].frameIndex + 1;
}

TEST(FrameList, SeparatorsAndStops) {
    using V = std::vector<int>;
    EXPECT_EQ(Numbers(" 1 , 2,,3, "), (V{1, 2, 3}));
    EXPECT_EQ(Numbers("1,2,3"), (V{1, 2, 3}));
    EXPECT_EQ(Numbers("\t1\t,\t2 ,,3,\t"), (V{1, 2, 3}));
    EXPECT_EQ(Numbers("1,,2"), (V{1, 2}));
    EXPECT_EQ(Numbers("1 2\t3"), (V{1, 2, 3}));
    EXPECT_EQ(Numbers(""), V{});
    EXPECT_EQ(Numbers("x"), V{});
    EXPECT_EQ(Numbers("-1"), V{});
    EXPECT_EQ(Numbers(" ,\t"), V{});
    EXPECT_EQ(Numbers("4;5"), V{4});
    EXPECT_EQ(Numbers("12a3"), V{12});
    EXPECT_EQ(Numbers("7\n8"), V{7});
    EXPECT_EQ(Numbers("0,010"), (V{0, 10}));
    EXPECT_EQ(Numbers("99999999999999999999,2"), (V{INT_MAX, 2}));
    // A character past the end of the string is never read.
    std::string cut("1,2", 2);
    EXPECT_EQ(Numbers(cut), V{1});
}

TEST(AnimSprite, FrameListsBuildTimelines) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "1,3,4,5,6,7,8,9,10,11", 0.04f);
    EXPECT_EQ(FrameIndices(s, 0), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    float start = 0.0f;
    for (const AnimStep& step : s.animations.at(0)) {
        EXPECT_EQ(step.startTime, start); // exact float sums, no drift correction
        EXPECT_EQ(step.duration, 0.04f);
        start = step.startTime + step.duration;
    }

    AnimSprite two{boost::shared_ptr<TexRes>()};
    two.AddFrameList(0, "1,2", 0.05f);
    two.AddFrameList(0, "3", 0.4f);
    const std::vector<AnimStep>& steps = two.animations.at(0);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].startTime, 0.05f);
    EXPECT_EQ(steps[2].startTime, 0.05f + 0.05f);
    EXPECT_FLOAT_EQ(steps[2].startTime + steps[2].duration, 0.5f);

    AnimSprite other{boost::shared_ptr<TexRes>()};
    other.AddFrameList(3, " 1 , 2,,3, ", 0.1f);
    other.AddFrameList(3, "", 0.1f);
    other.AddFrameList(3, "x", 0.1f);
    other.AddFrameList(3, "4;5", 0.1f);
    EXPECT_EQ(FrameIndices(other, 3), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(other.animations.at(0).empty()); // animation 0 exists from construction
}

TEST(AnimSprite, StepsAdvanceAtMostOncePerUpdate) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "1,2,3", 0.05f);
    s.Update(0.5f);
    EXPECT_EQ(s.clock, 0.0f); // never played: clock stands still
    EXPECT_EQ(ShownFrame(s), 1);

    s.Play(0);
    s.Update(0.03f);
    EXPECT_EQ(ShownFrame(s), 1);
    EXPECT_FLOAT_EQ(s.clock, 0.03f);
    s.Update(0.03f);
    EXPECT_EQ(ShownFrame(s), 2);

    s.Play(0);
    s.Update(1.0f);
    EXPECT_EQ(s.currentStep, 1);
    s.Update(1.0f);
    EXPECT_EQ(s.currentStep, 2);
    EXPECT_EQ(s.playing, 1);
    s.Update(1.0f);
    EXPECT_EQ(s.currentStep, 2);
    EXPECT_EQ(s.playing, 0);
    float stopped = s.clock;
    s.Update(1.0f);
    EXPECT_EQ(s.clock, stopped);
    EXPECT_EQ(ShownFrame(s), 3);

    // Playing again restarts from the first step.
    s.Play(0);
    EXPECT_EQ(s.currentStep, 0);
    EXPECT_EQ(s.clock, 0.0f);
    EXPECT_EQ(s.playing, 1);
}

TEST(AnimSprite, StepEndsOnlyWhenClockIsStrictlyPast) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "1", 0.5f);
    s.Play(0);
    s.Update(0.5f);
    EXPECT_EQ(s.playing, 1);
    s.Update(0.0001f);
    EXPECT_EQ(s.playing, 0);
    EXPECT_EQ(s.currentStep, 0);
}

TEST(AnimSprite, PlayOfMissingOrEmptyAnimationChangesNothing) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "1,2,3", 0.05f);
    s.AddFrameList(1, "x", 0.05f); // creates nothing: no step, no animation
    s.Play(0);
    s.Update(0.06f);
    s.Play(7);
    s.Play(1);
    EXPECT_EQ(s.currentAnimation, 0);
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_FLOAT_EQ(s.clock, 0.06f);
    EXPECT_EQ(s.playing, 1);
    EXPECT_EQ(s.animations.size(), 1u);

    AnimSprite empty{boost::shared_ptr<TexRes>()};
    empty.Play(0);
    EXPECT_EQ(empty.playing, 0);
    empty.Update(1.0f);
    EXPECT_EQ(empty.clock, 0.0f);
    empty.ShowStep(0, 3);
    EXPECT_EQ(empty.currentStep, 0);
}

TEST(AnimSprite, ShowStepClampsAndKeepsPlayState) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "1,3,4,5,6,7,8,9,10,11", 0.04f);
    s.AddFrameList(1, "11,10,9,8,7,6,5,4,3,2,1", 0.04f);
    const std::vector<AnimStep>& steps = s.animations.at(0);

    s.ShowStep(0, 10);
    EXPECT_EQ(s.currentStep, 9);
    EXPECT_EQ(s.clock, steps[9].startTime);
    EXPECT_EQ(s.playing, 0);
    EXPECT_EQ(ShownFrame(s), 11);
    s.Update(1.0f);
    EXPECT_EQ(s.currentStep, 9); // stays on the chosen step

    s.ShowStep(0, 0);
    s.ShowStep(0, -1);
    EXPECT_EQ(s.currentStep, 9);
    s.ShowStep(0, 4);
    EXPECT_EQ(s.currentStep, 4);
    EXPECT_EQ(s.clock, steps[4].startTime);

    // In the playing state the animation goes on from the chosen step.
    s.Play(0);
    s.ShowStep(0, 8);
    s.Update(0.05f);
    EXPECT_EQ(s.currentStep, 9);
    EXPECT_EQ(s.playing, 1);

    // Another animation's step is not shown on the selected one.
    s.Play(1);
    s.ShowStep(0, 9);
    EXPECT_EQ(s.currentAnimation, 1);
    EXPECT_EQ(s.currentStep, 0);
    EXPECT_EQ(s.clock, 0.0f);
}

TEST(AnimSprite, SelectionFollowsStepsAddedLaterAndSurvivesNewAnimations) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(2, "1", 0.05f);
    s.Play(2);
    for (int id = 3; id < 40; id++) {
        s.AddFrameList(id, "1,2", 0.05f); // grows the map around the selected entry
    }
    s.AddFrameList(2, "5", 0.05f);
    s.Update(0.06f);
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(ShownFrame(s), 5);
    EXPECT_EQ(s.playing, 1);
}

TEST(AnimSprite, FrameNumberZeroHasNoFrame) {
    AnimSprite s{boost::shared_ptr<TexRes>()};
    s.AddFrameList(0, "0,2", 0.05f);
    EXPECT_EQ(FrameIndices(s, 0), (std::vector<int32_t>{-1, 1}));
    s.AddStep(0, INT_MIN, 0.05f);
    EXPECT_EQ(s.animations.at(0).back().frameIndex, -1);
}

} // namespace
