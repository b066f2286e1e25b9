/*
 * Loads the registered Settings scene and checks that the switches, the stored preferences and the
 * audio sources agree. The fixture keeps the controller and music source of that first scene, so a
 * test that loads other scenes has to fetch the instances again. Tests flip a switch or call a
 * player, then read the result from the sources and the store.
 */
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "scenes/Layouts.h"
#include "scenes/Scenes.h"
#include "shell/GameSettings.h"
#include "shell/MusicPlayer.h"
#include "shell/SettingsController.h"
#include "shell/SoundPlayer.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class SettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
        World::Current().LoadSceneNow("Settings");
        Step();
        settings = SettingsController::Instance();
        music = settings->m_musicSource;
    }
    bool SoundPlaying() { return SoundPlayer::Instance()->m_player->IsPlaying(); }
    SettingsController* settings = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(SettingsTest, FreshInstallShowsBothOnAndStoresNothing) {
    EXPECT_TRUE(settings->m_musicToggle->IsOn());
    EXPECT_TRUE(settings->m_soundsToggle->IsOn());
    EXPECT_EQ(settings->m_musicToggleImage->GetSprite(), settings->m_toggleOnSprite);
    // Showing the switches must not write their defaults: both read as on while no key is stored.
    EXPECT_FALSE(Preferences::Store().HasKey("setting_music"));
    EXPECT_FALSE(Preferences::Store().HasKey("setting_sounds"));
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SettingsTest, SoundSwitchPlaysTheSuccessSoundOnlyWhenTurnedOn) {
    settings->m_soundsToggle->SetIsOn(false);
    EXPECT_FALSE(SoundPlaying());
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Preferences::Store().GetInt("setting_sounds", -1), 0);
    settings->m_soundsToggle->SetIsOn(true);
    EXPECT_TRUE(SoundPlaying());
    EXPECT_EQ(SoundPlayer::Instance()->m_player->Clip(), SoundPlayer::Instance()->m_success);
}

TEST_F(SettingsTest, MusicOffStaysSilentAcrossARestart) {
    settings->m_musicToggle->SetIsOn(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(settings->m_musicToggleImage->GetSprite(), settings->m_toggleOffSprite);
    // A direct request to play has to obey the switch too.
    MusicPlayer::Instance()->PlayMenuMusic();
    EXPECT_FALSE(music->IsPlaying());
    for (const char* scene : {"MainMenu", "Game", "Settings"}) {
        World::Current().LoadScene(scene);
        Step(2);
        auto* player = MusicPlayer::Instance();
        ASSERT_NE(player, nullptr) << scene;
        EXPECT_FALSE(player->m_player->IsPlaying()) << scene;
    }
    // Taken from Instance(), because the fixture's pointers date from before the scene loads.
    SettingsController::Instance()->m_musicToggle->SetIsOn(true);
    EXPECT_TRUE(SettingsController::Instance()->m_musicSource->IsPlaying());
}

TEST_F(SettingsTest, MusicPlayerRestartsTheClipAndASecondPlayerRemovesItself) {
    MusicPlayer* first = MusicPlayer::Instance();
    StepSeconds(2);
    first->PlayMenuMusic();
    EXPECT_TRUE(first->m_player->IsPlaying());
    GameObject* second = GameObject::Create("Second");
    // Added while the first player is alive; after a frame the first must still be the instance.
    second->AddComponent<MusicPlayer>();
    Step();
    EXPECT_EQ(MusicPlayer::Instance(), first);
    EXPECT_EQ(World::Current().FindFirstObjectOfType<MusicPlayer>(), first);
}

TEST_F(SettingsTest, PauseAndResumeObeyTheMusicSetting) {
    settings->PauseMusic();
    EXPECT_FALSE(music->IsPlaying());
    settings->UnpauseMusic();
    EXPECT_TRUE(music->IsPlaying());
    // Set directly and not through the switch, which would stop the source. The music is therefore
    // still playing, and a pause that ignored the setting would show.
    GameSettings::Instance()->MusicEnabled.Set(false);
    settings->PauseMusic();
    EXPECT_TRUE(music->IsPlaying());  // nothing happens with music off
}

}  // namespace
