/*
 * Mixes two sources without a sound device and reads the level from the buffer, to check volume,
 * looping, ending and disabling.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/world/audio/audio_mixer.h"
#include "engine/world/audio/audio_source.h"
#include "support/frames.h"

namespace veltrane {
namespace {

// The level at the end of the next stretch of the mix.
float LevelAfter(double seconds) {
    // The mix has 48000 frames a second with two interleaved samples each. Every call continues
    // where the last one stopped.
    std::vector<float> buffer(RoundToInt(seconds * 48000) * 2);
    AudioMixer::Mix(buffer);
    return buffer.back();
}

AudioSource& AddSource(bool loop) {
    auto& source = GameObject::Create("sound").AddComponent<AudioSource>();
    source.clip = Make<AudioClip>(AudioClip::Decode(ReadFile(MEDIA_FOLDER "/half.wav")));
    source.loop = loop;
    source.Play();
    return source;
}

TEST(Audio, SourcesAreMixedAtTheirVolumeUntilTheyEndOrAreDisabled) {
    const AudioSource& once = AddSource(false);
    AudioSource& looping = AddSource(true);
    looping.SetVolume(0.5f);
    // First both sound, 0.5 + 0.5 * 0.5 = 0.75; by 0.15 seconds the single one has ended and 0.25
    // is left.
    EXPECT_NEAR(LevelAfter(0.05), 0.75, 1e-3);
    EXPECT_NEAR(LevelAfter(0.1), 0.25, 1e-3);

    test::RunFor(0.2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    looping.SetEnabled(false);
    EXPECT_EQ(LevelAfter(0.01), 0);
}

TEST(Audio, ADamagedClipIsAnError) { EXPECT_THROW(AudioClip::Decode("not a sound"), Error); }

}  // namespace
}  // namespace veltrane
