#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class GameState;
namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Zarvo {
struct ToastNotification;
}

/// The game-over screen's arrival and payoff, beside the screen's panel (on its canvas);
/// it changes nothing the screen shows as the round's result. When the panel comes up: the backdrop fades
/// in while the contents slide up; the score counts up on a label of its own over the
/// real one; a new best is celebrated beside the best score, a medal won in this round
/// beside the medal; the current challenge is named over "Skip challenge".
class GameOverPresenter : public Engine::Component {
public:
    static constexpr float ARRIVAL_SECONDS = 0.3f;
    static constexpr float SLIDE_DISTANCE = 160;  // canvas units
    static constexpr float COUNT_SECONDS = 0.9f;
    static constexpr float PULSE_SECONDS = 0.9f;

    // Set in the scene layout.
    GameState* m_gameState = nullptr;
    Engine::GameObject* m_panel = nullptr;
    Engine::Image* m_backdrop = nullptr;  // laid out clear; faded in to m_backdropAlpha
    float m_backdropAlpha = 0.78f;
    Engine::GameObject* m_content = nullptr;
    Engine::Text* m_countingScore = nullptr;
    Engine::GameObject* m_newBestBadge = nullptr;
    Engine::GameObject* m_medalWonBadge = nullptr;
    Engine::GameObject* m_currentMedal = nullptr;
    Engine::Text* m_currentChallengeText = nullptr;
    Engine::Button* m_skipButton = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Begin();
    void Arrive(float t);
    void CountUp(float t);
    void Celebrate(float age);
    void ShowCurrentChallenge();
    Engine::Text* ScoreLabel() const;

    bool m_presenting = false;
    float m_age = 0;
    unsigned long m_finalScore = 0;
    bool m_newBest = false;
    Engine::Event<Zarvo::ToastNotification>::Token m_toastToken = 0;
};
