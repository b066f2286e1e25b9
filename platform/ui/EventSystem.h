#pragma once
#include "platform/engine/Application.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;

/// Routes pointer presses to the UI: the topmost raycast-target Image under the
/// pointer (in drawing order) takes the press, so the world does not see it; a
/// release over the same element clicks it (OnPointerClick on its components, and
/// on its parents' up to the first that handles clicks).
class EventSystem : public System {
public:
    /// The current engine's.
    static EventSystem& Instance();
    void Run() override;

    /// The UI element that a press at this screen point would hit, or none.
    GameObject* HitTest(Vec2 screenPoint) const;

private:
    Ref<GameObject> m_pressed;
    Vec2 m_pressPoint;
};

}  // namespace Engine
