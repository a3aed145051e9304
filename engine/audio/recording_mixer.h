#pragma once
// A headless mixer for tests: it plays nothing and logs every play, stop, volume change and
// stop-all with the time, and it models which plays are still sounding.
//
// Model: a play of a sound that has a duration sounds for loops x duration from the moment of
// the play (so a 1000-loop play of any real sound sounds until it is stopped, for any test), and
// has ended after that. A play of a placeholder without a duration sounds until it is stopped,
// whatever its loop count. Stopping a play that has ended, was stopped or was ended by
// stopAll() does nothing and logs nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

struct SoundEvent {
    enum class Kind { play, stop, volume, stopAll };
    Kind kind = Kind::play;
    std::string sound;        // library name; empty for stopAll
    int loops = 0;            // play only
    double volume = 0;        // play and volume
    int64_t timeMs = 0;       // from the time source
    uint64_t playbackId = 0;  // 0 for stopAll

    friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class RecordingMixer : public Mixer {
  public:
    using Clock = std::function<int64_t()>;

    // The clock gives the current time in milliseconds (a virtual clock in tests); without one
    // the time is always 0.
    explicit RecordingMixer(Clock clock = {});
    ~RecordingMixer() override;

    using Mixer::play;
    Playback play(const SoundRef& sound, int loops, double volume) override;
    void stopAll() override;

    const std::vector<SoundEvent>& log() const;
    void clearLog();
    // Library names of the plays sounding now, oldest first.
    std::vector<std::string> playingSounds() const;
    // Whether a play of this sound is sounding now.
    bool isPlaying(const std::string& soundName) const;
    // Whether the play logged with this id is still sounding.
    bool playbackSounding(uint64_t playbackId) const;

  private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
