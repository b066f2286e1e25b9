// The round's card as the SDL backend draws it off-screen: a portrait PNG holding the
// flag and the score's digits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/SdlPictures.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlPictureWriter.h"
#include "platform/sdl/SdlWindow.h"
#include "progression/ToastNotificationManager.h"
#include "shell/RoundCard.h"
#include "shell/ShareButton.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace SdlTest;

namespace {

class RoundCardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before the window is made, because SDL picks its video driver when video
        // starts. The dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_window = std::make_unique<SdlWindow>(540, 960, "card");
        ASSERT_TRUE(m_window->Ok());
        m_facts.flag = Resources::LoadSprite("images/flags/flags_nigeria");
        m_facts.character = Resources::LoadSprite("images/character/tavik_foot_0");
        m_facts.countryName = "Nigeria";
        m_facts.score = 19;
        m_facts.bestScore = 40;
        m_facts.countryPoints = 12500;
        m_facts.scoreCaption = "Score";
        ASSERT_TRUE(m_facts.flag && m_facts.character);
    }
    void TearDown() override {
        // The window goes first, while the engine that the base class takes down is still up.
        m_window.reset();
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // Composes from the facts as they are at the call, so a test changes m_facts between two
    // cards. A failed write is recorded but does not stop the test here; the picture is then
    // empty, with a width of 0.
    Picture Card(const std::string& name) {
        const fs::path file = m_dir / (name + ".png");
        EXPECT_TRUE(SdlPictureWriter(*m_window).WritePng(RoundCard::Compose(m_facts), file.string()));
        return Picture(file);
    }

    // The region counts y up from the bottom while the file counts it down, so row 0 becomes 1349
    // on a card 1350 high. The right and top borders are left out, so two regions that touch share
    // no pixel.
    static bool Inside(const Rect& r, int x, int y) {  // y down, as in the file
        const float up = float(RoundCard::HEIGHT - 1 - y);
        return float(x) >= r.x && float(x) < r.x + r.width && up >= r.y && up < r.y + r.height;
    }

    fs::path m_dir;
    std::unique_ptr<SdlWindow> m_window;
    RoundCardFacts m_facts;
};

TEST_F(RoundCardTest, TheCardIsAPortraitPngWithTheFlag) {
    const Picture card = Card("card");
    // Asserted rather than expected, because the samples below index the pixels on the strength of
    // these sizes.
    ASSERT_EQ(card.Width(), RoundCard::WIDTH);
    ASSERT_EQ(card.Height(), RoundCard::HEIGHT);
    EXPECT_EQ(RoundCard::WIDTH, 1080);
    EXPECT_EQ(RoundCard::HEIGHT, 1350);
    // Green, white, green, as the flag's picture has them.
    const Rect flag = RoundCard::FLAG_AT;
    const Rgb green{0, 135, 81}, white{255, 255, 255};
    // The shares fall well inside the three bands, whose borders lie at about 0.33 and 0.67, so
    // softened edges do not matter. Two heights show that each band runs down the flag.
    for (const auto& [share, colour] : {std::pair{0.15f, green}, std::pair{0.5f, white}, std::pair{0.85f, green}})
        for (float height : {0.2f, 0.8f}) {
            const Rgb at = card.AtView(flag.x + flag.width * share, flag.y + flag.height * height);
            EXPECT_TRUE(at.Near(colour)) << share << ", " << height << ": " << at.r << " " << at.g << " " << at.b;
        }
}

TEST_F(RoundCardTest, TheScoresDigitsAreDrawnInTheirRegionAndNowhereElse) {
    const Picture first = Card("19");
    // Only the score differs between the two cards, so each changed pixel is due to it. The new
    // score also passes the best score of 40, and even that must alter nothing outside the region.
    m_facts.score = 847;
    const Picture second = Card("847");
    ASSERT_EQ(first.Width(), second.Width());
    int changedInside = 0, changedOutside = 0, whiteInside = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
            const bool inside = Inside(RoundCard::SCORE_AT, x, y);
            const bool changed = !(first.At(x, y) == second.At(x, y));
            (inside ? changedInside : changedOutside) += changed;
            // Adds 1 when both conditions hold. White is counted on the second card and only
            // inside the region, so the flag's white band does not enter the sum.
            whiteInside += inside && second.At(x, y).Near({255, 255, 255});
        }
    EXPECT_GT(changedInside, 2000);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(whiteInside, 2000) << "the digits are white";
}

TEST_F(RoundCardTest, TheShareActionKeepsTheCardInThePicturesFolderAndAToastSaysWhere) {
    const std::string folder = (m_dir / "Pictures").string();
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    // Copied into a string, since the pointer from getenv need not survive the setenv that
    // follows.
    const std::string path = getenv("PATH");
    setenv("PATH", m_dir.c_str(), 1);  // no xdg-user-dir: the variable decides
    SdlPictureWriter writer(*m_window);
    // The writer is a local that is installed by address, so it must be uninstalled before this
    // test returns.
    PictureWriter::Install(&writer);
    std::string toast;
    // The handler writes to the local string through a reference, so it is unsubscribed by its
    // token before that string goes away.
    const auto token = Zarvo::ToastNotificationManager::onToastNotification.Subscribe(
        [&toast](const Zarvo::ToastNotification& t) { toast = t.m_text; });
    auto* share = GameObject::Create("Share")->AddComponent<ShareButton>();
    share->m_facts = [this] { return m_facts; };
    // No frame is stepped afterwards: the file and the message must both exist when this call
    // returns.
    share->Share();
    // Everything global is put back before the first assertion, because a failing ASSERT leaves
    // the test at once and would hand the changed PATH and the installed writer to later tests.
    Zarvo::ToastNotificationManager::onToastNotification.Unsubscribe(token);
    PictureWriter::Install(nullptr);
    setenv("PATH", path.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) kept.push_back(entry.path());
    // Exactly one file also means that no half-written or temporary file stays beside the card.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_EQ(Picture(kept[0]).Width(), RoundCard::WIDTH);
    EXPECT_NE(toast.find(kept[0].string()), std::string::npos) << toast;
}

}  // namespace
