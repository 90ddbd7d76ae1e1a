/*
 * Sums the living voices into the device's buffer. Add and Mix share one list under a lock, and
 * its weak entries leave each voice's lifetime to its owner.
 */
#include "engine/world/audio/audio_mixer.h"

#include <mutex>

#include "base/maths.h"
#include "base/never_destroyed.h"

namespace veltrane::inline Engine {
namespace {

struct Voices {
    std::mutex lock;
    std::vector<std::weak_ptr<AudioVoice>> list;
};

}  // namespace

void AudioMixer::Add(const std::shared_ptr<AudioVoice>& voice) {
    std::exchange(openDevice, nullptr)();
    auto& voices = NeverDestroyed<Voices>();
    const std::lock_guard guard(voices.lock);
    std::erase_if(voices.list, [](const auto& entry) { return entry.expired(); });
    voices.list.push_back(voice);
}

void AudioMixer::Mix(std::span<float> buffer) {
    std::ranges::fill(buffer, 0.0f);
    auto& voices = NeverDestroyed<Voices>();
    const std::lock_guard guard(voices.lock);
    for (const auto& entry : voices.list) {
        // Holds the voice through AddTo, even if its owner lets go meanwhile.
        const auto voice = entry.lock();
        if (voice && !voice->paused) voice->AddTo(buffer, voice->volume);
    }
    // Two voices at 0.8 add up to 1.6, which becomes 1.
    for (float& sample : buffer) sample = Clamp(sample, -1, 1);
}

}  // namespace veltrane::inline Engine
