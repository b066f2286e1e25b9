// Text wrapping, and the sound output.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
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
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string text;
        for (const TextSpan& span : line) text += span.bold ? "[" + span.text + "]" : span.text;
        out.push_back(text);
    }
    return out;
}

TEST(TextWrapTest, BreaksAtSpacesWithinTheWidth) {
    const MeasureText measure = [](const std::string& text, bool) { return int(text.size()) * 10; };
    struct Case {
        std::string rich;
        int width;
        std::vector<std::string> expected;
    };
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
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_savedRoots = SearchResourcesFirstIn(m_dir);
        m_device = SdlAudioDevice::Open();
        ASSERT_TRUE(m_device);
        m_clip = WriteWav("tone", 2.0f);
    }
    void TearDown() override {
        m_device.reset();
        Resources::SetRoots(m_savedRoots);
        fs::remove_all(m_dir);
        EngineTest::TearDown();
    }

    AudioClip WriteWav(const std::string& name, float seconds) {
        const std::uint32_t rate = 22050, samples = std::uint32_t(seconds * rate), bytes = samples * 2;
        const fs::path file = m_dir / (name + ".wav");
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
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
        for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t(i % 64 < 32 ? 4000 : -4000));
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
    const int second = m_device->Play(m_clip, true, 0.5f);
    EXPECT_NE(second, first);
    EXPECT_TRUE(m_device->IsPlaying(second));
    EXPECT_FALSE(m_device->IsPlaying(first));
    m_device->Stop(first);  // a stale handle leaves the new voice alone
    EXPECT_TRUE(m_device->IsPlaying(second));
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsAllPlay) {
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(m_device->Play(m_clip, false, 1));
    for (int voice : voices) EXPECT_TRUE(m_device->IsPlaying(voice));
}

TEST_F(SdlAudioTest, ComingBackFromTheBackgroundKeepsTheGamesOwnPause) {
    const int held = m_device->Play(m_clip, true, 1);
    const int running = m_device->Play(m_clip, true, 1);
    m_device->Pause(held);
    m_device->PauseAll(true);
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 2);
    const int startedAway = m_device->Play(m_clip, false, 1);
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 3);
    m_device->Resume(held);  // the game unpauses while away: it waits for the app to come back
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 3);
    m_device->Pause(held);
    m_device->PauseAll(false);
    EXPECT_EQ(m_device->Mixer().PausedChannels(), 1);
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

TEST_F(SdlAudioTest, AnUndecodableClipDoesNotPlay) {
    const fs::path file = m_dir / "broken.ogg";
    std::ofstream(file) << "not a sound";
    for (const float seconds : {1.0f, 60.0f}) {  // decoded whole, streamed
        const auto broken = std::make_shared<ClipAsset>(ClipAsset{"broken", "broken.ogg", seconds});
        EXPECT_EQ(m_device->Play(broken, false, 1), -1);
        EXPECT_EQ(m_device->Play(broken, false, 1), -1);
    }
    EXPECT_EQ(Logged("Cannot decode sound"), 2);
}

}  // namespace
