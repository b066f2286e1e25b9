/*
 * Turns the authored label into a key, so "burkina faso" becomes burkina_faso for CountryNameKey,
 * and replaces it with the translation; an object without a Text is left alone.
 */
#include "countries/LocalizedCountryText.h"

#include <algorithm>

#include "countries/Countries.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void LocalizedCountryText::Start() {
    auto* label = GetGameObject()->GetComponent<Engine::Text>();
    if (!label) return;
    std::string name = label->GetText();
    std::replace(name.begin(), name.end(), ' ', '_');
    label->SetText(Zarvo::LocalizationManager::GetLocalizedValue(Countries::CountryNameKey(name)));
}
