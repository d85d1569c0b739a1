/*
 * Turns WAV and Ogg Vorbis bytes into clips of interleaved 16-bit samples. WAV data is converted
 * in full at load, while an Ogg stream is only probed and stays encoded until Decode expands it.
 * Both paths hand their format to SetData, which also discards what the clip held before.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>

#include "engine/Resources.h"
#include "engine/platform/AudioOutput.h"

// The decoder itself is compiled once, in StbImplementation.c.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

ENGINE_REGISTER_ASSET(AudioClip, "AudioClip") {}

// If no audio output is open, the buffer id is simply dropped.
AudioClip::~AudioClip() {
    if (deviceBuffer)
        if (auto* out = platform::AudioOutput::SharedIfOpen()) out->DeleteBuffer(deviceBuffer);
}

// The device buffer belongs to the old samples, so it is deleted and its id zeroed, which keeps
// the destructor from deleting it twice. Clearing the encoded bytes keeps a later Decode from
// overwriting the new samples.
void AudioClip::SetData(int channels, int frequency, std::vector<int16_t> interleaved) {
    if (deviceBuffer)
        if (auto* out = platform::AudioOutput::SharedIfOpen()) out->DeleteBuffer(deviceBuffer);
    deviceBuffer = 0;
    encoded_.clear();
    channels_ = channels;
    frequency_ = frequency;
    data_ = std::move(interleaved);
}

namespace {

// Reads little-endian bytes one at a time, so alignment and host byte order do not matter: 44 AC
// 00 00 in hex gives 44100. The top byte is widened to unsigned first, as shifting it by 24 as an
// int could overflow. The caller makes sure four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Walks the chunks and remembers the format and the sample data, then checks them after the loop,
// so the two may come in either order. Unknown chunks are skipped.
std::unique_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::string& b) {
    auto fail = [&](const std::string& why) -> void { throw LoadError(name + ".wav: " + why); };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        fail("not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const char* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees that body is within the file, so the subtraction cannot
        // wrap, whereas adding size to body could where size_t is 32 bits.
        if (size > b.size() - body) fail("chunk '" + id + "' runs past the end of the file (truncated?)");
        if (id == "fmt ") {
            if (size < 16) fail("the format chunk is too short");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            // The real sample code sits further into an extensible chunk; taking it from there
            // lets such files pass the same PCM check below.
            if (format == kFormatExtensible) {
                if (size < 40) fail("the extensible format chunk is too short");
                format = U16(b, body + 24);  // the sub-format's leading code
            }
            haveFormat = true;
        } else if (id == "data") {
            data = b.data() + body;
            dataSize = size;
        }
        // A 5-byte chunk advances by 6. If the last pad byte is absent, the position lands past
        // the end and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) fail("no format chunk");
    if (!data) fail("no data chunk");
    if (format != kFormatPcm)
        fail("sample format " + std::to_string(format) + " is not plain PCM (only 8- and 16-bit PCM is played)");
    if (channels != 1 && channels != 2) fail(std::to_string(channels) + " channels (only mono and stereo are played)");
    if (bits != 8 && bits != 16) fail(std::to_string(bits) + "-bit samples (only 8- and 16-bit PCM is played)");
    if (rate < 1000 || rate > 384000) fail("sample rate " + std::to_string(rate) + " Hz is out of range");
    // For 16-bit stereo this expects 2 * 16 / 8 = 4 bytes per frame.
    if (blockAlign != channels * bits / 8)
        fail("block size " + std::to_string(blockAlign) + " does not match the format");

    const size_t bytesPerSample = bits / 8;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples, and the
    // last 2 bytes are ignored. The checks above keep the divisor from being zero.
    const size_t count = dataSize / (bytesPerSample * channels) * channels;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            samples[i] = static_cast<int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
        } else {
            uint16_t u = static_cast<uint16_t>(static_cast<unsigned char>(data[2 * i]) |
                                               (static_cast<unsigned char>(data[2 * i + 1]) << 8));
            int16_t v;
            std::memcpy(&v, &u, sizeof v);
            samples[i] = v;
        }
    }
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->SetData(channels, static_cast<int>(rate), std::move(samples));
    return clip;
}

namespace {

// The decoder reads straight from the string without copying it, so the string must outlive the
// handle. Its size must fit an int, which FromOgg checks.
stb_vorbis* OpenOgg(const std::string& b, int* error) {
    return stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()), error,
                                  nullptr);
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromOgg(const std::string& name, const std::string& b) {
    auto fail = [&](const std::string& why) -> void { throw LoadError(name + ".ogg: " + why); };
    if (b.size() > static_cast<size_t>(INT32_MAX)) fail("too large");
    int error = 0;
    stb_vorbis* v = OpenOgg(b, &error);
    if (!v) fail("not an Ogg Vorbis file (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // The first piece only: enough to know the stream holds sound; the rest waits for Decode.
    int frames = 0;
    // Other channel counts skip the read and are reported below, ahead of the check for an empty
    // stream.
    if (info.channels == 1 || info.channels == 2) {
        short piece[4096];
        frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, piece, 4096);
    }
    // The length from the position the last page ends at, without decoding the rest.
    const unsigned length = stb_vorbis_stream_length_in_samples(v);
    // Closed before the checks that can throw, so a refused file does not leak the decoder; info
    // is a copy and stays usable.
    stb_vorbis_close(v);
    if (info.channels != 1 && info.channels != 2)
        fail(std::to_string(info.channels) + " channels (only mono and stereo are played)");
    if (info.sample_rate < 1000 || info.sample_rate > 384000)
        fail("sample rate " + std::to_string(info.sample_rate) + " Hz is out of range");
    if (frames <= 0) fail("no sound in the stream");
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->SetData(info.channels, static_cast<int>(info.sample_rate), {});
    // Has to follow SetData, which clears the encoded bytes.
    clip->encoded_ = b;
    // A length that does not fit an int is stored as 0.
    clip->encodedFrames_ = length <= static_cast<unsigned>(INT32_MAX) ? static_cast<int>(length) : 0;
    return clip;
}

// Works at most once per encoded stream: the bytes are released at the end, and with none left it
// returns at once, as it does for WAV clips. If the stream cannot be opened, the clip ends up with
// no samples.
void AudioClip::Decode() const {
    if (encoded_.empty()) return;
    std::vector<int16_t> samples;
    int error = 0;
    // The header was read when the clip loaded, so the stream opens as it did then.
    if (stb_vorbis* v = OpenOgg(encoded_, &error)) {
        // Read in pieces until the stream ends: a truncated file gives what it holds, not garbage.
        short piece[4096];
        for (;;) {
            // The size is given in shorts but the result counts frames, so a stereo piece holds at
            // most 2048 frames, or 4096 samples.
            int frames = stb_vorbis_get_samples_short_interleaved(v, channels_, piece, 4096);
            if (frames <= 0) break;
            samples.insert(samples.end(), piece, piece + frames * channels_);
        }
        stb_vorbis_close(v);
    }
    data_ = std::move(samples);
    // Swapping with a temporary gives the memory back, which clear() need not do.
    std::string().swap(encoded_);
}

namespace {
const bool g_clipLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)),
                              [](const std::string& name) -> std::unique_ptr<Asset> {
                                  // An .ogg wins over a .wav of the same name, and a faulty .ogg
                                  // throws instead of falling back to the .wav.
                                  if (auto ogg = Resources::LoadBytes(name, ".ogg")) return AudioClip::FromOgg(name, *ogg);
                                  auto bytes = Resources::LoadBytes(name, ".wav");
                                  if (!bytes) return nullptr;
                                  return AudioClip::FromWav(name, *bytes);
                              });
    return true;
}();
}  // namespace

}  // namespace engine
