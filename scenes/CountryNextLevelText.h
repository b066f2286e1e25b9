#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class Text;
}

/// Beside the country panel's level: how many points the country still needs for its
/// next level ("Next level in 1,250"), once the ranking client has the country's
/// record; empty at the top level.
class CountryNextLevelText : public Engine::Component {
public:
    Engine::Text* m_text = nullptr;

    void Update() override;
};
