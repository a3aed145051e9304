/*
 * Keeps a table of plays and an event log in one shared State, which the mixer's public methods
 * forward to. A play is checked and clamped first, then gets an id, a table entry and a log line;
 * the returned handle reaches the same State through a weak pointer, so it goes stale once the
 * mixer is destroyed. Nothing runs in the background: whether a play has ended is worked out from
 * the clock whenever it is asked.
 */
#include "engine/audio/recording_mixer.h"

#include <algorithm>
#include <map>

namespace engine {

class RecordingMixer::State : public detail::PlaybackControl {
  public:
    struct Play {
        SoundRef sound;
        int loops = 1;
        double volume = 1;
        int64_t startMs = 0;
    };

    explicit State(Clock clock) : clock_(std::move(clock)) {}

    int64_t now() const { return clock_ ? clock_() : 0; }

    bool sounding(const Play& p) const {
        const auto duration = p.sound->durationMs();
        if (!duration) return true;
        // With a 500 ms sound and 3 loops, 1499 / 500 = 2 still sounds and 1500 / 500 = 3 has
        // ended. A zero duration skips the division and has ended at once.
        const int64_t elapsed = now() - p.startMs;
        // elapsed < duration * loops, without overflowing for huge values
        return elapsed < *duration || (*duration > 0 && elapsed / *duration < p.loops);
    }

    // Rechecks the clock because ended plays stay in the table until the next play. The pointer is
    // valid only until that entry is erased.
    const Play* live(uint64_t id) const {
        const auto it = plays_.find(id);
        return it != plays_.end() && sounding(it->second) ? &it->second : nullptr;
    }

    void stopPlayback(uint64_t id) override {
        if (!live(id)) return;
        const Play& p = plays_.at(id);
        // Logged before the erase, since p refers into the table.
        log_.push_back({SoundEvent::Kind::stop, p.sound->name(), 0, 0, now(), id});
        plays_.erase(id);
    }

    void setPlaybackVolume(uint64_t id, double volume) override {
        if (!live(id)) return;
        Play& p = plays_.at(id);
        p.volume = volume;
        log_.push_back({SoundEvent::Kind::volume, p.sound->name(), 0, volume, now(), id});
    }

    bool playbackPlaying(uint64_t id) const override { return live(id) != nullptr; }

    double playbackVolume(uint64_t id) const override {
        const Play* p = live(id);
        return p ? p->volume : 0.0;
    }

    Playback play(const std::shared_ptr<State>& self, const SoundRef& sound, int loops,
                  double volume) {
        forgetEnded();
        const uint64_t id = nextId_++;
        const int64_t t = now();
        plays_.emplace(id, Play{sound, loops, volume, t});
        log_.push_back({SoundEvent::Kind::play, sound->name(), loops, volume, t, id});
        return Playback(self, id);
    }

    void stopAll() {
        // Ids keep counting on, so handles from before the stop never match a later play.
        plays_.clear();
        log_.push_back({SoundEvent::Kind::stopAll, "", 0, 0, now(), 0});
    }

    // Plays that have run out are dropped so the table stays small.
    void forgetEnded() {
        std::erase_if(plays_, [this](const auto& entry) { return !sounding(entry.second); });
    }

    std::vector<std::string> playingSounds() const {
        std::vector<std::string> names;
        // A sound played twice at once is listed twice.
        for (const auto& [id, p] : plays_) {
            if (sounding(p)) names.push_back(p.sound->name());
        }
        return names;
    }

    std::vector<SoundEvent> log_;

  private:
    Clock clock_;
    std::map<uint64_t, Play> plays_;  // ordered by id, so by the time of the play
    // Starts at 1 because id 0 marks an empty handle.
    uint64_t nextId_ = 1;
};

RecordingMixer::RecordingMixer(Clock clock) : state_(std::make_shared<State>(std::move(clock))) {}

RecordingMixer::~RecordingMixer() = default;

Playback RecordingMixer::play(const SoundRef& sound, int loops, double volume) {
    if (!detail::checkPlayArguments(sound, loops, volume)) return {};
    return state_->play(state_, sound, loops, detail::clampVolume(volume));
}

void RecordingMixer::stopAll() {
    state_->stopAll();
}

const std::vector<SoundEvent>& RecordingMixer::log() const {
    return state_->log_;
}

void RecordingMixer::clearLog() {
    // Clears the history only; current plays go on sounding.
    state_->log_.clear();
}

std::vector<std::string> RecordingMixer::playingSounds() const {
    return state_->playingSounds();
}

bool RecordingMixer::playbackSounding(uint64_t playbackId) const {
    return state_->playbackPlaying(playbackId);
}

bool RecordingMixer::isPlaying(const std::string& soundName) const {
    const auto names = playingSounds();
    return std::find(names.begin(), names.end(), soundName) != names.end();
}

}  // namespace engine
