/*
 * Holds the localized text files against each other and against the keys the game uses. Those keys
 * come from a fixed list, from prefixes joined to names in live game data, and from a scan of the
 * source folders for quoted literals. They are looked up in the English file only, which is enough
 * because another test requires the French file to have the same keys.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "countries/Countries.h"
#include "progression/ChallengeManager.h"
#include "progression/StatsManager.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when nothing can be read, as for a subfolder met during the source scan,
// which then adds no keys.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of one text file, failing on a repeated one.
std::set<std::string> KeysOf(const std::string& language) {
    const fs::path path = fs::path(PELOTRIX_SOURCE_DIR) / "resources/Localization" / (language + ".json");
    const nlohmann::json file = nlohmann::json::parse(ReadFile(path));
    std::set<std::string> keys;
    for (const auto& item : file.at("items")) {
        const std::string key = item.at("key");
        EXPECT_TRUE(keys.insert(key).second) << language << " repeats " << key;
        EXPECT_FALSE(item.at("value").get<std::string>().empty()) << language << " leaves " << key << " empty";
    }
    return keys;
}

std::string Upper(std::string text) {
    // The unsigned char matters: toupper is undefined for most negative values, which a plain char
    // may hold for accented letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// Every "UI_..." literal in the game's sources.
std::set<std::string> UiKeysInCode() {
    // Group 1 leaves out the quotes. "UI_PLAY" yields UI_PLAY, while "UI_play" yields nothing,
    // since the closing quote must follow the capitals directly.
    const std::regex literal("\"(UI_[A-Z0-9_]+)\"");
    std::set<std::string> keys;
    for (const char* folder : {"framework", "gameplay", "progression", "countries", "shell", "scenes"}) {
        const fs::path dir = fs::path(PELOTRIX_SOURCE_DIR) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            // Kept in a variable because the regex iterators point into it.
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                keys.insert((*it)[1]);
        }
    }
    return keys;
}

}  // namespace

TEST(TextKeys, BothLanguagesHoldTheSameKeys) { EXPECT_EQ(KeysOf("en"), KeysOf("fr")); }

TEST_F(EngineTest, EveryKeyTheGameLooksUpExists) {
    LoadLayout(BuildStartup);
    std::set<std::string> used = {
        "NEXT_CHALLENGE", "CHALLENGE_COMPLETED", "LEVEL_UP",    "LEVEL",         "NEW_HIGH_SCORE_NOTIFICATION",
        "NOTIF_CALLBACK", "NOTIF_CALLBACK_BODY", "UNLOCK_BALL", "UNLOCK_OUTFIT", "UNLOCK_SUPPORTERS",
        "LEAGUE_NATIONS", "LEAGUE_LVL",          "YOU"};
    auto* challenges = Zarvo::ChallengeManager::Instance();
    for (const auto* ladder : {&challenges->Challenges(), &challenges->Achievements()})
        for (const Zarvo::Challenge& goal : *ladder) used.insert("CHALLENGE_" + Upper(goal.m_name));
    for (const auto& [name, stat] : Zarvo::StatsManager::Instance()->Stats()) used.insert("OBJ_" + name);
    for (const Country& country : Countries::s_countries) used.insert("COUNTRY_" + Upper(country.m_name));
    const std::set<std::string> ui = UiKeysInCode();
    used.insert(ui.begin(), ui.end());

    const std::set<std::string> keys = KeysOf("en");
    for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << "missing text: " << key;
    // The floor is 104, of which 13 are the names listed above. It catches a source that yields
    // too few keys, which the loop over the gathered keys cannot notice.
    EXPECT_GE(used.size(), 13u + 39u + 4u + 14u + 34u);
}
