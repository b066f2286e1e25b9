#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

/// Keeps its UI element over the slot the screen keeps free for it at the moment: the
/// last of its slots that is on screen (active, on an enabled canvas). A toast or a
/// banner thus rests where the screen under it leaves room, in play and at game over.
class SlotFollower : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_slots;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};
