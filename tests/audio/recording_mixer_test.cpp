/*
 * Checks the mixer's event log and the Playback handles it gives out, against a clock the tests
 * set by hand. The mixer reads the time through a callback, so moving now forward is enough to end
 * a one-shot sound, with no waiting. The fixture's click lasts 300 ms and its music 2000 ms, and
 * the expected end times follow from these lengths and the loop count. The last test does without
 * the fixture, because its mixer has to be destroyed before the handle.
 */
#include "engine/audio/recording_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using Kind = SoundEvent::Kind;

class RecordingMixerTest : public testing::Test {
  protected:
    int64_t now = 0;
    RecordingMixer mixer{[this] { return now; }};
    SoundRef click = Sound::placeholder("clicksound", 300);
    SoundRef music = Sound::placeholder("music", 2000);
};

TEST_F(RecordingMixerTest, LogsPlaysStopsAndStopAllWithTheirTimes) {
    now = 100;
    const Playback bg = mixer.play(music, 1000, 0.4);
    now = 250;
    const Playback fx = mixer.play(click, 1, 1.0);
    now = 900;
    bg.stop();
    now = 1200;
    mixer.stopAll();

    // The fields are kind, name, loops, volume, time and playback id. stopAll is logged once, with
    // no name and id 0, even though the click ended at 550 and the music was stopped at 900.
    const std::vector<SoundEvent> expected = {
        {Kind::play, "music", 1000, 0.4, 100, bg.id()},
        {Kind::play, "clicksound", 1, 1.0, 250, fx.id()},
        {Kind::stop, "music", 0, 0, 900, bg.id()},
        {Kind::stopAll, "", 0, 0, 1200, 0},
    };
    EXPECT_EQ(mixer.log(), expected);
}

TEST_F(RecordingMixerTest, ALoopedSoundPlaysUntilStoppedAndAOneShotEndsAfterItsLength) {
    const Playback bg = mixer.play(music, 1000, 0.4);
    const Playback fx = mixer.play(click, 1, 1.0);
    EXPECT_EQ(mixer.playingSounds(), (std::vector<std::string>{"music", "clicksound"}));

    // The end is exclusive: a 300 ms sound started at 0 still plays at 299 and has ended at 300.
    now = 299;
    EXPECT_TRUE(fx.playing());
    now = 300;
    EXPECT_FALSE(fx.playing());
    now = 600000;  // ten minutes on
    EXPECT_TRUE(bg.playing());
    EXPECT_TRUE(mixer.isPlaying("music"));

    bg.stop();
    EXPECT_FALSE(bg.playing());
    EXPECT_FALSE(mixer.isPlaying("music"));
    EXPECT_TRUE(mixer.playingSounds().empty());
}

TEST_F(RecordingMixerTest, StaleHandlesDoNothing) {
    const Playback bg = mixer.play(music, 1000, 0.4);
    const Playback fx = mixer.play(click, 1, 1.0);
    const Playback again = mixer.play(music, 1000, 0.4);
    mixer.stopAll();
    mixer.clearLog();

    bg.stop();
    again.setVolume(1.0);
    now = 1000;  // fx has ended by itself as well
    fx.stop();
    Playback().stop();
    EXPECT_TRUE(mixer.log().empty());
    EXPECT_FALSE(bg.playing());
    EXPECT_EQ(bg.volume(), 0.0);

    // A later play is not reached by the old handles.
    const Playback fresh = mixer.play(music, 1000, 0.4);
    bg.stop();
    EXPECT_TRUE(fresh.playing());
    fresh.stop();
    // The second stop adds nothing, so the log holds just the play and one stop.
    fresh.stop();
    ASSERT_EQ(mixer.log().size(), 2u);
    EXPECT_EQ(mixer.log()[1].kind, Kind::stop);
}

TEST_F(RecordingMixerTest, AFinishedOneShotIsNotStoppedAgain) {
    const Playback fx = mixer.play(click, 2, 1.0);  // two passes: 600 ms
    now = 599;
    EXPECT_TRUE(fx.playing());
    now = 600;
    fx.stop();
    EXPECT_EQ(mixer.log().size(), 1u);
}

TEST_F(RecordingMixerTest, APlaceholderWithoutLengthPlaysUntilStopped) {
    const Playback p = mixer.play(Sound::placeholder("waterloop"), 1, 1.0);
    now = 1'000'000'000;
    EXPECT_TRUE(p.playing());
    p.stop();
    EXPECT_FALSE(p.playing());
}

TEST_F(RecordingMixerTest, VolumeIsClampedAndLoggedOnChange) {
    const Playback bg = mixer.play(music, 1000, 1.7);
    EXPECT_EQ(bg.volume(), 1.0);
    now = 50;
    bg.setVolume(-0.5);
    EXPECT_EQ(bg.volume(), 0.0);
    bg.setVolume(std::nan(""));  // refused
    EXPECT_EQ(bg.volume(), 0.0);
    // One entry for the play and one for the change to 0.0; the refused NaN leaves no entry.
    ASSERT_EQ(mixer.log().size(), 2u);
    EXPECT_EQ(mixer.log()[1], (SoundEvent{Kind::volume, "music", 0, 0.0, 50, bg.id()}));
}

TEST_F(RecordingMixerTest, BadPlayArgumentsAreRefusedAndNotLogged) {
    struct Case {
        const char* label;
        SoundRef sound;
        int loops;
        double volume;
    };
    const Case cases[] = {
        {"no sound", nullptr, 1, 1.0},
        {"zero loops", click, 0, 1.0},
        {"negative loops", click, -3, 1.0},
        {"NaN volume", click, 1, std::nan("")},
    };
    // A refusal shows in three ways: a message on stderr, an empty handle and no log entry.
    // Capturing stderr per case ties each message to its own arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::internal::CaptureStderr();
        const Playback p = mixer.play(c.sound, c.loops, c.volume);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
        EXPECT_FALSE(p);
        EXPECT_FALSE(p.playing());
    }
    EXPECT_TRUE(mixer.log().empty());
}

// The handle is used after the mixer's scope has closed, so it must notice that the mixer is gone
// instead of reaching into it.
TEST(RecordingMixerLifetimeTest, HandlesOutlivingTheMixerDoNothing) {
    Playback p;
    {
        RecordingMixer mixer;
        p = mixer.play(Sound::placeholder("music"), 1000, 0.5);
        EXPECT_TRUE(p.playing());
    }
    p.stop();
    p.setVolume(0.2);
    EXPECT_FALSE(p.playing());
}

}  // namespace
}  // namespace engine
