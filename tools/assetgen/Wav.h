#pragma once
// Sound files as the game ships them: RIFF WAVE, PCM 16-bit, one channel.
#include <cstdint>
#include <vector>

namespace assetgen {

/// WAV file bytes of samples in -1..1 (values outside are clamped; each is rounded to the
/// nearest 16-bit step, so 1 is 32767 and -1 is -32767).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
