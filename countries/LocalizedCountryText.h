#pragma once
#include "platform/engine/Component.h"

/// On a label authored with a country's English name ("burkina faso"): shows the
/// name in the player's language instead.
class LocalizedCountryText : public Engine::Component {
public:
    void Start() override;
};
