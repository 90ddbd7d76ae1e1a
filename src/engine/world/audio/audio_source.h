#pragma once

#include <memory>

#include "engine/content/media/audio_clip.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// Plays a clip, the same on both ears wherever the object stands. Disabling it stops the sound.
class AudioSource final : public Component {
public:
    static void Describe(Class<AudioSource>& type);

    // From the start.
    void Play();
    void Stop() { voice = nullptr; }
    bool IsPlaying() const;

    // 0 to 1.
    float GetVolume() const { return volume; }
    void SetVolume(float value);
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);

    // Read by Play.
    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = true;

private:
    class Voice;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void ApplyVolume();

    std::shared_ptr<Voice> voice;
    double endsAt = 0;  // in real time
    float volume = 1;
    bool muted = false;
};

}  // namespace veltrane::inline Engine
