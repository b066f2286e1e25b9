#include "shell/LivesManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

using namespace std::chrono;
using Zarvo::PersistentDateTime;

namespace {
// Whole seconds, as the log shows them: "3600", "2592000", "-260".
std::string SecondsText(double seconds) { return std::to_string(std::llround(seconds)); }
}  // namespace

LivesManager::LivesManager() {
    // A count outside 0..3 can only come from a damaged store: keep it in range.
    const int stored = m_lives.Get();
    if (stored < 0 || stored > MAX_LIVES) {
        Engine::Log::Warning("LivesManager: stored lives out of range (" + std::to_string(stored) + "), repaired");
        m_lives.Set(std::clamp(stored, 0, MAX_LIVES));
    }
}

// Full precision: a life due at a whole second is credited as soon as that second has begun.
PersistentDateTime::TimePoint LivesManager::GetCurrentTime() const { return Engine::Clock::UtcNow(); }

int LivesManager::GetTimeRemainingToRestoreLife(int _lifeId) const {
    switch (_lifeId) {
        case 1: return 120;
        case 2: return 300;
        case 3: return 3600;
        default: return 10800;
    }
}

void LivesManager::ConsumeLife() {
    const int lives = m_lives.Get();
    if (lives <= 0) return;
    Engine::Log::Info("LivesManager: Consuming life " + std::to_string(lives));
    // Booked before the count drops, so the wait is that of the old count: 3600 seconds when going
    // from 3 lives to 2.
    SetNextLifeRestorationTime();
    m_lives.Set(lives - 1);
}

void LivesManager::SetNextLifeRestorationTime() {
    const TimePoint now = GetCurrentTime();
    const TimePoint due = m_nextLifeRestore.Get();
    const seconds wait{GetTimeRemainingToRestoreLife(m_lives.Get())};
    const TimePoint::duration overdue = due < now ? now - due : TimePoint::duration::zero();
    Engine::Log::Info("LivesManager: timeRemainingToRestoreLife : " + SecondsText(duration<double>(wait).count()) +
                      " timeDeltaPastRestoredLife: " + SecondsText(duration<double>(overdue).count()));
    // In clock ticks, not floating seconds: a chain of due times stays on whole seconds
    // however far into a second the check comes.
    const TimePoint next = m_lives.Get() != MAX_LIVES ? now - overdue + wait : now + wait;
    Engine::Log::Info("LivesManager: Setting next life recovery to : " + PersistentDateTime::Format(next) +
                      " now is: " + PersistentDateTime::Format(GetCurrentTime()));
    m_nextLifeRestore.Set(next);
}

bool LivesManager::CheckRestoredLives() {
    // Catches up after a long absence. With 0 lives and 1000 seconds overdue, the first credit
    // books 120 - 1000 = -880 seconds, still in the past, so the loop goes on until the lives are
    // full.
    while (m_lives.Get() < MAX_LIVES && GetCurrentTime() > m_nextLifeRestore.Get()) {
        m_lives.Set(m_lives.Get() + 1);
        SetNextLifeRestorationTime();
        Engine::Log::Info("LivesManager: Live " + std::to_string(m_lives.Get()) + " restored!");
    }
    return m_lives.Get() > 0;
}

seconds LivesManager::GetTimeRemainingToRestoreFirstLife() {
    const TimePoint now = GetCurrentTime();
    const TimePoint due = m_nextLifeRestore.Get();
    if (m_lives.Get() <= 0 && !(now > due)) return duration_cast<seconds>(due - now);
    return seconds{0};
}

// Adds no life itself; the next one becomes due now and is credited by CheckRestoredLives once the
// clock has moved on.
void LivesManager::CancelRestorationDelay() { m_nextLifeRestore.Set(GetCurrentTime()); }
