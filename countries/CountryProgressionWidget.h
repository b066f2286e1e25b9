#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The selected country's flag, points and level, filled once the ranking client
/// has the country's record.
class CountryProgressionWidget : public Engine::Component {
public:
    // Set by the scene layout; the last two keep their authored text.
    Engine::Text* m_countryScoreText = nullptr;
    Engine::Text* m_currentLevelText = nullptr;
    Engine::Text* m_nextLevelLabelText = nullptr;
    Engine::Text* m_nextUnlockedItemText = nullptr;
    Engine::Image* m_countryImage = nullptr;

    void Start() override;
    void Update() override;

private:
    bool m_countryScoreSet = false;
};
