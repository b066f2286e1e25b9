/*
 * Checks platform hiding, scene loads and the no-lives screen, stepping the headless engine where
 * an effect needs frames. Adverts are played through here: WatchAd() on the screen starts one, the
 * advert panel runs it or is closed, and the outcome is read from the log and the lives ledger.
 */
#include <chrono>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/Device.h"
#include "platform/services/RewardedAds.h"
#include "shell/HideOnPlatform.h"
#include "shell/LoadScene.h"
#include "shell/LivesManager.h"
#include "shell/NoLifeScreenManager.h"
#include "scenes/Scenes.h"
#include "scenes/ShellWidgets.h"
#include "shell/AdvertPanel.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace std::chrono;

namespace {

using NavigationTest = EngineTest;

TEST_F(NavigationTest, HideOnPlatformHidesOnlyWhereFlagged) {
    struct Case { Platform platform; bool android, iOS, visible; };
    // A flag hides the item only on its own platform: with both set on Linux it stays visible.
    for (Case c : {Case{Platform::Android, true, false, false}, Case{Platform::Android, false, true, true},
                   Case{Platform::IPhone, false, true, false}, Case{Platform::LinuxDesktop, true, true, true}}) {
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
    // Watches the old component without keeping it alive, so that it turns false when the scene is
    // rebuilt under the same name.
    Ref<LoadScene> before(loader);
    loader->Load("Menu");
    Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(World::Current().ActiveSceneName(), "Menu");
}

TEST_F(NavigationTest, NoLifeScreenHandsOverToTheGameAtItsFirstCheck) {
    RegisterScenes();
    World::Current().LoadSceneNow("NoLives");
    Step(2);
    EXPECT_EQ(World::Current().ActiveSceneName(), "Game");
}

class AdvertTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout([this] {
            GameObject* holder = GameObject::Create("Screen");
            screen = holder->AddComponent<NoLifeScreenManager>();
            BuildShellOverlays();
        });
        // Steps 0.1 seconds past the load time, so that WatchAd() finds an advert ready.
        StepSeconds(float(RewardedAds::LoadSeconds()) + 0.1f);
    }
    NoLifeScreenManager* screen = nullptr;
};

TEST_F(AdvertTest, AnAdvertWatchedToTheEndMakesThePendingLifeDueNow) {
    // Fixed so that the due time set when the advert ends still equals UtcNow() at the last check,
    // however many frames are stepped in between.
    Clock::SetFixed(sys_days{2026y / 12 / 22});
    auto* lives = Zarvo::LivesManager::Instance();
    // Spends all three lives, so that a first life is pending for the advert to bring forward.
    for (int i = 0; i < 3; ++i) lives->ConsumeLife();
    ASSERT_GT(lives->GetTimeRemainingToRestoreFirstLife(), seconds{0});
    screen->WatchAd();
    EXPECT_FALSE(RewardedAds::Service().IsReady());
    StepSeconds(AdvertPanel::ADVERT_SECONDS + 0.1f);
    EXPECT_EQ(Logged("Rewarded ad has completed. The user should be rewarded now."), 1);
    EXPECT_EQ(lives->GetNextLifeRestoreTime(), Clock::UtcNow());
}

TEST_F(AdvertTest, ClosingTheAdvertEarlySkipsTheReward) {
    screen->WatchAd();
    // The advert is still running after one second, so closing it counts as a skip.
    StepSeconds(1);
    auto* close = World::Current().FindFirstObjectOfType<AdvertPanel>()->m_closeButton;
    close->OnPointerClick();
    Step();
    EXPECT_EQ(Logged("Rewarded ad was skipped. The user should NOT be rewarded."), 1);
    EXPECT_EQ(Logged("Rewarded ad has completed"), 0);
}

}  // namespace
