/*
 * Shows how many points a country still lacks for its next objective, refreshed at each Update;
 * until a score is available the text is left alone.
 */
#include "scenes/CountryNextLevelText.h"

#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"
#include "platform/ui/Text.h"

void CountryNextLevelText::Update() {
    if (!m_text || !Ranking::CountryScoreAvailable) return;
    const Ranking::CountryScoreData& record = Ranking::CountryScore;
    const std::uint32_t next = record.nextObjective();
    // Clears the text when there is nothing left to gain, which also keeps the subtraction below
    // above zero.
    if (next == 0 || next <= record.points) return m_text->SetText("");
    using Zarvo::LocalizationManager;
    m_text->SetText(LocalizationManager::GetLocalizedValue("UI_NEXT_LEVEL_IN") + " " +
                    LocalizationManager::FormatInteger(Ranking::DisplayPoints(next - record.points)));
}
