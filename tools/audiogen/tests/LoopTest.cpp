/*
 * Checks how LoopBuffer wraps sounds, echoes and filter state round a loop of 1000 samples.
 * Expected values for the first two are worked out by hand, while the filter is compared with a
 * separate Biquad run over repeated periods.
 */
#include "Loop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace audiogen {
namespace {

constexpr int LENGTH = 1000;

// Add and Echo take seconds; this lets the tests name positions by sample.
double At(int sample) { return static_cast<double>(sample) / SAMPLE_RATE; }

TEST(LoopBuffer, TailPastTheEndWrapsToTheStart) {
    LoopBuffer loop(LENGTH);
    loop.Add(Buffer{1.0F, 2.0F, 3.0F, 4.0F}, At(LENGTH - 2), 0.5);
    EXPECT_FLOAT_EQ(loop.Samples()[LENGTH - 2], 0.5F);
    EXPECT_FLOAT_EQ(loop.Samples()[LENGTH - 1], 1.0F);
    EXPECT_FLOAT_EQ(loop.Samples()[0], 1.5F);
    EXPECT_FLOAT_EQ(loop.Samples()[1], 2.0F);
}

TEST(LoopBuffer, EchoesOfTheLastBarLandOnTheFirst) {
    LoopBuffer loop(LENGTH);
    loop.Add(Buffer{1.0F}, At(LENGTH - 100), 1.0);
    // Each echo comes 300 samples later at half the level: 900 + 300 = 1200 wraps to 200, then
    // come 500, 800 and 1100, which wraps to 100 at 0.0625.
    loop.Echo(At(300), 0.5, 1.0);
    EXPECT_FLOAT_EQ(loop.Samples()[LENGTH - 100], 1.0F);
    EXPECT_FLOAT_EQ(loop.Samples()[200], 0.5F);
    EXPECT_FLOAT_EQ(loop.Samples()[500], 0.25F);
    EXPECT_FLOAT_EQ(loop.Samples()[800], 0.125F);
    // The fourth echo has wrapped twice and would be lost without the second pass.
    EXPECT_FLOAT_EQ(loop.Samples()[100], 0.0625F);
}

TEST(LoopBuffer, FilterStartsInTheSteadyStateOfTheLoop) {
    // Reference: the same period filtered after two earlier repetitions have settled the filter.
    Buffer period(LENGTH);
    // Ten whole sine cycles fit the period, so its end runs smoothly into its start.
    for (int n = 0; n < LENGTH; ++n) {
        period[n] = static_cast<float>(std::sin(2.0 * PI * 10.0 * n / LENGTH) + 0.3);
    }
    Biquad reference(Biquad::Kind::LowPass, 500.0, 0.7);
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (float s : period) {
            reference.Process(s);
        }
    }
    LoopBuffer loop(LENGTH);
    loop.Add(period, 0.0, 1.0);
    loop.Filter(Biquad(Biquad::Kind::LowPass, 500.0, 0.7));
    // The reference carries its state into a third pass here, so samples must be taken in order
    // from 0. A start-up transient would show in these first samples.
    for (int n = 0; n < 50; ++n) {
        EXPECT_NEAR(loop.Samples()[n], reference.Process(period[n]), 1e-4) << "sample " << n;
    }
}

}  // namespace
}  // namespace audiogen
