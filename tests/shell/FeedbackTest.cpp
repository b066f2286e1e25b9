// Buttons answer a press (darker, a little smaller, a click heard) and the sound and
// music switches show their state in their icons.
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Layout.h"
#include "scenes/ShellWidgets.h"
#include "scenes/UiKit.h"
#include "shell/ButtonFeedback.h"
#include "shell/SettingsController.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::TouchPhase;

namespace {

// Drives one button with simulated touches and counts its clicks. The sound is judged by the state
// of the player, not by what is audible.
class ButtonPressTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout([this] {
            BuildSceneAudio(false);
            m_button = UiKit::Button(UiKit::Canvas("Menu"), {.name = "Play",
                                                             .sprite = "images/ui/button_green",
                                                             .place = UiKit::Place{UiKit::kCenter, {0, 0}, {600, 170}},
                                                             .onClick = [this] { ++m_clicks; }});
        });
        // One frame passes before the first touch, so that the tests start from a settled scene.
        Step();
    }
    Engine::Vec2 Centre() const {
        return m_button->GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    // Each call is one frame of the same finger, so a tap takes two calls: Began, then Ended.
    void Touch(TouchPhase phase) {
        m_backend.AddTouch(0, Centre(), phase);
        Step();
    }
    // Answers false when the scene has no click sound, and also when the player is busy with
    // another clip.
    bool ClickHeard() const {
        const ClickSound* sound = ClickSound::Current();
        return sound && sound->m_player->IsPlaying() && sound->m_player->Clip() == sound->m_click;
    }

    Engine::Button* m_button = nullptr;
    int m_clicks = 0;
};

}  // namespace

TEST_F(ButtonPressTest, AHeldButtonIsDarkerAndSmallerAndComesBackWithAClick) {
    // Read before the touch, as the colour changes with the press and the same value must come
    // back.
    const Engine::Color rest = m_button->GetGameObject()->GetComponent<Engine::Image>()->GetColor();
    Touch(TouchPhase::Began);
    // A second frame with the finger at rest checks the held look, not just the first reaction.
    Touch(TouchPhase::Stationary);
    GameObject* object = m_button->GetGameObject();
    EXPECT_FLOAT_EQ(object->LocalScale().x, ButtonFeedback::PRESSED_SCALE);
    EXPECT_LT(object->GetComponent<Engine::Image>()->GetColor().r, rest.r);
    // The click belongs to the release: pressing alone is still silent.
    EXPECT_FALSE(ClickHeard());
    Touch(TouchPhase::Ended);
    // Gives the button one more frame after the release to return to its resting look.
    Step();
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1);
    EXPECT_EQ(object->GetComponent<Engine::Image>()->GetColor(), rest);
    EXPECT_TRUE(ClickHeard());
}

TEST_F(ButtonPressTest, WithSoundsOffTheClickIsSilentAndADisabledButtonDoesNotGiveWay) {
    // Written after the scene was built, so the setting has to take effect without a reload.
    Engine::Preferences::Store().SetInt("setting_sounds", 0);
    // The first tap falls on the disabled button and must neither shrink nor count it. Only the
    // tap after it is enabled again makes the single click expected below.
    m_button->SetInteractable(false);
    Touch(TouchPhase::Began);
    EXPECT_FLOAT_EQ(m_button->GetGameObject()->LocalScale().x, 1);
    Touch(TouchPhase::Ended);
    m_button->SetInteractable(true);
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(ClickHeard());
}

TEST_F(EngineTest, TheSwitchIconsShowTheirSwitches) {
    SettingsController* settings = nullptr;
    // The pointer is filled while the layout is built and used once the scene has been stepped.
    LoadLayout([&settings] {
        UiKit::Layout layout("Settings");
        settings = BuildSettingsPanel(UiKit::Canvas("Settings Canvas"), BuildSceneAudio(false), false);
    });
    Step();
    GameObject* row = settings->GetGameObject()->FindChild("Music");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->FindChild("Icon On")->ActiveSelf());
    EXPECT_FALSE(row->FindChild("Icon Off")->ActiveSelf());
    // No frame is stepped after this, so the two icons must swap within the call itself.
    settings->m_musicToggle->SetIsOn(false);
    EXPECT_FALSE(row->FindChild("Icon On")->ActiveSelf());
    EXPECT_TRUE(row->FindChild("Icon Off")->ActiveSelf());
}
