/*
 * Checks that scheduled reminders are kept in a file, listed, cancelled and delivered when due.
 * Calling Load again stands for a restart, since it replaces the list in memory with the saved
 * one. Where due times matter the clock is fixed first, so they can be compared exactly and move
 * only through Clock::Advance.
 */
#include <chrono>
#include <fstream>

#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace std::chrono;

namespace {

class NotificationsTest : public EngineTest {
protected:
    LocalNotifications& Service() { return LocalNotifications::Service(); }
};

TEST_F(NotificationsTest, ScheduleSurvivesARestartAndCancelRemoves) {
    Clock::SetFixed(sys_days{2026y / 12 / 22});
    const std::string a = Service().Schedule({"Come back", "The ball misses you", "cat"}, hours{24});
    Service().Schedule({"Other", "", "other"}, hours{72});
    Service().Load();  // as a new start would
    ASSERT_EQ(Service().Pending().size(), 2u);
    EXPECT_EQ(Service().Pending()[0].content.body, "The ball misses you");
    EXPECT_EQ(Service().Pending()[0].due, Clock::UtcNow() + hours{24});
    Service().Cancel(a);
    Service().Load();
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].content.categoryId, "other");
    EXPECT_NE(Service().Schedule({}, hours{1}), a);  // ids are never reused
}

TEST_F(NotificationsTest, CallbackSeesTheListPendingAtTheRequest) {
    Service().Schedule({"t", "b", "c"}, hours{1});
    std::size_t seen = 0;
    Service().GetPendingNotificationRequests([&](const std::vector<NotificationRequest>& pending) {
        Service().Schedule({"t2", "b", "c"}, hours{2});
        // Read after the second reminder was scheduled, so a size of 1 shows that the callback's
        // list does not follow the live one.
        seen = pending.size();
    });
    EXPECT_EQ(seen, 1u);
}

TEST_F(NotificationsTest, DueRemindersAreDeliveredOnce) {
    Clock::SetFixed(sys_days{2026y / 12 / 22});
    Service().Schedule({"Come back", "", "c"}, seconds{90});
    int delivered = 0;
    Service().OnDelivered().Subscribe([&](const NotificationRequest&) { ++delivered; });
    LoadLayout([] {});
    Step();
    EXPECT_EQ(delivered, 0);
    Clock::Advance(seconds{90});
    // Further frames would reveal a reminder that is delivered again.
    Step(3);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(Service().Pending().empty());
}

TEST_F(NotificationsTest, AnUnreadableScheduleStartsEmpty) {
    // The temporary stream is closed at the end of this statement, so the broken text is on disk
    // before Load reads it.
    std::ofstream(Files::DataPath() + "/notifications.json") << "{\"requests\": [{\"id\": 3}, 7";
    Service().Load();
    EXPECT_TRUE(Service().Pending().empty());
    EXPECT_EQ(Logged("Notification schedule unreadable", LogLevel::Error), 1);
}

}  // namespace
