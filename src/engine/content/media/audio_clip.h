#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

// A sound, decoded whole.
class AudioClip final : public EngineObject {
public:
    static void Describe(Class<AudioClip>& type);

    // In the format of media_decoder.h; shared with the audio thread.
    using Samples = std::shared_ptr<const std::vector<float>>;

    // The bytes of a sound file in any common format. On any thread; throws when they are damaged.
    static Samples Decode(std::string_view bytes);

    explicit AudioClip(Samples samples) : samples(std::move(samples)) {}

    const Samples& GetSamples() const { return samples; }
    // In seconds.
    float GetLength() const;

private:
    Samples samples;
};

}  // namespace veltrane::inline Engine
