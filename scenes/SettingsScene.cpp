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
    Engine::Button* button = Button(
        parent,
        {.name = name, .sprite = "images/ui/button_blue", .caption = key, .place = {kBottom, {0, y}, {620, 140}}});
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
    Picture(canvas, {.name = "Title Logo", .sprite = "images/ui/title_logo", .place = {kTop, {0, -150}, {560, 224}}});
    GameObject* slot = ToastSlot(canvas, kTop, {0, -380});
    BuildSettingsPanel(canvas, music, false)
        ->GetGameObject()
        ->GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({0, 140});

    LinkButton(canvas, "Privacy", "UI_PRIVACY", kPrivacyUrl, 700);
    LinkButton(canvas, "Credits", "UI_CREDITS", kCreditsUrl, 530);
    // Phones close apps themselves; only the desktop build offers to quit.
    Engine::Button* quit = Button(canvas, {.name = "Quit",
                                           .sprite = "images/ui/button_grey",
                                           .caption = "UI_QUIT",
                                           .place = {kBottom, {0, 360}, {620, 140}},
                                           .onClick = [] { Engine::Application::Current().RequestQuit(); }});
    auto* hide = quit->GetGameObject()->AddComponent<HideOnPlatform>();
    hide->m_android = true;
    hide->m_iOS = true;

    auto* loader = canvas->AddComponent<LoadScene>();
    canvas->AddComponent<BackKey>()->m_sceneName = "MainMenu";
    Button(canvas, {.name = "Back",
                    .sprite = "images/ui/button_green",
                    .caption = "UI_BACK",
                    .place = {kBottom, {0, 170}, {620, 150}},
                    .onClick = [loader] { loader->Load("MainMenu"); }});
    Label(canvas, {.name = "Version",
                   .text = "1.0",
                   .place = {kBottomRight, {-90, 40}, {200, 60}},
                   .fontSize = 36,
                   .color = Palette::kFaint});
    BuildShellOverlays({slot});
}
