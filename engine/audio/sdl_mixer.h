#pragma once
// The mixer of the app: SDL2_mixer on the system's sound device.
//
// Without a usable sound device (or audio driver) the app still runs: the mixer writes one line
// on stderr and stays silent, and plays succeed without sounding. SDL_mixer's channels are
// global to the process, so make one SdlMixer at a time. With openLater the device opens at the
// first play, or when prepare() asks for it (the app does so once its first frame is shown).
#include <memory>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

struct SdlMixerOptions {
    int frequency = 44100;
    int chunkSize = 1024;     // sample frames per buffer
    int initialChannels = 8;  // more are allocated when all are busy
    // SDL audio driver to use ("dummy" for tests); empty = SDL's choice (or SDL_AUDIODRIVER).
    std::string driver;
    // The device opens at the first play or prepare() instead of at construction.
    bool openLater = false;
};

class SdlMixer : public Mixer {
  public:
    explicit SdlMixer(const SdlMixerOptions& options = {});
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    using Mixer::play;
    Playback play(const SoundRef& sound, int loops, double volume) override;
    void stopAll() override;
    // Opens the sound device, which is otherwise opened at the first play.
    void prepare() override;

    // True when no sound device could be opened and every play is silent.
    bool silent() const;
    // Channels allocated so far.
    int channelCount() const;

  private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
