#pragma once
// The mixer of the app: SDL2_mixer on the system's sound device.
//
// Without a usable sound device (or audio driver) the app still runs: the mixer writes one line
// on stderr and stays silent, and plays succeed without sounding. SDL_mixer's channels are
// global to the process, so make one SdlMixer at a time.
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

    // True when no sound device could be opened and every play is silent.
    bool silent() const;
    // Channels allocated so far.
    int channelCount() const;

  private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
