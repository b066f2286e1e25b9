/*
 * Draws one scrolling list that shows either the player's league or the nations' standings. Update
 * draws the current type once and then rests on m_leaderboardDisplayed; SwitchLeaderboardType
 * clears that flag and the rows, which makes the next Update draw the other type. Both display
 * methods place rows through PlaceRow and finish with FitContent, so the scroll area matches the
 * number of rows.
 */
#include "countries/CountryLeaderboard.h"

#include <string>
#include <vector>

#include "countries/Countries.h"
#include "countries/LeaderboardSystem.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "progression/ProgressionSystem.h"

namespace {

using Zarvo::LocalizationManager;

// Ranking::Instance() may be null. DisplayCountryScores uses it unchecked and depends on Update
// asking here first.
bool StandingsAvailable() {
    const Ranking* ranking = Ranking::Instance();
    return ranking && ranking->CountryScoresAvailable;
}

std::string SelectedCountryName() {
    const Country* selected = Countries::Instance()->GetSelectedCountry();
    return selected ? selected->m_name : "";
}

}  // namespace

void CountryLeaderboard::Awake() { CleanUpEntries(); }

// Removes every child of the content zone, so nothing that should last may be placed under it.
void CountryLeaderboard::CleanUpEntries() {
    Engine::GameObject* zone = m_leaderboardContentZone->GetGameObject();
    for (std::size_t i = 0; i < zone->ChildCount(); ++i) Engine::GameObject::Destroy(zone->Child(i));
}

void CountryLeaderboard::SwitchLeaderboardType() {
    CleanUpEntries();
    m_leaderboardDisplayed = false;
    m_leaderboardType =
        m_leaderboardType == LeaderboardType::Players ? LeaderboardType::Countries : LeaderboardType::Players;
}

// The switch button and the no-connection text are optional and checked for null; the title and
// the content zones are not, so they must be set.
void CountryLeaderboard::Update() {
    if (m_leaderboardSwitchButton) m_leaderboardSwitchButton->GetGameObject()->SetActive(StandingsAvailable());
    if (m_noConnectionText)
        m_noConnectionText->GetGameObject()->SetActive(m_leaderboardType == LeaderboardType::Countries &&
                                                       !m_leaderboardDisplayed && Ranking::CountryScoreFailed);
    if (m_leaderboardDisplayed) return;
    if (m_leaderboardType == LeaderboardType::Countries) {
        // Leaves the flag unset, so the question is asked again on each Update until the standings
        // arrive.
        if (!StandingsAvailable()) return;
        DisplayCountryScores();
        m_leaderboardDisplayed = true;
        m_leaderboardTitle->SetText(LocalizationManager::GetLocalizedValue("LEAGUE_NATIONS"));
        return;
    }
    DisplayPlayersScores();
    m_leaderboardDisplayed = true;
    m_leaderboardTitle->SetText(LocalizationManager::GetLocalizedValue("LEAGUE_LVL") + " " +
                                std::to_string(Zarvo::ProgressionSystem::Instance()->GetCurrentLevel()));
}

void CountryLeaderboard::DisplayPlayersScores() {
    Zarvo::LeaderboardSystem* league = Zarvo::LeaderboardSystem::Instance();
    league->CheckInitialized();
    // A local copy: the player's own row is added and sorted here without changing the league's
    // list.
    std::vector<Zarvo::LeaderboardEntry> entries = league->GetLeaderboard();
    const std::string you = LocalizationManager::GetLocalizedValue("YOU");
    entries.emplace_back(SelectedCountryName(), you, Zarvo::ProgressionSystem::Instance()->GetXP());
    Zarvo::LeaderboardSystem::SortByScore(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Zarvo::LeaderboardEntry& entry = entries[i];
        const int rank = static_cast<int>(i) + 1;
        PlaceRow(rank)->RefreshView(rank, entry.Country(), LocalizationManager::FormatInteger(entry.Score()) + " xp",
                                    entry.Name(), entry.Name() == you);
    }
    FitContent(static_cast<int>(entries.size()));
}

void CountryLeaderboard::DisplayCountryScores() {
    const std::vector<Ranking::CountryScoreData>& standings = Ranking::Instance()->CountryScores;
    const std::string selectedKey = Countries::CountryNameKey(SelectedCountryName());
    int rank = 0;
    for (const Ranking::CountryScoreData& record : standings) {
        const Country* country = Countries::FindCountryByCode(record.code);
        if (!country) continue;  // the client keeps catalogue countries only
        // Counts drawn rows instead of records, so a skipped record leaves no gap in the ranks or
        // the layout.
        ++rank;
        const std::string key = Countries::CountryNameKey(country->m_name);
        PlaceRow(rank)->RefreshView(rank, country->m_name,
                                    LocalizationManager::FormatInteger(Ranking::DisplayPoints(record.points)),
                                    LocalizationManager::GetLocalizedValue(key), key == selectedKey);
    }
    FitContent(rank);
}

// Rows are numbered from 1 and run downwards, and the template's x is kept. With a row height of
// 100 and an offset of 0, row 1 sits at y 0 and row 3 at -200.
LeaderboardWidgetView* CountryLeaderboard::PlaceRow(int index) {
    LeaderboardWidgetView* row = m_leaderboardWidgetTemplate(m_leaderboardContentZone->GetGameObject());
    auto* rect = row->GetGameObject()->GetComponent<Engine::RectTransform>();
    const float y = static_cast<float>(m_widgetYOffset - m_widgetHeight * (index - 1));
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    return row;
}

// Three rows of height 100 give 3 * 100 + 20 = 320, and no rows still give 20. The parent grows by
// the same amount on top of its base height; widths stay as they are.
void CountryLeaderboard::FitContent(int rows) {
    const float height = static_cast<float>(m_widgetHeight * rows + 20);
    m_leaderboardContentZone->SetSizeDelta({m_leaderboardContentZone->SizeDelta().x, height});
    m_parentContentZone->SetSizeDelta({m_parentContentZone->SizeDelta().x, height + m_parentBaseHeight});
}
