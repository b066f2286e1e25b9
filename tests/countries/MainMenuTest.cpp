/*
 * Plays through the main menu as a user would, with clicks and key presses sent to the backend,
 * and checks which panel is open and which scene follows. The stored selectedCountry decides how
 * the menu opens: on the country list when nothing is stored, on the chosen country otherwise.
 * Tests therefore write the preference before OpenMenu(), which builds the layout and finds the
 * SelectCountry object that the other helpers use.
 */
#include <gtest/gtest.h>

#include "countries/Countries.h"
#include "countries/SelectCountry.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "scenes/Layouts.h"
#include "support/EngineTest.h"

namespace {

using Engine::GameObject;
using Zarvo::LocalizationManager;

class MainMenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The target scenes are empty: the tests need just their names to become active, not their
        // contents.
        Engine::World::Current().RegisterScene("Game", [] {});
        Engine::World::Current().RegisterScene("Settings", [] {});
    }
    void OpenMenu() {
        LoadLayout(BuildMainMenu, "MainMenu");
        // The first step lets the new objects start up and choose their panel before anything is
        // checked.
        Step();
        m_selection = Engine::World::Current().FindFirstObjectOfType<SelectCountry>();
        ASSERT_NE(m_selection, nullptr);
    }
    // Uses the object's place on screen, so the object must be visible and scrolled into view. The
    // step afterwards handles the click and any scene load it asks for.
    void Click(GameObject* object) {
        m_backend.Click(object->GetComponent<Engine::RectTransform>()->ScreenRect().Center());
        Step();
    }
    GameObject* ListButton(const std::string& name) const {
        GameObject* content = m_selection->m_countryListPanel->GetComponentInChildren<Engine::ScrollList>()->Content();
        // List buttons are named after the country's key, such as "Country kenya", not after the
        // translated text they show.
        return content->FindChild("Country " + name);
    }

    SelectCountry* m_selection = nullptr;
};

TEST_F(MainMenuTest, FirstLaunchOpensOnTheListOfAllCountries) {
    OpenMenu();
    EXPECT_TRUE(m_selection->m_countryListPanel->ActiveSelf());
    EXPECT_FALSE(m_selection->m_selectedCountryPanel->ActiveSelf());
    EXPECT_FALSE(m_selection->m_loadingPanel->ActiveSelf());
    GameObject* content = m_selection->m_countryListPanel->GetComponentInChildren<Engine::ScrollList>()->Content();
    // One button for each entry of the country table, which holds 34.
    EXPECT_EQ(content->ChildCount(), 34u);
    EXPECT_EQ(ListButton("burkina_faso")->FindChild("Name")->GetComponent<Engine::Text>()->GetText(),
              LocalizationManager::GetLocalizedValue("COUNTRY_BURKINA_FASO"));
}

TEST_F(MainMenuTest, ChoosingFromTheListStoresTheCountryAndLoadsTheRound) {
    OpenMenu();
    auto* scroll = m_selection->m_countryListPanel->GetComponentInChildren<Engine::ScrollList>();
    scroll->SetPosition(0.5f);  // kenya sits half way down the list
    Click(ListButton("kenya"));
    EXPECT_EQ(Engine::Preferences::Store().GetString("selectedCountry"), "kenya");
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "Game");
}

TEST_F(MainMenuTest, ARestartOpensOnTheSelectedCountry) {
    Engine::Preferences::Store().SetString("selectedCountry", "kenya");
    OpenMenu();
    EXPECT_TRUE(m_selection->m_selectedCountryPanel->ActiveSelf());
    EXPECT_FALSE(m_selection->m_countryListPanel->ActiveSelf());
    EXPECT_EQ(m_selection->m_countryName->GetText(), LocalizationManager::GetLocalizedValue("COUNTRY_KENYA"));
    EXPECT_EQ(m_selection->m_countryImage->GetSprite(), Countries::GetCountrySprite("kenya"));

    Click(m_selection->m_selectedCountryPanel->FindChild("Play"));
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "Game");
    // Restoring the choice and pressing Play together log the selection once.
    EXPECT_EQ(Logged("Selected country: kenya"), 1);
}

TEST_F(MainMenuTest, EscapeAndTheChangeButtonBothReturnToTheList) {
    Engine::Preferences::Store().SetString("selectedCountry", "ghana");
    OpenMenu();
    m_backend.PressKey(Engine::Key::Escape);
    Step();
    EXPECT_EQ(Engine::Preferences::Store().GetString("selectedCountry"), "");
    EXPECT_TRUE(m_selection->m_countryListPanel->ActiveSelf());
    EXPECT_FALSE(m_selection->m_selectedCountryPanel->ActiveSelf());

    // Escape has just cleared the choice, so it is stored again, and the world is cleared so that
    // the menu reopens from the store. The button is then tried from the same starting point as
    // the key.
    Engine::Preferences::Store().SetString("selectedCountry", "ghana");
    Engine::World::Current().Clear();
    OpenMenu();
    Click(m_selection->m_selectedCountryPanel->FindChild("Change Country"));
    EXPECT_EQ(Engine::Preferences::Store().GetString("selectedCountry"), "");
    EXPECT_TRUE(m_selection->m_countryListPanel->ActiveSelf());
}

TEST_F(MainMenuTest, SettingsButtonOpensTheSettings) {
    OpenMenu();
    GameObject* canvas = m_selection->GetGameObject();
    Click(canvas->FindChild("Settings"));
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "Settings");
}

}  // namespace
