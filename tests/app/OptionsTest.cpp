// Where the game's settings come from: the command line, then the environment, then the
// player's configuration file, then the system's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

namespace fs = std::filesystem;

// Sets the variables for one test and puts the old values back.
class Environment {
public:
    // Both as the argument and in the saved list, nullopt stands for a variable that does not
    // exist, which differs from one set to an empty string. The name is kept as a bare pointer, so
    // it has to outlive this object; the tests pass string literals.
    void Set(const char* name, const std::optional<std::string>& value) {
        // The old value is copied before anything is set, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Environment() {
        // Undoing in reverse order matters when one name was set twice: with 1 and then 2 saved
        // for it, 2 is put back first and 1 last, which is the value it began with.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; a folder left by an
        // earlier process with the same id is removed first.
        m_dir = fs::temp_directory_path() / ("pelotrix-options-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        m_environment.Set("HOME", (m_dir / "home").string());
        m_environment.Set("XDG_CONFIG_HOME", (m_dir / "user").string());
        // The colon separates the folders of the list, and the order counts: system1 is expected
        // to win over system2.
        m_environment.Set("XDG_CONFIG_DIRS", (m_dir / "system1").string() + ":" + (m_dir / "system2").string());
        // Unset explicitly, because a value from the developer's own shell would win over the
        // files the tests write.
        m_environment.Set("PELOTRIX_RANKING_URL", std::nullopt);
        m_environment.Set("PELOTRIX_CA_FILE", std::nullopt);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Replaces the whole file on each call. The stream is a temporary, so it is closed and its
    // text is on disk by the end of the statement, before a test parses.
    void WriteConfig(const std::string& folder, const std::string& text) {
        fs::create_directories(m_dir / folder / "pelotrix");
        std::ofstream(m_dir / folder / "pelotrix" / "pelotrix.conf") << text;
    }
    // Answers nullopt on success and the error text otherwise. The arguments are taken by value
    // because argv needs writable strings and the program's name has to come first.
    std::optional<std::string> Parse(std::vector<std::string> args, Options& out) {
        args.insert(args.begin(), "pelotrix");
        std::vector<char*> argv;
        // The pointers are collected after the insertion above; growing args later would leave
        // them dangling.
        for (std::string& arg : args) argv.push_back(arg.data());
        return ParseOptions(int(argv.size()), argv.data(), out);
    }

    fs::path m_dir;
    Environment m_environment;
};

TEST_F(OptionsTest, EachSourceCountsOnlyWhereTheOnesBeforeItAreSilent) {
    struct Case {
        const char* name;
        bool commandLine, environment, user, system1, system2;
        std::string expected;
    };
    // Each row silences the strongest source still speaking, so the expected address moves one
    // source down per row until none is left.
    for (const Case& c : {Case{"command line", true, true, true, true, true, "https://cli.example"},
                          Case{"environment", false, true, true, true, true, "https://env.example"},
                          Case{"player's file", false, false, true, true, true, "https://user.example"},
                          Case{"first system folder", false, false, false, true, true, "https://system1.example"},
                          Case{"second system folder", false, false, false, false, true, "https://system2.example"},
                          Case{"none: the build's default", false, false, false, false, false, ""}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        // Declared inside the loop, so it restores the address variable at the end of each row,
        // before the fixture's own values are put back.
        Environment environment;
        environment.Set("PELOTRIX_RANKING_URL",
                        c.environment ? std::optional<std::string>("https://env.example") : std::nullopt);
        // The file has spaces around the equals sign and a comment after the value; the expected
        // address has neither, so both must be stripped. The system1 file has no spaces, which
        // must work as well.
        if (c.user) WriteConfig("user", "ranking-url = https://user.example  # the player's own\n");
        if (c.system1) WriteConfig("system1", "# for everyone\nranking-url=https://system1.example\n");
        if (c.system2) WriteConfig("system2", "ranking-url = https://system2.example\nca-file = /etc/ca.pem\n");
        Options options;
        std::vector<std::string> args{"--headless"};
        if (c.commandLine) args.push_back("--ranking-url=https://cli.example");
        ASSERT_EQ(Parse(args, options), std::nullopt);
        EXPECT_EQ(options.rankingUrl, c.expected);
        EXPECT_TRUE(options.headless);
        // Each setting on its own: the CA file comes from the one file that names it.
        EXPECT_EQ(options.caFile, c.system2 ? "/etc/ca.pem" : "");
    }
}

TEST_F(OptionsTest, AnUnknownSettingIsSkippedAndABrokenFileIsNamed) {
    WriteConfig("user", "colour = blue\nranking-url = https://user.example\n");
    Options options;
    EXPECT_EQ(Parse({}, options), std::nullopt);
    EXPECT_EQ(options.rankingUrl, "https://user.example");

    // This line has no equals sign. The player's file has already given the address, yet the fault
    // must still be reported, so files further down the list are read too.
    WriteConfig("system1", "ranking-url https://nowhere\n");
    const std::optional<std::string> error = Parse({}, options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((m_dir / "system1" / "pelotrix" / "pelotrix.conf").string()), std::string::npos) << *error;
}

TEST_F(OptionsTest, OnlySettingsComeFromFiles) {
    WriteConfig("user", "frames = 5\n");
    Options options;
    EXPECT_EQ(Parse({}, options), std::nullopt);
    // The field keeps its default of -1; a file that could set it would make it 5.
    EXPECT_EQ(options.frames, -1);
}

}  // namespace
