#pragma once
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

/// In the round's scenery: hangs the selected country's supporter flags; a variant
/// the country lacks leaves its flags hidden.
class FlagsSkinController : public Engine::Component {
public:
    // Set by the scene layout, each on an object of its own.
    Engine::SpriteRenderer* m_flagTriangle1 = nullptr;
    Engine::SpriteRenderer* m_flagTriangle2 = nullptr;
    Engine::SpriteRenderer* m_flagRect1 = nullptr;
    Engine::SpriteRenderer* m_flagRect2 = nullptr;
    Engine::SpriteRenderer* m_flagRect3D = nullptr;
    Engine::SpriteRenderer* m_flagRectAlt = nullptr;

    void Start() override;
    void ApplyCountryFlags();

private:
    std::map<std::string, Engine::Sprite> spriteSheet;
};
