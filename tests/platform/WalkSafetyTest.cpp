// Every engine list may be changed by the code it is calling: what is added joins at
// a defined later point, what is removed is not called again, and nothing else is
// skipped or called twice.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WalkSafeList.h"
#include "platform/ui/Button.h"
#include "support/ButtonOnCanvas.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Names of the systems in the order they ran, shared by every NamedSystem; tests clear it again to
// look at one frame alone.
std::vector<std::string> g_calls;

class NamedSystem : public System {
public:
    explicit NamedSystem(std::string name) : m_name(std::move(name)) {}
    void Run() override {
        g_calls.push_back(m_name);
        if (auto call = onInput) call();  // a call may replace itself
    }
    std::function<void()> onInput;

private:
    std::string m_name;
};

class WalkSafetyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    // The application holds raw pointers, so the systems are taken out before m_systems destroys
    // them. One that a test already removed, such as b below, is removed a second time here.
    void TearDown() override {
        for (auto& s : m_systems) Application::Current().RemoveSystem(s.get());
        EngineTest::TearDown();
    }
    // m_systems owns each system in its own allocation, so pointers handed out earlier stay valid
    // when the vector grows, even if this is called from inside a Run.
    NamedSystem* AddSystem(const std::string& name) {
        m_systems.push_back(std::make_unique<NamedSystem>(name));
        Application::Current().AddSystem(Phase::Input, m_systems.back().get());
        return m_systems.back().get();
    }
    std::vector<std::unique_ptr<NamedSystem>> m_systems;
};

TEST_F(WalkSafetyTest, SystemsAddedOrRemovedDuringAFrameKeepTheOthersInOrder) {
    NamedSystem* a = AddSystem("a");
    NamedSystem* b = AddSystem("b");
    AddSystem("c");
    a->onInput = [&] {
        // Dropped so that the second frame adds nothing more. Run holds a copy of the function,
        // which keeps this closure alive while it executes.
        a->onInput = nullptr;
        Application::Current().RemoveSystem(b);
        for (int i = 0; i < 16; ++i) AddSystem("new");  // enough to move the list's storage
    };
    Step();
    // b was still waiting for its turn when a removed it, and the sixteen new systems do not run
    // yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c"}));
    g_calls.clear();
    Step();
    // a, c and the sixteen new systems make 18; c in second place shows that the new ones joined
    // behind it.
    EXPECT_EQ(g_calls.size(), 18u);
    EXPECT_EQ(g_calls[1], "c");
}

// The crash a new player met: a click, handled inside the walk of the systems,
// adds systems (then the first web request's).
TEST_F(WalkSafetyTest, AClickThatAddsSystemsIsSafe) {
    Button* button = nullptr;
    LoadLayout([&] { button = MakeButtonOnCanvas(); });
    int clicks = 0;
    button->OnClick().Subscribe([&] {
        ++clicks;
        for (int i = 0; i < 16; ++i) AddSystem("joined");
    });
    Step();
    m_backend.Click({270, 480});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "joined"), 0);
    Step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "joined"), 16);
}

// Owned entries: one taken out during a walk is handed over whole, and indexing skips it.
TEST(WalkSafeListTest, AnEntryTakenDuringAWalkLeavesTheOthersInOrderAndIndexable) {
    WalkSafeList<std::unique_ptr<int>> list;
    for (int i = 0; i < 6; ++i) list.Add(std::make_unique<int>(i));
    std::vector<int> visited;
    std::unique_ptr<int> taken;
    std::vector<int> indexed;
    list.ForEach([&](const std::unique_ptr<int>& entry) {
        visited.push_back(*entry);
        if (*entry == 1) {
            // The entry is moved out before the walk reaches it, so 3 is missing from visited
            // while taken owns it.
            taken = std::move(*list.Take([](const auto& e) { return *e == 3; }));
            for (int added = 9; added < 40; ++added) list.Add(std::make_unique<int>(added));
            list.Sort([](const auto& a, const auto& b) { return *a > *b; });  // waits: a walk is on
            EXPECT_EQ(*entry, 1) << "the visited entry stays where it is";
            // Removes 10 to 39, entries that joined during this same walk, and leaves 9 as the one
            // addition.
            list.RemoveIf([](const auto& e) { return *e > 9; });
        }
        // Indexing in mid-walk has to pass over the gap left by 3. Size is 6 and At gives 0, 1, 2,
        // 4, 5, 9, so the new entry can be indexed before a walk visits it.
        if (*entry == 2)
            for (std::size_t i = 0; i < list.Size(); ++i) indexed.push_back(*list.At(i));
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4, 5}));
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 3);
    EXPECT_EQ(indexed, (std::vector<int>{0, 1, 2, 4, 5, 9}));
    visited.clear();
    list.ForEach([&](const std::unique_ptr<int>& entry) { visited.push_back(*entry); });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4, 5, 9}));
    EXPECT_FALSE(list.Take([](const auto& e) { return *e == 3; }));
}

TEST(EventWalkTest, HandlersJoinAtTheNextRaiseAndAClearStopsTheRest) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference and filled in below, since the first handler has to name one that is
    // subscribed after it.
    Event<>::Token second = 0;
    event.Subscribe([&] {
        calls.push_back("a");
        // True in the first raise alone: there the log holds one entry, in the second raise it
        // already holds three. Without the check each raise would add another late handler.
        if (calls.size() == 1) {
            event.Unsubscribe(second);
            event.Subscribe([&] { calls.push_back("late"); });
        }
    });
    second = event.Subscribe([&] { calls.push_back("b"); });
    event.Subscribe([&] { calls.push_back("c"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c", "late"}));

    Event<> cleared;
    int after = 0;
    // The first handler empties the event in the middle of a raise, so the second is not reached
    // then, nor in the raise after it.
    cleared.Subscribe([&] { cleared.Clear(); });
    cleared.Subscribe([&] { ++after; });
    cleared.Raise();
    cleared.Raise();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(cleared.HasSubscribers());
}

// Records, for the frame's rendering, which components have started.
class StartProbe : public System {
public:
    std::function<void()> onRender;
    void Run() override {
        if (onRender) onRender();
    }
};

// Counts its updates and, on request, makes one more object of its own kind from inside Update,
// which adds a component while the frame's walk is running.
class Spawner : public Component {
public:
    bool started = false;
    int updates = 0;
    Spawner* spawned = nullptr;
    bool spawnInUpdate = false;
    void Start() override { started = true; }
    void Update() override {
        ++updates;
        if (!spawnInUpdate) return;
        spawnInUpdate = false;
        spawned = GameObject::Create("spawned")->AddComponent<Spawner>();
    }
};

TEST_F(WalkSafetyTest, ComponentsMadeDuringAFrameStartBeforeItIsDrawnAndUpdateFromTheNext) {
    Spawner* first = nullptr;
    LoadLayout([&] { first = GameObject::Create("first")->AddComponent<Spawner>(); });
    StartProbe probe;
    bool startedWhenDrawn = false;
    probe.onRender = [&] { startedWhenDrawn = first->spawned && first->spawned->started; };
    Application::Current().AddSystem(Phase::Render, &probe);
    first->spawnInUpdate = true;
    Step();
    EXPECT_TRUE(startedWhenDrawn);
    EXPECT_EQ(first->spawned->updates, 0);
    Step();
    EXPECT_EQ(first->spawned->updates, 1);
    // The probe is a local whose address the application was given, so it is removed before the
    // function returns.
    Application::Current().RemoveSystem(&probe);
}

class Switcher : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Takes the function out before calling it, so it runs in one update only and may set a
        // new onUpdate without destroying itself.
        if (auto call = std::exchange(onUpdate, nullptr)) call();
    }
};

// A frame's walk steps what was active when it began, whatever an earlier step shows or hides.
TEST_F(WalkSafetyTest, AnObjectShownOrHiddenDuringAFrameIsSteppedAsItWasWhenTheFrameBegan) {
    struct Case {
        const char* name;
        bool activeAtStart;
        std::vector<bool> switches;  // SetActive calls made by the earlier object's update
        int updatesThisFrame;
    };
    // An update needs the object to be active both when the frame begins and when its turn comes.
    // Shown too late or hidden before its turn gives 0; hidden and shown again gives 1, as both
    // moments find it active.
    const Case cases[] = {
        {"shown", false, {true}, 0},
        {"hidden", true, {false}, 0},
        {"hidden and shown again", true, {false, true}, 1},
        {"shown and hidden again", false, {true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switcher* first = nullptr;
        GameObject* later = nullptr;
        Spawner* counter = nullptr;
        LoadLayout([&] {
            // Made ahead of the other object, so that its update comes first and can switch that
            // one before its turn.
            first = GameObject::Create("first")->AddComponent<Switcher>();
            later = GameObject::Create("later");
            counter = later->AddComponent<Spawner>();
        });
        Step();  // both started
        later->SetActive(c.activeAtStart);
        const int before = counter->updates;
        first->onUpdate = [&] {
            for (bool active : c.switches) later->SetActive(active);
        };
        Step();
        EXPECT_EQ(counter->updates - before, c.updatesThisFrame);
        const int afterFrame = counter->updates;
        Step();
        // The next frame goes by the state the switches left: one update after "shown" and "hidden
        // and shown again", none after the other two.
        EXPECT_EQ(counter->updates - afterFrame, later->ActiveSelf() ? 1 : 0);
    }
}

TEST_F(WalkSafetyTest, ASceneLoadedDuringAFrameIsStartedBeforeItsFirstDrawing) {
    World::Current().RegisterScene("Next", [] { GameObject::Create("next")->AddComponent<Spawner>(); });
    LoadLayout([] {});
    StartProbe probe;
    std::vector<bool> startedAtEachDrawing;
    probe.onRender = [&] {
        auto* c = World::Current().FindFirstObjectOfType<Spawner>();
        // A drawing without the component counts as false, so drawing the empty scene first would
        // fail the test just as drawing an unstarted component would.
        startedAtEachDrawing.push_back(c && c->started);
    };
    Application::Current().AddSystem(Phase::Render, &probe);
    World::Current().LoadScene("Next");
    Step();
    EXPECT_EQ(startedAtEachDrawing, (std::vector<bool>{true}));
    Application::Current().RemoveSystem(&probe);
}

class RoutineOwner : public Component {
public:
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child.first");
        co_await NextFrame{};
        log.push_back("child.next");
    }
    Routine Parent() {
        co_await NextFrame{};
        log.push_back("parent");
        StartRoutine(Child());  // joins the walk that is running it
        co_await NextFrame{};
        log.push_back("parent.again");
        StopAllRoutines();  // leaves the routines after it in this walk unresumed
        co_await NextFrame{};
        log.push_back("parent.stopped");
    }
    Routine Other() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("other");
        }
    }
};

TEST_F(WalkSafetyTest, RoutinesStartedOrStoppedDuringTheirWalk) {
    RoutineOwner* owner = nullptr;
    LoadLayout([&] { owner = GameObject::Create("owner")->AddComponent<RoutineOwner>(); });
    // Parent is started before Other, so its turn comes first in a walk and its StopAllRoutines
    // catches Other still waiting.
    owner->StartRoutine(owner->Parent());
    owner->StartRoutine(owner->Other());
    Step();
    // The child's first step runs inside the start; its next waits for the next walk.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"parent", "child.first", "other"}));
    owner->log.clear();
    Step();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"parent.again"}));
    Step(3);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"parent.again"}));
    EXPECT_EQ(owner->RunningRoutines(), 0u);
}

TEST_F(WalkSafetyTest, TimedCallsScheduledOrCancelledByATimedCall) {
    Spawner* owner = nullptr;
    LoadLayout([&] { owner = GameObject::Create("owner")->AddComponent<Spawner>(); });
    std::vector<std::string> calls;
    owner->Invoke(
        "first",
        [&] {
            calls.push_back("first");
            // Both calls are due at 0.1 s, so the second is cancelled in the very pass that would
            // have made it.
            owner->CancelInvoke("second");
            // A delay of 0 still means a later frame: "third" is missing after StepSeconds and
            // appears after one more Step.
            owner->Invoke(
                "third", [&] { calls.push_back("third"); }, 0);
        },
        0.1f);
    owner->Invoke(
        "second", [&] { calls.push_back("second"); }, 0.1f);
    StepSeconds(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

}  // namespace
