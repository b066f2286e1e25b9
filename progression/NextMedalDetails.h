#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

/// Placed on the tappable next-medal element: a tap fills the panel with the next
/// medal's objectives and their progress, then shows it.
class NextMedalDetails : public Engine::Component {
public:
    Engine::GameObject* m_nextMedalPanel = nullptr;
    /// One line per objective, in objective order.
    std::vector<Engine::Text*> m_objectivesProgressText;

    void OnPointerClick() override;
};
