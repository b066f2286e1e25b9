#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The main menu's country choice: the selected country's panel when one is chosen,
/// the list of all countries otherwise.
class SelectCountry : public Engine::Component {
public:
    // Set by the scene layout.
    Engine::GameObject* m_loadingPanel = nullptr;
    Engine::GameObject* m_selectedCountryPanel = nullptr;
    Engine::GameObject* m_countryListPanel = nullptr;
    Engine::Image* m_countryImage = nullptr;
    Engine::Text* m_countryName = nullptr;

    /// Shows the loading panel, stores the choice and loads the round.
    void ChooseCountry(const std::string& countryName);
    void ContinueWithSelectedCountry();
    /// Forgets the choice and shows the list.
    void ResetSelected();

    void Start() override;
    void Update() override;
};
