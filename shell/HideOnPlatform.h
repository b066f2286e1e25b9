#pragma once
#include <string>

#include "platform/engine/Component.h"

/// Hides its object on the platforms it is flagged for. The desktop build counts as
/// the development editor.
class HideOnPlatform : public Engine::Component {
public:
    bool m_editor = false;
    bool m_iOS = false;
    bool m_android = false;
    void Awake() override;
};
