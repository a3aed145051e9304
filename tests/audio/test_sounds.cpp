/*
 * Builds short sine-tone sound files as byte vectors, so the audio tests need no files of their
 * own. WAV is written by hand, field by field, and other formats go through libsndfile, which
 * writes into a growing memory buffer by way of five callbacks. Both paths take their samples from
 * the same tone function, with equal samples in all channels of a frame.
 */
#include "test_sounds.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine::test {
namespace {

// The peak of 8000 lies well inside the 16-bit range, so the cast cannot overflow. Frame 0 is
// silent.
int16_t toneSample(int frame, int sampleRate) {
    return static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * frame / sampleRate));
}

// Low byte first, as RIFF files need: 22050 is 0x5622 and goes out as 22 56.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Copies exactly four characters without a terminator, so a shorter tag needs padding, as in "fmt
// ".
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

MemoryFile& mem(void* user) {
    return *static_cast<MemoryFile*>(user);
}
sf_count_t length(void* user) {
    return static_cast<sf_count_t>(mem(user).bytes.size());
}
// A target before the start returns -1 and leaves the position alone; one past the end is allowed.
sf_count_t seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& m = mem(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.position : length(user);
    if (base + offset < 0) return -1;
    m.position = base + offset;
    return m.position;
}
sf_count_t read(void* out, sf_count_t count, void* user) {
    MemoryFile& m = mem(user);
    // The position may lie past the end after a seek; the clamp then makes the read return 0.
    const sf_count_t available = std::max<sf_count_t>(0, length(user) - m.position);
    const sf_count_t n = std::min(count, available);
    std::memcpy(out, m.bytes.data() + m.position, static_cast<size_t>(n));
    m.position += n;
    return n;
}
sf_count_t write(const void* data, sf_count_t count, void* user) {
    MemoryFile& m = mem(user);
    const auto end = static_cast<size_t>(m.position + count);
    // Grows only when writing past the end, so going back to rewrite a header keeps the length.
    // The data pointer is taken after this, since resizing may move the bytes.
    if (m.bytes.size() < end) m.bytes.resize(end);
    std::memcpy(m.bytes.data() + m.position, data, static_cast<size_t>(count));
    m.position += count;
    return count;
}
sf_count_t tell(void* user) {
    return mem(user).position;
}

}  // namespace

std::vector<uint8_t> makeWav(int sampleRate, int channels, int frames) {
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. For 100
    // mono frames it is 236, in a file of 244 bytes.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<uint32_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            put16(out, static_cast<uint16_t>(toneSample(f, sampleRate)));
    }
    return out;
}

std::vector<uint8_t> makeSoundFile(int format, int sampleRate, int channels, int frames) {
    MemoryFile file;
    // The callbacks are matched by position, so this order is fixed.
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) samples.push_back(toneSample(f, sampleRate));
    }
    sf_writef_short(sf, samples.data(), frames);
    // Closing must come before the bytes are returned: libsndfile may still write the final header
    // or the last Ogg pages through the callbacks.
    sf_close(sf);
    return file.bytes;
}

std::vector<uint8_t> makeOggVorbis(int sampleRate, int channels, int frames) {
    return makeSoundFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, sampleRate, channels, frames);
}

}  // namespace engine::test
