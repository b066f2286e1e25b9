/*
 * Start uses the label's authored text as the key and overwrites it with the result, so a second
 * run would look up the displayed text instead.
 */
#include "framework/LocalizedText.h"

#include "framework/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace Zarvo {

void LocalizedText::Start() {
    Engine::Text* label = GetGameObject()->GetComponent<Engine::Text>();
    if (!label) {
        Engine::Log::Warning("LocalizedText without a text label on " + GetGameObject()->Name());
        return;
    }
    label->SetText(LocalizationManager::GetLocalizedValue(label->GetText()));
}

}  // namespace Zarvo
