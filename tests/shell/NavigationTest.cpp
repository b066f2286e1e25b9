/*
 * Runs small scenes on the headless engine and checks what hides, replaces or covers a screen:
 * platform flags, scene loads, the no-lives screen, adverts and the quit question. A test builds
 * its scene through a layout and steps frames where an effect needs them. Advert results travel as
 * events of the shared RewardedAds service, heard by the no-lives screen in one test and by
 * counters in the advert fixture.
 */
#include <chrono>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedAds.h"
#include "scenes/Scenes.h"
#include "scenes/ShellWidgets.h"
#include "shell/AdvertPanel.h"
#include "shell/HideOnPlatform.h"
#include "shell/LivesManager.h"
#include "shell/LoadScene.h"
#include "shell/NoLifeScreenManager.h"
#include "shell/QuitConfirmation.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace std::chrono;

namespace {

using NavigationTest = EngineTest;

TEST_F(NavigationTest, HideOnPlatformHidesOnlyWhereFlagged) {
    struct Case {
        Platform platform;
        bool android, iOS, visible;
    };
    for (Case c : {Case{Platform::Android, true, false, false}, Case{Platform::Android, false, true, true},
                   Case{Platform::IPhone, false, true, false}, Case{Platform::LinuxDesktop, true, true, true}}) {
        // Set before the layout loads. Visibility is then read without stepping a frame, so the
        // hiding has to happen during the load, after the layout has filled in the flags.
        Device::OverridePlatform(c.platform);
        GameObject* object = nullptr;
        LoadLayout([&] {
            object = GameObject::Create("Item");
            auto* hide = object->AddComponent<HideOnPlatform>();
            hide->m_android = c.android;
            hide->m_iOS = c.iOS;
        });
        EXPECT_EQ(object->ActiveSelf(), c.visible);
    }
}

TEST_F(NavigationTest, LoadingTheShownSceneRebuildsItFromScratch) {
    LoadScene* loader = nullptr;
    LoadLayout([&] { loader = GameObject::Create("Loader")->AddComponent<LoadScene>(); }, "Menu");
    // Turns false once the component is destroyed, which tells a rebuilt scene from one left in
    // place; the scene name is the same either way. The raw pointer must not be used after the
    // step.
    Ref<LoadScene> before(loader);
    loader->Load("Menu");
    Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(World::Current().ActiveSceneName(), "Menu");
}

TEST_F(NavigationTest, NoLifeScreenHandsOverToTheGameAtItsFirstCheck) {
    RegisterScenes();
    World::Current().LoadSceneNow("NoLives");
    // Fresh preferences still hold lives, so there is nothing to wait for and the screen gives way
    // within two frames.
    Step(2);
    EXPECT_EQ(World::Current().ActiveSceneName(), "Game");
}

TEST_F(NavigationTest, TheScreenRewardsACompletedAdvertOnly) {
    // With the clock fixed, the due time set by the reward can equal the later UtcNow() exactly.
    Clock::SetFixed(sys_days{2026y / 12 / 22});
    auto* lives = LivesManager::Instance();
    // A fresh ledger holds three lives; spending them all starts the countdown that the reward is
    // to end.
    for (int i = 0; i < 3; ++i) lives->ConsumeLife();
    ASSERT_GT(lives->GetTimeRemainingToRestoreFirstLife(), seconds{0});
    // The screen listens from the moment it is enabled; no frame runs, so its check
    // has not handed over to the game yet.
    LoadLayout([] { GameObject::Create("Screen")->AddComponent<NoLifeScreenManager>(); });
    RewardedAds::Service().OnSkipped().Raise(RewardedAds::Network(), RewardedAds::Placement());
    EXPECT_EQ(Logged("Rewarded ad was skipped. The user should NOT be rewarded."), 1);
    EXPECT_GT(lives->GetTimeRemainingToRestoreFirstLife(), seconds{0});
    RewardedAds::Service().OnCompleted().Raise(RewardedAds::Network(), RewardedAds::Placement());
    EXPECT_EQ(Logged("Rewarded ad has completed. The user should be rewarded now."), 1);
    EXPECT_EQ(lives->GetNextLifeRestoreTime(), Clock::UtcNow());
}

class AdvertTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout([] { BuildShellOverlays(); });
        RewardedAds::Service().OnCompleted().Subscribe([this](auto&, auto&) { ++completed; });
        RewardedAds::Service().OnSkipped().Subscribe([this](auto&, auto&) { ++skipped; });
        // Steps just past the load time, so that each test begins with an advert ready.
        StepSeconds(float(RewardedAds::LoadSeconds()) + 0.1f);
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are taken off the shared service before the
        // fixture goes.
        RewardedAds::Service().OnCompleted().Clear();
        RewardedAds::Service().OnSkipped().Clear();
        EngineTest::TearDown();
    }
    int completed = 0;
    int skipped = 0;
};

TEST_F(AdvertTest, AnAdvertRunToTheEndCompletesAndLoadsTheNext) {
    ASSERT_TRUE(RewardedAds::Service().IsReady());
    RewardedAds::Service().Show();
    EXPECT_FALSE(RewardedAds::Service().IsReady());
    // Stops half a second before the end; the 0.6 seconds below then finish 0.1 past it.
    StepSeconds(AdvertPanel::ADVERT_SECONDS - 0.5f);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    StepSeconds(float(RewardedAds::LoadSeconds()) + 0.1f);
    EXPECT_TRUE(RewardedAds::Service().IsReady());
}

TEST_F(AdvertTest, ClosingTheAdvertEarlySkipsIt) {
    RewardedAds::Service().Show();
    StepSeconds(1);
    World::Current().FindFirstObjectOfType<AdvertPanel>()->m_closeButton->OnPointerClick();
    // A full advert's length after the close shows that a closed advert does not complete later.
    StepSeconds(AdvertPanel::ADVERT_SECONDS);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(completed, 0);
}

}  // namespace

namespace {

class QuitQuestionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout([this] {
            list = GameObject::Create("List");
            quit = BuildQuitConfirmation();
            quit->m_watchedScreen.Reset(list);
        });
        // Gives the question one frame with the list already shown, without which the first key
        // press would not ask.
        Step();
    }
    void Escape() {
        m_backend.PressKey(Key::Escape);
        Step();
    }
    GameObject* list = nullptr;
    QuitConfirmation* quit = nullptr;
};

TEST_F(QuitQuestionTest, TheBackKeyAsksOnTheWatchedScreenAndAnswersClose) {
    EXPECT_FALSE(quit->IsOpen());
    Escape();
    EXPECT_TRUE(quit->IsOpen());
    // The same key closes the open question without quitting; it takes Confirm() to request that.
    Escape();
    EXPECT_FALSE(quit->IsOpen());
    EXPECT_FALSE(Application::Current().QuitRequested());
    Escape();
    quit->Confirm();
    EXPECT_TRUE(Application::Current().QuitRequested());
}

TEST_F(QuitQuestionTest, TheKeyThatBringsTheScreenBackDoesNotAsk) {
    list->SetActive(false);
    Step();
    Escape();
    EXPECT_FALSE(quit->IsOpen());
    list->SetActive(true);  // shown by the selection screen on this very key press
    // The list was still hidden in the previous frame, so this press does not ask. By the next
    // press it has been shown for a frame, and the question opens.
    Escape();
    EXPECT_FALSE(quit->IsOpen());
    Escape();
    EXPECT_TRUE(quit->IsOpen());
}

}  // namespace
