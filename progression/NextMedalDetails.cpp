/*
 * Answers a tap by writing the progress of the first medal not yet won into the panel's lines,
 * then showing the panel. With no medal left it logs an error and leaves the panel as it was.
 */
#include "progression/NextMedalDetails.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "progression/ChallengeManager.h"

void NextMedalDetails::OnPointerClick() {
    Zarvo::Challenge* next = Zarvo::ChallengeManager::Instance()->GetNextAchievement();
    if (!next) {
        Engine::Log::Error("NextMedalDetails: no next achievement!");
        return;
    }
    // Every medal has three objectives; a shorter list or fewer lines must not overrun.
    const std::size_t rows = std::min({std::size_t(3), m_objectivesProgressText.size(), next->m_objectives.size()});
    // Text lines beyond `rows` keep what they showed before.
    for (std::size_t i = 0; i < rows; ++i) m_objectivesProgressText[i]->SetText(next->m_objectives[i].ToString());
    m_nextMedalPanel->SetActive(true);
}
