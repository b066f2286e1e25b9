/*
 * Dresses the character by sprite name: Start loads the selected country's sheets into a map, and
 * LateUpdate looks up the renderer's current sprite there.
 */
#include "countries/CharacterSpriteSwapper.h"

#include "countries/Countries.h"
#include "countries/Outfits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

// LateUpdate uses spriteRenderer unchecked, so it relies on the component being disabled here when
// there is none.
void CharacterSpriteSwapper::Start() {
    spriteRenderer = GetGameObject()->GetComponent<Engine::SpriteRenderer>();
    const Country* country = Countries::Instance()->GetSelectedCountry();
    // Without a country there is no outfit to put on: the default frames stay.
    if (!country || !spriteRenderer) return SetEnabled(false);
    m_countryName = country->m_name;
    Outfits::Make(m_countryName);
    LoadCharacterSpriteSheets();
}

void CharacterSpriteSwapper::LoadCharacterSpriteSheets() {
    spriteSheet.clear();
    for (const char* part : {"_tavik_head", "_tavik_foot", "_tavik_knee"})
        for (const Engine::Sprite& sprite : Engine::Resources::LoadAllSprites("Images/Outfits/" + m_countryName + part))
            if (sprite) spriteSheet[sprite->name] = sprite;
}

// An outfit sprite bears the name of the one it replaced, so if the animation sets nothing new,
// the next lookup finds it again. A name without an outfit frame keeps its picture.
void CharacterSpriteSwapper::LateUpdate() {
    const Engine::Sprite& current = spriteRenderer->GetSprite();
    if (!current) return;
    const auto outfit = spriteSheet.find(current->name);
    if (outfit == spriteSheet.end()) {
        Engine::Log::Error("Couldn't load sprite: " + current->name);
        return;
    }
    spriteRenderer->SetSprite(outfit->second);
}
