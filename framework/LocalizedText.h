#pragma once
#include "platform/engine/Component.h"

namespace Zarvo {

/// Placed on a label authored with a text key: shows the key's text when the scene starts.
class LocalizedText : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Zarvo
