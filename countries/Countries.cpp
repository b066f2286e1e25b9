/*
 * Keeps the country table, looks countries up by name or code, and finds their flag and ball
 * pictures. The player's choice lives in two places, a stored name and a cached pointer into the
 * table; SelectCountry writes both, and GetSelectedCountry fills the cache from the stored name
 * when it is empty.
 */
#include "countries/Countries.h"

#include <cctype>

#include "countries/Ranking.h"
#include "framework/SceneNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

// One search for both lookups: the caller names the field to compare through a pointer to member.
// The result points into the constant table, so callers may keep it and must not delete it.
const Country* FindBy(std::string Country::*field, const std::string& value) {
    for (const Country& country : Countries::s_countries)
        if (country.*field == value) return &country;
    return nullptr;
}

// Compares the full sprite name and passes over empty entries in the set; no match gives an empty
// sprite.
Engine::Sprite FindInSet(const std::string& folder, const std::string& spriteName) {
    for (const Engine::Sprite& sprite : Engine::Resources::LoadAllSprites(folder))
        if (sprite && sprite->name == spriteName) return sprite;
    return nullptr;
}

}  // namespace

// Five codes are the ranking server's own, not ISO: CO, GE, GB, GA and SO.
const std::vector<Country> Countries::s_countries = {
    {"algeria", "DZ", true},      {"angola", "AO", true},      {"burkina_faso", "BF", true},
    {"benin", "BJ", true},        {"burundi", "BI", true},     {"cameroon", "CM", true},
    {"cabo_verde", "CV", true},   {"comoros", "CO", true},     {"dr_congo", "CD", true},
    {"egypt", "EG", true},        {"ethiopia", "ET", true},    {"equatorial_guinea", "GE", false},
    {"ghana", "GH", true},        {"guinea", "GN", true},      {"guinea_bissau", "GW", false},
    {"gabon", "GB", true},        {"gambia", "GA", false},     {"ivory_coast", "CI", true},
    {"kenya", "KE", true},        {"madagascar", "MG", false}, {"mali", "ML", false},
    {"mauritania", "MR", false},  {"morocco", "MA", true},     {"malawi", "MW", false},
    {"namibia", "NA", true},      {"nigeria", "NG", true},     {"senegal", "SN", true},
    {"south_africa", "ZA", true}, {"sudan", "SO", false},      {"sierra_leone", "SL", false},
    {"tanzania", "TZ", false},    {"tunisia", "TN", true},     {"uganda", "UG", true},
    {"zimbabwe", "ZW", false},
};

// Only a hit is cached. While the stored name matches no country, each call searches the table
// again and returns null.
const Country* Countries::GetSelectedCountry() {
    if (!m_selectedCountry) m_selectedCountry = FindCountryByName(selectedCountry.Get());
    return m_selectedCountry;
}

std::string Countries::GetSelectedCountryCode() {
    const Country* country = GetSelectedCountry();
    return country ? country->m_code : "";
}

const Country* Countries::FindCountryByName(const std::string& countryName) {
    return FindBy(&Country::m_name, countryName);
}

const Country* Countries::FindCountryByCode(const std::string& code) { return FindBy(&Country::m_code, code); }

// The cache and the stored name change together, before the check, so an unknown name also clears
// the previous choice. It then returns early: no ranking request and no scene load.
void Countries::SelectCountry(const std::string& countryName, bool loadGameScene) {
    m_selectedCountry = FindCountryByName(countryName);
    selectedCountry.Set(countryName);
    if (!m_selectedCountry) {
        Engine::Log::Info("SelectCountry country not found: " + countryName);
        return;
    }
    // Without a ranking client in the scene there is no record to refresh.
    if (Ranking* ranking = Ranking::Instance()) ranking->GetSelectedCountryScore(m_selectedCountry->m_code);
    Engine::Log::Info("Selected country: " + m_selectedCountry->m_name);
    if (loadGameScene) Engine::World::Current().LoadScene(SceneNames::Game);
}

void Countries::SelectDefaultCountry() {
    if (!GetSelectedCountry()) SelectCountry(selectedCountry.Get(), false);
}

Engine::Sprite Countries::GetCountrySprite(const std::string& name) {
    if (Engine::Sprite flag = FindInSet("images/flags", "flags_" + name)) return flag;
    return Engine::Resources::LoadSprite("images/Flags2022/flag_" + name);
}

// For "ghana" this looks for "country_balls_2_ghana". There is no second place to look, unlike for
// flags, so callers must expect an empty sprite.
Engine::Sprite Countries::GetCountryBall(const std::string& name) {
    return FindInSet("images/country_balls_2", "country_balls_2_" + name);
}

std::string Countries::CountryNameKey(const std::string& name) {
    std::string key = "COUNTRY_" + name;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF. "south_africa" becomes "COUNTRY_SOUTH_AFRICA".
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}
