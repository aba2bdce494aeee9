/*
 * Turns mono float samples into a complete Ogg Vorbis stream held in memory. encodeOggVorbis
 * drives one VorbisEncoder in a fixed order: construction, headers, audio in chunks, an empty
 * write that ends the stream, then a flush. Samples become blocks, blocks become packets and
 * packets become pages, and the pages are appended to one byte vector. The libvorbis and libogg
 * state lives on between calls, so a block may span two chunks.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Sound.h"

namespace assets {

namespace {

// The encoder's state, cleared in reverse order of its setup whichever way the encoding ends.
class VorbisEncoder {
public:
    VorbisEncoder(int sampleRate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, sampleRate, quality) != 0) {
            // The destructor does not run for an object whose constructor throws, so info_ has to
            // be released here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder rejects " + std::to_string(sampleRate) + " Hz mono");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // A fixed serial number: the same samples always give the same bytes.
        ogg_stream_init(&stream_, 0x5a6c7478);
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // libvorbis keeps pointers between the members (dsp_ to info_, block_ to dsp_). A member-wise
    // copy would point into the other object, and both destructors would free the same buffers.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    void writeHeaders(std::vector<std::uint8_t>& out) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a page of its own, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            append(out, page);
        }
    }

    // Encodes `samples` (an empty span ends the stream) and appends every finished page.
    void writeSamples(const float* samples, int count, std::vector<std::uint8_t>& out) {
        if (count > 0) {
            // The buffer belongs to libvorbis; vorbis_analysis_wrote below tells it how many of
            // the requested samples were filled in.
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            for (int i = 0; i < count; ++i) {
                buffer[0][i] = samples[i];
            }
        }
        // A count of 0 marks the end of the input, which lets the loop below drain the samples
        // still waiting for a full block.
        vorbis_analysis_wrote(&dsp_, count);
        // A block comes out once enough samples are buffered, so a single call may yield several
        // blocks or none.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    append(out, page);
                }
            }
        }
    }

    // The last page, which pageout holds back until the stream has ended.
    void flush(std::vector<std::uint8_t>& out) {
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            append(out, page);
        }
    }

private:
    // The page points into buffers owned by the stream, which later calls reuse, so header and
    // body are copied out at once.
    static void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const Sound& sound, float quality) {
    VorbisEncoder encoder(sound.sampleRate, quality);
    std::vector<std::uint8_t> out;
    encoder.writeHeaders(out);
    constexpr int kChunk = 4096;
    const auto total = static_cast<long>(sound.samples.size());
    // For 10000 samples the chunks are 4096, 4096 and 1808. An empty sound skips the loop and
    // still gets its headers and end of stream.
    for (long at = 0; at < total; at += kChunk) {
        const int count = static_cast<int>(std::min<long>(kChunk, total - at));
        encoder.writeSamples(sound.samples.data() + at, count, out);
    }
    encoder.writeSamples(nullptr, 0, out);
    encoder.flush(out);
    return out;
}

}  // namespace assets
