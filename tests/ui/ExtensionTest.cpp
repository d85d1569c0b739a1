/*
 * Checks how KiloFormat() shortens a coin amount to whole thousands or millions.
 */
#include "ui/Extension.h"

#include <climits>

#include <gtest/gtest.h>

TEST(KiloFormat, ShortensLargeCoinAmounts) {
    struct Case {
        int num;
        const char* text;
    };
    // Cut, never rounded: 15500 gives 15K. K starts at 10000 and M at 10000000; the negative
    // cases, down to INT_MIN, stay written in full.
    for (auto c : {Case{0, "0"}, Case{999, "999"}, Case{9999, "9,999"}, Case{-1234, "-1,234"}, Case{10000, "10K"},
                   Case{15500, "15K"}, Case{99999, "99K"}, Case{100000, "100K"}, Case{1234567, "1,234K"},
                   Case{9999999, "9,999K"}, Case{10000000, "10M"}, Case{12345678, "12M"}, Case{100000000, "100M"},
                   Case{1234567890, "1,234M"}, Case{INT_MAX, "2,147M"}, Case{INT_MIN, "-2,147,483,648"}})
        EXPECT_EQ(Extension::KiloFormat(c.num), c.text) << c.num;
}
