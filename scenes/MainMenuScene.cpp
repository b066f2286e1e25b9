#include <string>

#include "countries/Countries.h"
#include "countries/LocalizedCountryText.h"
#include "countries/Ranking.h"
#include "countries/SelectCountry.h"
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

// The country buttons, from the top of the list.
constexpr Stack kCountryRows{{kTop, {0, -66}, {860, 120}}, 132};
// From the top: logo, level bar, the country panels; the band under them is the slot of
// toasts and reminders.
constexpr Vec2 kPanelsAt{0, -160};

/// The label shows the country's English words ("burkina faso"), translated when the scene starts.
void AddCountryLabel(GameObject* button, const std::string& nameKey) {
    std::string words = nameKey;
    for (char& c : words)
        if (c == '_') c = ' ';
    Label(button, {.name = "Name",
                   .text = words,
                   .place = {kLeft, {480, 0}, {560, 100}},
                   .fontSize = 54,
                   .bold = true,
                   .outline = Palette::kShadow,
                   .align = Engine::TextAlign::Left})
        ->GetGameObject()
        ->AddComponent<LocalizedCountryText>();
}

void BuildCountryButton(GameObject* content, SelectCountry* selection, const Country& country, int index) {
    const std::string name = country.m_name;
    Engine::Button* button = Button(content, {.name = "Country " + name,
                                              .sprite = "images/ui/button_blue",
                                              .place = kCountryRows.Row(index),
                                              .onClick = [selection, name] { selection->ChooseCountry(name); }});
    GameObject* object = button->GetGameObject();
    Picture(object, {.name = "Flag", .place = {kLeft, {110, 0}, {135, 90}}})
        ->SetSprite(Countries::GetCountrySprite(name));
    AddCountryLabel(object, name);
}

GameObject* BuildCountryList(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel =
        Image(canvas, {.name = "Country List", .sprite = "images/ui/panel", .place = {kCenter, kPanelsAt, {960, 1160}}})
            ->GetGameObject();
    Label(panel, {.name = "Title",
                  .key = "UI_CHOOSE_COUNTRY",
                  .place = {kTop, {0, -80}, {880, 100}},
                  .fontSize = 64,
                  .color = Palette::kGold,
                  .bold = true});
    GameObject* viewport = Element(panel, "Viewport", {kBottom, {0, 520}, {900, 980}});
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    const float height = kCountryRows.pitch * static_cast<float>(Countries::s_countries.size());
    GameObject* content = Element(viewport, "Content", {kTop, {0, 0}, {900, height}});
    scroll->SetContent(content);
    scroll->SetPosition(0);
    for (std::size_t i = 0; i < Countries::s_countries.size(); ++i)
        BuildCountryButton(content, selection, Countries::s_countries[i], static_cast<int>(i));
    return panel;
}

GameObject* BuildSelectedCountry(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel =
        Image(canvas,
              {.name = "Selected Country", .sprite = "images/ui/panel", .place = {kCenter, kPanelsAt, {900, 960}}})
            ->GetGameObject();
    Label(panel, {.name = "Title",
                  .key = "UI_YOUR_COUNTRY",
                  .place = {kTop, {0, -90}, {800, 100}},
                  .fontSize = 60,
                  .color = Palette::kGold,
                  .bold = true});
    selection->m_countryImage = Picture(panel, {.name = "Flag", .place = {kTop, {0, -330}, {420, 280}}});
    selection->m_countryName = Label(panel, {.name = "Name",
                                             .place = {kTop, {0, -520}, {800, 120}},
                                             .fontSize = 80,
                                             .bold = true,
                                             .outline = Palette::kShadow});
    Button(panel, {.name = "Play",
                   .sprite = "images/ui/button_green",
                   .caption = "UI_PLAY",
                   .place = {kBottom, {0, 275}, {600, 170}},
                   .onClick = [selection] { selection->ContinueWithSelectedCountry(); }});
    Button(panel, {.name = "Change Country",
                   .sprite = "images/ui/button_orange",
                   .caption = "UI_CHANGE_COUNTRY",
                   .place = {kBottom, {0, 105}, {600, 130}},
                   .onClick = [selection] { selection->ResetSelected(); }});
    return panel;
}

GameObject* BuildLoadingPanel(GameObject* canvas) {
    GameObject* panel = Fill(canvas, "Loading");
    panel->AddComponent<Engine::Image>()->SetColor(Palette::kShade);
    Label(
        panel,
        {.name = "Caption", .key = "UI_LOADING", .place = {kCenter, {0, 0}, {900, 140}}, .fontSize = 80, .bold = true});
    panel->SetActive(false);
    return panel;
}

void BuildSettingsButton(GameObject* canvas) {
    Engine::Button* button = Button(
        canvas,
        {.name = "Settings", .sprite = "images/ui/button_round", .place = {kTopRight, {-100, -100}, {140, 140}}});
    auto* loader = button->GetGameObject()->AddComponent<LoadScene>();
    button->OnClick().Subscribe([loader] { loader->Load("Settings"); });
    Picture(button->GetGameObject(),
            {.name = "Icon", .sprite = "images/ui/icon_settings", .place = {kCenter, {0, 0}, {84, 84}}});
}

}  // namespace

void BuildMainMenu() {
    BuildStartup();
    BuildSceneAudio(false);
    GameObject::Create("Ranking")->AddComponent<Ranking>();

    SkyBackdrop();
    GameObject* canvas = Canvas("MainMenu Canvas");
    Picture(canvas, {.name = "Title Logo", .sprite = "images/ui/title_logo", .place = {kTop, {0, -230}, {860, 340}}});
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
