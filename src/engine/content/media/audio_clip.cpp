/*
 * Decodes a whole sound file into one block of interleaved floats, from which the length in
 * seconds is worked out.
 */
#include "engine/content/media/audio_clip.h"

#include "engine/content/media/media_decoder.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void AudioClip::Describe(Class<AudioClip>& type) {
    type.Base<EngineObject>();
    type.Property<&AudioClip::GetLength>("length");
}

AudioClip::Samples AudioClip::Decode(std::string_view bytes) {
    // Counts floats over all channels. The limit is tested after each piece, so an overlong file
    // stops early instead of filling memory.
    constexpr size_t tenMinutes = 600 * audioSampleRate * audioChannels;
    MemoryMediaSource source(bytes);
    MediaDecoder decoder(source);
    auto samples = std::make_shared<std::vector<float>>();
    while (const auto piece = decoder.Next()) {
        if (const auto* sound = std::get_if<AudioChunk>(&*piece)) {
            samples->insert(samples->end(), sound->samples.begin(), sound->samples.end());
        }
        if (samples->size() > tenMinutes) throw Error("the sound is longer than ten minutes");
    }
    samples->shrink_to_fit();
    return samples;
}

float AudioClip::GetLength() const {
    // Dividing by the channels too matters, since each moment has one float per channel.
    return static_cast<float>(samples->size()) / (audioSampleRate * audioChannels);
}

}  // namespace veltrane::inline Engine
