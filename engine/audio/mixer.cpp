/*
 * Passes what a Playback handle is asked on to the mixer that made it, through a weak pointer, so
 * a handle that outlives its mixer finds nothing to lock and does nothing. Playing by name looks
 * the sound up first and then goes to the mixer's own play. The detail functions hold the argument
 * rules that mixers apply before starting a play.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "engine/audio/sound_library.h"

namespace engine {

void Playback::stop() const {
    if (const auto control = control_.lock()) control->stopPlayback(id_);
}

void Playback::setVolume(double volume) const {
    if (!detail::checkVolume(volume)) return;
    if (const auto control = control_.lock()) {
        control->setPlaybackVolume(id_, detail::clampVolume(volume));
    }
}

bool Playback::playing() const {
    const auto control = control_.lock();
    return control && control->playbackPlaying(id_);
}

double Playback::volume() const {
    const auto control = control_.lock();
    return control ? control->playbackVolume(id_) : 0.0;
}

Playback Mixer::play(const SoundLibrary& library, std::string_view name, int loops, double volume) {
    SoundRef sound = library.find(name);
    if (!sound) {
        std::cerr << "Cannot play sound \"" << name
                  << "\": the library has no sound of that name\n";
        return {};
    }
    return play(sound, loops, volume);
}

namespace detail {

double clampVolume(double volume) {
    // NaN must be refused beforehand: its comparisons are all false, so clamp would return it
    // unchanged.
    return std::clamp(volume, 0.0, 1.0);
}

bool checkVolume(double volume) {
    if (std::isnan(volume)) {
        std::cerr << "Refused a sound volume that is not a number\n";
        return false;
    }
    return true;
}

bool checkPlayArguments(const SoundRef& sound, int loops, double volume) {
    // Comes first because the loop message reads the sound's name.
    if (!sound) {
        std::cerr << "Cannot play: no sound given\n";
        return false;
    }
    if (loops < 1) {
        std::cerr << "Cannot play sound \"" << sound->name() << "\": loop count " << loops
                  << " is below 1\n";
        return false;
    }
    return checkVolume(volume);
}

}  // namespace detail
}  // namespace engine
