/*
 * Writes a 44-byte header and then the samples as 16-bit PCM, all appended to one buffer through
 * the two Put helpers. The header needs the data size up front, so it is computed from the sample
 * count before anything is written.
 */
#include "assetgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetgen {

namespace {

// Lowest byte first, as RIFF requires: 0x1234 in two bytes becomes 34 12.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xff));
}
void Put(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);                                     // size of the format block
    Put(out, 1, 2);                                      // PCM
    Put(out, 1, 2);                                      // one channel
    Put(out, static_cast<uint32_t>(sampleRate), 4);      // samples per second
    Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                      // bytes per sample frame
    Put(out, 16, 2);                                     // bits per sample
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // The mask keeps the two's complement bits: -1 becomes 0xffff.
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffffu, 2);
    }
    return out;
}

}  // namespace assetgen
