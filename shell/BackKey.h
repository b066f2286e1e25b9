#pragma once
#include <string>

#include "platform/engine/Component.h"

/// The phone's back key (Escape on the desktop) loads the scene named in the layout.
class BackKey : public Engine::Component {
public:
    std::string m_sceneName;
    void Update() override;
};
