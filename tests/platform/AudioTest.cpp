/*
 * Checks that an audio source's playing state follows its play, pause, loop and stop calls, and
 * its clip's length in stepped time.
 */
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

using AudioTest = EngineTest;

TEST_F(AudioTest, SourceStateFollowsPlayPauseAndTheClipLength) {
    AudioSource* source = nullptr;
    LoadLayout([&] { source = GameObject::Create("music")->AddComponent<AudioSource>(); });
    source->SetClip(std::make_shared<ClipAsset>(ClipAsset{"beep", "", 0.5f}));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    StepSeconds(2);  // paused time does not count
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 0.3 s before the pause plus 0.25 s now makes 0.55 s, just past the end of the 0.5 s clip.
    StepSeconds(0.25f);
    EXPECT_FALSE(source->IsPlaying());
    source->SetLoop(true);
    source->Play();
    // Six clip lengths, so nothing but the loop can keep it playing.
    StepSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
