// Inputs the fuzzer found (tests/fuzz/DateTimeFuzz.cpp), kept as fixed cases.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/PersistentDateTime.h"

namespace {

using namespace std::chrono;
using Zarvo::PersistentDateTime;

// The clock counts nanoseconds in 64 bits: 1677-09-21 00:12:44 to 2262-04-11 23:47:16 in whole seconds.
// A stored text beyond that used to overflow on conversion; it must read as unreadable instead.
TEST(DateTimeFuzzRegressionTest, DatesTheClockCannotHoldAreUnreadable) {
    for (const char* text : {"3024-02-29 23:59:59", "9999-12-31 23:59:59", "0000-01-01 00:00:00", "2262-04-11 23:47:17",
                             "1677-09-21 00:12:43"})
        EXPECT_EQ(PersistentDateTime::Parse(text), std::nullopt) << text;
}

TEST(DateTimeFuzzRegressionTest, TheClocksOwnEndsStillRoundTrip) {
    for (const char* text : {"2262-04-11 23:47:16", "1677-09-21 00:12:44"}) {
        const auto parsed = PersistentDateTime::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(PersistentDateTime::Format(*parsed), text);
    }
}

}  // namespace
