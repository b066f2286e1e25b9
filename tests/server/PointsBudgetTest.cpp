// The budgets themselves, on a clock of the test's own.

#include "server/PointsBudget.h"

#include <gtest/gtest.h>

namespace PelotrixRanking {
namespace {

using namespace std::chrono_literals;
using Clock = PointsBudget::Clock;

// A burst of 1000 points and a refill of 100 a second, so an empty budget is full again after 10
// s.
const PointsLimits LIMITS{1000, 100};
// Every call is handed its time, so the tests move the clock by adding to this and need not sleep.
const Clock::time_point START{};

boost::asio::ip::address Address(const char* text) { return boost::asio::ip::make_address(text); }

boost::asio::ip::address Numbered(uint32_t n) { return boost::asio::ip::address_v4(0x0a000000 + n); }

TEST(PointsBudgetTest, ABurstThenTheRefillUpToTheBurst) {
    PointsBudget budget(10);
    auto client = Address("10.0.0.1");
    // Spend answers nothing when the points are granted, and how long to wait when they are not.
    EXPECT_FALSE(budget.Spend(LIMITS, client, 1000, START));
    // 50 points missing at 100 a second take 500 ms. The refusal itself must cost nothing, or the
    // same 50 would not be granted half a second later.
    EXPECT_EQ(budget.Spend(LIMITS, client, 50, START), std::optional<Clock::duration>(500ms));
    EXPECT_FALSE(budget.Spend(LIMITS, client, 50, START + 500ms)) << "half a second earns 50 points";
    EXPECT_TRUE(budget.Spend(LIMITS, client, 1, START + 500ms));
    // An hour would earn 360,000 points, but the budget is capped at 1000 and this takes them all.
    EXPECT_FALSE(budget.Spend(LIMITS, client, 1000, START + 1h));
    EXPECT_TRUE(budget.Spend(LIMITS, client, 1, START + 1h)) << "an hour's quiet earned more than the burst";
}

struct Pair {
    const char* first;
    const char* second;
    bool shared;
};

class NetworkTest : public ::testing::TestWithParam<Pair> {};

TEST_P(NetworkTest, AddressesOfOneNetworkShareABudget) {
    PointsBudget budget(10);
    // The first address spends the whole burst, so even one point is refused to the second if both
    // draw on one budget.
    ASSERT_FALSE(budget.Spend(LIMITS, Address(GetParam().first), 1000, START));
    EXPECT_EQ(budget.Spend(LIMITS, Address(GetParam().second), 1, START).has_value(), GetParam().shared);
}

INSTANTIATE_TEST_SUITE_P(Addresses, NetworkTest,
                         ::testing::Values(Pair{"10.0.0.1", "10.0.0.1", true}, Pair{"10.0.0.1", "10.0.0.2", false},
                                           Pair{"10.0.0.1", "::ffff:10.0.0.1", true},
                                           Pair{"2001:db8::1", "2001:db8::ffff:1", true},
                                           Pair{"2001:db8::1", "2001:db8:0:1::1", false},
                                           Pair{"::a00:1", "10.0.0.1", false}));

TEST(PointsBudgetTest, NoLimitLetsEverythingThroughAndKeepsNothing) {
    PointsBudget budget(10);
    for (int i = 0; i < 3; ++i) {
        // A burst of 0 switches the limit off.
        EXPECT_FALSE(budget.Spend({0, 1}, Address("10.0.0.1"), 1000, START));
    }
    EXPECT_EQ(budget.Networks(), 0u);
}

TEST(PointsBudgetTest, BudgetsThatAreFullAgainAreForgotten) {
    PointsBudget budget(1000);
    for (uint32_t n = 0; n < 100; ++n) {
        // 200 spent points are earned back in exactly 2 s.
        budget.Spend(LIMITS, Numbered(n), 200, START);
    }
    ASSERT_EQ(budget.Networks(), 100u);
    budget.Spend(LIMITS, Numbered(1000), 200, START + 2s);
    EXPECT_EQ(budget.Networks(), 1u) << "two seconds refilled every spent budget";
}

TEST(PointsBudgetTest, TheTableIsBoundedAndForgetsTheNetworkLeftAloneLongest) {
    PointsBudget budget(3);
    for (uint32_t n = 0; n < 3; ++n) {
        // The calls are 1 ms apart so that the order of last use is unambiguous.
        budget.Spend(LIMITS, Numbered(n), 1000, START + n * 1ms);
    }
    budget.Spend(LIMITS, Numbered(0), 1, START + 3ms);  // 0 was just used: 1 is left alone longest
    budget.Spend(LIMITS, Numbered(3), 1000, START + 4ms);
    EXPECT_EQ(budget.Networks(), 3u);
    EXPECT_FALSE(budget.Spend(LIMITS, Numbered(1), 1000, START + 5ms)) << "the forgotten one starts afresh";
    // Taking network 1 back in pushed out network 2, last used at 2 ms. Network 3 has earned only
    // 0.1 points since it spent its burst.
    EXPECT_TRUE(budget.Spend(LIMITS, Numbered(3), 1000, START + 5ms)) << "a kept one is still spent";

    for (uint32_t n = 0; n < 100'000; ++n) {
        budget.Spend(LIMITS, Numbered(n), 1000, START + 1s);
    }
    EXPECT_EQ(budget.Networks(), 3u);
}

}  // namespace
}  // namespace PelotrixRanking
