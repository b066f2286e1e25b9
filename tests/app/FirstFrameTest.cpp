// What the window draws right after a scene change: every label already translated,
// and nothing on show that the scene's own start hides a frame later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "countries/Countries.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Builds the path from the root down, as in "Canvas/Panel/Title". Siblings of the same name share
// a path, so the probe's sets hold them as one entry.
std::string PathOf(const GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// Looks at each frame once the SDL renderer has drawn it.
class DrawnFrameProbe : public System {
public:
    std::vector<std::string> rawKeys;      // "scene: path: text"
    std::vector<std::string> hiddenLater;  // shown at a scene's first frame, gone at its second
    int scenesSeen = 0;

    // Takes a snapshot of the active objects on each frame, checks their texts for untranslated
    // keys, and compares a scene's second frame with its first.
    void Run() override {
        std::set<std::string> shown;
        const std::string scene = World::Current().ActiveSceneName();
        World::Current().ForEachObject([&](GameObject& o) {
            if (!o.ActiveInHierarchy()) return;
            shown.insert(PathOf(o));
            const auto* text = o.GetComponent<Text>();
            if (text && text->IsActiveAndEnabled() && std::regex_match(text->GetText(), kKey))
                rawKeys.push_back(scene + ": " + PathOf(o) + ": " + text->GetText());
        });
        // Scenes are told apart by name alone, so loading the active scene again does not start a
        // new comparison.
        if (scene != m_scene) {
            m_scene = scene;
            m_firstShown = shown;
            m_framesInScene = 0;
            ++scenesSeen;
        }
        // The counter is 1 on the scene's first frame and 2 here; later frames are past it, so
        // hiding something then is not reported. An object destroyed or renamed between the two
        // frames counts as gone as well.
        if (++m_framesInScene == 2)
            for (const std::string& path : m_firstShown)
                if (!shown.count(path)) hiddenLater.push_back(scene + ": " + path);
    }

private:
    // The whole text must look like a key: capitals and digits in at least two parts joined by
    // underscores. "UI_SHARE_SAVED" matches, while "GO" or "Game over" does not.
    inline static const std::regex kKey{"[A-Z][A-Z0-9]*(_[A-Z0-9]+)+"};
    std::string m_scene;
    std::set<std::string> m_firstShown;
    int m_framesInScene = 0;
};

class FirstFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before the window is created, since SDL picks its video driver when video
        // starts; the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_window = std::make_unique<SdlWindow>(540, 960, "test");
        ASSERT_TRUE(m_window->Ok());
        SyncScreenSize(*m_window);
        m_renderer = std::make_unique<SdlRenderer>(*m_window);
        Application::Current().AddSystem(Phase::Render, m_renderer.get());
        // Added after the renderer in the same phase, so the probe sees the objects as they were
        // just drawn.
        Application::Current().AddSystem(Phase::Render, &m_probe);
        RegisterScenes();
    }
    void TearDown() override {
        // Both systems are taken out before the objects they point to go away, and the renderer
        // goes before the window it was built on.
        Application::Current().RemoveSystem(&m_probe);
        Application::Current().RemoveSystem(m_renderer.get());
        World::Current().Clear();
        m_renderer.reset();
        m_window.reset();
        EngineTest::TearDown();
    }
    void Visit(const std::string& scene) {
        World::Current().LoadScene(scene);
        // Enough steps for the probe to compare the scene's first two frames.
        Step(3);
    }
    bool StepUntil(const std::function<bool()>& done) {
        // Gives up after 1800 steps, so a condition that never comes true fails the test instead
        // of hanging it.
        for (int i = 0; i < 60 * 30; ++i) {
            if (done()) return true;
            Step();
        }
        return false;
    }
    // One booked move, then a tap beside every zone: the game-over screen.
    void PlayARoundToAMiss() {
        JuggleController* juggle = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            juggle = World::Current().FindFirstObjectOfType<JuggleController>();
            return juggle && juggle->GameStarted() && juggle->ActiveSensor();
        }));
        // The zone lies in world space while clicks are in screen pixels, so its position goes
        // through the main camera.
        const Vec3 zone = juggle->ActiveSensor()->GetGameObject()->Position();
        m_backend.Click(Camera::Main()->WorldToScreenPoint(zone).XY());
        // Waits until the first tap has counted, so that the second one is judged as a miss of its
        // own.
        ASSERT_TRUE(StepUntil([&] { return juggle->m_gameState->JuggleCount() > 0; }));
        m_backend.Click({Screen::Width() * 0.1f, Screen::Height() * 0.5f});
        ASSERT_TRUE(StepUntil([&] { return juggle->m_gameState->m_GameOverPanel->ActiveInHierarchy(); }));
    }
    // Clicks at the button's place on screen, so the press takes the same path as a player's.
    // Inactive objects are passed over; of several active ones with the same name, the last
    // visited is used.
    void Press(const std::string& buttonName) {
        GameObject* button = nullptr;
        World::Current().ForEachObject([&](GameObject& o) {
            if (o.Name() == buttonName && o.ActiveInHierarchy()) button = &o;
        });
        ASSERT_NE(button, nullptr) << buttonName;
        m_backend.Click(button->GetComponent<RectTransform>()->ScreenRect().Center());
        Step(3);
    }

    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
    DrawnFrameProbe m_probe;
};

TEST_F(FirstFrameTest, EveryScenesFirstFrameIsTranslatedAndSettled) {
    World::Current().LoadSceneNow("MainMenu");
    Step(3);  // the country list
    Countries::Instance()->SelectCountry("algeria", false);
    Visit("Settings");
    Visit("MainMenu");  // the selected country's panel
    Visit("Game");
    PlayARoundToAMiss();
    Press("Restart");
    PlayARoundToAMiss();
    Press("Menu");
    Visit("NoLives");
    // The loads named in this test give five scene changes: MainMenu, Settings, MainMenu, Game and
    // NoLives. At least one more has to come from the game itself. The bound also keeps the
    // empty-list checks below from passing because the probe saw nothing.
    EXPECT_GE(m_probe.scenesSeen, 6);
    // Comparing with an empty list, rather than asking for its size, makes a failure print the
    // offending entries.
    EXPECT_EQ(m_probe.rawKeys, std::vector<std::string>{});
    EXPECT_EQ(m_probe.hiddenLater, std::vector<std::string>{});
}

}  // namespace
