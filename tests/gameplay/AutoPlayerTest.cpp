// The demo player, on the real scenes from the main menu on.
#include <algorithm>

#include "gameplay/AutoPlayer.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/services/Preferences.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace {

// The public wrappers let SensorsDealt, a free function, step frames and tap through the fixture
// it is handed.
class AutoPlayerTest : public EngineTest {
public:
    void StepOnce() { Step(); }
    void TapSensor(const SensorController& sensor) {
        const Engine::Vec3 at = sensor.GetGameObject()->Position();
        m_backend.Click(Engine::Camera::Main()->WorldToScreenPoint(at).XY());
    }

protected:
    // Frames until the player asks to quit, or -1.
    int RunUntilQuit(int maxFrames) {
        // The quit request is looked at before each step, so the result is the number of frames
        // stepped. A quit raised by the very last step is not seen and gives -1.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (Engine::Application::Current().QuitRequested()) return frame;
            Step();
        }
        return -1;
    }
};

TEST_F(AutoPlayerTest, PlaysAMixOfGradesEndingsAndTutorialsStoresTheBestAndQuits) {
    RegisterScenes();
    Engine::World::Current().LoadSceneNow("MainMenu");
    AutoPlayer::Play(8, 3);
    // The limit is 108000 frames, half an hour of play at 60 frames a second. Asking for more than
    // 0 rejects both the -1 of a run that never quits and a quit before the first frame.
    ASSERT_GT(RunUntilQuit(60 * 60 * 30), 0);
    AutoPlayer* player = Engine::World::Current().FindFirstObjectOfType<AutoPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Rounds().size(), 8u);
    std::uint32_t best = 0, perfects = 0, goods = 0, oks = 0, touches = 0;
    int tutorials = 0, tapsBeside = 0;
    for (const AutoPlayer::RoundSummary& round : player->Rounds()) {
        EXPECT_GE(round.touches, std::uint32_t(AutoPlayer::kMinTouches));
        EXPECT_LE(round.touches, std::uint32_t(AutoPlayer::kMaxTouches));
        EXPECT_EQ(round.perfects + round.goods + round.oks, round.touches);
        // A touch scores 3, 2 or 1 by its grade: 4 perfects, 2 goods and 1 ok make 12 + 4 + 1 =
        // 17.
        EXPECT_EQ(round.score, 3 * round.perfects + 2 * round.goods + round.oks);
        best = std::max(best, round.score);
        perfects += round.perfects, goods += round.goods, oks += round.oks, touches += round.touches;
        tutorials += round.tutorialShown;
        tapsBeside += round.end == AutoPlayer::RoundEnd::TapBeside;
    }
    EXPECT_GT(perfects * 2, touches);  // mostly Perfect, but every grade is played
    EXPECT_GT(goods, 0u);
    EXPECT_GT(oks, 0u);
    EXPECT_GT(tutorials, 0);
    EXPECT_GT(tapsBeside, 0);
    // Together with the check above, some rounds but not all 8 must end on a tap beside.
    EXPECT_LT(tapsBeside, 8);
    EXPECT_EQ(Engine::Preferences::Store().GetInt("bestScore"), int(best));
    // The summary goes to the log at the quit notification.
    Engine::Application::Current().Quit();
    EXPECT_EQ(Logged("AutoPlayer round 1: touches "), 1);
    EXPECT_EQ(Logged("AutoPlayer round 8: touches "), 1);
}

// The sensors a seed deals in the first moves of a round, played by `play`.
std::vector<int> SensorsDealt(AutoPlayerTest& test, bool autoplay) {
    // Seeding comes before any scene is loaded, so both runs start drawing from the same state.
    Engine::Random::Seed(11);
    RegisterScenes();
    if (autoplay) AutoPlayer::Play(1, 99);
    else Engine::World::Current().LoadScene("Game");
    std::vector<int> dealt;
    for (int frame = 0; frame < 60 * 60 && dealt.size() < 6; ++frame) {
        test.StepOnce();
        auto* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
        const SensorController* active = juggle ? juggle->ActiveSensor() : nullptr;
        // A move already won keeps its sensor out of the list and is not tapped again.
        if (!active || juggle->MoveSuccess()) continue;
        int index = 0;
        while (juggle->m_sensors[std::size_t(index)] != active) ++index;
        // A sensor stays active over many frames, so only a change is noted: 0, 0, 1, 1, 0 is kept
        // as 0, 1, 0. The same sensor dealt twice running therefore counts once, in both runs
        // alike.
        if (dealt.empty() || dealt.back() != index) dealt.push_back(index);
        if (!autoplay) test.TapSensor(*active);  // every move played at once
    }
    return dealt;
}

TEST_F(AutoPlayerTest, ASeedDealsTheSameSensorsWithOrWithoutThePlayer) {
    const std::vector<int> byHand = SensorsDealt(*this, false);
    // The second run needs a fresh engine within the same test; the framework's own TearDown then
    // pairs with this SetUp.
    TearDown();
    SetUp();
    EXPECT_EQ(SensorsDealt(*this, true), byHand);
    // Without this, two runs that dealt nothing would compare equal and pass.
    EXPECT_EQ(byHand.size(), 6u);
}

}  // namespace
