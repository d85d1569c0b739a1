#pragma once
// Sound files as the game ships them: Ogg Vorbis, one channel, through Debian's libvorbis encoder.
#include <cstdint>
#include <vector>

namespace assetgen {

/// Ogg Vorbis file bytes of mono samples in -1..1 at `quality` (libvorbis's VBR scale, -0.1 to 1;
/// 0 is about 48 kbit/s at 44.1 kHz). The same samples always give the same bytes: the stream's
/// serial number is fixed and the file carries no date.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality);

}  // namespace assetgen
