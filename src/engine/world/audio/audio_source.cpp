/*
 * Plays a clip by handing the mixer a voice that reads its samples, and ends the sound by dropping
 * that voice. Whether it still plays is told by the clock, not by the voice's position, so the
 * answer needs no audio device.
 */
#include "engine/world/audio/audio_source.h"

#include "engine/world/audio/audio_mixer.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

class AudioSource::Voice final : public AudioVoice {
public:
    Voice(AudioClip::Samples samples, bool loop) : samples(std::move(samples)), loop(loop) {}

    void AddTo(std::span<float> mix, float gain) override {
        for (float& sample : mix) {
            // Both tests are needed: an empty looping clip is still at its end after the rewind,
            // and returns instead of reading a sample.
            if (position == samples->size() && loop) position = 0;
            if (position == samples->size()) return;
            sample += (*samples)[position++] * gain;
        }
    }

private:
    const AudioClip::Samples samples;
    const bool loop;
    size_t position = 0;
};

void AudioSource::Describe(Class<AudioSource>& type) {
    type.Base<Component>();
    type.Field<&AudioSource::clip>("clip", Authored | Scripted);
    type.Field<&AudioSource::loop>("loop", Authored | Scripted);
    type.Field<&AudioSource::playOnEnable>("playOnEnable", Authored | Scripted);
    type.Property<&AudioSource::GetVolume, &AudioSource::SetVolume>("volume", Authored | Scripted);
    type.Property<&AudioSource::IsMuted, &AudioSource::SetMuted>("mute", Authored | Scripted);
    type.Property<&AudioSource::IsPlaying>("isPlaying");
    type.Method<&AudioSource::Play>("Play");
    type.Method<&AudioSource::Stop>("Stop");
}

void AudioSource::Play() {
    Stop();
    // Stop has already run, so Play without a clip or while inactive leaves silence.
    if (!clip || !IsActiveAndEnabled()) return;
    voice = std::make_shared<Voice>(clip->GetSamples(), loop);
    endsAt = loop ? infinity : Time::GetPreciseRealtime() + clip->GetLength();
    // Set before the mixer knows the voice, which would otherwise start at its default volume of
    // 1.
    ApplyVolume();
    AudioMixer::Add(voice);
}

bool AudioSource::IsPlaying() const { return voice && Time::GetPreciseRealtime() < endsAt; }

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    ApplyVolume();
}

void AudioSource::SetMuted(bool value) {
    muted = value;
    ApplyVolume();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::ApplyVolume() {
    // Muting leaves the stored volume alone, so unmuting brings it back.
    if (voice) voice->volume = muted ? 0 : volume;
}

}  // namespace veltrane::inline Engine
