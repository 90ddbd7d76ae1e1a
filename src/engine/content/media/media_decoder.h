#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/content/graphics/picture.h"
#include "engine/content/media/media_source.h"

namespace veltrane::inline Engine {

// All sound in the engine is 32-bit float at this rate, left and right interleaved.
inline constexpr int audioSampleRate = 48000;
inline constexpr int audioChannels = 2;

// Times are seconds from the start of the media.
struct VideoFrame {
    double time;
    Picture picture;
};

struct AudioChunk {
    double time;
    std::vector<float> samples;
};

// Decodes a clip or a video piece by piece, on whichever thread owns it. Failures throw.
class MediaDecoder {
public:
    using Piece = std::variant<VideoFrame, AudioChunk>;

    // The source must outlive the decoder.
    explicit MediaDecoder(MediaSource& source);
    ~MediaDecoder();

    // 0 when unknown.
    double GetDuration() const;
    // In the order of the file; nothing at its end.
    std::optional<Piece> Next();
    // To the key frame at or before that time.
    void Seek(double seconds);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace veltrane::inline Engine
