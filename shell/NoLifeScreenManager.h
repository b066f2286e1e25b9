#pragma once
#include <chrono>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// The screen shown without lives: the wait until the first life, and a rewarded
/// advert that ends it. Its check hands over to "Game" every second, from the start.
class NoLifeScreenManager : public Engine::Component {
public:
    Engine::Text* m_timeRemainingText = nullptr;
    Engine::Button* m_watchAdButton = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshView();
    void CheckLives();
    void WatchAd();
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);

    /// "mm:ss" of a duration; whole hours are dropped.
    static std::string FormatMinutesSeconds(std::chrono::seconds remaining);

private:
    Engine::Event<>::Token m_clickToken = 0;
    std::uint64_t m_completedToken = 0;
    std::uint64_t m_skippedToken = 0;
};
