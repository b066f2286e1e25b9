#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// Our stand-in rewarded advert: a full-screen card with a countdown. Running to the
/// end rewards the player; closing it early skips the reward.
class AdvertPanel : public Engine::Component {
public:
    static constexpr int ADVERT_SECONDS = 5;

    Engine::GameObject* m_panel = nullptr;
    Engine::Text* m_countdownText = nullptr;
    Engine::Button* m_closeButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAdvert();
    void Tick();
    void Close(bool watchedToTheEnd);

    int m_secondsLeft = 0;
    Engine::Event<>::Token m_showToken = 0;
};
