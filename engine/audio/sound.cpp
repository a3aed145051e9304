/*
 * Turns encoded WAV or Ogg Vorbis bytes into immutable Sound objects. Decoding runs libsndfile
 * over a small in-memory reader, checks the format, then reads all frames to prove the data is
 * whole and to count them. The decoded samples are thrown away: a Sound keeps the encoded bytes
 * and the measured facts. Failures return null, with the reason written to the caller's string if
 * one was passed.
 */
#include "engine/audio/sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// A read-only view of memory for libsndfile's virtual I/O.
struct MemoryReader {
    std::span<const uint8_t> bytes;
    // Stays between 0 and bytes.size(); memSeek refuses targets outside and memRead stops at the
    // end.
    sf_count_t position = 0;
};

MemoryReader& reader(void* user) {
    return *static_cast<MemoryReader*>(user);
}

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(reader(user).bytes.size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    MemoryReader& r = reader(user);
    const auto size = static_cast<sf_count_t>(r.bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = r.position;
    if (whence == SEEK_END) base = size;
    const sf_count_t target = base + offset;
    // The position just past the last byte is allowed, as for a file. A refused seek leaves the
    // position unchanged.
    if (target < 0 || target > size) return -1;
    r.position = target;
    return r.position;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    MemoryReader& r = reader(user);
    const auto size = static_cast<sf_count_t>(r.bytes.size());
    // With 100 bytes, position 90 and a request for 20, this reads 10; at the end it reads 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - r.position);
    std::memcpy(out, r.bytes.data() + r.position, static_cast<size_t>(n));
    r.position += n;
    return n;
}

// libsndfile's callback table has a slot for writing; the file is opened with SFM_READ.
sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memTell(void* user) {
    return reader(user).position;
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// The kinds of WAV data that both the decoder here and the mixer's loader play.
bool playableWavSubtype(int subtype) {
    switch (subtype) {
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
        case SF_FORMAT_IMA_ADPCM:
        case SF_FORMAT_MS_ADPCM:
            return true;
        default:
            return false;
    }
}

bool fail(std::string* error, const std::string& name, const std::string& what) {
    if (error) *error = "sound \"" + name + "\": " + what;
    return false;
}

}  // namespace

SoundRef Sound::decode(std::string name, std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        fail(error, name, "the file is empty");
        return nullptr;
    }
    // memory and io are declared before file, so they are still alive when file is closed on any
    // return.
    MemoryReader memory{bytes};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file) {
        // There is no handle after a failed open, so the error text is asked for with a null one.
        fail(error, name,
             std::string("not a readable WAV or Ogg Vorbis file (") + sf_strerror(nullptr) + ")");
        return nullptr;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool wav =
        (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) && playableWavSubtype(subtype);
    const bool vorbis = major == SF_FORMAT_OGG && subtype == SF_FORMAT_VORBIS;
    if (!wav && !vorbis) {
        fail(error, name, "only PCM WAV and Ogg Vorbis sounds are played");
        return nullptr;
    }
    // The limit of 8 channels also bounds the block below to 4096 * 8 = 32768 floats.
    if (info.samplerate <= 0 || info.channels <= 0 || info.channels > 8) {
        fail(error, name, "unusable sample rate or channel count");
        return nullptr;
    }
    // Decode every frame: a file cut short or damaged in the middle is refused here, not
    // discovered while the game plays.
    std::vector<float> block(4096 * static_cast<size_t>(info.channels));
    const sf_count_t blockFrames = 4096;
    int64_t frames = 0;
    for (;;) {
        const sf_count_t n = sf_readf_float(file.get(), block.data(), blockFrames);
        if (n < 0) break;
        frames += n;
        // A short block means the end or an error; sf_error() below tells which.
        if (n < blockFrames) break;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        fail(error, name, std::string("damaged audio data (") + sf_strerror(file.get()) + ")");
        return nullptr;
    }
    // SF_COUNT_MAX stands for an unknown length, so there is no promised count to compare with.
    if (info.frames != SF_COUNT_MAX && frames < info.frames) {
        fail(error, name, "the audio data is cut short");
        return nullptr;
    }
    if (frames == 0) {
        fail(error, name, "holds no audio");
        return nullptr;
    }
    std::shared_ptr<Sound> sound(new Sound());
    sound->name_ = std::move(name);
    sound->sampleRate_ = info.samplerate;
    sound->channels_ = info.channels;
    sound->frames_ = frames;
    // Adding half the rate rounds to the nearest millisecond: 120 frames at 44100 Hz last 2.72 ms
    // and give (120000 + 22050) / 44100 = 3.
    sound->durationMs_ = (frames * 1000 + info.samplerate / 2) / info.samplerate;
    sound->encoded_.assign(bytes.begin(), bytes.end());
    return sound;
}

SoundRef Sound::renamed(std::string name) const {
    // The constructor is private, so std::make_shared cannot reach it. The copy includes the
    // encoded bytes and is a separate object, which the mixer caches separately.
    std::shared_ptr<Sound> sound(new Sound(*this));
    sound->name_ = std::move(name);
    return sound;
}

SoundRef Sound::placeholder(std::string name, std::optional<int64_t> durationMs) {
    std::shared_ptr<Sound> sound(new Sound());
    sound->name_ = std::move(name);
    // A negative length becomes 0, while a missing one stays empty.
    if (durationMs) sound->durationMs_ = std::max<int64_t>(0, *durationMs);
    return sound;
}

}  // namespace engine
