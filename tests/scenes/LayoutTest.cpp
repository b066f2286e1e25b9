// The screens' layout files: an edit moves what it names without a rebuild, and a file
// that is missing or damaged is logged and leaves the screen as the game shipped it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vec2;

// Object names from the root down, joined by slashes. The same string is the entry's key in the
// layout file and what Find looks for in the scene.
constexpr const char* kLogo = "MainMenu Canvas/Title Logo";
constexpr const char* kTitle = "MainMenu Canvas/Country List/Title";

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_roots = Engine::Resources::Roots();
        RegisterScenes();
    }
    void TearDown() override {
        // The roots are not the fixture's own state, so a replacement made by Override would reach
        // into the next test.
        Engine::Resources::SetRoots(m_roots);
        EngineTest::TearDown();
    }

    /// Puts `text` in place of the shipped layout of `screen`, found before the game's own.
    void Override(const std::string& screen, const std::string& text) {
        const fs::path root = fs::path(m_dataDir) / "resources";
        fs::create_directories(root / "layouts");
        std::ofstream(root / "layouts" / (screen + ".json")) << text;
        std::vector<std::string> roots{root.string()};
        // The game's own roots stay behind the new one, so other files are still found. Starting
        // from m_roots keeps a second Override from piling up; it overwrites the same file
        // instead.
        roots.insert(roots.end(), m_roots.begin(), m_roots.end());
        Engine::Resources::SetRoots(roots);
    }
    // Reads through the current roots, so it gives the shipped text only as long as Override has
    // not replaced that screen. The file must exist, as the result is used unchecked.
    static std::string Shipped(const std::string& screen) { return *Engine::Resources::LoadText("layouts/" + screen); }
    /// `text` with the entry of `path` replaced by `entry`.
    static std::string Edited(std::string text, const std::string& path, const std::string& entry) {
        const std::string key = "\"" + path + "\": ";
        const std::size_t start = text.find(key);
        // The entry is taken to end at the first closing brace, so it must not contain another
        // object.
        const std::size_t end = text.find('}', start);
        EXPECT_NE(start, std::string::npos) << path;
        // Replaces from just after the key up to and including the brace; `entry` therefore has to
        // be a whole JSON value, though not always an object.
        return text.replace(start + key.size(), end + 1 - start - key.size(), entry);
    }

    void Load(const std::string& scene) {
        // Loads at once rather than at the next frame, then lets one frame run so that the new
        // scene is settled.
        Engine::World::Current().LoadSceneNow(scene);
        Step();
    }
    static GameObject* Find(const std::string& path) {
        GameObject* found = nullptr;
        Engine::World::Current().ForEachObject([&](GameObject& o) {
            std::string at = o.Name();
            // Puts the parents' names in front one by one, giving the same form as the paths
            // above.
            for (const GameObject* up = o.Parent(); up; up = up->Parent()) at = up->Name() + "/" + at;
            // Where several objects share a path, the first one visited is kept.
            if (!found && at == path) found = &o;
        });
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    static Engine::RectTransform& Rect(const std::string& path) {
        return *Find(path)->GetComponent<Engine::RectTransform>();
    }
    // Counts what the layout code logs of any kind, by three pieces of text its messages contain;
    // 0 means that nothing was missing or bad.
    int LayoutLines() const { return Logged("Layout ") + Logged("layouts/") + Logged("No layout"); }

    std::vector<std::string> m_roots;
};

TEST_F(LayoutTest, EveryScreenFindsEachOfItsElementsInItsFiles) {
    for (const char* scene : {"MainMenu", "Game", "Settings", "NoLives"}) Load(scene);
    EXPECT_EQ(LayoutLines(), 0);
}

TEST_F(LayoutTest, AnEditedValueMovesItsElementWithoutARebuild) {
    std::string text =
        Edited(Shipped("MainMenu"), kLogo, R"({"anchor": "bottomLeft", "position": [300, 200], "size": [430, 170]})");
    text = Edited(text, kTitle,
                  R"({"anchor": "top", "position": [0, -80], "size": [880, 100], "fontSize": 40, "color": "heart"})");
    Override("MainMenu", text);
    Load("MainMenu");
    Engine::RectTransform& logo = Rect(kLogo);
    // "bottomLeft" is the corner at 0, 0.
    EXPECT_EQ(logo.Anchor(), (Vec2{0, 0}));
    EXPECT_EQ(logo.AnchoredPosition(), (Vec2{300, 200}));
    EXPECT_EQ(logo.SizeDelta(), (Vec2{430, 170}));
    auto* title = Find(kTitle)->GetComponent<Engine::Text>();
    EXPECT_EQ(title->FontSize(), 40);
    EXPECT_EQ(title->GetColor(), Palette::kHeart);
    EXPECT_EQ(LayoutLines(), 0);
}

TEST_F(LayoutTest, ADamagedOrMissingFileIsLoggedAndTheBuiltInLayoutUsed) {
    const std::string shipped = Shipped("MainMenu");
    Load("MainMenu");
    // Taken from the shipped file, as the place the logo must return to when the file cannot be
    // used.
    const Vec2 logoAt = Rect(kLogo).AnchoredPosition();
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    for (const Case& c : {Case{"cut short", shipped.substr(0, shipped.size() / 2), "is not JSON"},
                          Case{"not an object", "[1, 2]", "is not a JSON object"}, Case{"empty", "", "is not JSON"}}) {
        // The counts below are for one case, so the lines of the case before must go.
        Engine::Log::ClearCaptured();
        Override("MainMenu", c.text);
        Load("MainMenu");
        // More frames would show an error that is repeated each frame instead of being logged
        // once.
        Step(3);
        EXPECT_EQ(Logged("Cannot read file: layouts/MainMenu.json", LogLevel::Error), 1) << c.what;
        EXPECT_EQ(Logged(c.line), 1) << c.what;
        EXPECT_EQ(Rect(kLogo).AnchoredPosition(), logoAt) << c.what;
        EXPECT_EQ(LayoutLines(), 1) << c.what;
    }
    Engine::Log::ClearCaptured();
    const fs::path empty = fs::path(m_dataDir) / "no resources";
    fs::create_directories(empty);
    // A root without any layouts makes the file missing rather than unreadable, which has a
    // message of its own.
    Engine::Resources::SetRoots({empty.string()});
    Load("MainMenu");
    EXPECT_EQ(Logged("Cannot find file: layouts/MainMenu.json; the built-in layout is used", LogLevel::Error), 1);
    EXPECT_EQ(Rect(kLogo).AnchoredPosition(), logoAt);
}

TEST_F(LayoutTest, ABadEntryIsLoggedWithItsPathAndTheBuiltInValueUsed) {
    const std::string shipped = Shipped("MainMenu");
    Load("MainMenu");
    const Engine::RectTransform& logo = Rect(kLogo);
    // Copied by value, because each later Load builds the scene anew and the logo seen here goes
    // with the old one.
    const Vec2 anchor = logo.Anchor(), position = logo.AnchoredPosition(), size = logo.SizeDelta();
    struct Case {
        std::string entry;
        const char* line;
    };
    // The valid remainder of an entry, so that the anchor is the one thing wrong in the first two
    // cases.
    const std::string rest = R"("position": [0, -230], "size": [860, 340]})";
    for (const Case& c : {
             Case{R"({"anchor": "middle", )" + rest, "has a bad \"anchor\""},
             Case{R"({"anchor": [0.5, 1.5], )" + rest, "has a bad \"anchor\""},
             Case{R"({"anchor": "top", "position": [0], "size": [860, 340]})", "has a bad \"position\""},
             Case{R"({"anchor": "top", "position": [0, "up"], "size": [860, 340]})", "has a bad \"position\""},
             Case{R"({"anchor": "top", "position": [0, -230], "size": [-860, 340]})", "has a bad \"size\""},
             Case{R"({"anchor": "top", "position": [0, -230]})", "has no \"size\""},
             Case{R"("top")", "is not an object"},
         }) {
        Engine::Log::ClearCaptured();
        Override("MainMenu", Edited(shipped, kLogo, c.entry));
        Load("MainMenu");
        EXPECT_EQ(Logged(std::string("Layout MainMenu: ") + kLogo + " " + c.line, LogLevel::Warning), 1) << c.entry;
        // Looked up again, since the Load above made a new logo.
        const Engine::RectTransform& now = Rect(kLogo);
        EXPECT_EQ(now.Anchor(), anchor) << c.entry;
        EXPECT_EQ(now.AnchoredPosition(), position) << c.entry;
        EXPECT_EQ(now.SizeDelta(), size) << c.entry;
    }
    // Each entry has one bad value: a font size of 0, an unknown colour name, or a colour
    // component of 2. The title must still come out at size 64 and in gold.
    for (
        const std::string& entry :
        {std::string(R"({"anchor": "top", "position": [0, -80], "size": [880, 100], "fontSize": 0, "color": "gold"})"),
         std::string(
             R"({"anchor": "top", "position": [0, -80], "size": [880, 100], "fontSize": 64, "color": "mauve"})"),
         std::string(
             R"({"anchor": "top", "position": [0, -80], "size": [880, 100], "fontSize": 64, "color": [1, 2, 0, 1]})")}) {
        Engine::Log::ClearCaptured();
        Override("MainMenu", Edited(shipped, kTitle, entry));
        Load("MainMenu");
        EXPECT_EQ(Logged(std::string("Layout MainMenu: ") + kTitle + " has a bad", LogLevel::Warning), 1) << entry;
        auto* title = Find(kTitle)->GetComponent<Engine::Text>();
        EXPECT_EQ(title->FontSize(), 64) << entry;
        EXPECT_EQ(title->GetColor(), Palette::kGold) << entry;
    }
}

TEST_F(LayoutTest, AnElementLeftOutOfTheFileIsLoggedAndPlacedAsBuiltIn) {
    std::string text = Shipped("MainMenu");
    const std::size_t start = text.find(std::string("  \"") + kLogo);
    // Cuts from the key's indentation through the end of its line, which relies on the file giving
    // the entry a single line.
    text.erase(start, text.find('\n', start) + 1 - start);
    Override("MainMenu", text);
    Load("MainMenu");
    EXPECT_EQ(Logged(std::string("Layout MainMenu: ") + kLogo + " has no entry; the built-in one is used"), 1);
    EXPECT_EQ(Rect(kLogo).AnchoredPosition(), (Vec2{0, -230}));
}

}  // namespace
