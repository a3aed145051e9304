/*
 * Feeds sounds made in memory, and one written to a temporary folder, into the sound library and
 * checks what it keeps and what it refuses. Good sounds must report the rate, channels and length
 * they were made with. A refused one must leave the library as it was and give a message that
 * names the sound. The last test goes on to a recording mixer, whose log shows whether a play by
 * name got through.
 */
#include "engine/audio/sound_library.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/recording_mixer.h"
#include "test_sounds.h"

namespace engine {
namespace {

TEST(SoundLibraryTest, DecodesWavAndOggVorbis) {
    SoundLibrary library;
    std::string error;
    ASSERT_TRUE(library.addFromBytes("clicksound", test::makeWav(22050, 1, 11025), &error))
        << error;
    ASSERT_TRUE(library.addFromBytes("music", test::makeOggVorbis(44100, 2, 44100), &error))
        << error;

    const SoundRef click = library.find("clicksound");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "clicksound");
    EXPECT_EQ(click->sampleRate(), 22050);
    EXPECT_EQ(click->channels(), 1);
    EXPECT_EQ(click->frames(), 11025);
    // 11025 frames at 22050 Hz are half a second, hence 500 ms.
    EXPECT_EQ(click->durationMs(), 500);
    EXPECT_FALSE(click->encoded().empty());

    const SoundRef music = library.find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->channels(), 2);
    ASSERT_TRUE(music->durationMs().has_value());
    // Vorbis is a lossy, block-based format, so the length is given 2 ms of room around 44100 /
    // 44100 = 1 s.
    EXPECT_NEAR(static_cast<double>(*music->durationMs()), 1000.0, 2.0);
    EXPECT_EQ(library.names(), (std::vector<std::string>{"clicksound", "music"}));
}

// One input the library must refuse; the reason is matched as a substring, so the rest of the
// message may change freely.
struct BadSound {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the message
};

TEST(SoundLibraryTest, RefusesWhatDoesNotDecodeNamingTheSound) {
    std::vector<uint8_t> headerOnly = test::makeWav(22050, 1, 100);
    // The header takes 44 bytes; 20 keep the RIFF and WAVE tags and the size of the format block,
    // but none of the format itself.
    headerOnly.resize(20);
    const std::vector<BadSound> cases = {
        {"empty", {}, "empty"},
        {"garbage", std::vector<uint8_t>(500, 0x5a), "not a readable"},
        {"header cut short", headerOnly, "not a readable"},
        {"no samples", test::makeWav(22050, 1, 0), "no audio"},
        {"other container", test::makeSoundFile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 1, 100),
         "only PCM WAV and Ogg Vorbis"},
    };
    for (const BadSound& c : cases) {
        SCOPED_TRACE(c.label);
        SoundLibrary library;
        // A sound already held in a fresh library makes the size check count both ways: the
        // refusal adds nothing and loses nothing.
        ASSERT_TRUE(library.addFromBytes("kept", test::makeWav(8000, 1, 80)));
        std::string error;
        EXPECT_FALSE(library.addFromBytes("towelsound", c.bytes, &error));
        EXPECT_NE(error.find("\"towelsound\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(library.contains("towelsound"));
        EXPECT_EQ(library.size(), 1u);
    }
}

TEST(SoundLibraryTest, RefusesADuplicateOrEmptyNameAndKeepsTheFirst) {
    SoundLibrary library;
    ASSERT_TRUE(library.addFromBytes("starsound", test::makeWav(8000, 1, 800)));
    const SoundRef first = library.find("starsound");
    std::string error;
    // The second sound is twice as long, yet the lookup below must still give the very ref taken
    // before.
    EXPECT_FALSE(library.addFromBytes("starsound", test::makeWav(8000, 1, 1600), &error));
    EXPECT_NE(error.find("already"), std::string::npos) << error;
    EXPECT_EQ(library.find("starsound"), first);
    EXPECT_FALSE(library.addFromBytes("", test::makeWav(8000, 1, 800), &error));
    EXPECT_EQ(library.size(), 1u);
}

TEST(SoundLibraryTest, ReadsFilesAndNamesAMissingOne) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::path(testing::TempDir()) /
                        ("sound_library_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto wav = test::makeWav(16000, 1, 1600);
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the library reads it.
    std::ofstream(folder / "roll.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    SoundLibrary library;
    std::string error;
    EXPECT_TRUE(library.addFromFile("rollsound", folder / "roll.wav", &error)) << error;
    // 1600 frames at 16000 Hz.
    EXPECT_EQ(library.find("rollsound")->durationMs(), 100);

    EXPECT_FALSE(library.addFromFile("missing", folder / "missing.wav", &error));
    EXPECT_NE(error.find("\"missing\""), std::string::npos) << error;
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
    // The path exists but is a folder, a different failure from the missing file above.
    EXPECT_FALSE(library.addFromFile("folder", folder, &error));
    EXPECT_EQ(library.size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(SoundLibraryTest, PlayingAnUnknownNameIsRefused) {
    SoundLibrary library;
    ASSERT_TRUE(library.addFromBytes("clicksound", test::makeWav(8000, 1, 800)));
    RecordingMixer mixer;
    testing::internal::CaptureStderr();
    const Playback none = mixer.play(library, "nosuchsound", 1, 1.0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(none);
    EXPECT_NE(err.find("nosuchsound"), std::string::npos);
    // A refused play must not reach the log; the known name afterwards makes its first entry.
    EXPECT_TRUE(mixer.log().empty());

    EXPECT_TRUE(mixer.play(library, "clicksound", 1, 1.0));
    ASSERT_EQ(mixer.log().size(), 1u);
    EXPECT_EQ(mixer.log()[0].sound, "clicksound");
}

}  // namespace
}  // namespace engine
