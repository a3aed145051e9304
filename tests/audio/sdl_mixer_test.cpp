/*
 * Runs the SDL mixer on a named audio driver and judges it by the playback handles it returns. The
 * fixture loads a short tone and a longer piece of music; the device tests play them, act through
 * the handles or the mixer, then ask the handles what is still sounding. Other tests take the
 * device away or let the mixer die first, where handles must stay usable but do nothing.
 */
#include "engine/audio/sdl_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/sound_library.h"
#include "test_sounds.h"

namespace engine {
namespace {

// SDL's dummy driver consumes audio without a device, so these run anywhere.
class SdlMixerTest : public testing::Test {
  protected:
    // The tone is 2205 frames at 22050 Hz, a tenth of a second; the music is 22050 frames, a full
    // second.
    void SetUp() override {
        ASSERT_TRUE(library.addFromBytes("tone", test::makeWav(22050, 1, 2205)));
        ASSERT_TRUE(library.addFromBytes("music", test::makeOggVorbis(22050, 2, 22050)));
    }
    SoundLibrary library;
};

TEST_F(SdlMixerTest, PlaysStopsAndStopsAllOnTheDummyDriver) {
    SdlMixer mixer({.driver = "dummy"});
    ASSERT_FALSE(mixer.silent());

    const Playback music = mixer.play(library, "music", 1000, 0.4);
    const Playback tone = mixer.play(library, "tone", 1000, 1.0);
    EXPECT_TRUE(music.playing());
    EXPECT_TRUE(tone.playing());
    EXPECT_DOUBLE_EQ(music.volume(), 0.4);
    music.setVolume(0.8);
    EXPECT_DOUBLE_EQ(music.volume(), 0.8);

    // Stopping one handle must leave the other sound running, so both are checked.
    tone.stop();
    EXPECT_FALSE(tone.playing());
    EXPECT_TRUE(music.playing());
    tone.stop();  // stale: nothing happens

    mixer.stopAll();
    EXPECT_FALSE(music.playing());
    music.stop();
    music.setVolume(0.1);
    // The 0.1 set on the line before is ignored: a handle whose sound has ended reads volume 0,
    // not the last value set.
    EXPECT_EQ(music.volume(), 0.0);
}

TEST_F(SdlMixerTest, AllocatesChannelsAsNeeded) {
    SdlMixer mixer({.initialChannels = 2, .driver = "dummy"});
    ASSERT_FALSE(mixer.silent());
    std::vector<Playback> plays;
    for (int i = 0; i < 9; ++i) plays.push_back(mixer.play(library, "tone", 1000, 0.5));
    // Checked only after the ninth start, so a play that took over an earlier sound's channel
    // would show here.
    for (const Playback& p : plays) EXPECT_TRUE(p.playing());
    EXPECT_GE(mixer.channelCount(), 9);
    mixer.stopAll();
    for (const Playback& p : plays) EXPECT_FALSE(p.playing());
}

TEST_F(SdlMixerTest, WithoutADeviceItRunsSilently) {
    testing::internal::CaptureStderr();
    SdlMixer mixer({.driver = "no-such-audio-driver"});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(mixer.silent());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    const Playback p = mixer.play(library, "music", 1000, 0.4);
    // The handle is valid although nothing sounds, which tells a silent play apart from a refused
    // one.
    EXPECT_TRUE(p);
    EXPECT_FALSE(p.playing());
    p.stop();
    p.setVolume(1.0);
    mixer.stopAll();
}

TEST_F(SdlMixerTest, APlaceholderPlaysSilently) {
    SdlMixer mixer({.driver = "dummy"});
    const Playback p = mixer.play(Sound::placeholder("nothing", 100), 1, 1.0);
    EXPECT_TRUE(p);
    EXPECT_FALSE(p.playing());
}

TEST_F(SdlMixerTest, HandlesOutlivingTheMixerDoNothing) {
    // Declared outside the block so that it outlives the mixer.
    Playback p;
    {
        SdlMixer mixer({.driver = "dummy"});
        p = mixer.play(library, "tone", 1000, 1.0);
    }
    p.stop();
    EXPECT_FALSE(p.playing());
}

TEST(SdlMixerNoise, OpeningTheDeviceSaysAtMostOneLineOfOurOwn) {
    // Where the ALSA driver finds no card, ALSA itself prints its probing on stderr; only our
    // "Sound is off" line may reach the user. With a card, nothing is said at all.
    testing::internal::CaptureStderr();
    { SdlMixer mixer({.driver = "alsa"}); }
    // The mixer is already destroyed here, so anything printed while closing the device is
    // captured too.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
    if (!err.empty()) {
        EXPECT_EQ(err.rfind("Sound is off", 0), 0u) << err;
    }
}

}  // namespace
}  // namespace engine
