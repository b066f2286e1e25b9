#include "gameplay/AutoPlayer.h"

#include <string>

#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using Engine::Vec2;

/// Turns a planned tap into this frame's primary-button click, before the interface
/// and the game read the input, so it takes the path of a real click.
class AutoPlayer::TapInjector : public Engine::System {
public:
    std::optional<Vec2> m_pending;

    void OnInput() override {
        if (!m_pending) return;
        Engine::InputFrame frame = Engine::Input::Raw();
        frame.mouseDown = frame.mouseUp = true;
        frame.mousePosition = *m_pending;
        m_pending.reset();
        Engine::Input::BeginFrame(std::move(frame));
        Engine::EventSystem::Instance().OnInput();
    }
};

namespace {

// The active button with this object name, or none.
Engine::RectTransform* FindButton(const std::string& name) {
    Engine::RectTransform* found = nullptr;
    Engine::World::Current().ForEachObject([&](Engine::GameObject& object) {
        if (!found && object.Name() == name && object.ActiveInHierarchy() && object.GetComponent<Engine::Button>())
            found = object.GetComponent<Engine::RectTransform>();
    });
    return found;
}

}  // namespace

void AutoPlayer::Start(int rounds) {
    Engine::GameObject* object = Engine::GameObject::Create("AutoPlayer");
    object->AddComponent<AutoPlayer>()->m_rounds = rounds;
    Engine::GameObject::DontDestroyOnLoad(object);
    Engine::World::Current().LoadScene("Game");
}

AutoPlayer::AutoPlayer() : m_injector(std::make_unique<TapInjector>()) {
    Engine::Application::Current().AddSystem(m_injector.get());
}

AutoPlayer::~AutoPlayer() { Engine::Application::Current().RemoveSystem(m_injector.get()); }

void AutoPlayer::LateUpdate() {
    if (!m_round) {
        JuggleController* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
        if (!juggle || !juggle->m_gameState) return;
        BeginRound(*juggle);
    }
    const GameState& state = *m_round->m_gameState;
    if (state.IsGameOver()) WaitOnGameOver(state);
    else if (state.JuggleCount() < m_touchTarget) PlayMove(*m_round);
}

void AutoPlayer::BeginRound(JuggleController& juggle) {
    m_round.Reset(&juggle);
    m_touchTarget = std::uint32_t(Engine::Random::Range(kMinTouches, kMaxTouches + 1));
    m_gameOverTime = 0;
    m_roundRecorded = false;
    m_restartPressed = false;
}

void AutoPlayer::PlayMove(const JuggleController& juggle) {
    SensorController* sensor = juggle.ActiveSensor();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!juggle.GameStarted() || juggle.IsGameOver() || juggle.MoveSuccess() || !sensor || !camera) return;
    const std::uint32_t remaining = sensor->m_controlTap->m_tapsRemaining;
    const Engine::Vec3 at = sensor->GetGameObject()->Position();
    const bool close = juggle.BallState() == JuggleController::EBallState::Descending &&
                       Engine::Distance(juggle.BallPosition().XY(), at.XY()) < kTapDistance;
    // Only the last tap is judged; the others go in as soon as the move is known.
    if (remaining > 1 || (remaining == 1 && close)) Tap(camera->WorldToScreenPoint(at).XY());
}

void AutoPlayer::WaitOnGameOver(const GameState& state) {
    if (!m_roundRecorded) {
        m_played.push_back({state.JuggleCount(), state.Score(), state.Perfects()});
        m_roundRecorded = true;
    }
    m_gameOverTime += Engine::Time::DeltaTime();
    if (m_gameOverTime < kGameOverPause || m_restartPressed) return;
    if (int(m_played.size()) >= m_rounds) {
        Engine::Application::Current().RequestQuit();
        return;
    }
    if (Engine::RectTransform* restart = FindButton("Restart")) {
        Tap(restart->ScreenRect().Center());
        m_restartPressed = true;
    }
}

void AutoPlayer::Tap(Vec2 screenPoint) { m_injector->m_pending = screenPoint; }

void AutoPlayer::OnApplicationQuit() {
    for (std::size_t i = 0; i < m_played.size(); ++i) {
        const RoundSummary& round = m_played[i];
        Engine::Log::Info("AutoPlayer round " + std::to_string(i + 1) + ": touches " + std::to_string(round.touches) +
                          ", score " + std::to_string(round.score) + ", perfects " + std::to_string(round.perfects));
    }
}
