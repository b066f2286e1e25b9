/*
 * Runs the game-over leaderboard panels on a real layout and reads back what their rows, titles
 * and buttons show. The fixture fixes the player's country and experience, builds start-up, the
 * ranking component and the panels, and leaves each test to supply a league file or country
 * standings. The panels react during a frame, so a test changes the data, calls Step and only then
 * collects the rows. The ranking's static country record is shared by the whole process and is
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "countries/CountryLeaderboard.h"
#include "countries/CountryProgressionWidget.h"
#include "countries/LeaderboardSystem.h"
#include "countries/LeaderboardWidgetView.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "platform/services/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionSystem.h"
#include "scenes/LeaderboardWidgets.h"
#include "scenes/Startup.h"
#include "scenes/UiKit.h"
#include "support/EngineTest.h"

namespace {

using Engine::GameObject;
using Zarvo::LocalizationManager;

class LeaderboardScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ranking::CountryScoreAvailable = false;
        Ranking::CountryScore = {};
        // Country and experience are stored before the layout is loaded, because start-up already
        // draws a league for the player's level.
        Engine::Preferences::Store().SetString("selectedCountry", "kenya");
        Engine::Preferences::Store().SetInt("xp", 120);  // level 3
        LoadLayout([this] {
            BuildStartup();
            m_ranking = GameObject::Create("Ranking")->AddComponent<Ranking>();
            m_panels = BuildGameOverLeaderboards(UiKit::Canvas("Game Over"), nullptr,
                                                 {.progression = UiKit::Place{UiKit::kCenter, {0, 330}, {960, 250}},
                                                  .leaderboard = UiKit::Place{UiKit::kBottom, {0, 550}, {960, 820}}});
        });
    }
    void TearDown() override {
        Ranking::CountryScoreAvailable = false;
        EngineTest::TearDown();
    }

    /// Replaces the league drawn at start-up by a known one.
    void UseLeague(const std::string& lines) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the league is loaded from it.
        std::ofstream(Zarvo::LeaderboardSystem::GetLeaderboardFilePath(), std::ios::binary) << lines;
        Zarvo::LeaderboardSystem::Instance()->LoadLeaderboard();
    }
    std::vector<LeaderboardWidgetView*> Rows() const {
        std::vector<LeaderboardWidgetView*> rows;
        GameObject* zone = m_panels.leaderboard->m_leaderboardContentZone->GetGameObject();
        // Rows of the previous list can still be children of the zone while they wait to be
        // destroyed; counting them would mix two lists.
        for (std::size_t i = 0; i < zone->ChildCount(); ++i)
            if (!zone->Child(i)->DestroyRequested())
                rows.push_back(zone->Child(i)->GetComponent<LeaderboardWidgetView>());
        return rows;
    }
    // A row counts as highlighted only with all three signs: a bold country text, and both that
    // text and the score in the row's own colour for the player.
    static bool Highlighted(const LeaderboardWidgetView* row) {
        return row->m_countryText->Bold() && row->m_countryText->GetColor() == row->m_yourScoreColor &&
               row->m_scoreText->GetColor() == row->m_yourScoreColor;
    }
    void ClickSwitch() {
        Step();  // the button shows itself once standings exist
        m_backend.Click(m_panels.leaderboard->m_leaderboardSwitchButton->GetGameObject()
                            ->GetComponent<Engine::RectTransform>()
                            ->ScreenRect()
                            .Center());
        // The click is handled in a frame, so the rows are new only after this step.
        Step();
    }
    void GiveStandings() {
        auto record = [](const char* code, std::uint32_t points) {
            Ranking::CountryScoreData r;
            r.code = code;
            r.points = points;
            return r;
        };
        // Kenya is the country chosen in SetUp, so the first record is the player's own. The
        // records are given from the highest score to the lowest, the order in which the rows are
        // expected.
        m_ranking->CountryScores = {record("KE", 5000), record("GH", 1200), record("GA", 30)};
        m_ranking->CountryScoresAvailable = true;
    }

    // Set again by each SetUp; the component belongs to its game object, not to the fixture.
    Ranking* m_ranking = nullptr;
    LeaderboardPanels m_panels;
};

TEST_F(LeaderboardScreenTest, PlayerListAddsThePlayerAboveEqualScoresAndHighlightsYou) {
    const std::string you = LocalizationManager::GetLocalizedValue("YOU");
    // Nine entries, one of which already bears the player's label with 125. The player's own 120
    // is not in the file: it is added as a tenth row, above Kwame's equal 120, so the rows at 2
    // and 3 both carry the label and both are highlighted.
    UseLeague("ghana,Kofi,145\nkenya,Amani,130\negypt," + you +
              ",125\nghana,Kwame,120\nnigeria,Ada,118\n"
              "senegal,Awa,110\nmali,Issa,105\ntogo,Edem,102\nbenin,Koffi,100\n");
    Step();
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    const std::vector<std::string> names{"Kofi", "Amani", you, you, "Kwame", "Ada", "Awa", "Issa", "Edem", "Koffi"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->m_countryText->GetText(), names[i]) << i;
        const bool yours = i == 2 || i == 3;
        EXPECT_EQ(Highlighted(rows[i]), yours) << i;
        // Black is the colour of the other rows, so a row must be either black or the player's,
        // never both.
        EXPECT_EQ(rows[i]->m_countryText->GetColor() == Engine::Color::Black(), !yours) << i;
    }
    EXPECT_EQ(rows[3]->m_scoreText->GetText(), LocalizationManager::FormatInteger(120) + " xp");
    EXPECT_EQ(m_panels.leaderboard->m_leaderboardTitle->GetText(),
              LocalizationManager::GetLocalizedValue("LEAGUE_LVL") + " 3");
    // A missing translation would be logged, and the comparisons above could still pass because
    // both sides ask for the same key.
    EXPECT_EQ(Logged("Missing loca string"), 0);
}

TEST_F(LeaderboardScreenTest, RowsSitEightyApartAndTheZonesFollowTheirCount) {
    Step();
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* rect = rows[i]->GetGameObject()->GetComponent<Engine::RectTransform>();
        // The first row sits at -60 and the tenth at -60 - 80 * 9 = -780.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -60.0f - 80.0f * static_cast<float>(i)) << i;
    }
    // Ten rows give 80 * 10 + 20 = 820 for the rows' zone, and its parent has 244 more: 1064.
    EXPECT_FLOAT_EQ(m_panels.leaderboard->m_leaderboardContentZone->SizeDelta().y, 820);
    EXPECT_FLOAT_EQ(m_panels.leaderboard->m_parentContentZone->SizeDelta().y, 1064);
}

TEST_F(LeaderboardScreenTest, TopThreeShowTrophiesAndLargerText) {
    Step();
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    const struct {
        float size;
        const char* rank;
    } expected[] = {{150, ""}, {140, ""}, {130, ""}, {120, "4"}, {120, "5"}};
    // Five rows are enough: the first three each have a size and a trophy of their own, and the
    // fourth and fifth show that the size then stays at 120 and the rank is written as a number.
    for (int i = 0; i < 5; ++i) {
        const LeaderboardWidgetView* row = rows[i];
        EXPECT_EQ(row->m_trophyGoldImage->GetGameObject()->ActiveSelf(), i == 0) << i;
        EXPECT_EQ(row->m_trophySilverImage->GetGameObject()->ActiveSelf(), i == 1) << i;
        EXPECT_EQ(row->m_trophyBronzeImage->GetGameObject()->ActiveSelf(), i == 2) << i;
        EXPECT_EQ(row->m_rankText->GetText(), expected[i].rank) << i;
        for (const Engine::Text* text : {row->m_rankText, row->m_countryText, row->m_scoreText})
            EXPECT_FLOAT_EQ(text->FontSize(), expected[i].size) << i;
    }
}

TEST_F(LeaderboardScreenTest, SwitchAppearsWithStandingsAndShowsTheCountries) {
    Step();
    // Without standings there is nothing to switch to, so the button is hidden.
    EXPECT_FALSE(m_panels.leaderboard->m_leaderboardSwitchButton->GetGameObject()->ActiveSelf());
    GiveStandings();
    ClickSwitch();
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->m_countryText->GetText(), LocalizationManager::GetLocalizedValue("COUNTRY_KENYA"));
    EXPECT_EQ(rows[0]->m_scoreText->GetText(), LocalizationManager::FormatInteger(5000));
    EXPECT_TRUE(Highlighted(rows[0]));
    EXPECT_EQ(rows[2]->m_countryText->GetText(), LocalizationManager::GetLocalizedValue("COUNTRY_GAMBIA"));
    for (const LeaderboardWidgetView* other : {rows[1], rows[2]}) {
        EXPECT_FALSE(other->m_countryText->Bold());
        EXPECT_EQ(other->m_scoreText->GetColor(), Engine::Color::Black());
    }
    // The same sum as for the players, now with three rows: 504. The zone has to shrink with the
    // shorter list.
    EXPECT_FLOAT_EQ(m_panels.leaderboard->m_parentContentZone->SizeDelta().y, 80 * 3 + 20 + 244);
    EXPECT_EQ(m_panels.leaderboard->m_leaderboardTitle->GetText(),
              LocalizationManager::GetLocalizedValue("LEAGUE_NATIONS"));
}

TEST_F(LeaderboardScreenTest, SwitchingBackRebuildsThePlayersFromCurrentFigures) {
    GiveStandings();
    ClickSwitch();
    // The league was drawn for level 3, whose scores all end below 160, so 220 puts the player
    // first. Passing false makes the gain a silent one.
    Zarvo::ProgressionSystem::Instance()->AddXP(100, false);  // 220: level 5, ahead of the league
    ClickSwitch();
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]->m_scoreText->GetText(), LocalizationManager::FormatInteger(220) + " xp");
    EXPECT_TRUE(Highlighted(rows[0]));
    EXPECT_EQ(m_panels.leaderboard->m_leaderboardTitle->GetText(),
              LocalizationManager::GetLocalizedValue("LEAGUE_LVL") + " 5");
}

TEST_F(LeaderboardScreenTest, CountriesListWaitsForStandings) {
    // Called directly, because the button is still hidden and cannot be clicked.
    m_panels.leaderboard->SwitchLeaderboardType();
    Step(3);
    EXPECT_TRUE(Rows().empty());
    GiveStandings();
    // One frame is enough for the waiting list to fill, without a second switch.
    Step();
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(LeaderboardScreenTest, ProgressionWidgetFillsOnceFromTheCountryRecord) {
    Step();
    CountryProgressionWidget* widget = m_panels.progression;
    EXPECT_EQ(widget->m_countryScoreText->GetText(), "");
    Ranking::CountryScore.code = "KE";
    Ranking::CountryScore.points = 2000;
    Ranking::CountryScore.threshold1 = 100;
    Ranking::CountryScore.threshold2 = 500;
    // The points equal the last threshold: reaching it counts, so three thresholds are met and the
    // level is 4.
    Ranking::CountryScore.threshold3 = 2000;
    Ranking::CountryScoreAvailable = true;
    Step();
    EXPECT_EQ(widget->m_countryScoreText->GetText(), LocalizationManager::FormatInteger(2000));
    EXPECT_EQ(widget->m_currentLevelText->GetText(), LocalizationManager::GetLocalizedValue("LEVEL") + " 4");
    // The lower figure must not show: the score text keeps the value of the first record it was
    // given.
    Ranking::CountryScore.points = 50;
    Step();
    EXPECT_EQ(widget->m_countryScoreText->GetText(), LocalizationManager::FormatInteger(2000));
}

}  // namespace

namespace {

// The object must have a RectTransform, as the result of GetComponent is used unchecked.
Engine::Rect ScreenRectOf(const GameObject* object) {
    return object->GetComponent<Engine::RectTransform>()->ScreenRect();
}

}  // namespace

TEST_F(LeaderboardScreenTest, TheListOpensAtThePlayersRowUnderAHeaderThatStaysPut) {
    // Nine players ahead of the player's 120 experience: the player's row is the tenth.
    std::string league;
    // The scores run from 900 down to 820, all above the player's 120.
    for (int i = 0; i < 9; ++i) league += "ghana,Kofi" + std::to_string(i) + "," + std::to_string(900 - 10 * i) + "\n";
    UseLeague(league);
    m_panels.countryLeaderboardPanel->SetActive(true);
    // The list needs frames after it is shown to build its rows and scroll to the player's.
    Step(2);
    const std::vector<LeaderboardWidgetView*> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    ASSERT_TRUE(Highlighted(rows.back()));
    const GameObject* viewport = m_panels.countryLeaderboardPanel->FindChild("List")->FindChild("Viewport");
    // Screen y grows upwards: view.y is the lower edge of the viewport and view.y + view.height
    // the upper one.
    const Engine::Rect view = ScreenRectOf(viewport), own = ScreenRectOf(rows.back()->GetGameObject());
    EXPECT_GE(own.Center().y, view.y);
    EXPECT_LE(own.Center().y, view.y + view.height);
    EXPECT_GT(ScreenRectOf(rows.front()->GetGameObject()).Center().y, view.y + view.height);  // scrolled past

    const Engine::Rect title = ScreenRectOf(m_panels.leaderboard->m_leaderboardTitle->GetGameObject());
    // Moves the rows only; a title inside the scrolled zone would move with them and fail the next
    // check.
    viewport->GetComponent<Engine::ScrollList>()->ScrollBy(-200);
    EXPECT_FLOAT_EQ(ScreenRectOf(m_panels.leaderboard->m_leaderboardTitle->GetGameObject()).y, title.y);
    EXPECT_GE(title.y, view.y + view.height);  // above the rows, never over them
}

TEST_F(LeaderboardScreenTest, TheCountryPanelTellsHowFarTheNextLevelIs) {
    struct Case {
        std::uint32_t points;
        std::string shown;
    };
    // The text gives the distance to the next threshold: 25000 - 12500 = 12,500 and 10000 - 2000 =
    // 8,000. With 70000 points the last threshold, 60000, is passed and the text is empty. The
    // same widget takes all three records, so this text has to follow a changed record, unlike the
    // score text.
    for (const Case& c : {Case{12500, "Next level in 12,500"}, Case{2000, "Next level in 8,000"}, Case{70000, ""}}) {
        Ranking::CountryScore = {"KE", "Kenya", c.points, 0, 10000, 25000, 60000};
        Ranking::CountryScoreAvailable = true;
        Step();
        EXPECT_EQ(m_panels.progression->m_nextUnlockedItemText->GetText(), c.shown) << c.points;
    }
}
