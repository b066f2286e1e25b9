#pragma once
#include "platform/engine/Component.h"
#include "platform/services/Resources.h"

/// On the ball, next to its sprite renderer: shows the selected country's ball,
/// or keeps the authored one when the country has none.
class BallSkinController : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Sprite m_countryBallSprite;
};
