/*
 * Checks which picture an outfit, supporter flag or ball shows for the selected country, and what
 * is left on screen when that country has none. Each test writes its pictures into a resources
 * folder of its own, builds a small layout with the skin component on it, steps the engine and
 * then reads the renderers. The layout callbacks fill in the renderer pointers, so these are null
 * until LoadLayout has run. The fixture selects kenya before each test, which is why the file
 * names carry that id.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "countries/BallSkinController.h"
#include "countries/CharacterSpriteSwapper.h"
#include "countries/Countries.h"
#include "countries/FlagsSkinController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LeaderboardWidgets.h"
#include "support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

class SkinsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_resources = std::make_unique<TestResources>(m_dataDir);
        Countries::Instance()->SelectCountry("kenya", false);
    }
    void TearDown() override {
        // Destroying the folder object puts the saved resource roots back while the engine is
        // still up.
        m_resources.reset();
        EngineTest::TearDown();
    }
    // Both forms answer the path they were given, so the result can be compared directly with a
    // sprite's `file`.
    std::string Add(const std::string& path) { return m_resources->Add(path); }
    std::string Add(const std::string& path, const std::string& text) { return m_resources->Add(path, text); }

    std::unique_ptr<TestResources> m_resources;
};

TEST_F(SkinsTest, OutfitSheetsOverrideEachOtherKneeOverFootOverHead) {
    Add("images/character/tavik_idle_0.svg");
    Add("Images/Outfits/kenya_tavik_head/tavik_idle_0.svg");
    const std::string headOnly = Add("Images/Outfits/kenya_tavik_head/tavik_head_0.svg");
    Add("Images/Outfits/kenya_tavik_head/tavik_foot_0.svg");
    Add("Images/Outfits/kenya_tavik_foot/tavik_idle_0.svg");
    const std::string footOverHead = Add("Images/Outfits/kenya_tavik_foot/tavik_foot_0.svg");
    const std::string kneeOverAll = Add("Images/Outfits/kenya_tavik_knee/tavik_idle_0.svg");

    // Each frame has one sheet fewer than the one before: idle is in head, foot and knee,
    // tavik_foot_0 in head and foot, tavik_head_0 in head alone. Together the three cases pin the
    // whole order.
    const struct {
        const char* frame;
        std::string expected;
    } cases[] = {{"tavik_idle_0", kneeOverAll}, {"tavik_foot_0", footOverHead}, {"tavik_head_0", headOnly}};
    SpriteRenderer* renderer = nullptr;
    LoadLayout([&renderer] {
        GameObject* character = GameObject::Create("Character");
        renderer = character->AddComponent<SpriteRenderer>();
        character->AddComponent<CharacterSpriteSwapper>();
    });
    // The file "default" is a marker that is never written, so any other value after the step was
    // put there by the swapper, which has only the frame's name to go by.
    for (const auto& c : cases) {
        // The default frame, as the animation would set it.
        renderer->SetSprite(std::make_shared<Engine::SpriteAsset>(Engine::SpriteAsset{c.frame, "default"}));
        Step();
        EXPECT_EQ(renderer->GetSprite()->file, c.expected) << c.frame;
    }
    EXPECT_EQ(Logged("Couldn't load sprite: "), 0);
}

TEST_F(SkinsTest, AFrameWithoutOutfitStaysAndIsReportedEveryFrame) {
    // Kenya does have an outfit here, but not for the frame shown below, so the miss concerns a
    // single frame.
    Add("Images/Outfits/kenya_tavik_head/tavik_head_0.svg");
    SpriteRenderer* renderer = nullptr;
    LoadLayout([&renderer] {
        GameObject* character = GameObject::Create("Character");
        renderer = character->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::make_shared<Engine::SpriteAsset>(Engine::SpriteAsset{"tavik_knee_3", "default"}));
        character->AddComponent<CharacterSpriteSwapper>();
    });
    // Three steps must give three errors: the report is repeated for as long as the frame stays
    // unmatched.
    Step(3);
    EXPECT_EQ(renderer->GetSprite()->file, "default");
    EXPECT_EQ(Logged("Couldn't load sprite: tavik_knee_3", Engine::LogLevel::Error), 3);
}

// A missing resource reads as empty text, so callers can compare without checking first.
std::string ReadResource(const std::string& file) { return Engine::Resources::LoadText(file).value_or(""); }

TEST_F(SkinsTest, OutfitsAreTheDefaultFramesInTheCountrysKitColours) {
    // The kit's shirt takes the template's sock colour: swapped once, never twice.
    Add("images/character/tavik_idle_0.svg",
        R"(<svg><path fill="#111"/><path stroke="#222"/><path fill="#223"/><text>"#111"x</text></svg>)");
    // In the first case #111 becomes #222 and the old #222 becomes #333. A second pass over the
    // result would turn the shirt into #333 as well. #223 matches neither colour and stays, while
    // the quoted "#111" inside the text element does change. The other two cases, a kit for
    // another country and a kit without socks, must give no outfit.
    const struct {
        const char* kits;
        const char* outfit;  // empty: none made
    } cases[] = {
        {R"({"kenya":{"shirt":"#222","socks":"#333"}})",
         R"(<svg><path fill="#222"/><path stroke="#333"/><path fill="#223"/><text>"#222"x</text></svg>)"},
        {R"({"ghana":{"shirt":"#222","socks":"#333"}})", ""},
        {R"({"kenya":{"shirt":"#222"}})", ""},
    };
    for (const auto& c : cases) {
        Add("Images/Outfits/kits.json", std::string(R"({"template":{"shirt":"#111","socks":"#222"},)") +
                                            R"("sets":{"head":["tavik_idle_0"]},"kits":)" + c.kits + "}");
        // Without this the errors would add up over the cases: the third would count two where one
        // is expected.
        Engine::Log::ClearCaptured();
        SpriteRenderer* renderer = nullptr;
        LoadLayout([&renderer] {
            GameObject* character = GameObject::Create("Character");
            renderer = character->AddComponent<SpriteRenderer>();
            renderer->SetSprite(Engine::Resources::LoadSprite("images/character/tavik_idle_0"));
            character->AddComponent<CharacterSpriteSwapper>();
        });
        Step();
        // An empty `outfit` means the renderer must still show the default frame, so the texts are
        // compared, not the file names.
        EXPECT_EQ(ReadResource(renderer->GetSprite()->file),
                  *c.outfit ? c.outfit : ReadResource("images/character/tavik_idle_0.svg"))
            << c.kits;
        EXPECT_EQ(Logged("No outfit colours for kenya", Engine::LogLevel::Error), *c.outfit ? 0 : 1) << c.kits;
    }
}

struct FlagCase {
    // The endings of the variant files written for the case.
    std::vector<const char*> variants;
    std::vector<const char*> shown;  // renderer names
};

TEST_F(SkinsTest, SupporterFlagsShowOnlyTheVariantsTheCountryHas) {
    // Variant 0 goes with the two plain rectangles, 1 with the triangles, 2 with the 3D one and 3
    // with the alternative. The first two cases are complementary, so each flag is seen both shown
    // and hidden; the last has no files and hides them all.
    const FlagCase cases[] = {
        {{"0", "2"}, {"Flag Rect 1", "Flag Rect 2", "Flag Rect 3D"}},
        {{"1", "3"}, {"Flag Triangle 1", "Flag Triangle 2", "Flag Rect Alt"}},
        {{}, {}},
    };
    int run = 0;
    for (const FlagCase& c : cases) {
        // The old folder must go before the new one is made. Otherwise its destructor would run
        // last and put back the roots from before, undoing the new root.
        m_resources.reset();
        // A numbered folder for each run keeps the previous case's variants from being found.
        m_resources = std::make_unique<TestResources>(m_dataDir + "/" + std::to_string(++run));
        for (const char* v : c.variants)
            Add(std::string("Images/SupporterFlags/kenya_flag_supporter/kenya_flag_supporter_") + v + ".svg");
        FlagsSkinController* flags = nullptr;
        LoadLayout([&flags] { flags = BuildSupporterFlags(GameObject::Create("Stands"), 3); });
        Step();
        GameObject* group = flags->GetGameObject();
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            GameObject* flag = group->Child(i);
            // Children that are not listed must be inactive, so a flag left on without a picture
            // fails too.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), flag->Name()) != c.shown.end();
            EXPECT_EQ(flag->ActiveSelf(), expected) << flag->Name() << " with " << c.variants.size() << " variants";
        }
    }
}

TEST_F(SkinsTest, VariantsGoToTheirOwnRenderers) {
    for (const char* v : {"0", "1", "2", "3"})
        Add(std::string("Images/SupporterFlags/kenya_flag_supporter/kenya_flag_supporter_") + v + ".svg");
    FlagsSkinController* flags = nullptr;
    LoadLayout([&flags] { flags = BuildSupporterFlags(GameObject::Create("Stands"), 3); });
    Step();
    // Variants 0 and 1 each serve two renderers, 2 and 3 one each. Comparing names catches a
    // picture that lands on the wrong renderer.
    const std::pair<SpriteRenderer*, const char*> expected[] = {
        {flags->m_flagRect1, "kenya_flag_supporter_0"},     {flags->m_flagRect2, "kenya_flag_supporter_0"},
        {flags->m_flagTriangle1, "kenya_flag_supporter_1"}, {flags->m_flagTriangle2, "kenya_flag_supporter_1"},
        {flags->m_flagRect3D, "kenya_flag_supporter_2"},    {flags->m_flagRectAlt, "kenya_flag_supporter_3"}};
    for (const auto& [renderer, name] : expected) EXPECT_EQ(renderer->GetSprite()->name, name);
}

TEST_F(SkinsTest, BallTakesTheCountryBallOrKeepsItsOwn) {
    const std::string kenyan = Add("images/country_balls_2/country_balls_2_kenya.svg");
    const std::string authored = Add("images/ball/ball_default.svg");
    SpriteRenderer* ball = nullptr;
    // Used for both loads; each one points `ball` at the newly created object.
    const auto layout = [&ball] {
        GameObject* object = GameObject::Create("Ball");
        ball = object->AddComponent<SpriteRenderer>();
        ball->SetSprite(Engine::Resources::LoadSprite("images/ball/ball_default"));
        object->AddComponent<BallSkinController>();
    };
    LoadLayout(layout);
    Step();
    EXPECT_EQ(ball->GetSprite()->file, kenyan);

    // No ball was written for mali, so the sprite set in the layout must survive.
    Countries::Instance()->SelectCountry("mali", false);
    LoadLayout(layout);
    Step();
    EXPECT_EQ(ball->GetSprite()->file, authored);
    // Covers both loads: a country without a ball of its own is a normal case and must not be
    // logged as a problem.
    EXPECT_EQ(Logged("ball", Engine::LogLevel::Error) + Logged("ball", Engine::LogLevel::Warning), 0);
}

}  // namespace
