/*
 * Plays out a rewarded advert on a card: a show request from the ad service opens it and a
 * repeating call counts it down. The last tick, the close button and leaving mid-advert all end in
 * Close, which reports the result to the service.
 */
#include "shell/AdvertPanel.h"

#include <string>

#include "framework/TimedCallNames.h"
#include "platform/engine/GameObject.h"
#include "platform/services/RewardedAds.h"

using Engine::RewardedAds;

void AdvertPanel::Awake() {
    if (m_panel) m_panel->SetActive(false);
    if (m_closeButton) m_closeButton->OnClick().Subscribe([this] { Close(false); });
}

void AdvertPanel::OnEnable() {
    m_showToken = RewardedAds::Service().OnShowRequested().Subscribe([this] { ShowAdvert(); });
}

void AdvertPanel::OnDisable() {
    RewardedAds::Service().OnShowRequested().Unsubscribe(m_showToken);
    // Leaving the screen mid-advert counts as closing it.
    if (RewardedAds::Service().Showing()) Close(false);
}

void AdvertPanel::ShowAdvert() {
    m_secondsLeft = ADVERT_SECONDS;
    if (m_panel) m_panel->SetActive(true);
    if (m_countdownText) m_countdownText->SetText(std::to_string(m_secondsLeft));
    // The first tick comes a second later: from 5 the ticks show 4, 3, 2 and 1, and the fifth
    // closes the card as watched.
    InvokeRepeating(&AdvertPanel::Tick, TimedCallNames::Tick, 1, 1);
}

void AdvertPanel::Tick() {
    if (--m_secondsLeft > 0) {
        if (m_countdownText) m_countdownText->SetText(std::to_string(m_secondsLeft));
        return;
    }
    Close(true);
}

void AdvertPanel::Close(bool watchedToTheEnd) {
    // Without this, ticks after an early close would reach zero and report a second, rewarded
    // finish.
    CancelInvoke(TimedCallNames::Tick);
    if (m_panel) m_panel->SetActive(false);
    RewardedAds::Service().Finish(watchedToTheEnd);
}
