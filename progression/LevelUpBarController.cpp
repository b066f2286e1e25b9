/*
 * Keeps the level bar in step with the experience system, redrawing it on each onXPWon event. The
 * total and level are read from the system, not from the event, so a redraw with an amount of 0 is
 * just as correct. The subscription lasts from OnEnable to OnDisable.
 */
#include "progression/LevelUpBarController.h"

#include <string>

#include "framework/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionSystem.h"

namespace Zarvo {

void LevelUpBarController::OnEnable() {
    // Created before we listen: its creation step raises onXPWon, and a handler that
    // asked for the instance from inside its own creation would never return.
    ProgressionSystem::Instance();
    m_subscription = ProgressionSystem::onXPWon.Subscribe([this](int xp) { RefreshView(xp); });
}

void LevelUpBarController::OnDisable() { ProgressionSystem::onXPWon.Unsubscribe(m_subscription); }

void LevelUpBarController::RefreshView(int /*_xpWon*/) {
    ProgressionSystem* progression = ProgressionSystem::Instance();
    if (!progression) return;
    const int level = progression->GetCurrentLevel();
    m_currentLevelText->SetText(std::to_string(level));
    // No next level exists here; without the return the label would read 31.
    if (level == ProgressionSystem::MaxLevel) {
        m_levelUpSlider->SetValue(1);
        m_nextLevelText->SetText("");
        GetGameObject()->SetActive(false);
        return;
    }
    // At level 4 with 180 XP, start is 150 and end 210, so the bar stands at 30 / 60 = 0.5.
    const int start = ProgressionSystem::TotalXPRequiredForLevel(level - 1);
    const int end = ProgressionSystem::TotalXPRequiredForLevel(level);
    m_levelUpSlider->SetValue(float(progression->GetXP() - start) / float(end - start));
    m_nextLevelText->SetText(std::to_string(level + 1));
    if (m_xpText)
        m_xpText->SetText(LocalizationManager::FormatInteger(progression->GetXP() - start) + " / " +
                          LocalizationManager::FormatInteger(end - start) + " " +
                          LocalizationManager::GetLocalizedValue("UI_LEVEL_BAR_XP"));
}

}  // namespace Zarvo
