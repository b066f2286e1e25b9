/*
 * Renders the clips in a table and checks their length, peak level and edges, with a separate test
 * that two renders of the same clip are equal. The table holds the limits for each clip, and its
 * oneShot flag picks between the silence check and the seam check. Each case renders its clip
 * anew, so a new clip needs just a new row.
 */
#include "Effects.h"
#include "Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace audiogen {
namespace {

struct ClipCase {
    std::string name;
    std::function<Buffer()> render;
    double minSeconds;
    double maxSeconds;
    double peakDb;
    bool oneShot;  // must start and end in silence; loops must instead run on across the seam
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const ClipCase& clip, std::ostream* out) { *out << clip.name; }

class Clip : public testing::TestWithParam<ClipCase> {};

TEST_P(Clip, HasItsLengthLevelAndCleanEdges) {
    const ClipCase& clip = GetParam();
    const Buffer samples = clip.render();
    // Has to end the test on failure, since front() and back() need at least one sample.
    ASSERT_FALSE(samples.empty());
    const double seconds = static_cast<double>(samples.size()) / SAMPLE_RATE;
    EXPECT_GE(seconds, clip.minSeconds);
    EXPECT_LE(seconds, clip.maxSeconds);
    EXPECT_NEAR(20.0 * std::log10(Peak(samples)), clip.peakDb, 0.01);
    float largestStep = 0.0F;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    }
    if (clip.oneShot) {
        EXPECT_LT(std::fabs(samples.front()), 1e-3F);
        EXPECT_LT(std::fabs(samples.back()), 1e-3F);
    } else {
        // The seam may not jump more than the music already does from one sample to the next.
        EXPECT_LT(std::fabs(samples.front() - samples.back()), 0.5F * largestStep);
    }
}

TEST(Clip, RenderingIsDeterministic) {
    // Samples are compared exactly, with no tolerance, so random state carried over from one call
    // to the next would show up here.
    EXPECT_EQ(KickSound(), KickSound());
    EXPECT_EQ(MenuMusic(), MenuMusic());
}

// The lambda's result becomes part of the test's name, so clip names must be unique and keep to
// letters and digits.
INSTANTIATE_TEST_SUITE_P(AllClips, Clip,
                         testing::Values(ClipCase{"MenuMusic", MenuMusic, 90.0, 120.0, -8.5, false},
                                         ClipCase{"GameMusic", GameMusic, 90.0, 120.0, -8.5, false},
                                         ClipCase{"Success", SuccessSound, 0.1, 0.5, -6.5, true},
                                         ClipCase{"Kick", KickSound, 0.05, 0.5, -6.5, true},
                                         ClipCase{"GameOver", GameOverSound, 0.5, 1.5, -6.5, true},
                                         ClipCase{"Click", ClickSound, 0.02, 0.1, -6.5, true}),
                         [](const testing::TestParamInfo<ClipCase>& test) { return test.param.name; });

}  // namespace
}  // namespace audiogen
