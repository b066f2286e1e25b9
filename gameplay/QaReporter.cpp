#include "gameplay/QaReporter.h"

#include <cmath>

#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

// Screen points have their origin bottom-left; windows count from the top.
std::string WindowPoint(Engine::Vec2 screen) {
    // Rounds to whole pixels and flips y: at a height of 1920 a screen y of 100.4 becomes 1820.
    return std::to_string(std::lround(screen.x)) + " " +
           std::to_string(std::lround(float(Engine::Screen::Height()) - screen.y));
}

// Names repeat across panels ("Switch", "Close"): the path from the root tells them apart.
std::string PathOf(const Engine::GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

}  // namespace

void QaReporter::Install() {
    Engine::GameObject* object = Engine::GameObject::Create("QaReporter");
    object->AddComponent<QaReporter>();
    // The reporter outlives scene changes and so keeps its memory across them, which is why
    // LateUpdate has to watch the load count.
    Engine::GameObject::DontDestroyOnLoad(object);
}

void QaReporter::LateUpdate() {
    // A new scene shows everything anew, even what sits where it sat before.
    if (const std::size_t loads = Engine::World::Current().SceneLoads(); loads != m_sceneLoads) {
        m_sceneLoads = loads;
        // An empty string differs from every zone text, even "none", so the next ReportZone is
        // sure to log.
        m_zone.clear();
        m_buttons.clear();
    }
    ReportZone();
    ReportButtons();
}

void QaReporter::ReportZone() {
    std::string zone = "none";
    const JuggleController* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
    const Engine::Camera* camera = Engine::Camera::Main();
    const SensorController* sensor = juggle ? juggle->ActiveSensor() : nullptr;
    if (sensor && camera && juggle->GameStarted() && !juggle->IsGameOver() && !juggle->MoveSuccess()) {
        const Engine::Vec2 at = camera->WorldToScreenPoint(sensor->GetGameObject()->Position()).XY();
        zone = sensor->GetGameObject()->Name() + " at " + WindowPoint(at) + " taps " +
               std::to_string(sensor->m_controlTap->m_tapsRemaining);
    }
    // The move after the tutorial's starts in the frame the tutorial's ends, often on the
    // same zone: the booked touches tell one move from the next.
    const std::string move =
        zone + " after " + std::to_string(juggle && juggle->m_gameState ? juggle->m_gameState->JuggleCount() : 0);
    if (move == m_zone) return;
    m_zone = move;
    Engine::Log::Info("QA zone " + zone);
}

void QaReporter::ReportButtons() {
    std::map<std::string, std::string> shown;
    Engine::World::Current().ForEachObject([&shown](Engine::GameObject& o) {
        const auto* button = o.GetComponent<Engine::Button>();
        const auto* toggle = o.GetComponent<Engine::Toggle>();
        const auto* rect = o.GetComponent<Engine::RectTransform>();
        const bool usable = (button && button->Interactable()) || (toggle && toggle->Interactable());
        // emplace keeps the first entry, so of two objects with the same path only the first one
        // visited is reported.
        if (usable && rect && o.ActiveInHierarchy()) shown.emplace(PathOf(o), WindowPoint(rect->ScreenRect().Center()));
    });
    for (const auto& [name, point] : shown) {
        auto known = m_buttons.find(name);
        if (known == m_buttons.end() || known->second != point) Engine::Log::Info("QA button " + name + " at " + point);
    }
    // Buttons that have gone are dropped without a log line, and are logged again if they come
    // back.
    m_buttons = std::move(shown);
}
