// The per-client limit counts a subscriber's whole network, not each of its addresses.

#include "server/ConnectionLimits.h"

#include <gtest/gtest.h>

namespace PelotrixRanking {
namespace {

boost::asio::ip::address Address(const char* text) { return boost::asio::ip::make_address(text); }

TEST(ConnectionLimitsTest, OneConnectionPerNetworkHoldsAcrossItsAddresses) {
    struct Case {
        const char* first;
        const char* second;
        bool secondTrusted;
        bool secondAdmitted;
    };
    const Case cases[] = {
        {"2001:db8:0:1::1", "2001:db8:0:1::2", false, false},  // one /64
        {"2001:db8:0:1::1", "2001:db8:0:1:ffff:ffff:ffff:ffff", false, false},
        {"2001:db8:0:1::1", "2001:db8:0:2::1", false, true},  // the next /64
        {"192.0.2.1", "::ffff:192.0.2.1", false, false},      // IPv4, also when mapped
        {"192.0.2.1", "192.0.2.2", false, true},
        {"::ffff:192.0.2.1", "::c000:201", false, true},     // not IPv4-mapped: another network
        {"2001:db8:0:1::1", "2001:db8:0:1::2", true, true},  // a trusted proxy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ConnectionLimits limits;
        ConnectionLimits::Admission first = limits.Admit(Address(c.first), 1, 100, false);
        ASSERT_TRUE(first.slot);
        EXPECT_EQ(bool(limits.Admit(Address(c.second), 1, 100, c.secondTrusted).slot), c.secondAdmitted);
        first.slot.reset();
        EXPECT_TRUE(limits.Admit(Address(c.second), 1, 100, false).slot) << "a closed connection gives its place back";
    }
}

}  // namespace
}  // namespace PelotrixRanking
