// Text wrapping, and the sound output.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SdlPictures.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextWrap.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace SdlTest;

namespace {

// Text wrapping (10 pixels per character, bold or not).

std::vector<std::string> Flatten(const std::vector<std::vector<TextSpan>>& lines) {
    // Bold spans come out in square brackets and spans are joined with nothing between them, so
    // one string per line shows both where the break fell and which part was bold.
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string text;
        for (const TextSpan& span : line) text += span.bold ? "[" + span.text + "]" : span.text;
        out.push_back(text);
    }
    return out;
}

TEST(TextWrapTest, BreaksAtSpacesWithinTheWidth) {
    // Every byte counts as 10 pixels, so a width of 70 holds seven characters: "aaa bbb" fits
    // exactly, and " ccc" would bring it to 110.
    const MeasureText measure = [](const std::string& text, bool) { return int(text.size()) * 10; };
    struct Case {
        std::string rich;
        int width;
        std::vector<std::string> expected;
    };
    // The cases pin down the edges: a negative width turns wrapping off, a break inside bold text
    // keeps both halves bold, a 120 pixel word at width 50 gets its own line uncut, leading spaces
    // count towards the width, and an empty line survives. The space at a break is dropped.
    for (const Case& c : {
             Case{"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
             Case{"aaa bbb ccc", -1, {"aaa bbb ccc"}},
             Case{"aaa <b>bbb ccc</b> d", 70, {"aaa [bbb]", "[ccc] d"}},
             Case{"a verylongword b", 50, {"a", "verylongword", "b"}},
             Case{"  indented text", 100, {"  indented", "text"}},
             Case{"one\n\ntwo", 100, {"one", "", "two"}},
         }) {
        EXPECT_EQ(Flatten(WrapLines(Text::ParseRich(c.rich, false), c.width, measure)), c.expected) << c.rich;
    }
}

// ---------------------------------------------------------------------------------
// Sound output (SDL's dummy audio driver).

class SdlAudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads the driver name when audio is opened, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clips carry a bare file name, so the test's directory must be among the resource roots
        // for the written sounds to be found. TearDown puts the old roots back.
        m_savedRoots = SearchResourcesFirstIn(m_dir);
        m_device = SdlAudioDevice::Open();
        ASSERT_TRUE(m_device);
        // Two seconds is long enough for an unlooped voice to be still sounding when a test checks
        // it right after Play.
        m_clip = WriteWav("tone", 2.0f);
    }
    void TearDown() override {
        // The device closes before its files are deleted, as a streamed voice may still be reading
        // one.
        m_device.reset();
        Resources::SetRoots(m_savedRoots);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // Writes a 44 byte header and then the samples. Integers go out in memory order, which matches
    // WAV's little-endian layout on little-endian hosts. Two seconds give 44100 samples, or 88200
    // bytes.
    AudioClip WriteWav(const std::string& name, float seconds) {
        const std::uint32_t rate = 22050, samples = std::uint32_t(seconds * rate), bytes = samples * 2;
        const fs::path file = m_dir / (name + ".wav");
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format
        // chunk and 8 for the data header, plus the samples.
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);  // PCM, mono, 16 bits
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out << "data";
        u32(bytes);
        // A square wave with a period of 64 samples, about 345 Hz. MixedOutputTest relies on both
        // the period and the level of 4000.
        for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t(i % 64 < 32 ? 4000 : -4000));
        // The stream closes on return, so the file is complete before the caller can play it.
        return std::make_shared<ClipAsset>(ClipAsset{name, file.filename().string(), seconds});
    }

    fs::path m_dir;
    std::vector<std::string> m_savedRoots;
    std::unique_ptr<SdlAudioDevice> m_device;
    AudioClip m_clip;
};

TEST_F(SdlAudioTest, AStoppedVoiceStaysStoppedWhenItsChannelIsReused) {
    const int first = m_device->Play(m_clip, false, 1);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(m_device->IsPlaying(first));
    m_device->Stop(first);
    EXPECT_FALSE(m_device->IsPlaying(first));
    // Looped, so it cannot end by itself and be mistaken for a voice stopped through the old
    // handle.
    const int second = m_device->Play(m_clip, true, 0.5f);
    EXPECT_NE(second, first);
    EXPECT_TRUE(m_device->IsPlaying(second));
    EXPECT_FALSE(m_device->IsPlaying(first));
    m_device->Stop(first);  // a stale handle leaves the new voice alone
    EXPECT_TRUE(m_device->IsPlaying(second));
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsAllPlay) {
    std::vector<int> voices;
    // All voices start before the first check, so one cut off to make room for a later one would
    // be noticed.
    for (int i = 0; i < 40; ++i) voices.push_back(m_device->Play(m_clip, false, 1));
    for (int voice : voices) EXPECT_TRUE(m_device->IsPlaying(voice));
}

TEST_F(SdlAudioTest, ComingBackFromTheBackgroundKeepsTheGamesOwnPause) {
    const int held = m_device->Play(m_clip, true, 1);
    const int running = m_device->Play(m_clip, true, 1);
    m_device->Pause(held);
    m_device->PauseAll(true);
    // Both voices count as paused here, one by the game and one by the app, and the two reasons
    // are tracked apart.
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 2);
    const int startedAway = m_device->Play(m_clip, false, 1);
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 3);
    m_device->Resume(held);  // the game unpauses while away: it waits for the app to come back
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 3);
    // Pausing again restores the game's own hold, so once the app is back only this voice stays
    // paused: the count falls from 3 to 1.
    m_device->Pause(held);
    m_device->PauseAll(false);
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 1);
    // A paused voice still counts as playing; only its end or a stop changes that.
    EXPECT_TRUE(m_device->IsPlaying(running) && m_device->IsPlaying(startedAway) && m_device->IsPlaying(held));
}

TEST_F(SdlAudioTest, ThePackagedOggClipsPlay) {
    const AudioClip kick = Resources::LoadAudioClip("audio/sfx_kick");
    ASSERT_TRUE(kick);
    const int voice = m_device->Play(kick, false, 1);
    EXPECT_TRUE(m_device->IsPlaying(voice));
    EXPECT_EQ(Logged("Cannot decode sound"), 0);
}

// Music streams from its file on the mixer's one music stream.
TEST_F(SdlAudioTest, AStreamedVoicePlaysPausesResumesAndStops) {
    const AudioClip music = Resources::LoadAudioClip("audio/music_menu");
    ASSERT_TRUE(music);
    const int voice = m_device->Play(music, true, 0.5f);
    ASSERT_GT(voice, 0);
    EXPECT_EQ(m_device->Mixer().MusicPlaying(), true);
    EXPECT_EQ(m_device->Mixer().PlayingChannels(), 0);  // no channel holds the track decoded whole
    EXPECT_TRUE(m_device->IsPlaying(voice));
    m_device->Pause(voice);
    EXPECT_EQ(m_device->Mixer().MusicPaused(), true);
    EXPECT_TRUE(m_device->IsPlaying(voice));
    // The app's pause now lies over the game's. Resume lifts only the game's, so the music starts
    // again when PauseAll(false) lifts the other.
    m_device->PauseAll(true);
    m_device->Resume(voice);  // unpaused by the game while away: waits for the app
    EXPECT_EQ(m_device->Mixer().MusicPaused(), true);
    m_device->PauseAll(false);
    EXPECT_EQ(m_device->Mixer().MusicPaused(), false);
    m_device->Stop(voice);
    EXPECT_FALSE(m_device->IsPlaying(voice));
    EXPECT_EQ(m_device->Mixer().MusicPlaying(), false);
    EXPECT_EQ(Logged("Cannot decode sound"), 0);
}

TEST_F(SdlAudioTest, ASecondStreamedVoiceTakesTheStreamOver) {
    const AudioClip menu = Resources::LoadAudioClip("audio/music_menu");
    const AudioClip game = Resources::LoadAudioClip("audio/music_game");
    ASSERT_TRUE(menu && game);
    const int first = m_device->Play(menu, true, 1);
    // A short clip sounds on a channel, so the change of music must not touch it.
    const int effect = m_device->Play(m_clip, true, 1);
    const int second = m_device->Play(game, true, 1);
    EXPECT_NE(first, second);
    EXPECT_FALSE(m_device->IsPlaying(first));
    EXPECT_TRUE(m_device->IsPlaying(second));
    EXPECT_TRUE(m_device->IsPlaying(effect));
    m_device->Stop(first);  // the stale handle leaves the new owner alone
    m_device->Pause(first);
    EXPECT_TRUE(m_device->IsPlaying(second));
    EXPECT_EQ(m_device->Mixer().MusicPaused(), false);
    // Even the same clip gets a new handle, and the old one goes dead.
    const int again = m_device->Play(game, true, 1);  // Play restarts the track
    EXPECT_TRUE(m_device->IsPlaying(again));
    EXPECT_FALSE(m_device->IsPlaying(second));
}

TEST_F(SdlAudioTest, AStreamedVoiceStartedInTheBackgroundWaits) {
    m_device->PauseAll(true);
    const int voice = m_device->Play(Resources::LoadAudioClip("audio/music_menu"), false, 1);
    EXPECT_EQ(m_device->Mixer().MusicPaused(), true);
    m_device->PauseAll(false);
    EXPECT_EQ(m_device->Mixer().MusicPaused(), false);
    EXPECT_TRUE(m_device->IsPlaying(voice));
}

/// What the output mixes, read back through SDL's driver that writes it to a file:
/// interleaved stereo float samples at 44.1 kHz.
class MixedOutputTest : public SdlAudioTest {
protected:
    std::vector<float> Record(const AudioClip& clip, float volume, std::size_t frames) {
        // The driver is chosen at opening, so the fixture's device is closed and a new one opened
        // to write to the file.
        m_device.reset();
        const fs::path raw = m_dir / "output.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        m_device = SdlAudioDevice::Open();
        // The environment belongs to the whole process, so it is switched back before the early
        // return below.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!m_device) return {};
        // Looping keeps the sound going however many frames are asked for.
        m_device->Play(clip, true, volume);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Two channels of 4 byte floats: 22050 frames make 176400 bytes.
        const std::uintmax_t bytes = 2 * frames * sizeof(float);
        // Existence is tested first because file_size throws for a missing file. On a timeout the
        // result is short, which the callers' size checks catch.
        while (!(fs::exists(raw) && fs::file_size(raw) >= bytes) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Closing the device ends the writing, so the size read next is final. It may exceed the
        // request.
        m_device.reset();
        std::vector<float> samples(fs::file_size(raw) / sizeof(float));
        std::ifstream(raw, std::ios::binary)
            .read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
        return samples;
    }
};

TEST_F(MixedOutputTest, AClipPlaysAtTheOutputRateOnBothSidesAtItsVolume) {
    // The tone: 22.05 kHz mono, 32 samples at +4000 then 32 at -4000.
    const std::vector<float> out = Record(m_clip, 0.5f, 22050);
    ASSERT_GE(out.size(), 2u * 22050);
    std::vector<float> levels;
    int signChanges = 0, frames = 0;
    float previous = 0;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], out[i + 1]) << i;
        if (out[i] == 0 && frames == 0) continue;  // silence before the clip started
        ++frames;
        levels.push_back(std::abs(out[i]));
        // The first sounding frame has no predecessor and counts as no change.
        signChanges += previous != 0 && (out[i] > 0) != (previous > 0);
        previous = out[i];
    }
    // The median ignores the few frames near each edge of the wave, where resampling bends the
    // level.
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    // Half of 4000/32768 is about 0.061.
    EXPECT_NEAR(levels[levels.size() / 2], 0.5f * 4000 / 32768, 0.005f);
    // Two changes a period of 64 input samples, that is 128 output frames.
    EXPECT_NEAR(double(signChanges), frames / 64.0, frames / 64.0 * 0.05);
}

TEST_F(MixedOutputTest, TheStreamedMusicIsHeard) {
    const std::vector<float> out = Record(Resources::LoadAudioClip("audio/music_menu"), 1, 44100);
    ASSERT_GE(out.size(), 2u * 44100);
    double energy = 0;
    for (float sample : out) energy += double(sample) * sample;
    const double rms = std::sqrt(energy / double(out.size()));
    // -18 dBFS is about 0.126, so the bounds leave room for leading silence and for louder or
    // quieter passages.
    EXPECT_GT(rms, 0.03);  // about -18 dBFS in the file
    EXPECT_LT(rms, 0.3);
}

TEST_F(SdlAudioTest, AnUndecodableClipDoesNotPlay) {
    const fs::path file = m_dir / "broken.ogg";
    std::ofstream(file) << "not a sound";
    // The stated duration alone picks the path here, as the file is the same both times.
    for (const float seconds : {1.0f, 60.0f}) {  // decoded whole, streamed
        const auto broken = std::make_shared<ClipAsset>(ClipAsset{"broken", "broken.ogg", seconds});
        EXPECT_EQ(m_device->Play(broken, false, 1), -1);
        EXPECT_EQ(m_device->Play(broken, false, 1), -1);
    }
    // Four attempts, two messages: a clip that failed once is refused again without another log
    // line.
    EXPECT_EQ(Logged("Cannot decode sound"), 2);
}

}  // namespace
