#pragma once
#include <cstdint>
#include <string>

#include "gameplay/IControl.h"
#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

class SensorController;

/// A sensor's tap control: counts the demanded taps down and judges the last one by
/// the ball's distance from the sensor.
class ControlMultiTap : public Engine::Component, public IControl {
public:
    // Set in the scene layout.
    SensorController* m_sensorController = nullptr;
    Engine::SpriteRenderer* m_sensorSprite = nullptr;
    Engine::Sprite m_spriteTapx1;
    Engine::Sprite m_spriteTapx2;
    Engine::Sprite m_spriteTapx3;

    /// Taps the current move demands; set by SensorController::Activate.
    std::uint32_t m_tapsRequired = 2;
    /// Taps still to make in the current move.
    std::uint32_t m_tapsRemaining = 0;

    void Activate() override;
    void BallEntersArea() override {}
    void OnTouchBegan() override;
    std::string DisplayText() const override;
    /// Shows the picture and the gesture caption for the taps left.
    void RefreshView();
};
