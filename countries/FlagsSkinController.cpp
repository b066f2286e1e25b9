/*
 * Dresses the flag renderers with the selected country's sprites. Start hides all six, then
 * ApplyCountryFlags loads the country's sprites into a map by name and shows the renderers whose
 * variant it finds; without a selected country they all stay hidden.
 */
#include "countries/FlagsSkinController.h"

#include <vector>

#include "countries/Countries.h"
#include "platform/engine/GameObject.h"

void FlagsSkinController::Start() {
    for (Engine::SpriteRenderer* flag :
         {m_flagRect1, m_flagRect2, m_flagTriangle1, m_flagTriangle2, m_flagRect3D, m_flagRectAlt})
        flag->GetGameObject()->SetActive(false);
    ApplyCountryFlags();
}

void FlagsSkinController::ApplyCountryFlags() {
    const Country* country = Countries::Instance()->GetSelectedCountry();
    if (!country) return;
    spriteSheet.clear();
    for (const Engine::Sprite& sprite :
         Engine::Resources::LoadAllSprites("Images/SupporterFlags/" + country->m_name + "_flag_supporter"))
        if (sprite) spriteSheet[sprite->name] = sprite;
    // For burkina_faso, the sprite burkina_faso_flag_supporter_1 goes to both triangle flags.
    const std::string prefix = country->m_name + "_flag_supporter_";
    const std::vector<std::pair<const char*, std::vector<Engine::SpriteRenderer*>>> variants = {
        {"0", {m_flagRect1, m_flagRect2}},
        {"1", {m_flagTriangle1, m_flagTriangle2}},
        {"2", {m_flagRect3D}},
        {"3", {m_flagRectAlt}},
    };
    for (const auto& [suffix, renderers] : variants) {
        const auto flag = spriteSheet.find(prefix + suffix);
        // Leaves these renderers as they are, which after Start means hidden.
        if (flag == spriteSheet.end()) continue;
        for (Engine::SpriteRenderer* renderer : renderers) {
            renderer->SetSprite(flag->second);
            renderer->GetGameObject()->SetActive(true);
        }
    }
}
