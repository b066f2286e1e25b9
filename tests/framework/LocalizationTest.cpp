/*
 * Checks how whole numbers are grouped in each culture, how the text table is read from its JSON
 * file, and what lookups and labels answer for unknown keys. The loaded table outlives a single
 * test, so tests that need it unloaded run their body in a new process through InFreshProcess.
 * There a failed expectation is printed to the error stream and turned into a nonzero exit code,
 * which the parent test checks. Tests on TextFileTest read a file they write themselves; those on
 * EngineTest leave the resource roots alone.
 */
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/LocalizationManager.h"
#include "framework/LocalizedText.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"
#include "platform/ui/Text.h"
#include "scenes/Startup.h"
#include "support/EngineTest.h"

using Zarvo::CultureInfo;
using Zarvo::LocalizationManager;

namespace {

// The separator expected between French groups. A plain space looks the same in a failure message
// but compares unequal.
const std::string kNbsp = "\u00A0";

// A device whose user prefers `language`.
class SpeakingDevice : public Engine::DeviceBackend {
public:
    explicit SpeakingDevice(std::string language) : m_language(std::move(language)) {}
    std::string PreferredLanguage() override { return m_language; }

private:
    std::string m_language;
};

// Call this before the first load, because the table that is loaded follows the device's language.
void PreferLanguage(const std::string& language) {
    Engine::Device::Install(std::make_unique<SpeakingDevice>(language));
}

// Ends a fresh run: its failures go to the error stream, where the parent shows them.
[[noreturn]] void ExitWithFailures() {
    // Failures recorded in the child are unknown to the parent's test result, so they have to be
    // printed here.
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i)
        if (const auto& part = result.GetTestPartResult(i); part.failed())
            std::cerr << part.file_name() << ":" << part.line_number() << ": " << part.message() << "\n";
    std::error_code ec;
    // std::exit does not return to the fixture, so its TearDown never runs in the child. The error
    // code form keeps a failed removal from throwing.
    std::filesystem::remove_all(Engine::Files::DataPath(), ec);  // the fresh run's own data folder
    std::exit(result.Failed() ? 1 : 0);
}

// Runs `check` in a new run of this test program, where no text table is loaded yet.
template <class Check>
void InFreshProcess(Check check) {
    // The threadsafe style starts the test program again and runs the current test up to this
    // point, fixture set-up included. A plain fork would inherit a table that an earlier test had
    // loaded. Anything a test does before InFreshProcess therefore happens in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any error output; only the exit code 0 decides. A failed ASSERT
    // inside `check` returns from the lambda alone, so ExitWithFailures still runs.
    EXPECT_EXIT(
        {
            check();
            ExitWithFailures();
        },
        ::testing::ExitedWithCode(0), "");
}

// Points the resource root at a folder holding one text file "Localization/en". The
// table is shared by the whole process, so these tests change it in a fresh one.
class TextFileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_savedRoots = Engine::Resources::Roots();
        m_root = std::filesystem::path(m_dataDir) / "resources";
        std::filesystem::create_directories(m_root / "Localization");
        Engine::Resources::SetRoot(m_root.string());
    }
    void TearDown() override {
        Engine::Resources::SetRoots(m_savedRoots);
        EngineTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the text is complete before a
    // load reads it. Writing again replaces the previous text.
    void WriteEnglish(const std::string& text) { std::ofstream(m_root / "Localization" / "en.json") << text; }

    std::filesystem::path m_root;
    std::vector<std::string> m_savedRoots;
};

// Builds a valid table with distinct keys: Items(2) gives
// {"items":[{"key":"K0","value":"v0"},{"key":"K1","value":"v1"}]}. Zero gives an empty array.
std::string Items(int count) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += std::string(i ? "," : "") + R"({"key":"K)" + std::to_string(i) + R"(","value":"v)" +
                 std::to_string(i) + "\"}";
    return R"({"items":[)" + items + "]}";
}

}  // namespace

TEST(FormatInteger, GroupsThousandsInEachCulture) {
    struct Case {
        const CultureInfo& culture;
        int value;
        std::string expected;
    };
    // 999 and 1000 lie on either side of the first separator. In -100000 a sign counted as a digit
    // would put a separator straight after it. INT_MIN has no positive counterpart in an int, so
    // negating it as one would overflow.
    const Case cases[] = {
        {CultureInfo::EnUS(), 1234567, "1,234,567"},
        {CultureInfo::FrFR(), 1234567, "1" + kNbsp + "234" + kNbsp + "567"},
        {CultureInfo::EnUS(), 0, "0"},
        {CultureInfo::EnUS(), 999, "999"},
        {CultureInfo::EnUS(), 1000, "1,000"},
        {CultureInfo::EnUS(), -1234, "-1,234"},
        {CultureInfo::FrFR(), -100000, "-100" + kNbsp + "000"},
        {CultureInfo::EnUS(), INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.culture.FormatN0(c.value), c.expected) << c.culture.name << " " << c.value;
}

TEST_F(TextFileTest, BadFilesLeaveATableThatAnswersWithKeys) {
    InFreshProcess([this] {
        struct Case {
            const char* name;
            std::optional<std::string> file;
            const char* error;
        };
        // No file, JSON that breaks off, and valid JSON whose items is an object instead of an
        // array.
        const Case cases[] = {
            {"missing", std::nullopt, "Cannot find file: Localization/en"},
            {"not json", "{\"items\": [", "Cannot read file: Localization/en"},
            {"wrong shape", R"({"items": {"key": "K0"}})", "Cannot read file: Localization/en"},
        };
        for (const Case& c : cases) {
            Engine::Resources::SetRoot(m_root.string());  // forgets the cached text
            std::filesystem::remove(m_root / "Localization" / "en.json");
            // Without a text the file stays removed, which is the missing case.
            if (c.file) WriteEnglish(*c.file);
            Engine::Log::ClearCaptured();
            LocalizationManager::LoadLocalizedText("en");
            EXPECT_EQ(Logged(c.error, Engine::LogLevel::Error), 1) << c.name;
            // A failed read still counts as ready, unlike a repeated key, which leaves the table
            // not ready.
            EXPECT_TRUE(LocalizationManager::GetIsReady()) << c.name;
            EXPECT_EQ(LocalizationManager::GetLocalizedValue("K0"), "K0") << c.name;
            // The wrong-shape file does contain the word K0, yet the lookup must miss: nothing is
            // taken from it.
            EXPECT_EQ(Logged("Missing loca string: K0", Engine::LogLevel::Warning), 1) << c.name;
        }
    });
}

TEST_F(TextFileTest, CountsTheEntriesLoaded) {
    InFreshProcess([this] {
        // Keys run from K0 to K119, so finding K119 shows that the last entry was read too.
        WriteEnglish(Items(120));
        LocalizationManager::LoadLocalizedText("en");
        EXPECT_EQ(Logged("Data loaded, dictionary contains: 120 entries", Engine::LogLevel::Info), 1);
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("K119"), "v119");
    });
}

TEST_F(TextFileTest, RepeatedKeyStopsTheLoadAndKeepsTheEntriesBefore) {
    InFreshProcess([this] {
        WriteEnglish(R"({"items":[{"key":"A","value":"1"},{"key":"B","value":"2"},{"key":"A","value":"3"},)"
                     R"({"key":"C","value":"4"}]})");
        LocalizationManager::LoadLocalizedText("en");
        EXPECT_EQ(Logged("Repeated key in Localization/en: A", Engine::LogLevel::Error), 1);
        EXPECT_EQ(Logged("Data loaded"), 0);
        // The first value of A wins and B, read before the repeat, is kept. C comes after it and
        // so answers with its own key.
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("A"), "1");
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("B"), "2");
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("C"), "C");
    });
}

TEST_F(TextFileTest, AfterARepeatedKeyTheNextTextTableComponentLoadsAgain) {
    InFreshProcess([this] {
        // The first load names its language itself, but the component's load further down goes by
        // the device.
        PreferLanguage("en");
        WriteEnglish(R"({"items":[{"key":"A","value":"1"},{"key":"A","value":"2"}]})");
        LocalizationManager::LoadLocalizedText("en");
        // Not being ready is what lets the component load the table again.
        EXPECT_FALSE(LocalizationManager::GetIsReady());
        WriteEnglish(R"({"items":[{"key":"A","value":"1"},{"key":"B","value":"2"}]})");
        Engine::Resources::SetRoot(m_root.string());  // forgets the cached text
        LoadLayout([] { Engine::GameObject::Create("Table")->AddComponent<LocalizationManager>(); });
        EXPECT_TRUE(LocalizationManager::GetIsReady());
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("B"), "2");
    });
}

TEST_F(EngineTest, FrenchDeviceGetsFrenchTextAndNumbersEvenBeforeAnyTextTable) {
    InFreshProcess([this] {
        PreferLanguage("fr");
        // Nothing has loaded a table yet, so the lookup itself must trigger the load.
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("UI_PLAY"), "Jouer");
        EXPECT_EQ(LocalizationManager::FormatInteger(1234567), "1" + kNbsp + "234" + kNbsp + "567");
        // The lookup and the number format share a single load.
        EXPECT_EQ(Logged("Data loaded, dictionary contains: "), 1);
    });
}

TEST_F(EngineTest, OtherDevicesGetEnglish) {
    InFreshProcess([] {
        // A language without a case of its own here falls back to English, for texts and for
        // number grouping.
        PreferLanguage("de");
        LocalizationManager::Init();
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("UI_PLAY"), "Play");
        EXPECT_EQ(LocalizationManager::FormatInteger(-1234567), "-1,234,567");
    });
}

TEST_F(EngineTest, LaterTextTableComponentsDoNotLoadAgain) {
    // Makes sure a table is loaded, whichever tests ran earlier in this process; its log lines are
    // then dropped so that only later loads would count.
    LocalizationManager::Init();
    Engine::Log::ClearCaptured();
    LoadLayout(BuildStartup, "First");
    LoadLayout(BuildStartup, "Second");
    EXPECT_EQ(Logged("Data loaded"), 0);
}

TEST_F(EngineTest, LabelsShowTheTextOfTheirKeyAndUnknownKeysStay) {
    Engine::Text* known = nullptr;
    Engine::Text* unknown = nullptr;
    LoadLayout([&] {
        BuildStartup();
        // Each pair holds the address of a label pointer, so the loop body can fill in both
        // variables.
        for (auto [label, key] : {std::pair{&known, "UI_PLAY"}, std::pair{&unknown, "UI_NOT_A_KEY"}}) {
            Engine::GameObject* object = Engine::GameObject::Create(key);
            *label = object->AddComponent<Engine::Text>();
            (*label)->SetText(key);
            object->AddComponent<Zarvo::LocalizedText>();
        }
    });
    Step();
    // Compared with the table and not with a fixed word, since the language loaded in this process
    // is not set here.
    EXPECT_EQ(known->GetText(), LocalizationManager::GetLocalizedValue("UI_PLAY"));
    // A lookup that misses answers with the key, so the line above would also hold for an empty
    // table; this one rules that out.
    EXPECT_NE(known->GetText(), "UI_PLAY");
    EXPECT_EQ(unknown->GetText(), "UI_NOT_A_KEY");
    EXPECT_EQ(Logged("Missing loca string: UI_NOT_A_KEY", Engine::LogLevel::Warning), 1);
}
