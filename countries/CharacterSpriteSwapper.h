#pragma once
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

/// On the character: after the animation has chosen each frame's default picture,
/// puts the country's outfit frame of the same name in its place.
class CharacterSpriteSwapper : public Engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

    /// The head, foot and knee outfit sets, later sets replacing same-named frames.
    void LoadCharacterSpriteSheets();

private:
    std::map<std::string, Engine::Sprite> spriteSheet;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    std::string m_countryName;
};
