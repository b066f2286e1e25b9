// The device's vibration: the backend plays it, headless runs only record it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/Device.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class CountingDevice : public DeviceBackend {
public:
    explicit CountingDevice(std::vector<std::vector<int>>& played) : m_played(played) {}
    void Vibrate(const std::vector<int>& pattern) override { m_played.push_back(pattern); }

private:
    // Refers to the test's own list, so the calls can still be read after the backend has been
    // handed over to Device. The list has to live as long as the backend is used.
    std::vector<std::vector<int>>& m_played;
};

}  // namespace

TEST_F(EngineTest, AWindowedRunVibratesThroughItsBackendAndRecordsNothing) {
    std::vector<std::vector<int>> played;
    Device::Install(std::make_unique<CountingDevice>(played));
    Device::SetHeadless(false);
    Device::Vibrate({10, 60, 10});
    // The switch is static and would outlast this test, so it goes back to headless before
    // anything is checked.
    Device::SetHeadless(true);
    EXPECT_EQ(played, (std::vector<std::vector<int>>{{10, 60, 10}}));
    EXPECT_TRUE(Device::RecordedVibrations().empty());
}

TEST_F(EngineTest, AHeadlessRunKeepsOnlyTheLatestVibrations) {
    std::vector<std::vector<int>> played;
    Device::Install(std::make_unique<CountingDevice>(played));
    // The patterns run from {0} to {MaxRecordedVibrations + 4}, five more than are kept. So {0} to
    // {4} drop out and {5} is the oldest left, while the installed backend is never called.
    for (int i = 0; i < int(Device::MaxRecordedVibrations) + 5; ++i) Device::Vibrate({i});
    EXPECT_TRUE(played.empty());
    ASSERT_EQ(Device::RecordedVibrations().size(), Device::MaxRecordedVibrations);
    EXPECT_EQ(Device::RecordedVibrations().front(), std::vector<int>{5});
    EXPECT_EQ(Device::RecordedVibrations().back(), std::vector<int>{int(Device::MaxRecordedVibrations) + 4});
}
