/*
 * Turns mono samples into the bytes of an Ogg Vorbis file in memory. Samples go to the encoder in
 * blocks, the encoder gives packets, the stream gathers packets into pages, and Append copies the
 * pages to the result. The three header packets must go in before any sound, and the encoder must
 * be told where the sound ends so that it can finish its last blocks.
 */
#include "assetgen/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kSerial = 0x50454e44;  // any fixed number: a random one would change the bytes on every run
constexpr int kBlock = 1024;         // samples handed to the encoder at a time

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        // The clean-up at the end is not reached from here, so info is released before the throw.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused " + std::to_string(sampleRate) + " Hz at quality " +
                                 std::to_string(quality));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<uint8_t> out;
    ogg_page page;
    ogg_packet packet;
    {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // The headers end a page of their own, so the sound starts on a fresh one.
        while (ogg_stream_flush(&stream, &page)) Append(out, page);
    }

    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 2500 samples go in as 1024, 1024 and 452, then a pass with n = 0 marks the end. Empty
        // input starts with that pass. As n never exceeds what is left, the subtraction cannot
        // wrap.
        const size_t n = std::min<size_t>(kBlock, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the sound
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // The encoder holds samples back until it has enough for a block, so one write may yield
        // no block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the bitrate manager collects the block and hands
            // out its packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The end pass has drained the encoder, so the loop stops even if no page marked as last
        // came out; the flush below writes what the stream still holds.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page)) Append(out, page);

    // Released in reverse order of set-up, with info last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assetgen
