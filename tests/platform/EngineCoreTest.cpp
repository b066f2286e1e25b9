/*
 * Checks the engine's object lifecycle, timing, scene changes and order of systems by stepping
 * frames by hand and comparing what small helper components and systems saw. Most tests build
 * their objects inside LoadLayout, which wakes them only when the whole layout stands, and then
 * move time on with Step. Recorder and PhaseProbe write to one common list, so the calls of
 * components and of systems can be compared in a single order; the fixture empties it before each
 * test. Systems are registered by plain pointer and have to be removed before they go out of
 * scope.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "support/ButtonOnCanvas.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

// Records every step it receives, tagged with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The name is asked for at each call, so the object must still be whole while its components
    // receive OnDestroy.
    void Note(const char* step) { g_calls.push_back(GetGameObject()->Name() + "." + step); }
};

class EngineCoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(EngineCoreTest, StepsRunInLifecycleOrderAfterTheLayoutIsWired) {
    LoadLayout([] {
        GameObject::Create("a")->AddComponent<Recorder>();
        // Nothing wakes while the layout is being built.
        EXPECT_TRUE(g_calls.empty());
    });
    // Waking is complete when LoadLayout returns, but Start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    // At 0.02 s this frame is long enough for one fixed step, so FixedUpdate appears once, ahead
    // of Update.
    Step(1, 0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineCoreTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
    GameObject* parent = nullptr;
    LoadLayout([&] {
        parent = GameObject::Create("p");
        // The child is added to a parent that is already inactive and, though active itself, must
        // sleep through the end of the layout too.
        parent->SetActive(false);
        GameObject::Create("c", parent)->AddComponent<Recorder>();
    });
    Step();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // Waking happens inside SetActive, with no frame needed; Start is not among these calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(EngineCoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* doomed = nullptr;
    LoadLayout([&] {
        doomed = GameObject::Create("d");
        doomed->AddComponent<Recorder>();
    });
    // A Ref turns false once its object is gone, whereas the plain pointer would dangle and could
    // not be asked.
    Ref<GameObject> handle(doomed);
    GameObject::Destroy(doomed);
    EXPECT_TRUE(handle);  // still there during the frame
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(g_calls.back(), "d.OnDestroy");
}

TEST_F(EngineCoreTest, SceneLoadReplacesAllButSurvivors) {
    World& world = World::Current();
    world.RegisterScene("Next", [] { GameObject::Create("next"); });
    Ref<GameObject> plain, survivor;
    LoadLayout([&] {
        plain.Reset(GameObject::Create("plain"));
        survivor.Reset(GameObject::Create("survivor"));
    });
    GameObject::DontDestroyOnLoad(survivor.Get());
    world.LoadScene("Next");
    // LoadScene only requests the change. The old scene stays active until the next frame, so code
    // that asks for a scene can still finish its work among its own objects.
    EXPECT_EQ(world.ActiveSceneName(), "Test");
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_FALSE(plain);
    EXPECT_TRUE(survivor);
}

class Waiter : public Component {
public:
    std::vector<std::string> log;
    // Each co_await gives control back to the engine. The log is a member, so every resumption
    // touches the component, and a routine that outlived it would write to freed memory.
    Routine Run() {
        log.push_back("first");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitForSeconds{1.0f};
        log.push_back("second");
    }
    void TimedCall() { log.push_back("timed"); }
};

TEST_F(EngineCoreTest, RoutineRunsItsFirstStepAtOnceThenWaits) {
    Waiter* w = nullptr;
    LoadLayout([&] { w = GameObject::Create("w")->AddComponent<Waiter>(); });
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(w->log.back(), "frame");
    // The wait began in the step before. 59 frames of 1/60 s make about 0.98 s, just short of the
    // second, and the 60th completes it.
    Step(59, 1.0f / 60);
    EXPECT_EQ(w->log.back(), "frame");
    Step(1, 1.0f / 60);  // one second of frames after the wait began
    EXPECT_EQ(w->log.back(), "second");
    // A routine that has run to its end is dropped from its owner's count.
    EXPECT_EQ(w->RunningRoutines(), 0u);
}

TEST_F(EngineCoreTest, RoutineDiesWithItsOwner) {
    Waiter* w = nullptr;
    LoadLayout([&] { w = GameObject::Create("w")->AddComponent<Waiter>(); });
    w->StartRoutine(w->Run());
    GameObject::Destroy(w->GetGameObject());
    Step(200);  // a resumed freed frame would be caught by the sanitizers
    // The component was freed during the steps, so its log can't be read any more; the test passes
    // by getting here.
    SUCCEED();
}

TEST_F(EngineCoreTest, DeactivatingTheObjectStopsItsRoutines) {
    Waiter* w = nullptr;
    LoadLayout([&] { w = GameObject::Create("w")->AddComponent<Waiter>(); });
    w->StartRoutine(w->Run());
    // Off and on again within one frame: stopping takes effect at once, and activating the object
    // again does not resume the routine, so the log never gets past "first".
    w->GetGameObject()->SetActive(false);
    w->GetGameObject()->SetActive(true);
    Step(100);
    EXPECT_EQ(w->log, (std::vector<std::string>{"first"}));
}

TEST_F(EngineCoreTest, TimedCallsRunOnceOrRepeatAndCanBeCancelled) {
    Waiter* w = nullptr;
    LoadLayout([&] { w = GameObject::Create("w")->AddComponent<Waiter>(); });
    w->Invoke(&Waiter::TimedCall, "TimedCall", 0.5f);
    int repeats = 0;
    // The first number is the delay before the first call, the second the interval after it. The
    // name is the handle by which CancelInvoke finds the call later.
    w->InvokeRepeating(
        "Tick", [&repeats] { ++repeats; }, 0.1f, 0.2f);
    EXPECT_TRUE(w->IsInvoking("TimedCall"));
    // 0.45 s ends just before the call due at 0.5 s, and the next 0.1 s carries the time past it
    // to 0.55 s.
    StepSeconds(0.45f);
    EXPECT_TRUE(w->log.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"timed"}));
    EXPECT_FALSE(w->IsInvoking("TimedCall"));
    EXPECT_EQ(repeats, 3);  // at 0.1, 0.3 and 0.5 s
    w->CancelInvoke("Tick");
    // Without the cancel, five more calls would fall into this second, at 0.7, 0.9, 1.1, 1.3 and
    // 1.5 s.
    StepSeconds(1);
    EXPECT_EQ(repeats, 3);
}

TEST(EventTest, SubscribersRunInOrderAndMayLeaveDuringARaise) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first subscriber, which captures it by reference; it gets its real
    // value only when the second one subscribes.
    Event<int>::Token second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // "b" is removed while the first raise is under way and is skipped already there, yet "c"
    // behind it is not lost. In the second raise the same token is removed once more, which
    // changes nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
}

TEST(RandomTest, IntegerUpperBoundIsExclusiveAndFloatEndsAreIncluded) {
    // The fixed seed gives the same draws in each run, so seeing both 0 and 1 within 200 of them
    // does not depend on luck.
    Runtime engine({.seed = 3});
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(0, 2);
        ASSERT_TRUE(v == 0 || v == 1);
        sawZero |= v == 0;
        sawOne |= v == 1;
        const float f = Random::Range(2.0f, 8.0f);
        ASSERT_TRUE(f >= 2.0f && f <= 8.0f);
    }
    EXPECT_TRUE(sawZero && sawOne);
    // Equal ends would leave no integer below an exclusive upper bound; the common value is
    // returned instead.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST_F(EngineCoreTest, LongFramesAreClampedSoPhysicsNeverBursts) {
    LoadLayout([] { GameObject::Create("a")->AddComponent<Recorder>(); });
    Step(1);  // Start
    g_calls.clear();
    Step(1, 5.0f);  // a frame after the app slept
    // The 5 s are cut to the longest frame allowed before the fixed steps are counted, so five of
    // them run instead of one for every interval slept through.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Application::MaxDeltaTime());
}

}  // namespace

namespace {

// Names each run of its phase.
class PhaseProbe : public System {
public:
    explicit PhaseProbe(std::string name) : m_name(std::move(name)) {}
    void Run() override { g_calls.push_back(m_name); }

private:
    std::string m_name;
};

TEST_F(EngineCoreTest, SystemsRunByPhaseWhateverTheOrderTheyWereAddedIn) {
    LoadLayout([] { GameObject::Create("c")->AddComponent<Recorder>(); });
    Step();
    const std::pair<Phase, const char*> phases[] = {{Phase::Render, "render"},   {Phase::Gameplay, "gameplay"},
                                                    {Phase::Physics, "physics"}, {Phase::UI, "ui"},
                                                    {Phase::Network, "network"}, {Phase::Input, "input"}};
    // The application gets plain pointers, so the probes are owned here. Holding them by
    // unique_ptr keeps their addresses valid while the vector grows.
    std::vector<std::unique_ptr<PhaseProbe>> probes;
    for (auto [phase, name] : phases) {
        probes.push_back(std::make_unique<PhaseProbe>(name));
        Application::Current().AddSystem(phase, probes.back().get());
    }
    g_calls.clear();
    Step(1, Time::FixedDeltaTime());  // one physics step
    // Physics runs before the components' FixedUpdate, and all three component steps come between
    // the physics and gameplay phases.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "network", "ui", "physics", "c.FixedUpdate", "c.Update",
                                                 "c.LateUpdate", "gameplay", "render"}));
    // The probes are destroyed at the end of this test while the application lives on, so it must
    // let go of them first.
    for (const auto& probe : probes) Application::Current().RemoveSystem(probe.get());
}

// Makes the frame's input a click at a point, as a scripted player does.
class ClickInjector : public System {
public:
    // The click still to be made. Run empties it after use, so one assignment gives one click and
    // later frames keep their own input.
    std::optional<Vec2> at;
    void Run() override {
        if (!at) return;
        // Starts from the frame's input as it came, so touches and everything else stay and only
        // the mouse changes. Down and up together make a whole click in one frame.
        InputFrame frame = Input::Raw();
        frame.mouseDown = frame.mouseUp = true;
        frame.mousePosition = *at;
        at.reset();
        Input::BeginFrame(std::move(frame));
    }
};

TEST_F(EngineCoreTest, AClickMadeInTheInputPhaseReachesTheInterfaceOnceAndNotTheWorld) {
    Button* button = nullptr;
    WorldPresses* world = nullptr;
    LoadLayout([&] {
        button = MakeButtonOnCanvas();
        world = GameObject::Create("World")->AddComponent<WorldPresses>();
    });
    int clicks = 0;
    button->OnClick().Subscribe([&] { ++clicks; });
    ClickInjector injector;  // added after the interface's own system
    Application::Current().AddSystem(Phase::Input, &injector);
    Step();
    injector.at = Vec2{270, 480};
    Step();
    // The button has used up the press, so the world must not see it as well; the second click,
    // beside the button, checks the opposite.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->count, 0);
    injector.at = Vec2{20, 20};  // beside the button: the world's
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world->count, 1);
    Application::Current().RemoveSystem(&injector);
}

}  // namespace

namespace {

class Marker : public Component {
public:
    int tag = 0;
};

Marker* Mark(GameObject* object, int tag) {
    Marker* marker = object->AddComponent<Marker>();
    marker->tag = tag;
    return marker;
}

// The per-type lists answer in hierarchy order, survivors first, however the objects were made.
TEST_F(EngineCoreTest, FindFirstObjectOfTypeFollowsTheHierarchyNotTheOrderOfMaking) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    LoadLayout([&] {
        first = GameObject::Create("first");
        second = GameObject::Create("second");
        Mark(second, 2);
    });
    const auto found = [] {
        const Marker* m = World::Current().FindFirstObjectOfType<Marker>();
        // 0 stands for no marker found, which is why the tags in this test start at 1.
        return m ? m->tag : 0;
    };
    EXPECT_EQ(found(), 2);
    Mark(GameObject::Create("child", first), 1);  // made last, but under the first root
    EXPECT_EQ(found(), 1);
    GameObject* survivor = GameObject::Create("survivor");
    Mark(survivor, 3);
    // The survivor was created last, and this call alone moves it ahead of the scene's own roots
    // in the search.
    GameObject::DontDestroyOnLoad(survivor);
    EXPECT_EQ(found(), 3);
    // The search passes over inactive objects, so the answer falls back to the child under the
    // first root.
    survivor->SetActive(false);
    EXPECT_EQ(found(), 1);
    // Destroying the root takes its child and the marker 1 with it at the end of the frame, which
    // leaves 2 as the first active one.
    GameObject::Destroy(first);
    Step();
    EXPECT_EQ(found(), 2);
    std::vector<int> all;
    for (const Marker* m : World::Current().ComponentsOfType<Marker>()) all.push_back(m->tag);
    EXPECT_EQ(all, (std::vector<int>{3, 2}));  // hidden ones too
}

}  // namespace
