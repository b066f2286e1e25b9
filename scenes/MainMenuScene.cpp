/*
 * Builds the main menu: the country list, the selected country's panel, the loading panel and the
 * shared overlays. One layout stays open throughout and places the elements that are given no
 * place of their own. The SelectCountry component on the canvas ties the panels together: their
 * buttons call it, and it holds pointers to the panels. It is therefore created before them and
 * given each one as it is built.
 */
#include <string>

#include "countries/Countries.h"
#include "countries/LocalizedCountryText.h"
#include "countries/Ranking.h"
#include "countries/SelectCountry.h"
#include "framework/SceneNames.h"
#include "platform/ui/ScrollList.h"
#include "scenes/Layout.h"
#include "scenes/Layouts.h"
#include "scenes/ProgressionWidgets.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "shell/LoadScene.h"
#include "shell/QuitConfirmation.h"

using namespace UiKit;

// From the top: logo, level bar, the country panels; the band under them is the slot of
// toasts and reminders (resources/layouts/MainMenu.json).
namespace {

/// The label shows the country's English words ("burkina faso"), translated when the scene starts.
void AddCountryLabel(GameObject* button, const std::string& nameKey) {
    // A copy, because the key with its underscores is still what picks the flag and the country:
    // "burkina_faso" becomes "burkina faso" only in the label.
    std::string words = nameKey;
    for (char& c : words)
        if (c == '_') c = ' ';
    Label(button,
          {.name = "Name", .text = words, .bold = true, .outline = Palette::kShadow, .align = Engine::TextAlign::Left})
        ->GetGameObject()
        ->AddComponent<LocalizedCountryText>();
}

void BuildCountryButton(GameObject* content, SelectCountry* selection, const Country& country, Place place) {
    // The click handler keeps its own copy of the name, so it does not depend on `country` staying
    // alive.
    const std::string name = country.m_name;
    Engine::Button* button = Button(content, {.name = "Country " + name,
                                              .sprite = "images/ui/button_blue",
                                              .place = place,
                                              .onClick = [selection, name] { selection->ChooseCountry(name); }});
    GameObject* object = button->GetGameObject();
    // The flag and the label get no place here. Each button has a different name, so one layout
    // entry with "*" in the button's position can serve all countries.
    Picture(object, {.name = "Flag"})->SetSprite(Countries::GetCountrySprite(name));
    AddCountryLabel(object, name);
}

GameObject* BuildCountryList(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel = Image(canvas, {.name = "Country List", .sprite = "images/ui/panel"})->GetGameObject();
    Label(panel, {.name = "Title", .key = "UI_CHOOSE_COUNTRY", .bold = true});
    GameObject* viewport = Element(panel, "Viewport");
    auto* scroll = viewport->AddComponent<Engine::ScrollList>();
    GameObject* content = Element(viewport, "Content");
    // The content is as tall as its rows.
    const Stack rows = Layout::Current()->RowsOf(*content);
    auto* rect = content->GetComponent<Engine::RectTransform>();
    // Keeps the width from the layout and replaces the height: a pitch of 100 and 30 countries
    // give 3000. With no usable pitch it is 0, and so is the height.
    rect->SetSizeDelta({rect->SizeDelta().x, rows.pitch * static_cast<float>(Countries::s_countries.size())});
    scroll->SetContent(content);
    scroll->SetPosition(0);
    for (std::size_t i = 0; i < Countries::s_countries.size(); ++i)
        BuildCountryButton(content, selection, Countries::s_countries[i], rows.Row(static_cast<int>(i)));
    return panel;
}

// Flag and name are only created here and handed to `selection`, which knows the country; the two
// buttons call back into it.
GameObject* BuildSelectedCountry(GameObject* canvas, SelectCountry* selection) {
    GameObject* panel = Image(canvas, {.name = "Selected Country", .sprite = "images/ui/panel"})->GetGameObject();
    Label(panel, {.name = "Title", .key = "UI_YOUR_COUNTRY", .bold = true});
    selection->m_countryImage = Picture(panel, {.name = "Flag"});
    selection->m_countryName = Label(panel, {.name = "Name", .bold = true, .outline = Palette::kShadow});
    Button(panel, {.name = "Play", .sprite = "images/ui/button_green", .caption = "UI_PLAY", .onClick = [selection] {
                       selection->ContinueWithSelectedCountry();
                   }});
    Button(panel, {.name = "Change Country",
                   .sprite = "images/ui/button_orange",
                   .caption = "UI_CHANGE_COUNTRY",
                   .onClick = [selection] { selection->ResetSelected(); }});
    return panel;
}

GameObject* BuildLoadingPanel(GameObject* canvas) {
    GameObject* panel = Fill(canvas, "Loading");
    panel->AddComponent<Engine::Image>()->SetColor(Palette::kShade);
    Label(panel, {.name = "Caption", .key = "UI_LOADING", .bold = true});
    // Unlike the two country panels, this one starts hidden, as it would cover the whole canvas.
    panel->SetActive(false);
    return panel;
}

void BuildSettingsButton(GameObject* canvas) {
    Engine::Button* button = Button(canvas, {.name = "Settings", .sprite = "images/ui/button_round"});
    auto* loader = button->GetGameObject()->AddComponent<LoadScene>();
    // Subscribed after the button is made, not passed as onClick, because the loader is a
    // component of the button's own object and does not exist before it.
    button->OnClick().Subscribe([loader] { loader->Load(SceneNames::Settings); });
    Picture(button->GetGameObject(), {.name = "Icon", .sprite = "images/ui/icon_settings"});
}

}  // namespace

void BuildMainMenu() {
    // Must come before the builders, which ask the current layout for places, and last to the end
    // of the function.
    Layout layout("MainMenu");
    BuildStartup();
    BuildSceneAudio(false);
    GameObject::Create("Ranking")->AddComponent<Ranking>();

    SkyBackdrop();
    GameObject* canvas = Canvas("MainMenu Canvas");
    Picture(canvas, {.name = "Title Logo", .sprite = "images/ui/title_logo"});
    BuildLevelBar(canvas);
    BuildSettingsButton(canvas);

    auto* selection = canvas->AddComponent<SelectCountry>();
    selection->m_selectedCountryPanel = BuildSelectedCountry(canvas, selection);
    selection->m_countryListPanel = BuildCountryList(canvas, selection);
    selection->m_loadingPanel = BuildLoadingPanel(canvas);

    // One slot serves both the toasts and the shell's overlays, so they appear in the same band of
    // the screen.
    GameObject* slot = ToastSlot(canvas);
    BuildToastDisplay({slot});
    BuildShellOverlays({slot});
    // Reads the list panel from `selection`, so it has to follow the line that builds the country
    // list.
    BuildQuitConfirmation()->m_watchedScreen.Reset(selection->m_countryListPanel);
}
