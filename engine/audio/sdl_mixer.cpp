/*
 * Plays encoded sounds through SDL_mixer and keeps the books on which channel plays what. SdlMixer
 * checks the arguments and forwards to a shared State, which owns the device, one slot per channel
 * and a cache of loaded chunks. A play opens the device if needed, clears finished slots, finds or
 * loads the chunk, picks a channel, starts it and records it under a fresh id. The returned
 * Playback is built from the State and that id, and later requests look the id up again, so they
 * do nothing once the play has ended. When the device cannot be opened, the same calls go through
 * without sound.
 */
#include "engine/audio/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/quiet_stderr.h"

namespace engine {
namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

int sdlVolume(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

class SdlMixer::State : public detail::PlaybackControl {
  public:
    explicit State(SdlMixerOptions options) : options_(std::move(options)) {
        if (!options_.openLater) prepare();
    }

    // Opens the device the first time it is needed.
    void prepare() {
        // The flag is set before the attempt, so a failed open is not repeated and its message
        // appears once.
        if (tried_) return;
        tried_ = true;
        open(options_);
    }

    ~State() override {
        // After a failed open there is nothing to undo here, because open() has already shut down
        // what it started.
        if (!open_) return;
        // The order matters: channels stop before their chunks are freed, and the chunks are freed
        // while the audio device is still open.
        Mix_HaltChannel(-1);
        channels_.clear();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool silent() const { return !open_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }

    Playback play(const std::shared_ptr<State>& self, const SoundRef& sound, int loops,
                  double volume) {
        prepare();
        // A silent play uses up an id too. No slot ever holds that id, so its handle reports not
        // playing and volume 0.
        const uint64_t id = nextId_++;
        if (!open_) return Playback(self, id);  // silent: the play succeeds and sounds not
        // Runs before the channel search, so channels that have ended count as free, and before
        // the cache lookup, so stale chunks are gone.
        releaseFinished();
        Mix_Chunk* chunk = chunkFor(sound);
        if (!chunk) return Playback(self, id);
        const int channel = freeChannel();
        if (channel < 0) return Playback(self, id);
        // Set before the start, so the first samples already sound at the right level.
        Mix_Volume(channel, sdlVolume(volume));
        // SDL_mixer counts repeats after the first pass.
        if (Mix_PlayChannel(channel, chunk, loops - 1) < 0) {
            std::cerr << "Could not play sound \"" << sound->name() << "\": " << Mix_GetError()
                      << "\n";
            return Playback(self, id);
        }
        // Filled in after a successful start, so a failed one leaves the channel free.
        channels_[static_cast<size_t>(channel)] = Slot{id, sound, volume};
        return Playback(self, id);
    }

    void stopAll() {
        if (!open_) return;
        Mix_HaltChannel(-1);
        for (Slot& slot : channels_) slot = Slot{};
    }

    void stopPlayback(uint64_t id) override {
        // Ids are not reused, so an old handle cannot stop a newer sound that has taken over its
        // channel.
        const int channel = channelOf(id);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channels_[static_cast<size_t>(channel)] = Slot{};
    }

    void setPlaybackVolume(uint64_t id, double volume) override {
        const int channel = channelOf(id);
        if (channel < 0) return;
        Mix_Volume(channel, sdlVolume(volume));
        // The unrounded value is kept, so playbackVolume() returns what was set and not the
        // nearest of SDL's steps.
        channels_[static_cast<size_t>(channel)].volume = volume;
    }

    bool playbackPlaying(uint64_t id) const override { return channelOf(id) >= 0; }

    double playbackVolume(uint64_t id) const override {
        const int channel = channelOf(id);
        return channel < 0 ? 0.0 : channels_[static_cast<size_t>(channel)].volume;
    }

  private:
    // What a channel plays; the sound is held so its chunk outlives the play.
    struct Slot {
        // 0 marks a free slot; real ids start at 1.
        uint64_t id = 0;
        SoundRef sound;
        double volume = 0;
    };
    // Loaded chunks by sound; an entry whose sound is gone is freed on the next play.
    struct CachedChunk {
        // Weak, so the cache does not keep a sound alive. It also shows whether the raw pointer
        // used as map key still means the same sound.
        std::weak_ptr<const Sound> sound;
        ChunkPtr chunk;  // null when the sound could not be loaded
    };

    SdlMixerOptions options_;
    bool tried_ = false;

    void open(const SdlMixerOptions& options) {
        if (!options.driver.empty()) {
            // A driver asked for here wins over SDL_AUDIODRIVER.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(),
                                    SDL_HINT_OVERRIDE);
        }
        // The sound libraries' probing lines stay off the terminal; the reason is said below.
        std::optional<QuietStderr> quiet(std::in_place);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Ended before the message is written, so the message itself reaches the terminal.
            quiet.reset();
            std::cerr << "Sound is off: no audio driver could be started (" << SDL_GetError()
                      << ")\n";
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        const bool opened =
            Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) == 0;
        quiet.reset();
        if (!opened) {
            std::cerr << "Sound is off: the sound device could not be opened (" << Mix_GetError()
                      << ")\n";
            // Undoes the two initialisations above; the destructor skips them while open_ is
            // false.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open_ = true;
        // At least one channel is asked for, since freeChannel() grows by doubling and could not
        // grow from zero. The slot index is the SDL channel number.
        const int count = Mix_AllocateChannels(std::max(1, options.initialChannels));
        channels_.assign(static_cast<size_t>(count), Slot{});
    }

    int channelOf(uint64_t id) const {
        // Id 0 would match a free slot, so it is turned away first.
        if (!open_ || id == 0) return -1;
        for (size_t i = 0; i < channels_.size(); ++i) {
            if (channels_[i].id == id) {
                // A play that has ended counts as gone even while its slot has not been cleared
                // yet.
                return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
            }
        }
        return -1;
    }

    // Forgets plays whose channel has gone quiet and chunks whose sound is gone.
    void releaseFinished() {
        // Slots go first: clearing one may drop the last reference to a sound, whose chunk the
        // second step then frees. A chunk in use stays, because its slot still holds the sound.
        for (size_t i = 0; i < channels_.size(); ++i) {
            if (channels_[i].id != 0 && !Mix_Playing(static_cast<int>(i))) channels_[i] = Slot{};
        }
        std::erase_if(chunks_, [](const auto& entry) { return entry.second.sound.expired(); });
    }

    Mix_Chunk* chunkFor(const SoundRef& sound) {
        const auto it = chunks_.find(sound.get());
        // A new sound may sit at the address of a deleted one, so the pointer match alone is not
        // enough; the weak reference must lead to the same object.
        if (it != chunks_.end() && it->second.sound.lock() == sound) return it->second.chunk.get();
        CachedChunk entry{sound, nullptr};
        // Placeholders have no bytes. They are cached with a null chunk and no message, so they
        // play silently.
        const auto bytes = sound->encoded();
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
            std::cerr << "Sound \"" << sound->name() << "\" cannot be played: it is too large\n";
        } else if (!bytes.empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            // The 1 hands rw to SDL_mixer, which closes it whether or not the load succeeds.
            entry.chunk.reset(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
            if (!entry.chunk) {
                // Said once per sound; later plays of it stay silent.
                std::cerr << "Sound \"" << sound->name()
                          << "\" cannot be played: " << Mix_GetError() << "\n";
            }
        }
        Mix_Chunk* chunk = entry.chunk.get();
        // Failures are stored as well, which keeps later plays from loading and reporting again. A
        // stale entry at the same address is replaced.
        chunks_.insert_or_assign(sound.get(), std::move(entry));
        return chunk;
    }

    int freeChannel() {
        for (size_t i = 0; i < channels_.size(); ++i) {
            if (channels_[i].id == 0 && !Mix_Playing(static_cast<int>(i))) {
                return static_cast<int>(i);
            }
        }
        // With 8 busy channels this asks for 16 and returns channel 8, the first new one. The
        // slots then follow the number SDL_mixer granted, which may differ from the number asked
        // for.
        const int wanted = static_cast<int>(channels_.size()) * 2;
        const int count = Mix_AllocateChannels(wanted);
        if (count <= static_cast<int>(channels_.size())) {
            std::cerr << "Could not play a sound: no free sound channel\n";
            return -1;
        }
        const int first = static_cast<int>(channels_.size());
        channels_.resize(static_cast<size_t>(count));
        return first;
    }

    bool open_ = false;
    std::vector<Slot> channels_;
    std::map<const Sound*, CachedChunk> chunks_;
    uint64_t nextId_ = 1;
};

SdlMixer::SdlMixer(const SdlMixerOptions& options) : state_(std::make_shared<State>(options)) {}

SdlMixer::~SdlMixer() = default;

Playback SdlMixer::play(const SoundRef& sound, int loops, double volume) {
    // Refused arguments give a default Playback and do not open the device.
    if (!detail::checkPlayArguments(sound, loops, volume)) return {};
    // State is passed to itself as a shared pointer because it builds the Playback from it.
    return state_->play(state_, sound, loops, detail::clampVolume(volume));
}

void SdlMixer::stopAll() {
    state_->stopAll();
}

void SdlMixer::prepare() {
    state_->prepare();
}

bool SdlMixer::silent() const {
    // Asking opens a device that was left for later; otherwise the answer would be "silent" merely
    // because nothing had been tried.
    state_->prepare();
    return state_->silent();
}

int SdlMixer::channelCount() const {
    state_->prepare();
    return state_->channelCount();
}

}  // namespace engine
