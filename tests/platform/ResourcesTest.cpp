// Finding the resource folders and reading files from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/ResourceReader.h"
#include "platform/services/ResourceRoots.h"
#include "platform/services/Resources.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Names = std::vector<std::string>;

class ResourcesTest : public EngineTest {
protected:
    fs::path Folder() const { return fs::path(m_dataDir); }
    // Makes the parent folders on the way, so tests can name deep paths directly. Binary mode
    // keeps the bytes as given.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Resolves dots in the text alone, without looking at the disk, so it also works for folders
    // that do not exist. Expected paths compare as strings and need this one spelling.
    std::string In(const std::string& relative) const { return (Folder() / relative).lexically_normal().string(); }
};

TEST_F(ResourcesTest, ABuildTreeMarkerNamesTheFoldersRelativeToItself) {
    struct Case {
        std::string marker;  // "" for none
        Names expected;
    };
    for (const Case& c : {
             // Marker lines count from the folder the marker is in, here build/bin:
             // "../../resources" leads to resources beside build, and "../resources" to
             // build/resources. Their order is kept, and comment and empty lines are skipped.
             // Without a marker there is a single answer, the installed place.
             Case{"../../resources\n../resources\n", {"resources", "build/resources"}},
             Case{"# made by the build\n\n../resources\n", {"build/resources"}},
             Case{"", {"build/share/pelotrix"}},  // installed: bin/../share/pelotrix
         }) {
        SCOPED_TRACE(c.marker);
        const fs::path bin = Folder() / "build" / "bin";
        // Removes the marker of the case before, which would otherwise still be found in the case
        // that has none.
        fs::remove_all(Folder() / "build");
        fs::create_directories(bin);
        if (!c.marker.empty()) Write(bin / kResourceMarker, c.marker);
        Names expected;
        for (const std::string& e : c.expected) expected.push_back(In(e));
        EXPECT_EQ(ResourceRootsBeside(bin.string()), expected);
    }
}

TEST_F(ResourcesTest, TheCommandLineWinsOverTheEnvironmentWhichWinsOverThePlace) {
    setenv("PELOTRIX_RESOURCE_DIR", "/from/env/", 1);
    // The variable is set during this check, so the option really has to beat it. Both answers
    // also lose their trailing slash.
    EXPECT_EQ(FindResourceRoots("/from/option/"), Names{"/from/option"});
    EXPECT_EQ(FindResourceRoots(""), Names{"/from/env"});
    unsetenv("PELOTRIX_RESOURCE_DIR");
    // This test program's own marker names the source and build resources.
    const Names found = FindResourceRoots("");
    // Two folders are expected and their order matters: the first must be the one with the
    // language files.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(fs::is_regular_file(fs::path(found[0]) / "Localization" / "en.json")) << found[0];
}

TEST_F(ResourcesTest, TheFirstFolderHoldingAFileWinsAndListsMergeInOrder) {
    Write(Folder() / "a" / "set" / "one.svg", "first");
    Write(Folder() / "a" / "set" / "two.svg", "");
    Write(Folder() / "b" / "set" / "one.svg", "second");
    Write(Folder() / "b" / "set" / "0.png", "");
    // A folder whose name looks like a picture. It must neither show up in the list nor count as
    // an existing file.
    fs::create_directories(Folder() / "b" / "set" / "folder.svg");
    const ResourceReader reader({In("a"), In("b"), In("missing")});
    EXPECT_EQ(reader.ReadAll("set/one.svg"), "first");
    // one.svg is in both folders but is listed once, and 0.png from the second folder comes first
    // because the merged list is sorted by name. The root that does not exist is passed over
    // without harm.
    EXPECT_EQ(reader.List("set"), (Names{"0.png", "one.svg", "two.svg"}));
    EXPECT_TRUE(reader.List("none").empty());
    EXPECT_FALSE(reader.Exists("set/folder.svg"));
    EXPECT_FALSE(reader.ReadAll("set/three.svg"));
}

TEST_F(ResourcesTest, AFileIsReadByteForByte) {
    // The length is given because the text holds zero bytes: without it the string would end after
    // the first eight. The line ends and the 0x1a byte are the ones a text mode read could change
    // or stop at.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\r\n", 12);
    Write(Folder() / "res" / "picture.png", bytes);
    EXPECT_EQ(ResourceReader({In("res")}).ReadAll("picture.png"), bytes);
}

TEST_F(ResourcesTest, PathsOutsideTheFoldersAreNoResources) {
    Write(Folder() / "secret.txt", "private");
    Write(Folder() / "root" / "inner" / "ok.txt", "fine");
    const ResourceReader reader({In("root")});
    // One step up, a detour through a real subfolder, an absolute path and an empty path. The file
    // outside does exist, so a refusal cannot come from it being absent.
    for (const std::string& path : Names{"../secret.txt", "inner/../../secret.txt", In("secret.txt"), ""}) {
        EXPECT_FALSE(reader.Exists(path)) << path;
        EXPECT_FALSE(reader.ReadAll(path)) << path;
    }
    EXPECT_TRUE(reader.List("..").empty());
    EXPECT_EQ(reader.ReadAll("inner/./ok.txt"), "fine");
}

TEST_F(ResourcesTest, SpritesAndClipsAreNamedInsideTheResources) {
    const Names saved = Resources::Roots();
    Write(Folder() / "res" / "images" / "set" / "b.svg", "<svg/>");
    Write(Folder() / "res" / "images" / "set" / "a.png", "");
    Write(Folder() / "res" / "audio" / "beep.wav", "RIFF");
    Resources::SetRoot(In("res"));
    const auto& set = Resources::LoadAllSprites("images/set");
    ASSERT_EQ(set.size(), 2u);
    // The file is named relative to the resource root and with its ending, while the load calls
    // below leave the ending out and have it found for them.
    EXPECT_EQ(set[0]->file, "images/set/a.png");
    EXPECT_EQ(set[1]->name, "b");
    EXPECT_EQ(Resources::LoadSprite("images/set/b")->file, "images/set/b.svg");
    EXPECT_EQ(Resources::LoadAudioClip("audio/beep")->file, "audio/beep.wav");
    Resources::SetRoots(saved);
}

TEST_F(ResourcesTest, AMadeFileIsFoundBeforeTheFoldersUntilTheyChange) {
    const Names saved = Resources::Roots();
    Write(Folder() / "res" / "images" / "set" / "a.svg", "on disk");
    Write(Folder() / "res" / "images" / "set" / "b.svg", "on disk");
    Resources::SetRoot(In("res"));
    ASSERT_EQ(Resources::LoadAllSprites("images/set").size(), 2u);  // cached before the files are made
    Resources::AddFile("images/set/b.svg", "made");
    Resources::AddFile("images/set/c.svg", "made");
    Resources::AddFile("images/set/c.svg", "made again");  // the first one stays
    // Three entries show two things: adding files made the cached list of two out of date, and the
    // made b.svg takes the place of the one on disk and is not listed beside it.
    const auto& set = Resources::LoadAllSprites("images/set");
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[2]->file, "images/set/c.svg");
    EXPECT_EQ(Resources::LoadSprite("images/set/c")->file, "images/set/c.svg");
    for (const auto& [file, text] : {std::pair{"images/set/b.svg", "made"}, {"images/set/c.svg", "made"}}) {
        EXPECT_EQ(Resources::ReadFile(file), text) << file;
    }
    // Setting the same folder again is enough to drop the made files, so c.svg is gone and the set
    // is back to the two on disk.
    Resources::SetRoot(In("res"));
    EXPECT_FALSE(Resources::Exists("images/set/c.svg"));
    EXPECT_EQ(Resources::LoadAllSprites("images/set").size(), 2u);
    Resources::SetRoots(saved);
}

}  // namespace
