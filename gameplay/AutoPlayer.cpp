/*
 * Runs a small state machine once a frame after the game has updated: find the round's controller,
 * draw that round's plan, play its moves, then record the result and restart or quit. Decisions
 * never touch the game directly. They leave one screen point with the injector, which turns it
 * into a click in the next frame's input phase. A single random source feeds each choice, so the
 * order of the draws is part of what a seed reproduces.
 */
#include "gameplay/AutoPlayer.h"

#include <string>

#include "framework/SceneNames.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using Engine::Vec2;

/// Turns a planned tap into this frame's primary-button click in the input phase, before
/// the interface and the game read the input, so it takes the path of a real click.
class AutoPlayer::TapInjector : public Engine::System {
public:
    // The one slot between planning and delivery: a second tap planned before the next input phase
    // replaces the first.
    std::optional<Vec2> m_pending;

    // Copies the raw frame so that other input survives, and sets press and release together,
    // making a whole click within one frame. The slot is emptied so the click is not repeated in
    // the next frame.
    void Run() override {
        if (!m_pending) return;
        Engine::InputFrame frame = Engine::Input::Raw();
        frame.mouseDown = frame.mouseUp = true;
        frame.mousePosition = *m_pending;
        m_pending.reset();
        Engine::Input::BeginFrame(std::move(frame));
    }
};

namespace {

// The active button with this object name, or none.
Engine::RectTransform* FindButton(const std::string& name) {
    Engine::RectTransform* found = nullptr;
    Engine::World::Current().ForEachObject([&](Engine::GameObject& object) {
        // The first match wins; objects visited after it are skipped by the `!found` test.
        if (!found && object.Name() == name && object.ActiveInHierarchy() && object.GetComponent<Engine::Button>())
            found = object.GetComponent<Engine::RectTransform>();
    });
    return found;
}

// A screen point on neither a sensor nor the interface: a tap there is a miss.
std::optional<Vec2> PointBesideTheZones(const Engine::Camera& camera) {
    // Fractions of the screen, tried in order: on a 1000 by 2000 screen the first is (100, 1000).
    // Sensors are tested in world space and the interface in screen space, hence both forms of the
    // point.
    for (Vec2 f : {Vec2{0.1f, 0.5f}, Vec2{0.9f, 0.5f}, Vec2{0.1f, 0.3f}, Vec2{0.9f, 0.3f}, Vec2{0.5f, 0.65f}}) {
        const Vec2 screen{f.x * float(Engine::Screen::Width()), f.y * float(Engine::Screen::Height())};
        const Vec2 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
        if (Engine::Physics2D::RaycastAll(world).empty() && !Engine::EventSystem::Instance().HitTest(screen))
            return screen;
    }
    return std::nullopt;
}

}  // namespace

void AutoPlayer::Play(int rounds, std::uint32_t seed) {
    Engine::GameObject* object = Engine::GameObject::Create("AutoPlayer");
    AutoPlayer* player = object->AddComponent<AutoPlayer>();
    player->m_rounds = rounds;
    player->m_random.seed(seed);
    // Must come before the scene load, which would otherwise take the player away with the old
    // scene.
    Engine::GameObject::DontDestroyOnLoad(object);
    Engine::World::Current().LoadScene(SceneNames::Game);
}

AutoPlayer::AutoPlayer() : m_injector(std::make_unique<TapInjector>()) {
    Engine::Application::Current().AddSystem(Engine::Phase::Input, m_injector.get());
}

// The application holds only a raw pointer, so the injector is unregistered here, before the
// member that owns it is destroyed.
AutoPlayer::~AutoPlayer() { Engine::Application::Current().RemoveSystem(m_injector.get()); }

int AutoPlayer::Draw(int min, int max) { return std::uniform_int_distribution<int>(min, max)(m_random); }

// Nothing in this class clears `m_round`, so another round begins only once the reference reads
// empty, after the old controller is gone. The booked move is noted before the game-over branch so
// that the round's last score reaches the summary.
void AutoPlayer::LateUpdate() {
    if (!m_round) {
        JuggleController* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
        if (!juggle || !juggle->m_gameState) return;
        BeginRound(*juggle);
    }
    const GameState& state = *m_round->m_gameState;
    NoteBookedMove(*m_round);
    if (state.IsGameOver()) WaitOnGameOver(state);
    else PlayMove(*m_round);
}

void AutoPlayer::BeginRound(JuggleController& juggle) {
    m_round.Reset(&juggle);
    m_current = {};
    // Draws 0 to 5 of 0 to 9 choose the tap beside, six rounds in ten.
    m_current.end = Draw(0, 9) < 6 ? RoundEnd::TapBeside : RoundEnd::Drop;
    m_touchTarget = std::uint32_t(Draw(kMinTouches, kMaxTouches));
    m_leaveFirstMove = Draw(0, 3) == 0;
    // No juggle count matches this value, so move 0 also gets an aim drawn.
    m_plannedMove = UINT32_MAX;
    m_bookedMoves = 0;
    m_waited = 0;
    m_gameOverTime = 0;
    m_roundEnded = false;
    m_roundRecorded = false;
    m_restartPressed = false;
}

// Acts once per rise of the juggle count. Perfects are not counted here; the summary takes them
// from the game state.
void AutoPlayer::NoteBookedMove(const JuggleController& juggle) {
    const std::uint32_t count = juggle.m_gameState->JuggleCount();
    if (count <= m_bookedMoves) return;
    m_bookedMoves = count;
    if (juggle.LastScoreType() == ScoreType::Good) ++m_current.goods;
    else if (juggle.LastScoreType() == ScoreType::Ok) ++m_current.oks;
}

// Called each frame while the round runs; it does nothing between moves, when the current one has
// already succeeded or no sensor is active.
void AutoPlayer::PlayMove(const JuggleController& juggle) {
    SensorController* sensor = juggle.ActiveSensor();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!juggle.GameStarted() || juggle.IsGameOver() || juggle.MoveSuccess() || !sensor || !camera) return;
    const std::uint32_t count = juggle.m_gameState->JuggleCount();
    if (count >= m_touchTarget) return EndRound();
    if (WaitForTutorial(juggle)) return;
    // One draw per move, not per frame: 0 to 5 aims at Perfect, 6 and 7 at Good, 8 and 9 at Ok.
    if (m_plannedMove != count) {
        m_plannedMove = count;
        const int roll = Draw(0, 9);
        m_aim = roll < 6 ? Aim::Perfect : roll < 8 ? Aim::Good : Aim::Ok;
    }
    const std::uint32_t remaining = sensor->m_controlTap->m_tapsRemaining;
    const Engine::Vec3 at = sensor->GetGameObject()->Position();
    const float distance = Engine::Distance(juggle.BallPosition().XY(), at.XY());
    const bool falling = juggle.BallState() == JuggleController::EBallState::Descending;
    // Ok taps at once, wherever the ball is. With the ball falling at distance 1.5, Good taps
    // (below 2.0) while Perfect waits for less than 1.0.
    const bool lastTapNow =
        m_aim == Aim::Ok || (falling && distance < (m_aim == Aim::Good ? kGoodTapDistance : kPerfectTapDistance));
    // Only the last tap is judged; the others go in as soon as the move is known.
    if (remaining > 1 || (remaining == 1 && lastTapNow)) Tap(camera->WorldToScreenPoint(at).XY());
}

// The round's first move is left alone until the tutorial has been on show a while.
bool AutoPlayer::WaitForTutorial(const JuggleController& juggle) {
    if (!m_leaveFirstMove || juggle.m_gameState->JuggleCount() != 0) return false;
    if (!juggle.ShowingTutorial()) return true;
    // Time counts only while the tutorial is showing. Clearing the flag afterwards lets the same
    // move be played normally from then on.
    m_waited += Engine::Time::DeltaTime();
    if (m_waited < kTutorialPause) return true;
    m_leaveFirstMove = false;
    m_current.tutorialShown = true;
    return false;
}

// The flag limits this to one tap, though the caller returns here each frame once the target is
// reached. A drop needs no action: without further taps the ball falls. The camera was checked by
// the caller.
void AutoPlayer::EndRound() {
    if (m_roundEnded) return;
    m_roundEnded = true;
    if (m_current.end == RoundEnd::Drop) return;
    if (auto beside = PointBesideTheZones(*Engine::Camera::Main())) Tap(*beside);
    else m_current.end = RoundEnd::Drop;
}

void AutoPlayer::WaitOnGameOver(const GameState& state) {
    // Recorded once, on the first game-over frame, since this runs until the scene changes.
    if (!m_roundRecorded) {
        m_current.touches = state.JuggleCount();
        m_current.score = state.Score();
        m_current.perfects = state.Perfects();
        m_played.push_back(m_current);
        m_roundRecorded = true;
    }
    m_gameOverTime += Engine::Time::DeltaTime();
    if (m_gameOverTime < kGameOverPause || m_restartPressed) return;
    if (int(m_played.size()) >= m_rounds) {
        Engine::Application::Current().RequestQuit();
        return;
    }
    // If the button is not there yet, the flag stays unset and the search repeats next frame.
    if (Engine::RectTransform* restart = FindButton("Restart")) {
        Tap(restart->ScreenRect().Center());
        m_restartPressed = true;
    }
}

void AutoPlayer::Tap(Vec2 screenPoint) { m_injector->m_pending = screenPoint; }

// Lists finished rounds only; one cut short by the quit never reached `m_played`.
void AutoPlayer::OnApplicationQuit() {
    for (std::size_t i = 0; i < m_played.size(); ++i) {
        const RoundSummary& round = m_played[i];
        Engine::Log::Info("AutoPlayer round " + std::to_string(i + 1) + ": touches " + std::to_string(round.touches) +
                          ", score " + std::to_string(round.score) + ", perfects " + std::to_string(round.perfects) +
                          ", goods " + std::to_string(round.goods) + ", oks " + std::to_string(round.oks) +
                          (round.end == RoundEnd::TapBeside ? ", ended by a tap beside" : ", ended by a drop"));
    }
}
