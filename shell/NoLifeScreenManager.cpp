/*
 * Runs the waiting screen: a repeating check refreshes the countdown and the advert button, then
 * loads the game scene. A press on the button asks the ad service for an advert, whose outcome
 * comes back through the completed and skipped events. Completion only moves the stored due time
 * to now; the life itself is added when LivesManager next runs CheckRestoredLives.
 */
#include "shell/NoLifeScreenManager.h"

#include <cstdio>

#include "framework/SceneNames.h"
#include "framework/TimedCallNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/RewardedAds.h"
#include "shell/LivesManager.h"

using Engine::RewardedAds;

void NoLifeScreenManager::Start() {
    RefreshView();
    if (m_watchAdButton) m_clickToken = m_watchAdButton->OnClick().Subscribe([this] { WatchAd(); });
    InvokeRepeating(&NoLifeScreenManager::CheckLives, TimedCallNames::CheckLives, 0, 1);
}

void NoLifeScreenManager::OnEnable() {
    RewardedAds& ads = RewardedAds::Service();
    m_completedToken = ads.OnCompleted().Subscribe(
        [this](const std::string& n, const std::string& p) { RewardedAdCompletedHandler(n, p); });
    m_skippedToken = ads.OnSkipped().Subscribe(
        [this](const std::string& n, const std::string& p) { RewardedAdSkippedHandler(n, p); });
}

void NoLifeScreenManager::OnDisable() {
    RewardedAds::Service().OnCompleted().Unsubscribe(m_completedToken);
    RewardedAds::Service().OnSkipped().Unsubscribe(m_skippedToken);
}

std::string NoLifeScreenManager::FormatMinutesSeconds(std::chrono::seconds remaining) {
    const long long total = remaining.count() < 0 ? 0 : remaining.count();
    char text[8];
    // Minutes wrap at 60, so the text is five characters and fits the buffer: 3725 seconds are 62
    // minutes and 5 seconds, shown as "02:05".
    std::snprintf(text, sizeof text, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return text;
}

void NoLifeScreenManager::RefreshView() {
    if (m_watchAdButton) m_watchAdButton->SetInteractable(RewardedAds::Service().IsReady());
    if (m_timeRemainingText)
        m_timeRemainingText->SetText(
            FormatMinutesSeconds(LivesManager::Instance()->GetTimeRemainingToRestoreFirstLife()));
}

void NoLifeScreenManager::CheckLives() {
    RefreshView();
    Engine::World::Current().LoadScene(SceneNames::Game);
}

void NoLifeScreenManager::WatchAd() {
    // Asked again at the press, because the button's state dates from the last refresh and the
    // advert may have gone since.
    if (RewardedAds::Service().IsReady()) RewardedAds::Service().Show();
}

void NoLifeScreenManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    Engine::Log::Info("Rewarded ad has completed. The user should be rewarded now.");
    LivesManager::Instance()->CancelRestorationDelay();
}

void NoLifeScreenManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {
    Engine::Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
}
