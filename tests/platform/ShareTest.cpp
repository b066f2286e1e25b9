// Keeping a picture on the desktop: the pictures folder the system names, and the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/services/Share.h"
#include "support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Environment variables set for one case and put back afterwards.
class ScopedEnv {
public:
    // An empty optional means the variable is to be absent, which differs from an empty value. The
    // old value is copied before setenv runs, since the pointer from getenv may not outlive that
    // call.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // A variable that was absent before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    // A copy would restore the variable a second time, at a moment nobody expects.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

struct FolderCase {
    const char* why;
    std::optional<std::string> toolAnswer;  // what a fake xdg-user-dir prints; none: no tool
    std::optional<std::string> variable;    // XDG_PICTURES_DIR
    std::string expected;                   // under the test's folder
};

class ShareTest : public EngineTest {
protected:
    fs::path Dir() const { return fs::path(m_dataDir); }
    // Writes a small shell script under the tool's name and makes it executable, so that it can be
    // run through PATH. The answer is put between single quotes and so must not contain one.
    void FakeTool(const std::string& answer) {
        const fs::path tool = Dir() / "bin" / "xdg-user-dir";
        fs::create_directories(tool.parent_path());
        std::ofstream(tool) << "#!/bin/sh\necho '" << answer << "'\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
};

}  // namespace

TEST_F(ShareTest, ThePicturesFolderIsTheToolsAnswerThenTheVariableThenHome) {
    const std::string d = Dir().string();
    // Each source is used only if it gives an absolute path, otherwise the next one is asked. With
    // "relative/folder" from the tool the variable decides, and with "Pictures" in the variable it
    // is the home folder.
    const FolderCase cases[] = {
        {"the tool answers", d + "/tool-pictures", d + "/variable", d + "/tool-pictures"},
        {"no tool", std::nullopt, d + "/variable", d + "/variable"},
        {"the tool says nothing usable", "relative/folder", d + "/variable", d + "/variable"},
        {"neither", std::nullopt, std::nullopt, d + "/home/Pictures"},
        {"a relative variable", std::nullopt, "Pictures", d + "/home/Pictures"},
    };
    for (const FolderCase& c : cases) {
        // Takes away the script of an earlier case, so that a case without an answer really has no
        // tool.
        fs::remove_all(Dir() / "bin");
        fs::create_directories(Dir() / "bin");
        if (c.toolAnswer) FakeTool(*c.toolAnswer);
        // The three guards end with each round of the loop, so no case sees the variables of the
        // one before.
        const ScopedEnv path("PATH", (Dir() / "bin").string());  // the system's own tool stays out
        const ScopedEnv variable("XDG_PICTURES_DIR", c.variable);
        const ScopedEnv home("HOME", d + "/home");
        EXPECT_EQ(Share::PicturesFolder(), c.expected) << c.why;
    }
}

TEST_F(ShareTest, APictureIsCopiedIntoThePicturesFolderAndItsPathAnswered) {
    // This bin folder is never made here, so no tool is found and the variable below decides.
    const ScopedEnv path("PATH", (Dir() / "bin").string());
    // Neither Pictures nor New exists yet; saving has to make both.
    const ScopedEnv variable("XDG_PICTURES_DIR", (Dir() / "Pictures" / "New").string());
    const fs::path card = Dir() / "card.png";
    std::ofstream(card) << "picture";
    const std::string saved = Share::Picture(card.string(), "../pelotrix-1.png", "Pelotrix");
    EXPECT_EQ(saved, (Dir() / "Pictures" / "New" / "pelotrix-1.png").string()) << "the name stays in the folder";
    std::ifstream copy(saved);
    std::string text;
    copy >> text;
    EXPECT_EQ(text, "picture");
}

TEST_F(ShareTest, AFolderThatCannotBeMadeIsLoggedAndNothingAnswered) {
    const ScopedEnv path("PATH", (Dir() / "bin").string());
    // A plain file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user running the test has.
    std::ofstream(Dir() / "file") << "x";
    const ScopedEnv variable("XDG_PICTURES_DIR", (Dir() / "file" / "Pictures").string());
    std::ofstream(Dir() / "card.png") << "picture";
    EXPECT_EQ(Share::Picture((Dir() / "card.png").string(), "a.png", "Pelotrix"), "");
    EXPECT_EQ(Logged("Cannot save the picture", LogLevel::Error), 1);
}
