// The WAV writer: a header that players accept and samples rounded and clamped into 16 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assetgen/Wav.h"

namespace {

// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more moved up 24
// bits would not fit a signed int. The bytes 44 AC 00 00 read back as 0xAC44, which is 44100.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

}  // namespace

TEST(AssetgenWav, HeaderDescribesMono16BitPcm) {
    auto wav = assetgen::EncodeWav(std::vector<float>(1000, 0.0f), 44100);
    // Two bytes for each of the 1000 samples follow the 44-byte header. The size is asserted
    // first, so the fixed offsets read below lie inside the buffer.
    ASSERT_EQ(wav.size(), 44u + 2000u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF length leaves out the tag and itself: 2044 - 8 = 2036.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 1);       // mono
    EXPECT_EQ(U32(wav, 24), 44100u);  // rate
    EXPECT_EQ(U32(wav, 28), 88200u);  // bytes a second
    EXPECT_EQ(U16(wav, 32), 2);       // block
    EXPECT_EQ(U16(wav, 34), 16);      // bits
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 2000u);
}

TEST(AssetgenWav, SamplesAreRoundedClampedAndLittleEndian) {
    struct Case {
        float in;
        int16_t out;
    };
    // Full scale is 32767 on both sides, so -1 gives -32767. Half scale is 16383.5 and rounds away
    // from zero in either direction, to 16384 and -16384.
    const Case cases[] = {{0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767},   {0.5f, 16384},      {-0.5f, -16384},
                          {2.0f, 32767}, {-3.0f, -32767}, {1.0f / 32767, 1}, {-0.4f / 32767, 0}, {258.0f / 32767, 258}};
    std::vector<float> in;
    for (const auto& c : cases) in.push_back(c.in);
    auto wav = assetgen::EncodeWav(in, 22050);
    EXPECT_EQ(U32(wav, 24), 22050u);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(static_cast<int16_t>(U16(wav, 44 + 2 * i)), cases[i].out) << "sample " << i << " = " << cases[i].in;
    EXPECT_EQ(wav[44 + 2 * 9], 0x02);  // 258 = 0x0102, low byte first
    EXPECT_EQ(wav[45 + 2 * 9], 0x01);
}
