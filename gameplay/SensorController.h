#pragma once
#include <string>

#include "platform/engine/Component.h"

class ControlMultiTap;
namespace Engine {
class GameObject;
}

/// One tap zone by the character's body. Its object also carries the sensor's
/// animator (triggers "GoToIdle", "Progress", "Success") and a trigger collider
/// through which taps find it.
class SensorController : public Engine::Component {
public:
    /// The taps a move demands.
    enum class ControlType { Tap = 0, Tapx2 = 1, Tapx3 = 2 };

    // Set in the scene layout.
    ControlMultiTap* m_controlTap = nullptr;
    Engine::GameObject* m_tutorialOverlay = nullptr;

    /// Prepares the sensor for a move demanding `controlType` taps.
    void Activate(ControlType controlType);
    void OnTouchBegan();
    void TapProgress();
    void TapSuccess();
    void ShowTutorialOverlay(bool show);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void SetAnimatorTrigger(const std::string& trigger);
};
