#pragma once
// A sound of a library: its name, the file it came from and what decoding it found.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Sound;
// Sounds are immutable and shared: a playing channel keeps its sound alive.
using SoundRef = std::shared_ptr<const Sound>;

class Sound {
  public:
    // Decodes WAV or Ogg Vorbis bytes in full. Returns null and sets *error (which names the
    // sound) when the bytes are not a whole, playable sound of those kinds.
    static SoundRef decode(std::string name, std::span<const uint8_t> bytes,
                           std::string* error = nullptr);

    // A sound without audio: it plays silently, for durationMs when one is given. For tests
    // and for stand-ins; a mixer treats it as any other sound.
    static SoundRef placeholder(std::string name, std::optional<int64_t> durationMs = {});

    // The same sound under another library name, without decoding it again.
    SoundRef renamed(std::string name) const;

    const std::string& name() const { return name_; }
    // Length of one pass; empty only for a placeholder made without one.
    std::optional<int64_t> durationMs() const { return durationMs_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // The encoded file as it was given; empty for a placeholder.
    std::span<const uint8_t> encoded() const { return encoded_; }

  private:
    Sound() = default;

    std::string name_;
    std::optional<int64_t> durationMs_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::vector<uint8_t> encoded_;
};

}  // namespace engine
