/*
 * Checks that start-up registers the catalogue of statistics, challenges and achievements once,
 * and before a screen's components read it. Start-up is run in a layout, through scenes loaded in
 * turn, and by waking one component again; the managers are then asked for their counts.
 */
#include <string>

#include "composition/Initialization.h"
#include "progression/ChallengeManager.h"
#include "progression/StatsManager.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

namespace {

// A component of a screen that reads the ladder as soon as it is created.
class LadderReader : public Engine::Component {
public:
    void Awake() override {
        Zarvo::Challenge* current = Zarvo::ChallengeManager::Instance()->GetCurrentChallenge();
        m_seen = current ? current->m_name : "none";
    }
    std::string m_seen;
};

class StartupTest : public EngineTest {
protected:
    void ExpectCatalogueOnce() {
        auto* challenges = Zarvo::ChallengeManager::Instance();
        EXPECT_EQ(Zarvo::StatsManager::Instance()->Stats().size(), 14u);
        EXPECT_EQ(challenges->Challenges().size(), 40u);
        EXPECT_EQ(challenges->Achievements().size(), 4u);
    }
};

}  // namespace

TEST_F(StartupTest, RegistersTheCatalogueBeforeTheScreenReadsIt) {
    LadderReader* reader = nullptr;
    LoadLayout([&reader] {
        // Start-up has to be built before the reader, which notes the current challenge in Awake
        // and does not look again.
        BuildStartup();
        reader = Engine::GameObject::Create("Screen")->AddComponent<LadderReader>();
    });
    EXPECT_EQ(reader->m_seen, "3_KICKS");
    ExpectCatalogueOnce();
    EXPECT_EQ(Zarvo::ChallengeManager::Instance()->GetNextAchievement()->m_name, "BRONZE_MEDAL");
}

TEST_F(StartupTest, RunsOncePerProcessAlsoWhenTheMenuComesBack) {
    Engine::World::Current().RegisterScene("MainMenu", BuildStartup);
    Engine::World::Current().RegisterScene("Game", BuildStartup);
    // BuildStartup runs three times here, yet the 40 challenges must not become 80 or 120.
    for (const char* scene : {"MainMenu", "Game", "MainMenu"}) {
        Engine::World::Current().LoadScene(scene);
        Step();
    }
    ExpectCatalogueOnce();
}

TEST_F(StartupTest, TheSameComponentCreatedTwiceRegistersNothingMore) {
    Initialization* init = nullptr;
    LoadLayout([&init] { init = Engine::GameObject::Create("Initialization")->AddComponent<Initialization>(); });
    // A second Awake on the same component must leave the counts alone too.
    init->Awake();
    ExpectCatalogueOnce();
}
