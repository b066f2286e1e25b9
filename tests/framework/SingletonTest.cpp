/*
 * Checks how Zarvo::Singleton finds, creates, caches and gives up its instance, using small types
 * that derive from it. A test loads a layout first, then calls Instance() and compares pointers,
 * tags, object names or log counts. Between requests the tests change scene, quit the application
 * or replace the engine, to see which instance the next request answers with.
 */
#include "framework/Singleton.h"

#include "platform/engine/Application.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace Zarvo {
// Declared inside the namespace so that the expected object name carries the prefix "Zarvo.";
// GlobalManager, outside it, expects none.
class Manager : public Singleton<Manager> {};
}  // namespace Zarvo
class GlobalManager : public Zarvo::Singleton<GlobalManager> {};
class Placed : public Zarvo::Singleton<Placed> {
public:
    int tag = 0;
};

namespace {

using SingletonTest = EngineTest;

TEST_F(SingletonTest, CreatesANamedSurvivorOnceAndCachesIt) {
    LoadLayout([] {});
    auto* first = GlobalManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "GlobalManager (Singleton)");
    EXPECT_EQ(Zarvo::Manager::Instance()->GetGameObject()->Name(), "Zarvo.Manager (Singleton)");
    // Counted after both instances exist, so searches made by the first requests don't affect the
    // comparison after the scene change.
    const std::size_t queries = World::Current().FindQueries();
    LoadLayout([] {}, "Other");
    Step();
    EXPECT_EQ(GlobalManager::Instance(), first);
    EXPECT_EQ(World::Current().FindQueries(), queries);  // answered from the cache
}

TEST_F(SingletonTest, SceneInstanceIsFoundAndReplacedByTheNextScenesOwn) {
    // The tags tell the two instances apart: 1 comes from scene A and 2 from B, so a stale cached
    // pointer can't pass for the new one.
    World::Current().RegisterScene("B", [] { GameObject::Create("b")->AddComponent<Placed>()->tag = 2; });
    LoadLayout([] { GameObject::Create("a")->AddComponent<Placed>()->tag = 1; }, "A");
    EXPECT_EQ(Placed::Instance()->tag, 1);
    World::Current().LoadScene("B");
    Step();
    EXPECT_EQ(Placed::Instance()->tag, 2);
}

TEST_F(SingletonTest, AfterQuitALiveTypeAnswersNoneWithAWarning) {
    LoadLayout([] {});
    // The instance must exist before Quit(), since the refusal concerns a type that was live at
    // that moment.
    ASSERT_NE(Zarvo::Manager::Instance(), nullptr);
    Application::Current().Quit();
    EXPECT_EQ(Zarvo::Manager::Instance(), nullptr);
    EXPECT_EQ(Logged("[Singleton] Instance 'Zarvo.Manager' already destroyed. Returning null.", LogLevel::Warning), 1);
    // A type with no live instance at quit still works.
    EXPECT_NE(GlobalManager::Instance(), nullptr);
}

TEST_F(SingletonTest, AFreshEngineForTestsServesTheManagersAgainAfterAQuit) {
    LoadLayout([] {});
    ASSERT_NE(Zarvo::Manager::Instance(), nullptr);
    Application::Current().Quit();
    // Proves the refusal is in force first, so the later success can be credited to NewEngine().
    ASSERT_EQ(Zarvo::Manager::Instance(), nullptr);
    NewEngine();
    LoadLayout([] {});
    EXPECT_NE(Zarvo::Manager::Instance(), nullptr);
}

}  // namespace

namespace {

class Counted : public Zarvo::Singleton<Counted> {
public:
    int awoken = 0;
    void Awake() override {
        ++awoken;
        // Asking for oneself while being created must neither hang nor create a second.
        EXPECT_EQ(Instance(), this);
    }
};

TEST_F(SingletonTest, AManagerRequestedWhileALayoutIsBuiltWakesUpOnce) {
    Counted* created = nullptr;
    LoadLayout([&] { created = Counted::Instance(); });
    ASSERT_NE(created, nullptr);
    // Read once the layout has loaded: 0 would mean Awake never ran, 2 that it ran again.
    EXPECT_EQ(created->awoken, 1);
    EXPECT_EQ(Counted::Instance(), created);
}

}  // namespace
