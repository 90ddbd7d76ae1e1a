#pragma once

#include <atomic>
#include <memory>
#include <span>

#include "base/callback.h"

namespace veltrane::inline Engine {

// One stream of sound in the mix. It is heard for as long as somebody other than the mixer holds it.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // On the audio thread: adds its next samples, times `gain`, to the mix.
    virtual void AddTo(std::span<float> mix, float gain) = 0;

    std::atomic<float> volume = 1;
    std::atomic<bool> paused = false;
};

// Sums the voices for the audio device. Nothing in the game depends on there being one: sources and
// videos keep their own time.
class AudioMixer {
public:
    static void Add(const std::shared_ptr<AudioVoice>& voice);
    // Fills the buffer, in the format of media_decoder.h. On the audio thread.
    static void Mix(std::span<float> buffer);

    // Set by the platform and called once, at the first voice, so that a silent game opens no device.
    static inline Action openDevice;
};

}  // namespace veltrane::inline Engine
