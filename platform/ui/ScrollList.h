#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;

/// A vertical scroll view: its object is the viewport (children are clipped to it),
/// `content` a child whose height may exceed the viewport; dragging or the mouse
/// wheel moves the content between its top and bottom ends.
class ScrollList : public Component {
public:
    void SetContent(GameObject* content) { m_content.Reset(content); }
    GameObject* Content() const { return m_content.Get(); }
    /// 0 shows the top of the content, 1 its bottom.
    float Position() const;
    void SetPosition(float normalized);
    /// Moves the content by canvas units (positive shows lower rows).
    void ScrollBy(float units);

    void Update() override;

private:
    float MaxOffset() const;
    Ref<GameObject> m_content;
    bool m_dragging = false;
    float m_lastPointerY = 0;
};

}  // namespace Engine
