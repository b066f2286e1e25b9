// A booked touch felt in the hand, through the device's vibration (recorded headless).
#include <vector>

#include "GameTest.h"
#include "gameplay/TouchHaptics.h"
#include "platform/services/Device.h"
#include "platform/services/Preferences.h"

using Engine::Device;

TEST_F(GameTest, EachBookedTouchVibratesAndAPerfectTwice) {
    LoadGame();
    SkipCountdown();
    ClickWorld({3.5f, -6.5f});  // beside the zone with no score yet: nothing booked, nothing felt
    Step(2);
    EXPECT_TRUE(Device::RecordedVibrations().empty());
    PlayMove(0.3f);
    PlayMove(2.0f);
    PlayMove(3.0f);
    const std::vector<std::vector<int>> expected{TouchHaptics::PERFECT_PATTERN, TouchHaptics::TOUCH_PATTERN,
                                                 TouchHaptics::TOUCH_PATTERN};
    EXPECT_EQ(Device::RecordedVibrations(), expected);
    EXPECT_EQ(TouchHaptics::TOUCH_PATTERN, std::vector<int>{10});
    EXPECT_EQ(TouchHaptics::PERFECT_PATTERN.size(), 3u);
}

TEST_F(GameTest, NothingIsFeltWithTheSoundsOff) {
    Engine::Preferences::Store().SetInt("setting_sounds", 0);
    LoadGame();
    SkipCountdown();
    PlayMove(0.3f);
    PlayMove(2.0f);
    EXPECT_TRUE(Device::RecordedVibrations().empty());
}
