// The character's kick after each booked touch.
#include <map>
#include <set>

#include "GameTest.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Checks that a booked touch picks the character's animator trigger and sprite mirroring by the
// sensor that was played, and that the kick then gives way to an unmirrored idle. The tests play
// moves through the fixture and read the animator and sprite renderer from the controller. Timing
// matters: the trigger is read in the landing frame, and the state it leads to one step later.
struct Kick {
    const char* trigger;
    bool mirrored;
};
}  // namespace

TEST_F(GameTest, EachSensorKicksWithItsLimbMirroredOnTheCharactersRight) {
    const std::map<int, Kick> expected{
        {0, {"Foot", true}}, {1, {"Foot", false}}, {2, {"Knee", true}}, {3, {"Knee", false}}, {4, {"Head", false}}};
    LoadGame();
    SkipCountdown();
    Engine::Animator& animator = *Juggle().m_characterAnimator;
    Engine::SpriteRenderer& renderer = *Juggle().m_characterSpriteRenderer;
    std::set<int> seen;
    // The controller picks the next sensor, so play goes on until all five have been seen. The cap
    // of 60 booked touches ends the loop if one never comes up, and the size check below then
    // fails.
    while (seen.size() < expected.size() && State().JuggleCount() < 60) {
        const int sensor = ActiveSensorIndex();
        PlayMove();  // returns in the landing frame, before the animator reads the trigger
        const Kick& kick = expected.at(sensor);
        EXPECT_TRUE(animator.IsTriggerSet(kick.trigger)) << sensor;
        EXPECT_EQ(renderer.FlipX(), kick.mirrored) << sensor;
        seen.insert(sensor);
        Step();
        EXPECT_EQ(animator.CurrentStateName(), std::string(kick.trigger) == "Foot"   ? "foot"
                                               : std::string(kick.trigger) == "Knee" ? "knee"
                                                                                     : "head");
    }
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(GameTest, KickEndsBackInIdleUnmirrored) {
    LoadGame();
    SkipCountdown();
    PlayMove();  // the right foot: mirrored
    ASSERT_TRUE(Juggle().m_characterSpriteRenderer->FlipX());
    StepSeconds(0.3f);
    EXPECT_EQ(Juggle().m_characterAnimator->CurrentStateName(), "idle");
    EXPECT_FALSE(Juggle().m_characterSpriteRenderer->FlipX());
    // A leftover trigger would mean the return to idle was requested but not yet consumed.
    EXPECT_FALSE(Juggle().m_characterAnimator->IsTriggerSet("Idle"));
}

TEST_F(GameTest, ReturnToIdleClearsTheMirrorAtOnce) {
    LoadGame();
    // Components start on the first step, so the controller is stepped once before it is driven by
    // hand.
    Step();
    Juggle().m_characterSpriteRenderer->SetFlipX(true);
    Juggle().ReturnToIdleAnimation();
    EXPECT_FALSE(Juggle().m_characterSpriteRenderer->FlipX());
    EXPECT_TRUE(Juggle().m_characterAnimator->IsTriggerSet("Idle"));
}
