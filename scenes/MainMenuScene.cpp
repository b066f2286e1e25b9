#include <string>

#include "countries/Countries.h"
#include "countries/LocalizedCountryText.h"
#include "countries/Ranking.h"
#include "countries/SelectCountry.h"
#include "framework/SceneNames.h"
#include "platform/ui/ScrollList.h"
#include "scenes/Layouts.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "shell/LoadScene.h"
#include "shell/QuitConfirmation.h"

using namespace UiKit;

namespace {

constexpr Color kShade{0.02f, 0.05f, 0.12f, 0.8f};
constexpr Vec2 kListButtonSize{860, 120};
constexpr float kListPitch = 132;
// From the top: logo, level bar, the country panels; the band under them is the slot of
// toasts and reminders.
constexpr Vec2 kPanelsAt{0, -160};

/// The label shows the country's English words ("burkina faso"), translated when the scene starts.
void AddCountryLabel(GameObject* button, const std::string& nameKey) {
    std::string words = nameKey;
    for (char& c : words)
        if (c == '_') c = ' ';
    Engine::Text* label = Label(button, "Name", words, 54, Color::White(), {0, 0.5f}, {480, 0}, {560, 100}, true);
    label->SetAlign(Engine::TextAlign::Left);
    label->SetOutline(true, kShadow);
    label->GetGameObject()->AddComponent<LocalizedCountryText>();
}

void BuildCountryButton(GameObject* content, SelectCountry* selection, const Country& country, int index) {
    const std::string name = country.m_name;
    Engine::Button* button = Button(content, "Country " + name, "images/ui/button_blue", "", kTop,
                                    {0, -kListPitch / 2 - kListPitch * static_cast<float>(index)}, kListButtonSize,
                                    [selection, name] { selection->ChooseCountry(name); });
    GameObject* object = button->GetGameObject();
    Picture(object, "Flag", "", {0, 0.5f}, {110, 0}, {135, 90})->SetSprite(Countries::GetCountrySprite(name));
    AddCountryLabel(object, name);
}

GameObject* BuildCountryList(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel =
        Image(canvas, "Country List", "images/ui/panel", kCenter, kPanelsAt, {960, 1160})->GetGameObject();
    LocalizedLabel(panel, "Title", "UI_CHOOSE_COUNTRY", 64, kGold, kTop, {0, -80}, {880, 100}, true);
    GameObject* viewport = Element(panel, "Viewport", kBottom, {0, 520}, {900, 980});
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    const float height = kListPitch * static_cast<float>(Countries::s_countries.size());
    GameObject* content = Element(viewport, "Content", kTop, {0, 0}, {900, height});
    scroll->SetContent(content);
    scroll->SetPosition(0);
    for (std::size_t i = 0; i < Countries::s_countries.size(); ++i)
        BuildCountryButton(content, selection, Countries::s_countries[i], static_cast<int>(i));
    return panel;
}

GameObject* BuildSelectedCountry(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel =
        Image(canvas, "Selected Country", "images/ui/panel", kCenter, kPanelsAt, {900, 960})->GetGameObject();
    LocalizedLabel(panel, "Title", "UI_YOUR_COUNTRY", 60, kGold, kTop, {0, -90}, {800, 100}, true);
    selection->m_countryImage = Picture(panel, "Flag", "", kTop, {0, -330}, {420, 280});
    selection->m_countryName = Label(panel, "Name", "", 80, Color::White(), kTop, {0, -520}, {800, 120}, true);
    selection->m_countryName->SetOutline(true, kShadow);
    Button(panel, "Play", "images/ui/button_green", "UI_PLAY", kBottom, {0, 275}, {600, 170},
           [selection] { selection->ContinueWithSelectedCountry(); });
    Button(panel, "Change Country", "images/ui/button_orange", "UI_CHANGE_COUNTRY", kBottom, {0, 105}, {600, 130},
           [selection] { selection->ResetSelected(); });
    return panel;
}

GameObject* BuildLoadingPanel(GameObject* canvas) {
    GameObject* panel = Fill(canvas, "Loading");
    panel->AddComponent<Engine::Image>()->SetColor(kShade);
    LocalizedLabel(panel, "Caption", "UI_LOADING", 80, Color::White(), kCenter, {0, 0}, {900, 140}, true);
    panel->SetActive(false);
    return panel;
}

void BuildSettingsButton(GameObject* canvas) {
    Engine::Button* button =
        Button(canvas, "Settings", "images/ui/button_round", "", kTopRight, {-100, -100}, {140, 140}, nullptr);
    auto* loader = button->GetGameObject()->AddComponent<LoadScene>();
    button->OnClick().Subscribe([loader] { loader->Load(SceneNames::Settings); });
    Picture(button->GetGameObject(), "Icon", "images/ui/icon_settings", kCenter, {0, 0}, {84, 84});
}

}  // namespace

void BuildMainMenu() {
    BuildStartup();
    BuildSceneAudio(false);
    GameObject::Create("Ranking")->AddComponent<Ranking>();

    SkyBackdrop();
    GameObject* canvas = Canvas("MainMenu Canvas");
    Picture(canvas, "Title Logo", "images/ui/title_logo", kTop, {0, -230}, {860, 340});
    BuildLevelBar(canvas, kTop, {0, -470});
    BuildSettingsButton(canvas);

    auto* selection = canvas->AddComponent<SelectCountry>();
    selection->m_selectedCountryPanel = BuildSelectedCountry(canvas, selection);
    selection->m_countryListPanel = BuildCountryList(canvas, selection);
    selection->m_loadingPanel = BuildLoadingPanel(canvas);

    GameObject* slot = ToastSlot(canvas, kBottom, {0, 115});
    BuildToastDisplay({slot});
    BuildShellOverlays({slot});
    BuildQuitConfirmation()->m_watchedScreen.Reset(selection->m_countryListPanel);
}
