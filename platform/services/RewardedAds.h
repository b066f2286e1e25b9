#pragma once
#include <string>

#include "platform/engine/Event.h"

namespace Engine {

/// Rewarded adverts. Our stand-in network loads an advert in a moment, asks a
/// presenter (a full-screen panel of the game) to show it, and reports how it ended.
class RewardedAds {
public:
    using AdEvent = Event<const std::string&, const std::string&>;  // network, placement

    /// The current engine's.
    static RewardedAds& Service();

    /// An advert has loaded and can be shown.
    bool IsReady() const;
    /// Starts showing the loaded advert; nothing when none is ready.
    void Show();

    AdEvent& OnCompleted() { return m_completed; }
    AdEvent& OnSkipped() { return m_skipped; }
    /// The presenter listens here and shows the advert.
    Event<>& OnShowRequested() { return m_showRequested; }

    // Told by the presenter.
    void Finish(bool watchedToTheEnd);
    bool Showing() const { return m_showing; }

    static constexpr const char* Network() { return "pelotrix-house"; }
    static constexpr const char* Placement() { return "rewardedVideo"; }
    /// Seconds an advert takes to load after the previous one (or the start).
    static constexpr double LoadSeconds() { return 1.0; }

private:
    AdEvent m_completed;
    AdEvent m_skipped;
    Event<> m_showRequested;
    double m_loadedAt = LoadSeconds();
    bool m_showing = false;
};

}  // namespace Engine
