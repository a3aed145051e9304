#pragma once
// The mixer interface: library sounds played into channels, each play answered by a Playback
// handle that can be stopped and given a volume, and stopping all sounds at once.
//
// Mixers are used from one thread (the frame loop's).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/sound.h"

namespace engine {

class SoundLibrary;

namespace detail {
// What a Playback handle talks to; implemented by each mixer's state.
class PlaybackControl {
  public:
    virtual ~PlaybackControl() = default;
    virtual void stopPlayback(uint64_t id) = 0;
    virtual void setPlaybackVolume(uint64_t id, double volume) = 0;
    virtual bool playbackPlaying(uint64_t id) const = 0;
    virtual double playbackVolume(uint64_t id) const = 0;
};
}  // namespace detail

// A small copyable handle to one play of a sound (the channel it went into). A default made
// handle refers to nothing. Once its play has ended, was stopped or was ended by stopAll(), or
// once its mixer is gone, the handle is stale: stop() and setVolume() do nothing and playing()
// is false. Ids are never reused, so a stale handle cannot reach a later play.
class Playback {
  public:
    Playback() = default;
    Playback(std::weak_ptr<detail::PlaybackControl> control, uint64_t id)
        : control_(std::move(control)), id_(id) {}

    void stop() const;
    // Volume from 0 (silent) to 1 (full); values outside are clamped, NaN is refused.
    void setVolume(double volume) const;
    bool playing() const;
    // The volume of a live play; 0 for a stale handle.
    double volume() const;

    uint64_t id() const { return id_; }
    // True when the handle came from a play (even one that has ended since).
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(const Playback& a, const Playback& b) { return a.id_ == b.id_; }

  private:
    std::weak_ptr<detail::PlaybackControl> control_;
    uint64_t id_ = 0;
};

class Mixer {
  public:
    virtual ~Mixer() = default;

    // Plays the sound `loops` times in a row (1 = once; the games loop music and long effects
    // with 1000) at the given volume (0..1, clamped), in a channel of its own, alongside
    // whatever else plays. A null sound, loops below 1 or a NaN volume are refused with a line
    // on stderr and give an empty handle.
    virtual Playback play(const SoundRef& sound, int loops, double volume) = 0;
    // Stops every sound of this mixer. Handles of those plays become stale.
    virtual void stopAll() = 0;
    // Gets the sound output ready ahead of the first play (opening a device takes a while).
    virtual void prepare() {}

    // Looks the sound up by library name and plays it; an unknown name is refused like a null
    // sound, with its name in the message.
    Playback play(const SoundLibrary& library, std::string_view name, int loops, double volume);
};

// Shared checks of the play arguments; false (with a line on stderr) when refused.
namespace detail {
bool checkPlayArguments(const SoundRef& sound, int loops, double volume);
double clampVolume(double volume);
bool checkVolume(double volume);
}  // namespace detail

}  // namespace engine
