// What the player sees and hears at a tap, on the real "Game" layout: the kick is heard
// as it starts, the zone flashes, and each grade has its own effect and colour.
#include <string>

#include "GameTest.h"
#include "gameplay/TapFeedback.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "shell/SoundPlayer.h"

namespace {

// Checks the sound, flash, sparks, label scaling and colours that accompany a tap. Effects are
// found by the name prefix of active objects anywhere in the world, so a test counts them shortly
// after the tap and again once their lifetime has passed. The clip held by the sound player is
// compared in the landing frame and one step later, which makes the number of steps part of what
// is tested.
int ActiveChildren(const std::string& prefix) {
    int count = 0;
    Engine::World::Current().ForEachObject([&](Engine::GameObject& o) {
        if (o.ActiveInHierarchy() && o.Name().rfind(prefix, 0) == 0) ++count;
    });
    return count;
}

struct Grade {
    float distance;  // of the ball from the sensor at the last tap
    ScoreType expected;
    bool sparks;
    // Whether the judgement and points labels are enlarged for a moment after the touch.
    bool punched;
};

}  // namespace

TEST_F(GameTest, TheKickIsHeardAsTheCharacterStartsIt) {
    LoadGame();
    SkipCountdown();
    PlayMove();
    SoundPlayer& sounds = *SoundPlayer::Instance();
    EXPECT_TRUE(sounds.m_player->Clip() == sounds.m_success);  // the landing frame
    // The success sound belongs to the landing frame. One step later the animator enters the kick
    // state and the same player holds the kick clip instead.
    Step();
    ASSERT_EQ(Juggle().m_characterAnimator->CurrentStateName(), "foot");
    EXPECT_TRUE(sounds.m_player->Clip() == sounds.m_kick);
    EXPECT_TRUE(sounds.m_player->IsPlaying());
}

TEST_F(GameTest, EveryTapFlashesARingOnItsZone) {
    LoadGame();
    SkipCountdown();
    // A baseline: no ring may be active before the first tap, or the count below would prove
    // nothing.
    EXPECT_EQ(ActiveChildren("Tap Ring"), 0);
    ClickSensor(ActiveSensorIndex());
    Step(2);
    EXPECT_GE(ActiveChildren("Tap Ring"), 1);
    // Twice the ring's lifetime leaves room for the frames already spent, so the ring must be
    // gone.
    StepSeconds(TapFeedback::RING_SECONDS * 2);
    EXPECT_EQ(ActiveChildren("Tap Ring"), 0);
}

TEST_F(GameTest, EachGradeHasItsOwnEffectAndColour) {
    // One distance for each band, whose limits are 1.5 and 2.5. The last tap comes once the
    // falling ball is within the distance, so the measured value can be a little smaller; 2.9
    // leaves 0.4 of room before it would turn into Good.
    for (const Grade& grade : {Grade{0.3f, ScoreType::Perfect, true, true}, Grade{2.0f, ScoreType::Good, false, true},
                               Grade{2.9f, ScoreType::Ok, false, false}}) {
        SCOPED_TRACE(grade.distance);
        LoadGame();
        SkipCountdown();
        PlayMove(grade.distance);
        ASSERT_EQ(Juggle().LastScoreType(), grade.expected);
        Step(3);
        EXPECT_EQ(ActiveChildren("Spark") > 0, grade.sparks);
        const float scale = Juggle().m_scoreTypeTextTmp->GetGameObject()->LocalScale().x;
        EXPECT_EQ(scale > 1.05f, grade.punched) << scale;
        // Both labels must be scaled together, whether the grade enlarges them or not.
        EXPECT_FLOAT_EQ(Juggle().m_scorePointsText->GetGameObject()->LocalScale().x, scale);
        StepSeconds(TapFeedback::SPARK_SECONDS + 0.1f);
        EXPECT_EQ(ActiveChildren("Spark"), 0);
        // The enlargement is temporary: the label must return to exactly its normal size.
        EXPECT_FLOAT_EQ(Juggle().m_scoreTypeTextTmp->GetGameObject()->LocalScale().x, 1.0f);
    }
}

TEST_F(GameTest, TheJudgementColoursReadFromBestToLeastAndMissStandsApart) {
    LoadGame();
    const JuggleController& j = Juggle();
    // Yellow (1, 1, 0) gives 2, any grey gives 0 and pure blue (0, 0, 1) gives -2, so a falling
    // value means a colour moving from warm to cold.
    const auto warmth = [](Engine::Color c) { return c.r + c.g - 2 * c.b; };  // gold high, blue low
    EXPECT_GT(warmth(j.m_scoreTypeColor_Perfect), warmth(j.m_scoreTypeColor_Good));
    EXPECT_GT(warmth(j.m_scoreTypeColor_Good), warmth(j.m_scoreTypeColor_Ok));
    // Red is the colour of the "Miss" caption, so no grade may use it.
    for (Engine::Color c : {j.m_scoreTypeColor_Perfect, j.m_scoreTypeColor_Good, j.m_scoreTypeColor_Ok})
        EXPECT_FALSE(c == Engine::Color::Red());
}
