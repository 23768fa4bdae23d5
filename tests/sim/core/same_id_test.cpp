// Id comparison: every length, with a difference at the first, the middle
// and the last byte, where the two word loads overlap or leave bytes out.
#include <string>

#include <gtest/gtest.h>

#include "core/SameId.h"

namespace {

TEST(SameIdTest, AgreesWithTheStringComparisonAtEveryLengthAndEveryDifferingByte) {
    for (size_t n = 0; n <= 20; ++n) {
        std::string a;
        for (size_t i = 0; i < n; ++i) {
            a += static_cast<char>('a' + i % 26);
        }
        EXPECT_TRUE(same_id(a, std::string(a))) << n;
        EXPECT_FALSE(same_id(a, a + "x")) << n;
        for (size_t at = 0; at < n; ++at) {
            std::string b = a;
            b[at] = '_';
            EXPECT_FALSE(same_id(a, b)) << n << " differs at " << at;
        }
    }
    EXPECT_TRUE(same_id("lioren_prequel", "lioren_prequel"));
    EXPECT_FALSE(same_id("lioren_prequel", "lioren"));
    EXPECT_FALSE(same_id("kadrel", "lioren"));
}

}  // namespace
