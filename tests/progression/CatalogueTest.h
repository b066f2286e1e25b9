#pragma once
#include <string>

#include "platform/services/Preferences.h"
#include "progression/ChallengeManager.h"
#include "progression/StatsManager.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

/// A fresh engine with the start-up sequence run: fourteen statistics, forty
/// challenges, four medals, nothing completed.
class CatalogueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadLayout(BuildStartup);
    }

    Zarvo::StatsManager& Stats() { return *Zarvo::StatsManager::Instance(); }
    Zarvo::ChallengeManager& Goals() { return *Zarvo::ChallengeManager::Instance(); }
    /// The name of a goal, or "none".
    static std::string NameOf(const Zarvo::Challenge* goal) { return goal ? goal->m_name : "none"; }
    /// Marks the first `count` rows of the challenge ladder done in the store.
    void CompleteChallengeRows(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Engine::Preferences::Store().SetInt(Goals().Challenges()[i].m_name, 1);
    }
};
