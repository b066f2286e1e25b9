// The game and the ranking server each carry the table of countries; they must agree
// on every code, in the same order, or scores land on the wrong country.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "countries/Countries.h"
#include "server/Catalogue.h"

namespace {

// "Guinea-Bissau" and "DR Congo" are the server's names of "guinea_bissau" and "dr_congo".
std::string NameKey(std::string_view displayName) {
    std::string key;
    for (const char c : displayName)
        key += (c == ' ' || c == '-') ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

TEST(CountryTablesTest, TheGameAndTheServerListTheSameCountriesInTheSameOrder) {
    const auto server = PelotrixRanking::Countries();
    ASSERT_EQ(Countries::s_countries.size(), server.size());
    for (std::size_t i = 0; i < server.size(); ++i) {
        EXPECT_EQ(Countries::s_countries[i].m_code, server[i].code) << i;
        EXPECT_EQ(Countries::s_countries[i].m_name, NameKey(server[i].name)) << i;
    }
}

}  // namespace
