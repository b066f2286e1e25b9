// The device as the SDL backend answers it: the player's language and the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlDevice.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Each case pairs a raw locale list with the code expected from it: "FR_CA,en_US" must give "fr",
// so the region, the upper case and every later entry are dropped.
struct LanguageCase {
    const char* locales;  // as SDL_PREFERRED_LOCALES gives them
    std::string language;
};

class SdlDeviceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed after the base set-up, so this is the device in place when a test body calls
        // the static Device functions.
        Device::Install(std::make_unique<SdlDevice>());
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left here would reach later
        // tests.
        unsetenv("SDL_PREFERRED_LOCALES");
        EngineTest::TearDown();
    }
};

TEST_F(SdlDeviceTest, TheLanguageIsTheFirstPreferredLocalesInLowerCase) {
    const LanguageCase cases[] = {{"fr", "fr"}, {"FR_CA,en_US", "fr"}, {"de_DE", "de"}, {"en_GB,fr", "en"}};
    for (const LanguageCase& c : cases) {
        setenv("SDL_PREFERRED_LOCALES", c.locales, 1);
        EXPECT_EQ(Device::SystemLanguage(), c.language) << c.locales;
    }
}

TEST_F(SdlDeviceTest, TheDataFolderIsThePlatformsPerAppFolderWithoutTrailingSlash) {
    const std::filesystem::path home = std::filesystem::path(m_dataDir) / "xdg";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The comparison is of exact strings, so a trailing slash would fail it.
    EXPECT_EQ(Device::DefaultDataPath(), (home / "zarvo" / "pelotrix").string());
    EXPECT_TRUE(std::filesystem::is_directory(home / "zarvo" / "pelotrix"));
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
