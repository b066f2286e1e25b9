/*
 * Paints one list row from values the caller has already ranked and formatted. The rank picks the
 * trophy and the font size, and the own-score flag picks bold and the colour of name and score.
 * RefreshView switches all three trophies on each call, so a row can be refreshed with another
 * rank.
 */
#include "countries/LeaderboardWidgetView.h"

#include "countries/Countries.h"
#include "platform/engine/GameObject.h"

namespace {

float FontSizeForRank(int rank) {
    switch (rank) {
        case 1: return LeaderboardWidgetView::m_fontSizeGold;
        case 2: return LeaderboardWidgetView::m_fontSizeSilver;
        case 3: return LeaderboardWidgetView::m_fontSizeBronze;
        default: return LeaderboardWidgetView::m_fontSizeRegular;
    }
}

}  // namespace

void LeaderboardWidgetView::RefreshView(int rank, const std::string& _countryName, const std::string& _score,
                                        const std::string& _nameText, bool _ownScore) {
    m_trophyGoldImage->GetGameObject()->SetActive(rank == 1);
    m_trophySilverImage->GetGameObject()->SetActive(rank == 2);
    m_trophyBronzeImage->GetGameObject()->SetActive(rank == 3);
    // A trophy stands for each of the first three ranks, so their number is blank; rank 4 shows
    // "4" in the regular size.
    m_rankText->SetText(rank <= 3 ? "" : std::to_string(rank));
    m_countryImage->SetSprite(Countries::GetCountrySprite(_countryName));
    m_countryText->SetText(_nameText);
    m_scoreText->SetText(_score);
    const Engine::Color color = _ownScore ? m_yourScoreColor : Engine::Color::Black();
    for (Engine::Text* text : {m_rankText, m_countryText, m_scoreText}) {
        text->SetFontSize(FontSizeForRank(rank));
        text->SetBold(_ownScore);
    }
    m_countryText->SetColor(color);
    m_scoreText->SetColor(color);
}
