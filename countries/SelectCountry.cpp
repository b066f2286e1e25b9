/*
 * Switches the menu between the selected country's panel and the country list, with the selection
 * itself held by Countries. Start requests the default first and then reads the selection back, so
 * the panels reflect the outcome. Continuing goes through ChooseCountry, just like a new pick.
 */
#include "countries/SelectCountry.h"

#include "countries/Countries.h"
#include "framework/LocalizationManager.h"
#include "platform/engine/Input.h"

void SelectCountry::Start() {
    Countries::Instance()->SelectDefaultCountry();
    const Country* selected = Countries::Instance()->GetSelectedCountry();
    m_selectedCountryPanel->SetActive(selected != nullptr);
    m_countryListPanel->SetActive(selected == nullptr);
    if (!selected) return;
    m_countryImage->SetSprite(Countries::GetCountrySprite(selected->m_name));
    m_countryName->SetText(Zarvo::LocalizationManager::GetLocalizedValue(Countries::CountryNameKey(selected->m_name)));
}

void SelectCountry::Update() {
    // Escape counts only while the selected panel is on show, so it does nothing on the list.
    if (m_selectedCountryPanel->ActiveInHierarchy() && Engine::Input::GetKeyDown(Engine::Key::Escape)) ResetSelected();
}

void SelectCountry::ChooseCountry(const std::string& countryName) {
    m_loadingPanel->SetActive(true);
    Countries::Instance()->SelectCountry(countryName, true);
}

void SelectCountry::ContinueWithSelectedCountry() {
    if (const Country* selected = Countries::Instance()->GetSelectedCountry()) ChooseCountry(selected->m_name);
}

void SelectCountry::ResetSelected() {
    Countries::Instance()->SelectCountry("", false);
    m_selectedCountryPanel->SetActive(false);
    m_countryListPanel->SetActive(true);
}
