#pragma once
#include <string>

#include "platform/engine/Component.h"

/// A button action that opens a web address with the system's handler.
class OpenURL : public Engine::Component {
public:
    std::string m_url;
    void Open();
};
