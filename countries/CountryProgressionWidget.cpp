/*
 * Polls the ranking client's static record every frame and copies points and level into the texts
 * a single time; Start shows the flag right away.
 */
#include "countries/CountryProgressionWidget.h"

#include "countries/Countries.h"
#include "countries/Ranking.h"
#include "framework/LocalizationManager.h"

void CountryProgressionWidget::Start() {
    m_countryScoreText->SetText("");
    if (const Country* country = Countries::Instance()->GetSelectedCountry())
        m_countryImage->SetSprite(Countries::GetCountrySprite(country->m_name));
}

void CountryProgressionWidget::Update() {
    // Runs before the early return below: the message must appear while no record exists, and the
    // frame that brings one also hides it.
    if (m_noConnectionText)
        m_noConnectionText->GetGameObject()->SetActive(!m_countryScoreSet && !Ranking::CountryScoreAvailable &&
                                                       Ranking::CountryScoreFailed);
    if (m_countryScoreSet || !Ranking::CountryScoreAvailable) return;
    const Ranking::CountryScoreData& record = Ranking::CountryScore;
    m_countryScoreText->SetText(Zarvo::LocalizationManager::FormatInteger(Ranking::DisplayPoints(record.points)));
    m_currentLevelText->SetText(Zarvo::LocalizationManager::GetLocalizedValue("LEVEL") + " " +
                                std::to_string(record.level()));
    m_countryScoreSet = true;
}
