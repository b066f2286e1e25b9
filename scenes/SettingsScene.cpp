#include "framework/SceneNames.h"
#include "platform/engine/Application.h"
#include "scenes/Layouts.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "shell/BackKey.h"
#include "shell/HideOnPlatform.h"
#include "shell/LoadScene.h"
#include "shell/OpenURL.h"
#include "shell/SettingsController.h"

using namespace UiKit;

namespace {

// Web addresses of the pages the settings open; layout data.
constexpr const char* kPrivacyUrl = "https://pelotrix.zarvo.games/privacy";
constexpr const char* kCreditsUrl = "https://pelotrix.zarvo.games/credits";

void LinkButton(GameObject* parent, const std::string& name, const std::string& key, const char* url, float y) {
    Engine::Button* button = Button(parent, name, "images/ui/button_blue", key, kBottom, {0, y}, {620, 140}, nullptr);
    auto* link = button->GetGameObject()->AddComponent<OpenURL>();
    link->m_url = url;
    button->OnClick().Subscribe([link] { link->Open(); });
}

}  // namespace

void BuildSettings() {
    BuildStartup();
    SkyBackdrop();
    Engine::AudioSource* music = BuildSceneAudio(false);

    GameObject* canvas = Canvas("Settings Canvas");
    // From the top: logo, the slot of reminders, the switches, the links, the way back.
    Picture(canvas, "Title Logo", "images/ui/title_logo", kTop, {0, -150}, {560, 224});
    GameObject* slot = ToastSlot(canvas, kTop, {0, -380});
    BuildSettingsPanel(canvas, music, false)
        ->GetGameObject()
        ->GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({0, 140});

    LinkButton(canvas, "Privacy", "UI_PRIVACY", kPrivacyUrl, 700);
    LinkButton(canvas, "Credits", "UI_CREDITS", kCreditsUrl, 530);
    // Phones close apps themselves; only the desktop build offers to quit.
    Engine::Button* quit = Button(canvas, "Quit", "images/ui/button_grey", "UI_QUIT", kBottom, {0, 360}, {620, 140},
                                  [] { Engine::Application::Current().RequestQuit(); });
    auto* hide = quit->GetGameObject()->AddComponent<HideOnPlatform>();
    hide->m_android = true;
    hide->m_iOS = true;

    auto* loader = canvas->AddComponent<LoadScene>();
    canvas->AddComponent<BackKey>()->m_sceneName = SceneNames::MainMenu;
    Button(canvas, "Back", "images/ui/button_green", "UI_BACK", kBottom, {0, 170}, {620, 150},
           [loader] { loader->Load(SceneNames::MainMenu); });
    Label(canvas, "Version", "1.0", 36, {1, 1, 1, 0.6f}, kBottomRight, {-90, 40}, {200, 60});
    BuildShellOverlays({slot});
}
