#pragma once
#include <string>

#include "platform/engine/Component.h"

/// A button action that loads a scene by name.
class LoadScene : public Engine::Component {
public:
    void Load(const std::string& sceneName);
};
