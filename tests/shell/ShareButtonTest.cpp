// The share action of a headless run: it only logs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/services/Files.h"
#include "shell/ShareButton.h"
#include "support/EngineTest.h"

TEST_F(EngineTest, WithoutAWindowTheShareActionOnlyLogs) {
    auto* share = Engine::GameObject::Create("Share")->AddComponent<ShareButton>();
    int asked = 0;
    // The lambda counts its calls, so the zero expected below shows that Share() stopped before it
    // asked for the card's facts.
    share->m_facts = [&asked] {
        ++asked;
        return RoundCardFacts{};
    };
    share->Share();
    EXPECT_EQ(Logged("Share: no picture is drawn without a window"), 1);
    EXPECT_EQ(asked, 0);
    // SetUp emptied this test's data folder, so a card file found here would come from this run.
    EXPECT_FALSE(std::filesystem::exists(Engine::Files::DataPath() + "/" + ShareButton::CARD_FILE));
}
