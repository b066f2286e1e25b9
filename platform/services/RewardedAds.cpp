/*
 * Passes an advert through loading, showing and finishing, using one flag and one game-time mark.
 */
#include "platform/services/RewardedAds.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

RewardedAds& RewardedAds::Service() { return Runtime::Current().Ads(); }

bool RewardedAds::IsReady() const { return !m_showing && Time::GameTime() >= m_loadedAt; }

void RewardedAds::Show() {
    if (!IsReady()) return;
    if (!m_showRequested.HasSubscribers()) {
        Log::Warning("Rewarded ad: nothing can show it on this screen");
        return;
    }
    // Set before raising, so that a presenter calling Finish from its handler is not ignored.
    m_showing = true;
    m_showRequested.Raise();
}

void RewardedAds::Finish(bool watchedToTheEnd) {
    if (!m_showing) return;
    m_showing = false;
    // Finishing at game time 10 makes the next advert ready at 11.
    m_loadedAt = Time::GameTime() + LoadSeconds();
    (watchedToTheEnd ? m_completed : m_skipped).Raise(Network(), Placement());
}

}  // namespace Engine
