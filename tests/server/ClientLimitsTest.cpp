#include "ClientLimits.h"

#include "PublishingKey.h"

#include <gtest/gtest.h>

using namespace orvi::scores;
using namespace std::chrono_literals;

// One address must not take every connection, and a released one must be given back.
TEST(ClientLimits, ConnectionsAreCountedPerAddressAndInAll) {
    ClientLimits limits({3, 2, 0});
    EXPECT_TRUE(limits.AdmitConnection("a"));
    EXPECT_TRUE(limits.AdmitConnection("a"));
    EXPECT_FALSE(limits.AdmitConnection("a"));
    EXPECT_TRUE(limits.AdmitConnection("b"));
    EXPECT_FALSE(limits.AdmitConnection("c")) << "three in all";
    limits.ReleaseConnection("a");
    EXPECT_TRUE(limits.AdmitConnection("c"));
    EXPECT_FALSE(limits.AdmitConnection("a"));
    limits.ReleaseConnection("never admitted");
    EXPECT_FALSE(limits.AdmitConnection("d")) << "releasing a stranger frees nothing";
}

// A burst is cut off at the limit, and the allowance comes back over the minute.
TEST(ClientLimits, PublicationsRefillOverAMinute) {
    ClientLimits limits({0, 0, 6});
    const auto start = ClientLimits::Clock::time_point{} + 1h;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(limits.AdmitPublication("a", start)) << i;
    }
    EXPECT_FALSE(limits.AdmitPublication("a", start));
    EXPECT_TRUE(limits.AdmitPublication("b", start)) << "each address has its own";
    EXPECT_FALSE(limits.AdmitPublication("a", start + 5s));
    EXPECT_TRUE(limits.AdmitPublication("a", start + 10s)) << "one every ten seconds";
    EXPECT_FALSE(limits.AdmitPublication("a", start + 10s));
    ClientLimits unlimited({0, 0, 0});
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(unlimited.AdmitPublication("a", start));
    }
}

// Only the exact key opens publishing; no key at all opens nothing, not even an empty one.
TEST(PublishingKey, OnlyTheExactKeyMatches) {
    const PublishingKey key("s3cret");
    EXPECT_TRUE(key.Open());
    EXPECT_TRUE(key.Matches("s3cret"));
    for (const char* wrong : {"", "s3cre", "s3cret ", "S3cret", "s3cres"}) {
        EXPECT_FALSE(key.Matches(wrong)) << wrong;
    }
    EXPECT_FALSE(key.Matches(std::string_view("s3cret\0", 7)));
    const PublishingKey closed("");
    EXPECT_FALSE(closed.Open());
    EXPECT_FALSE(closed.Matches(""));
}
