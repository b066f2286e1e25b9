#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The selected country's flag, points and level, filled once the ranking client
/// has the country's record; until then, after a failed exchange, that it has no connection.
class CountryProgressionWidget : public Engine::Component {
public:
    // Set by the scene layout; the last two keep their authored text.
    Engine::Text* m_countryScoreText = nullptr;
    Engine::Text* m_currentLevelText = nullptr;
    Engine::Text* m_nextLevelLabelText = nullptr;
    Engine::Text* m_nextUnlockedItemText = nullptr;
    Engine::Image* m_countryImage = nullptr;
    /// Optional: shown where the points would be while the ranking server cannot be reached.
    Engine::Text* m_noConnectionText = nullptr;

    void Start() override;
    void Update() override;

private:
    bool m_countryScoreSet = false;
};
