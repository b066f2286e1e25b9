/*
 * Gives the page's tests two views of the game. Publish pushes the state of the round, gathered by
 * Look, to the page's qaFrame, while pelotrix_qa_buttons is called by the page and answers with a
 * JSON list of buttons. Both give positions as shares of the game view with y down, so the page
 * needs no knowledge of the screen's size in pixels.
 */
#include "app/web/QaProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "countries/Ranking.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/ControlMultiTap.h"
#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "gameplay/SensorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

struct RoundView {
    bool inRound = false;
    // Stays at -1, outside the view, while no zone can be tapped.
    float zoneX = -1, zoneY = -1;
    int taps = 0;
    bool ballClose = false;
    bool gameOver = false;
    bool standingsShown = false;
    int score = 0;
};

RoundView Look() {
    RoundView view;
    JuggleController* juggle = Engine::World::Current().FindFirstObjectOfType<JuggleController>();
    // Outside a round the defaults go to the page, with inRound false.
    if (!juggle || !juggle->m_gameState) return view;
    view.inRound = true;
    view.gameOver = juggle->m_gameState->IsGameOver();
    view.score = int(juggle->m_gameState->Score());
    const Engine::GameObject* standings = juggle->m_gameState->m_gameOverCountryLeaderboardPanel;
    const Ranking* ranking = Ranking::Instance();
    // The panel alone is not enough: the country scores must be available too, or a test could
    // look at standings that are not filled yet.
    view.standingsShown = standings && standings->ActiveInHierarchy() && ranking && ranking->CountryScoresAvailable;
    SensorController* sensor = juggle->ActiveSensor();
    Engine::Camera* camera = Engine::Camera::Main();
    // What is set above holds after the round too; the zone, taps and ball below only make sense
    // while a move is waiting for its taps.
    if (!sensor || !camera || !juggle->GameStarted() || juggle->IsGameOver() || juggle->MoveSuccess()) return view;
    const Engine::Vec3 at = sensor->GetGameObject()->Position();
    const Engine::Vec3 screen = camera->WorldToScreenPoint(at);
    view.zoneX = screen.x / float(Engine::Screen::Width());
    view.zoneY = 1 - screen.y / float(Engine::Screen::Height());
    view.taps = int(sensor->m_controlTap->m_tapsRemaining);
    // The nearness at which the demo player taps a Perfect.
    view.ballClose = juggle->BallState() == JuggleController::EBallState::Descending &&
                     Engine::Distance(juggle->BallPosition().XY(), at.XY()) < AutoPlayer::kPerfectTapDistance;
    return view;
}

// A screen point as a share of the game view, y down.
nlohmann::json ViewPoint(Engine::Vec2 screen) {
    // A point at 135, 240 on a 540 by 960 screen gives x 0.25 and y 0.75.
    return {{"x", screen.x / float(Engine::Screen::Width())}, {"y", 1 - screen.y / float(Engine::Screen::Height())}};
}

}  // namespace

// The centres of the buttons a tap would reach now, by object name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelotrix_qa_buttons() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // the page has to copy it first.
    static std::string text;
    nlohmann::json buttons = nlohmann::json::array();
    Engine::World::Current().ForEachObject([&buttons](Engine::GameObject& object) {
        const auto* button = object.GetComponent<Engine::Button>();
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        // An object needs both components, and a hidden or disabled button is left out.
        if (!button || !rect || !object.ActiveInHierarchy() || !button->Interactable()) return;
        nlohmann::json entry = ViewPoint(rect->ScreenRect().Center());
        entry["name"] = object.Name();
        buttons.push_back(std::move(entry));
    });
    // By default dump throws on a name that is not valid UTF-8; this handler puts a replacement
    // character there instead. The -1 keeps the list on one line.
    text = buttons.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

void QaProbe::Publish() const {
    const RoundView v = Look();
    // The page gets only a pointer to this name, so UTF8ToString copies it during the call.
    const std::string& scene = Engine::World::Current().ActiveSceneName();
    // clang-format off
    EM_ASM({
        Module.pelotrixPage.qaFrame({
            scene: UTF8ToString($0), inRound: !!$1, zoneX: $2, zoneY: $3, taps: $4,
            ballClose: !!$5, gameOver: !!$6, standingsShown: !!$7, score: $8
        });
    }, scene.c_str(), v.inRound, v.zoneX, v.zoneY, v.taps, v.ballClose, v.gameOver, v.standingsShown, v.score);
    // clang-format on
}
