/*
 * Hands the page a picture of the current round. Look gathers it from the scene's
 * JuggleController, the game state, the active sensor and the camera, and Publish passes it with
 * the scene's name to the page's qaFrame.
 */
#include "app/QaProbe.h"

#include <emscripten.h>

#include "gameplay/AutoPlayer.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "gameplay/SensorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace {

struct RoundView {
    bool inRound = false;
    // Below the 0 to 1 range of the view: there is no zone to tap.
    float zoneX = -1, zoneY = -1;
    int taps = 0;
    bool ballClose = false;
    bool gameOver = false;
    int score = 0;
};

RoundView Look() {
    RoundView view;
    JuggleController* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
    // A scene without a round keeps all the defaults, so the page still gets a call.
    if (!juggle || !juggle->m_gameState) return view;
    view.inRound = true;
    view.gameOver = juggle->m_gameState->IsGameOver();
    view.score = int(juggle->m_gameState->Score());
    SensorController* sensor = juggle->ActiveSensor();
    Engine::Camera* camera = Engine::Camera::Main();
    // Between moves and after the round there is nothing to tap, but the score and the end of the
    // round are already filled in.
    if (!sensor || !camera || !juggle->GameStarted() || juggle->IsGameOver() || juggle->MoveSuccess()) return view;
    const Engine::Vec3 at = sensor->GetGameObject()->Position();
    const Engine::Vec3 screen = camera->WorldToScreenPoint(at);
    view.zoneX = screen.x / float(Engine::Screen::Width());
    // Screen y grows upwards and the page's downwards: 240 of 960 becomes 1 - 0.25 = 0.75.
    view.zoneY = 1 - screen.y / float(Engine::Screen::Height());
    view.taps = int(sensor->m_controlTap->m_tapsRemaining);
    // The same nearness the demo player waits for before the judged tap.
    view.ballClose = juggle->BallState() == JuggleController::EBallState::Descending &&
                     Engine::Distance(juggle->BallPosition().XY(), at.XY()) < AutoPlayer::kTapDistance;
    return view;
}

}  // namespace

void QaProbe::Publish() const {
    const RoundView v = Look();
    const std::string& scene = Engine::World::Current().ActiveSceneName();
    EM_ASM({
        Module.pelotrixPage.qaFrame({
            scene: UTF8ToString($0), inRound: !!$1, zoneX: $2, zoneY: $3, taps: $4,
            ballClose: !!$5, gameOver: !!$6, score: $7
        });
    }, scene.c_str(), v.inRound, v.zoneX, v.zoneY, v.taps, v.ballClose, v.gameOver, v.score);
}
