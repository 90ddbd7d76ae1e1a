#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/content/media/media_decoder.h"

namespace veltrane::inline Engine {

// Decodes a video on a thread of its own, a few frames ahead of what has been taken.
class VideoStream {
public:
    // What the decoder has for a moment of the playback.
    struct Portion {
        std::optional<std::string> error;
        bool opened = false;
        bool complete = false;  // everything up to the end is decoded
        double duration = 0;
        double decodedUntil = -1;
        std::optional<VideoFrame> frame;  // the newest that is due
        int framesDue = 0;
        std::vector<AudioChunk> sound;
    };

    VideoStream(std::filesystem::path path, double startTime);

    // Takes the frames due at `time` and the sound due a little later.
    Portion Take(double time);

private:
    void Decode(std::stop_token stop, const std::filesystem::path& path, double startTime);
    void Add(MediaDecoder::Piece piece, double startTime);

    std::mutex lock;
    std::condition_variable_any roomAvailable;
    Portion status;
    std::deque<VideoFrame> frames;
    std::deque<AudioChunk> sound;
    std::jthread thread;  // last, so that it ends before the rest goes
};

}  // namespace veltrane::inline Engine
