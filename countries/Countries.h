#pragma once
#include <string>
#include <vector>

#include "countries/Country.h"
#include "framework/PersistentMember.h"
#include "framework/PreferenceKeys.h"
#include "framework/Singleton.h"
#include "platform/services/Resources.h"

/// The fixed catalogue of the 34 countries and the player's choice among them.
class Countries : public Zarvo::Singleton<Countries> {
public:
    /// The catalogue, in the order the local league receives its name-list countries.
    static const std::vector<Country> s_countries;

    /// The chosen country, or none; looked up once and cached.
    const Country* GetSelectedCountry();
    /// Its code, "" when none is chosen.
    std::string GetSelectedCountryCode();
    /// Exact, case-sensitive matches; none when absent.
    static const Country* FindCountryByName(const std::string& countryName);
    static const Country* FindCountryByCode(const std::string& code);

    /// Stores the choice (even an unknown name), fetches the country's ranking record
    /// and, when asked, loads "Game".
    void SelectCountry(const std::string& countryName, bool loadGameScene);
    void SelectCountryLoadGameplay(const std::string& countryName) { SelectCountry(countryName, true); }
    /// Selects the stored choice again when nothing is cached yet.
    void SelectDefaultCountry();

    /// The flag from the "images/flags" set, else "images/Flags2022/flag_" + name; none if neither.
    static Engine::Sprite GetCountrySprite(const std::string& name);
    static Engine::Sprite GetCountryBall(const std::string& name);
    /// The text key of a country's display name: "COUNTRY_" + the name key in upper case.
    static std::string CountryNameKey(const std::string& name);

private:
    Zarvo::PersistentString selectedCountry{PreferenceKeys::SelectedCountry, ""};
    const Country* m_selectedCountry = nullptr;
};
