/*
 * Builds the settings screen: logo, switches, two web links, quit, back and a version label. The
 * music source made by BuildSceneAudio goes on to the settings panel, so the audio has to be built
 * first. The buttons act through small components, or through lambdas that hold a pointer to one.
 */
#include "framework/SceneNames.h"
#include "platform/engine/Application.h"
#include "scenes/Layout.h"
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

// `key` is a text key, not the text shown. The OpenURL component sits on the button's own object,
// so the pointer held by the click handler belongs to the same object as the button.
void LinkButton(GameObject* parent, const std::string& name, const std::string& key, const char* url) {
    Engine::Button* button = Button(parent, {.name = name, .sprite = "images/ui/button_blue", .caption = key});
    auto* link = button->GetGameObject()->AddComponent<OpenURL>();
    link->m_url = url;
    button->OnClick().Subscribe([link] { link->Open(); });
}

}  // namespace

void BuildSettings() {
    Layout layout("Settings");
    BuildStartup();
    SkyBackdrop();
    Engine::AudioSource* music = BuildSceneAudio(false);

    GameObject* canvas = Canvas("Settings Canvas");
    // From the top: logo, the slot of reminders, the switches, the links, the way back.
    Picture(canvas, {.name = "Title Logo", .sprite = "images/ui/title_logo"});
    // Made while the "Settings" layout is the open one, and handed to the overlays at the end as
    // the banner's resting place.
    GameObject* slot = ToastSlot(canvas);
    // With false, the panel is part of the page: visible from the start, without veil or close
    // button.
    BuildSettingsPanel(canvas, music, false);

    LinkButton(canvas, "Privacy", "UI_PRIVACY", kPrivacyUrl);
    LinkButton(canvas, "Credits", "UI_CREDITS", kCreditsUrl);
    // Phones close apps themselves; only the desktop build offers to quit.
    Engine::Button* quit =
        Button(canvas, {.name = "Quit", .sprite = "images/ui/button_grey", .caption = "UI_QUIT", .onClick = [] {
                            Engine::Application::Current().RequestQuit();
                        }});
    auto* hide = quit->GetGameObject()->AddComponent<HideOnPlatform>();
    hide->m_android = true;
    hide->m_iOS = true;

    auto* loader = canvas->AddComponent<LoadScene>();
    // The back key and the Back button lead to the same scene; change both together.
    canvas->AddComponent<BackKey>()->m_sceneName = SceneNames::MainMenu;
    Button(canvas, {.name = "Back", .sprite = "images/ui/button_green", .caption = "UI_BACK", .onClick = [loader] {
                        loader->Load(SceneNames::MainMenu);
                    }});
    Label(canvas, {.name = "Version", .text = "1.0"});
    BuildShellOverlays({slot});
}
