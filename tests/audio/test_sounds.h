#pragma once
// Small sounds made in memory for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// A 16-bit PCM WAV file of a sine tone.
std::vector<uint8_t> makeWav(int sampleRate, int channels, int frames);
// The same tone in another container via libsndfile (format is an SF_FORMAT_* value).
std::vector<uint8_t> makeSoundFile(int format, int sampleRate, int channels, int frames);
std::vector<uint8_t> makeOggVorbis(int sampleRate, int channels, int frames);

}  // namespace engine::test
