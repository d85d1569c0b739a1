/*
 * Checks the counters that hold a number as a stored word plus a random offset, in 32 bits and in
 * 64. The offset comes from engine::Random when a counter is made, so the tests that depend on its
 * spread set the generator's state first and repeat exactly. They look at the number through
 * GetValue and at the masking through StoredValue and Offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/SafeInt.h"
#include "data/SafeLong.h"
#include "engine/Random.h"

TEST(SafeInt, ZeroStoresItsOffset) {
    engine::Random::InitState(1);
    for (int i = 0; i < 50; ++i) {
        SafeInt zero(0);
        EXPECT_EQ(zero.GetValue(), 0);
        EXPECT_EQ(zero.StoredValue(), zero.Offset());
    }
}

// The word is the number plus the offset, wrapped to 32 bits. With offset 5, INT32_MAX is stored
// as INT32_MIN + 4, and taking 5 off again wraps back to INT32_MAX.
TEST(SafeInt, ExtremesRoundTripWhateverTheOffset) {
    engine::Random::InitState(2);
    bool wrappedHigh = false, wrappedLow = false;
    for (int i = 0; i < 200; ++i) {
        SafeInt high(INT32_MAX), low(INT32_MIN);
        EXPECT_EQ(high.GetValue(), INT32_MAX);
        EXPECT_EQ(low.GetValue(), INT32_MIN);
        wrappedHigh |= high.Offset() > 0;  // the stored word went past the top and wrapped
        wrappedLow |= low.Offset() < 0;
        EXPECT_EQ((high + SafeInt(1)).GetValue(), INT32_MIN);
        EXPECT_EQ((low - SafeInt(1)).GetValue(), INT32_MAX);
        EXPECT_EQ((high++).GetValue(), INT32_MIN);
        EXPECT_EQ((low--).GetValue(), INT32_MAX);
    }
    // Without these two checks the loop could pass on offsets that never made a word wrap.
    EXPECT_TRUE(wrappedHigh);
    EXPECT_TRUE(wrappedLow);
}

TEST(SafeInt, EqualNumbersUsuallyStoreDifferentWords) {
    engine::Random::InitState(3);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        SafeInt a(1234), b(1234);
        EXPECT_TRUE(a <= b && a >= b);
        EXPECT_FALSE(a < b || a > b);
        differ += a.StoredValue() != b.StoredValue();
    }
    // Two words match only when both counters drew the same one of 2000 offsets, so a few matches
    // are allowed for.
    EXPECT_GT(differ, 90);
}

TEST(SafeInt, OperatorsMakeNewCountersAndLeaveOperandsAlone) {
    engine::Random::InitState(4);
    SafeInt a(10), b(3);
    const int32_t aWord = a.StoredValue(), bWord = b.StoredValue();

    const uint64_t before = engine::Random::DrawCount();
    // Postfix ++ here returns the raised number and leaves a at 10, unlike the built-in one; that
    // is why a-- below gives 9 and not 10.
    SafeInt up = a++;
    EXPECT_EQ(engine::Random::DrawCount(), before + 1);  // one fresh offset per new counter
    SafeInt down = a--;
    SafeInt sum = a + b;
    SafeInt diff = a - b;

    EXPECT_EQ(up.GetValue(), 11);
    EXPECT_EQ(down.GetValue(), 9);
    EXPECT_EQ(sum.GetValue(), 13);
    EXPECT_EQ(diff.GetValue(), 7);
    // A holder that does not take the result keeps the old number.
    EXPECT_EQ(a.GetValue(), 10);
    EXPECT_EQ(a.StoredValue(), aWord);
    EXPECT_EQ(b.StoredValue(), bWord);
    EXPECT_TRUE(b < a && a > b && !(a < b));
    EXPECT_EQ(sum.ToString(), "13");
    EXPECT_EQ(SafeInt(-42).ToString(), "-42");
}

TEST(SafeInt, DisposedCounterReadsZero) {
    SafeInt a(777);
    // Offset and word are cleared together; clearing one alone would make the number read as
    // something other than 0.
    a.Dispose();
    EXPECT_EQ(a.GetValue(), 0);
    EXPECT_EQ(a.Offset(), 0);
    EXPECT_EQ(a.StoredValue(), 0);
}

TEST(SafeInt, OffsetsCoverMinus1000To999Only) {
    engine::Random::InitState(5);
    int lowest = INT_MAX, highest = INT_MIN;
    // 100000 draws over 2000 offsets give about 50 of each, enough to meet both ends of the range.
    for (int i = 0; i < 100000; ++i) {
        SafeInt c(0);
        lowest = std::min(lowest, c.Offset());
        highest = std::max(highest, c.Offset());
    }
    EXPECT_EQ(lowest, -1000);
    EXPECT_EQ(highest, 999);
}

TEST(SafeLong, MasksAddsAndComparesOver64Bits) {
    engine::Random::InitState(6);
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
        SafeLong high(INT64_MAX), low(INT64_MIN), zero(0);
        ASSERT_EQ(high.GetValue(), INT64_MAX);
        ASSERT_EQ(low.GetValue(), INT64_MIN);
        ASSERT_EQ(zero.StoredValue(), zero.Offset());
        ASSERT_EQ((high + SafeLong(1)).GetValue(), INT64_MIN);
        lowest = std::min<int>(lowest, static_cast<int>(zero.Offset()));
        highest = std::max<int>(highest, static_cast<int>(zero.Offset()));
    }
    EXPECT_EQ(lowest, -1000);
    EXPECT_EQ(highest, 999);

    // 5'000'000'000 is beyond 32 bits, so a sum narrowed on the way would show.
    SafeLong a(5'000'000'000), b(7);
    SafeLong sum = a + b;
    EXPECT_EQ(sum.GetValue(), 5'000'000'007);
    EXPECT_EQ(a.GetValue(), 5'000'000'000);
    EXPECT_TRUE(b < a && a > b && a >= a && b <= b);
    EXPECT_EQ(sum.ToString(), "5000000007");
    sum.Dispose();
    EXPECT_EQ(sum.GetValue(), 0);
}
