#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

/// On a leaderboard's scroll list: each time the rows are filled anew or the list is shown
/// again, scrolls so that the player's own row (the bold one) sits in the middle of the view.
class ScrollToOwnRow : public Engine::Component {
public:
    Engine::GameObject* m_rows = nullptr;  // the rows' parent, inside the list's content

    void OnEnable() override { m_firstRow.Reset(nullptr); }
    void LateUpdate() override;

private:
    void ScrollTo(const Engine::GameObject& row);

    Engine::Ref<Engine::GameObject> m_firstRow;  // tells a new filling from the last one
};
