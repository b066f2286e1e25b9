// The ball's flight: its timing split, its peak and its spin.
#include <algorithm>
#include <cmath>
#include <optional>

#include "GameTest.h"
#include "platform/engine/GameObject.h"

using Engine::Vec2;
using Engine::Vec3;
using BallState = JuggleController::EBallState;

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

// A flight to sensor 0 peaks 5 above the higher of its ends. The rise takes the share
// f = d1 / (d1 + d2) of the 1.5 s flight, d1 and d2 measured from the start and from the
// sensor to (half the horizontal offset, peak); the fall takes the rest.
TEST_F(GameTest, FlightRisesForItsShareOfTheTimeThenFallsOntoTheSensor) {
    struct Flight {
        const char* name;
        std::optional<Vec3> sensor;  // none: where the layout puts it
        Vec2 ballFromSensor;
        float riseShare;
        int extraFrames;  // summed frame times may need this many more per half
    };
    // From (-1, 0) to (1, 0) the peak point is (1, 5): d1 = sqrt(29), d2 = 5.
    const float sideways = std::sqrt(29.0f) / (std::sqrt(29.0f) + 5);
    ASSERT_NEAR(sideways, 0.5185f, 1e-4f);
    // Half of 1.5 s is 45 frames on the nose.
    for (const Flight& flight : {Flight{"sideways", Vec3{1, 0, 0}, {-2, 0}, sideways, 0},
                                 Flight{"straight up", std::nullopt, {0, 0}, 0.5f, 1}}) {
        SCOPED_TRACE(flight.name);
        LoadGame();
        Step();
        if (flight.sensor) Sensor(0).SetPosition(*flight.sensor);
        const Vec3 sensor = Sensor(0).Position();
        const Vec2 from = sensor.XY() + flight.ballFromSensor;
        Juggle().m_ball->SetPosition({from.x, from.y, Juggle().m_ball->Position().z});
        SkipCountdown();  // the first move flies to sensor 0

        int risingFrames = 1;  // the launch frame made the first step
        float peak = Juggle().BallPosition().y;
        while (Juggle().BallState() == BallState::Ascending && risingFrames < 200) {
            Step();
            peak = std::max(peak, Juggle().BallPosition().y);
            EXPECT_GE(Juggle().BallPosition().x, std::min(from.x, sensor.x));
            EXPECT_LE(Juggle().BallPosition().x, std::max(from.x, sensor.x));
            if (Juggle().BallState() == BallState::Ascending) ++risingFrames;
        }
        const int rising = int(std::ceil(flight.riseShare * 1.5f / kDt));
        EXPECT_GE(risingFrames, rising);
        EXPECT_LE(risingFrames, rising + flight.extraFrames);
        EXPECT_LE(peak, sensor.y + 5);
        EXPECT_NEAR(peak, sensor.y + 5, 1e-3f);

        int fallingFrames = 1;
        while (Juggle().BallPosition().y > sensor.y && fallingFrames < 200) {
            Step();
            ++fallingFrames;
        }
        const int falling = int(std::ceil((1 - flight.riseShare) * 1.5f / kDt));
        EXPECT_GE(fallingFrames, falling);
        EXPECT_LE(fallingFrames, falling + flight.extraFrames);
        EXPECT_FLOAT_EQ(Juggle().BallPosition().x, sensor.x);
        EXPECT_FLOAT_EQ(Juggle().BallPosition().y, sensor.y);
    }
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
