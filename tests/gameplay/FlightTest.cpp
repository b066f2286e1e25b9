// The ball's flight: its timing split, its peak and its spin.
#include <cmath>

#include "GameTest.h"
#include "platform/engine/GameObject.h"

using Engine::Vec3;
using BallState = JuggleController::EBallState;

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

// From (-1, 0) to (1, 0) the peak point is (1, 5): d1 = sqrt(29), d2 = 5, so the rise
// takes f = 0.5185 of the 1.5 s flight and the fall the rest.
TEST_F(GameTest, FlightRisesForItsShareOfTheTimeThenFallsOntoTheSensor) {
    LoadGame();
    Step();
    Sensor(0).SetPosition({1, 0, 0});
    Juggle().m_ball->SetPosition({-1, 0, Juggle().m_ball->Position().z});
    SkipCountdown();  // the first move flies to sensor 0

    const float f = std::sqrt(29.0f) / (std::sqrt(29.0f) + 5);
    ASSERT_NEAR(f, 0.5185f, 1e-4f);
    int risingFrames = 1;  // the launch frame made the first step
    float peak = Juggle().BallPosition().y;
    while (Juggle().BallState() == BallState::Ascending && risingFrames < 200) {
        Step();
        peak = std::max(peak, Juggle().BallPosition().y);
        if (Juggle().BallState() == BallState::Ascending) ++risingFrames;
    }
    EXPECT_EQ(risingFrames, int(std::ceil(f * 1.5f / kDt)));
    EXPECT_LE(peak, 5.0f);
    EXPECT_NEAR(peak, 5.0f, 1e-3f);

    int fallingFrames = 1;
    while (Juggle().BallPosition().y > 0 && fallingFrames < 200) {
        Step();
        ++fallingFrames;
    }
    EXPECT_EQ(fallingFrames, int(std::ceil((1 - f) * 1.5f / kDt)));
    EXPECT_FLOAT_EQ(Juggle().BallPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(Juggle().BallPosition().y, 0.0f);
}

TEST_F(GameTest, FlightToTheSensorTheBallRestsOnGoesStraightUpAndDown) {
    LoadGame();
    Step();
    Juggle().m_ball->SetPosition(Sensor(0).Position());
    SkipCountdown();
    const float x = Juggle().BallPosition().x;
    int risingFrames = 1;
    float peak = -100;
    while (Juggle().BallState() == BallState::Ascending && risingFrames < 200) {
        Step();
        peak = std::max(peak, Juggle().BallPosition().y);
        EXPECT_FLOAT_EQ(Juggle().BallPosition().x, x);
        if (Juggle().BallState() == BallState::Ascending) ++risingFrames;
    }
    // Half of 1.5 s is 45 frames on the nose; summed frame times may need one more.
    EXPECT_TRUE(risingFrames == 45 || risingFrames == 46) << risingFrames;
    EXPECT_NEAR(peak, Sensor(0).Position().y + 5, 1e-3f);
}

TEST_F(GameTest, BallSpinsByItsDrawnRateEveryPhysicsStep) {
    LoadGame();
    SkipCountdown();
    const float rate = Juggle().BallCurrentRotation();
    EXPECT_GE(std::abs(rate), JuggleController::m_ballRotationMinAngle);
    EXPECT_LE(std::abs(rate), JuggleController::m_ballRotationMaxAngle);
    const float before = Juggle().m_ball->Rotation();
    Step(3, 0.02f);  // one physics step per frame
    EXPECT_NEAR(Juggle().m_ball->Rotation() - before, 3 * rate, 1e-3f);
}
