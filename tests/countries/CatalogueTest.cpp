/*
 * Exercises the country table's lookups, its order and name lists, and the way a choice is stored,
 * restored and turned into a scene load. The lookups and pictures are static calls on Countries,
 * while selection goes through Countries::Instance() and the selectedCountry preference. Clearing
 * the world drops the instance but leaves the preferences, which is how a restart is imitated.
 * Selection outcomes are read from the store, the captured log and, after a Step(), the active
 * scene name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestResources.h"
#include "countries/Countries.h"
#include "platform/engine/World.h"
#include "platform/services/Preferences.h"
#include "support/EngineTest.h"

namespace {

class CatalogueTest : public EngineTest {};

struct NameCase {
    const char* name;
    // A null code marks a name that must not be found, so one table holds both hits and misses.
    const char* code;  // nullptr: not found
};

// The match is on the whole lower-case key: a capital, a trailing space or a code such as "GA" in
// place of a name all miss.
TEST_F(CatalogueTest, FindsNamesExactly) {
    const NameCase cases[] = {{"algeria", "DZ"}, {"Algeria", nullptr}, {"ALGERIA", nullptr},
                              {"GA", nullptr},   {"", nullptr},        {"gambia", "GA"},
                              {"gabon", "GB"},   {"sudan", "SO"},      {"kenya ", nullptr}};
    for (const NameCase& c : cases) {
        const Country* found = Countries::FindCountryByName(c.name);
        if (!c.code) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->m_code, c.code) << c.name;
    }
}

// Several codes differ from ISO 3166: sudan is "SO" here, not "SD", and gambia is "GA", not "GM".
// The ISO forms must therefore miss, and so must a lower-case "ga".
TEST_F(CatalogueTest, FindsTheServersOwnCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"GA", "gambia"}, {"GB", "gabon"},   {"CO", "comoros"}, {"GE", "equatorial_guinea"},
        {"SO", "sudan"},  {"DZ", "algeria"}, {"ZW", "zimbabwe"}};
    for (const auto& [code, name] : cases) {
        const Country* found = Countries::FindCountryByCode(code);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->m_name, name) << code;
    }
    for (const char* absent : {"GM", "GQ", "KM", "SD", "ga", ""})
        EXPECT_EQ(Countries::FindCountryByCode(absent), nullptr);
}

TEST_F(CatalogueTest, KeepsItsOrderAndNameListCountries) {
    std::vector<std::string> withNames;
    for (const Country& country : Countries::s_countries)
        if (country.m_hasLeaderboardNames) withNames.push_back(country.m_name);
    // Both sizes are asserted first because the fixed indexes below, up to 28, and the back()
    // calls would be undefined on a shorter table.
    ASSERT_EQ(Countries::s_countries.size(), 34u);
    ASSERT_EQ(withNames.size(), 23u);
    EXPECT_EQ(Countries::s_countries.front().m_name, "algeria");
    EXPECT_EQ(Countries::s_countries[3].m_name, "benin");  // after burkina_faso: not alphabetical
    EXPECT_EQ(Countries::s_countries[15].m_name, "gabon");
    EXPECT_EQ(Countries::s_countries[28].m_name, "sudan");
    EXPECT_EQ(Countries::s_countries.back().m_name, "zimbabwe");
    EXPECT_EQ(withNames[2], "burkina_faso");
    EXPECT_EQ(withNames.back(), "uganda");
}

// Each name-list country ships at least 40 names, one per line. Every piece between
// line breaks is a name, so an empty line, or a break at the very end, would add a
// nameless player to the league.
TEST_F(CatalogueTest, ShipsANameListForEveryCountryMarkedSo) {
    std::vector<std::string> endingWithABreak;
    for (const Country& country : Countries::s_countries) {
        if (!country.m_hasLeaderboardNames) continue;
        const auto text = Engine::Resources::LoadText("LeaderboardSystem/name_list_" + country.m_name);
        // An empty text must stop the test here, since back() on an empty string is undefined.
        ASSERT_TRUE(text && !text->empty()) << country.m_name;
        // getline yields no final empty piece for a text ending in a line feed: "a\nb\n" reads as
        // two lines. The loop below would miss a closing break, so it is looked for here.
        if (text->back() == '\n' || text->back() == '\r') endingWithABreak.push_back(country.m_name);
        std::istringstream lines(*text);
        int names = 0;
        // A comma would split the name when the league is read back from its comma-separated
        // lines. getline cuts at line feeds alone, so a carriage return would stay in the name.
        for (std::string line; std::getline(lines, line); ++names)
            EXPECT_TRUE(!line.empty() && line.find_first_of(",\r") == std::string::npos)
                << country.m_name << " " << names;
        EXPECT_GE(names, 40) << country.m_name;
    }
    EXPECT_TRUE(endingWithABreak.empty())
        << "name lists ending with a line break: " << ::testing::PrintToString(endingWithABreak);
}

TEST_F(CatalogueTest, StoresTheChoiceAndKeepsItAcrossRestarts) {
    Countries::Instance()->SelectCountry("kenya", false);
    EXPECT_EQ(Engine::Preferences::Store().GetString("selectedCountry"), "kenya");
    EXPECT_EQ(Logged("Selected country: kenya"), 1);

    Engine::World::Current().Clear();  // a new process sees only the store
    const Country* selected = Countries::Instance()->GetSelectedCountry();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->m_name, "kenya");
}

// The preference is written even when the lookup fails, so "Kenya" ends up stored while nothing is
// held. Passing true must not load the round in that case.
TEST_F(CatalogueTest, StoresAnUnknownNameButSelectsNothing) {
    // The empty builder gives a scene load somewhere to go, so a load made by mistake would show
    // up in the active scene name.
    Engine::World::Current().RegisterScene("Game", [] {});
    Countries::Instance()->SelectCountry("Kenya", true);
    Step();
    EXPECT_EQ(Engine::Preferences::Store().GetString("selectedCountry"), "Kenya");
    EXPECT_EQ(Countries::Instance()->GetSelectedCountry(), nullptr);
    EXPECT_EQ(Logged("SelectCountry country not found: Kenya"), 1);
    EXPECT_NE(Engine::World::Current().ActiveSceneName(), "Game");
}

// The false argument selects without leaving the scene; SelectCountryLoadGameplay does both. The
// Step() before each check lets a requested load take effect.
TEST_F(CatalogueTest, LoadsTheRoundOnlyWhenAsked) {
    Engine::World::Current().RegisterScene("Game", [] {});
    Countries::Instance()->SelectCountry("ghana", false);
    Step();
    EXPECT_NE(Engine::World::Current().ActiveSceneName(), "Game");
    Countries::Instance()->SelectCountryLoadGameplay("ghana");
    Step();
    EXPECT_EQ(Engine::World::Current().ActiveSceneName(), "Game");
}

TEST_F(CatalogueTest, FirstLaunchHasNoSelection) {
    Countries::Instance()->SelectDefaultCountry();
    EXPECT_EQ(Countries::Instance()->GetSelectedCountry(), nullptr);
    EXPECT_EQ(Engine::Log::Captured().back().text, "SelectCountry country not found: ");
}

TEST_F(CatalogueTest, DefaultSelectionDoesNothingWhenOneIsHeld) {
    Countries::Instance()->SelectCountry("mali", false);
    // SelectCountry writes to the log itself, so its messages are dropped before checking that the
    // default selection stays silent.
    Engine::Log::ClearCaptured();
    Countries::Instance()->SelectDefaultCountry();
    EXPECT_TRUE(Engine::Log::Captured().empty());
}

TEST_F(CatalogueTest, FlagFallsBackToTheSingleFlagPicture) {
    TestResources resources(m_dataDir);
    const std::string set = resources.Add("images/flags/flags_kenya.svg");
    // Kenya has both pictures, which shows that the one under images/flags wins. Mali has just the
    // single picture and sudan has neither, so the three outcomes are all covered.
    resources.Add("images/Flags2022/flag_kenya.svg");
    const std::string single = resources.Add("images/Flags2022/flag_mali.svg");
    resources.Add("images/country_balls_2/country_balls_2_kenya.svg");

    ASSERT_TRUE(Countries::GetCountrySprite("kenya"));
    EXPECT_EQ(Countries::GetCountrySprite("kenya")->file, set);
    ASSERT_TRUE(Countries::GetCountrySprite("mali"));
    EXPECT_EQ(Countries::GetCountrySprite("mali")->file, single);
    EXPECT_FALSE(Countries::GetCountrySprite("sudan"));
    EXPECT_TRUE(Countries::GetCountryBall("kenya"));
    EXPECT_FALSE(Countries::GetCountryBall("mali"));  // balls have no fallback
}

}  // namespace
