#pragma once
#include "platform/engine/Component.h"

/// Makes its UI element taller by what a window taller than 9:16 shows above and below
/// the safe area, about its pivot: laid out for 9:16, a list gets the extra rows.
class TallWindowGrowth : public Engine::Component {
public:
    float m_baseHeight = 0;  // canvas units, at 9:16

    /// Canvas units a window shows beyond the safe area's height (0 at 9:16 and wider).
    static float ExtraHeight();

    void Start() override { Grow(); }
    void LateUpdate() override { Grow(); }

private:
    void Grow();
};
