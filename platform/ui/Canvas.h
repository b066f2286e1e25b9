#pragma once
#include "platform/engine/Component.h"

namespace Engine {

/// The root of a UI tree, laid out on a 1080 x 1920 reference and scaled to the
/// screen's 9:16 safe area. A disabled canvas is neither drawn nor clicked. Higher orders draw on top
/// (all canvases draw above the world).
class Canvas : public Component {
public:
    static constexpr float ReferenceWidth() { return 1080; }
    static constexpr float ReferenceHeight() { return 1920; }
    /// Screen pixels per canvas unit.
    static float ScaleFactor();

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    int m_sortingOrder = 0;
};

}  // namespace Engine
