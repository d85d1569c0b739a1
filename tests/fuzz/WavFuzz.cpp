// Sound clips from WAV bytes (PCM 8/16-bit, mono or stereo). A clip that reads has whole frames
// and a sane rate; written back as a plain 16-bit WAV and read again it is the same clip.
#include <string>

#include "FuzzSupport.h"
#include "engine/Asset.h"
#include "engine/audio/AudioClip.h"

namespace {

// Appends the low 16 bits with the low byte first, as RIFF files need, whatever the byte order of
// the machine; higher bits are dropped.
void Put16(std::string& b, uint32_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& b, uint32_t v) {
    // The low half goes first, so 0x00010002 becomes the bytes 02 00 01 00.
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

std::string Written(const engine::AudioClip& clip) {
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto bytes = static_cast<uint32_t>(clip.Data().size() * 2);
    std::string b = "RIFF";
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, then the samples.
    Put32(b, 36 + bytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, static_cast<uint32_t>(clip.Frequency()));
    Put32(b, static_cast<uint32_t>(clip.Frequency()) * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    b += "data";
    Put32(b, bytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, written as FE FF.
    for (int16_t s : clip.Data()) Put16(b, static_cast<uint16_t>(s));
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({});
    std::unique_ptr<engine::AudioClip> clip;
    try {
        clip = engine::AudioClip::FromWav("fuzz", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const engine::LoadError&) {
        return 0;
    }
    fuzz::Check(clip->Channels() == 1 || clip->Channels() == 2, "a clip is mono or stereo");
    fuzz::Check(clip->Data().size() % static_cast<size_t>(clip->Channels()) == 0, "a clip holds whole frames");
    fuzz::Check(clip->Data().size() <= size, "a clip has no more samples than its file has bytes");
    fuzz::Check(clip->Frequency() >= 1000 && clip->Frequency() <= 384000, "a clip's rate is in range");
    // This stands outside the try on purpose: a LoadError on a WAV written here is a failure, not
    // a refusal.
    auto again = engine::AudioClip::FromWav("fuzz", Written(*clip));
    fuzz::Check(again->Channels() == clip->Channels() && again->Frequency() == clip->Frequency() &&
                    again->Data() == clip->Data(),
                "a clip written back and read again is the same");
    return 0;
}
