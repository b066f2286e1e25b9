/*
 * Runs the local notification service against a real schedule file in the test's data folder. Some
 * tests call Flush and Load by hand, standing for the end of a frame and a new start. Others write
 * the JSON themselves and Load it, or run frames with LoadLayout and Step so that delivery and
 * writing happen inside the engine. The tests that compare due times or wait for a delivery fix
 * the clock first, so their results do not hang on real time.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/services/Files.h"
#include "platform/services/Notifications.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace std::chrono;

namespace {

class NotificationsTest : public EngineTest {
protected:
    LocalNotifications& Service() { return LocalNotifications::Service(); }
    std::string SchedulePath() const { return m_dataDir + "/notifications.json"; }
    // Counts the set-aside copies by name: rfind with position 0 matches only at the start, so
    // each comparison is a prefix test that adds 0 or 1. The data folder has to exist, as
    // directory_iterator throws otherwise.
    int KeptAside() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_dataDir))
            n += e.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0;
        return n;
    }
};

TEST_F(NotificationsTest, ScheduleSurvivesARestartAndCancelRemoves) {
    Clock::SetFixed(sys_days{2026y / 12 / 22});
    const std::string a = Service().Schedule({"Come back", "The ball misses you", "cat"}, hours{24});
    Service().Schedule({"Other", "", "other"}, hours{72});
    Service().Flush();  // as the end of the frame does
    Service().Load();   // as a new start would
    ASSERT_EQ(Service().Pending().size(), 2u);
    EXPECT_EQ(Service().Pending()[0].content.body, "The ball misses you");
    // Exact equality works because the fixed clock stands still between Schedule and this line; it
    // also shows that the due time comes through the file unchanged.
    EXPECT_EQ(Service().Pending()[0].due, Clock::UtcNow() + hours{24});
    Service().Cancel(a);
    Service().Flush();
    Service().Load();
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].content.categoryId, "other");
    // The entry of the cancelled request is gone from the file by now, so the pending ids alone no
    // longer tell that its id was once given out.
    EXPECT_NE(Service().Schedule({}, hours{1}), a);  // ids are never reused
}

TEST_F(NotificationsTest, CallbackSeesTheListPendingAtTheRequest) {
    Service().Schedule({"t", "b", "c"}, hours{1});
    std::size_t seen = 0;
    // The callback has to run before the call returns, or seen would still be 0 below. It
    // schedules first and counts afterwards: with a view of the live list it would see 2, so the
    // expected 1 shows that the list it gets is fixed at the request.
    Service().GetPendingNotificationRequests([&](const std::vector<NotificationRequest>& pending) {
        Service().Schedule({"t2", "b", "c"}, hours{2});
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
    // This moves the clock exactly onto the due time, which already counts as due. Three frames
    // follow, so a reminder that stayed in the list after its delivery would be counted more than
    // once.
    Clock::Advance(seconds{90});
    Step(3);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(Service().Pending().empty());
}

TEST_F(NotificationsTest, CallsOfOneFrameWriteTheFileOnceAtItsEnd) {
    LoadLayout([] {});
    const std::string first = Service().Schedule({"a", "", "c"}, hours{1});
    Service().Schedule({"b", "", "c"}, hours{2});
    Service().Cancel(first);
    Service().Schedule({"c", "", "c"}, hours{3});
    // Four calls have changed the schedule and nothing is on disk yet: the write waits for the
    // frame that Step runs.
    EXPECT_FALSE(std::filesystem::exists(SchedulePath()));
    Step();
    // Dereferencing the result of ReadText needs the file to exist, so this must come after Step.
    // Of a, b and c the first was cancelled, which leaves b at index 0 and c at index 1, in the
    // order they were scheduled.
    const ScheduleReading stored = ReadNotificationSchedule(*Files::ReadText(SchedulePath()));
    ASSERT_EQ(stored.schedule.requests.size(), 2u);
    EXPECT_EQ(stored.schedule.requests[1].content.title, "c");
}

// Stored schedules as a crash, a full disk or a hand edit may leave them. One the reader
// cannot take as a whole is moved aside; unreadable entries are dropped, and the file as
// it was is kept aside too before it is rewritten.
TEST_F(NotificationsTest, EveryStoredScheduleIsReadOrKeptAside) {
    struct Case {
        std::string text;
        std::size_t pending;
        int dropped;  // warnings
        bool keptAside;
    };
    // A piece of an entry, spliced into the cases below so that the due time is valid and an entry
    // is dropped only for the field its case is about.
    const std::string later = R"("due": 4102444800)";  // 2100-01-01
    // The first eight texts fail as a whole: nothing pending, no warnings, one file aside. After
    // them single entries fail, one warning each, and a repeated id counts as a failed entry. The
    // due limit comes from 64-bit nanoseconds: 9223372036 s is 9.223372036e18 ns, just under the
    // maximum of about 9.223372037e18, and one second more no longer fits. The largest unsigned
    // 64-bit nextId is still accepted.
    const std::vector<Case> cases{
        {R"({"requests": [{"id": 3}, 7)", 0, 0, true},
        {R"({"nextId": "x", "requests": []})", 0, 0, true},
        {R"({"nextId": null, "requests": []})", 0, 0, true},
        {R"({"nextId": -1, "requests": []})", 0, 0, true},
        {R"({"nextId": 1.5, "requests": []})", 0, 0, true},
        {R"({"nextId": 2, "requests": {}})", 0, 0, true},
        {R"([{"id": "a", "due": 1}])", 0, 0, true},
        {"", 0, 0, true},
        {R"({"requests": [{"id": "a", "title": 5, )" + later + "}]}", 0, 1, true},
        {R"({"requests": [{"id": "a", "body": null, )" + later + R"(}, {"id": "b", )" + later + "}]}", 1, 1, true},
        {R"({"requests": [{"id": "a", "category": [], )" + later + "}]}", 0, 1, true},
        {R"({"requests": [{"id": 4, )" + later + R"(}, {"due": 1}, 7, null]})", 0, 4, true},
        {R"({"requests": [{"id": "a", )" + later + R"(}, {"id": "a", )" + later + "}]}", 1, 1, true},
        // Due times: the clock holds about 292 years either side of 1970 in nanoseconds.
        {R"({"requests": [{"id": "a", "due": 9223372036}]})", 1, 0, false},
        {R"({"requests": [{"id": "a", "due": 9223372037}]})", 0, 1, true},
        {R"({"requests": [{"id": "a", "due": 9223372036854775807}]})", 0, 1, true},
        {R"({"requests": [{"id": "a", "due": 18446744073709551615}]})", 0, 1, true},
        {R"({"requests": [{"id": "a", "due": -9223372036854775808}]})", 0, 1, true},
        {R"({"requests": [{"id": "a", "due": 1e30}]})", 0, 1, true},
        {R"({"nextId": 18446744073709551615, "requests": [{"id": "a", "title": "t", )" + later + "}]}", 1, 0, false},
        {R"({"requests": [{"id": "a", "title": "\u00e9", )" + later + "}]}", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // KeptAside counts what lies in the folder and the log checks count what was captured, so
        // both start empty for each case; otherwise the numbers of earlier cases would add up.
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        Engine::Log::ClearCaptured();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(SchedulePath()) << c.text;
        Service().Load();
        EXPECT_EQ(Service().Pending().size(), c.pending);
        // Takes off the one error for a file kept aside and expects the rest to be the warnings,
        // so any extra message fails the case. Four bad entries, for example, give five messages:
        // 5 - 1 = 4.
        EXPECT_EQ(int(Engine::Log::Captured().size()) - (c.keptAside ? 1 : 0), c.dropped);
        EXPECT_EQ(Logged("Notification schedule", LogLevel::Warning), c.dropped);
        EXPECT_EQ(Logged("the file is kept as " + SchedulePath() + ".corrupt-", LogLevel::Error), c.keptAside ? 1 : 0);
        EXPECT_EQ(KeptAside(), c.keptAside ? 1 : 0);
        // What was read is written back whole, and reads again without a word.
        Service().Flush();
        Service().Load();
        EXPECT_EQ(Service().Pending().size(), c.pending);
        EXPECT_EQ(KeptAside(), c.keptAside ? 1 : 0);
    }
}

// A file grown by a fault: every entry twice, far more than a game schedules. The start keeps the
// first ones a schedule holds, each once, names a few of the dropped and counts the rest.
TEST_F(NotificationsTest, AScheduleOfThousandsOfEntriesKeepsTheFirstItHoldsOnce) {
    std::string text = R"({"nextId": 5, "requests": [)";
    // Halving i gives the ids r0, r0, r1, r1 and so on up to r999: 1000 different ids, each twice
    // in a row. The duplicates must not use up places, or the list would end before r(MaxRequests
    // - 1).
    for (int i = 0; i < 2000; ++i)
        text += (i ? "," : "") + std::string(R"({"id": "r)") + std::to_string(i / 2) + R"(", "due": 4102444800})";
    std::ofstream(SchedulePath()) << text << "]}";
    Service().Load();
    ASSERT_EQ(Service().Pending().size(), NotificationSchedule::MaxRequests);
    for (std::size_t i = 0; i < NotificationSchedule::MaxRequests; ++i)
        EXPECT_EQ(Service().Pending()[i].id, "r" + std::to_string(i));
    // Six warnings are five dropped entries named one by one and one line for the rest. That line
    // counts 2000 entries less those kept and the five named; if MaxRequests were 100, it would
    // say 1895.
    EXPECT_EQ(Logged("Notification schedule: dropped", LogLevel::Warning), 6);
    EXPECT_EQ(Logged("Notification schedule: dropped " + std::to_string(2000 - NotificationSchedule::MaxRequests - 5) +
                     " more entries"),
              1);
    EXPECT_EQ(KeptAside(), 1);
    Service().Flush();
    Service().Load();
    EXPECT_EQ(Service().Pending().size(), NotificationSchedule::MaxRequests);
    EXPECT_EQ(KeptAside(), 1);
}

TEST_F(NotificationsTest, AReminderDueInTheFarFutureDoesNotFire) {
    // The last whole second the clock can hold in nanoseconds. Adding to such a time would
    // overflow, so the check for due reminders has to manage without that.
    std::ofstream(SchedulePath()) << R"({"requests": [{"id": "a", "due": 9223372036}]})";
    Service().Load();
    LoadLayout([] {});
    Step();
    EXPECT_EQ(Service().Pending().size(), 1u);
}

TEST_F(NotificationsTest, NewIdsNeverCollideWithPendingOnes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first counter is 2^31, one more than a signed 32-bit integer holds, and must come out
    // unchanged. In the second case the counter says 1, but 1 and 2 are pending, so the next free
    // number is 3.
    for (const Case& c : {
             Case{R"({"nextId": 2147483648, "requests": [{"id": "reminder-1", "due": 4102444800}]})",
                  "reminder-2147483648"},
             Case{R"({"nextId": 1, "requests": [{"id": "reminder-1", "due": 4102444800},
                                                {"id": "reminder-2", "due": 4102444800}]})",
                  "reminder-3"},
         }) {
        SCOPED_TRACE(c.text);
        std::ofstream(SchedulePath()) << c.text;
        Service().Load();
        EXPECT_EQ(Service().Schedule({}, hours{1}), c.expected);
    }
}

}  // namespace
