/*
 * Fills two bounded queues, pictures and sound, on a decoding thread and empties them from the
 * player's side. The thread adds one piece at a time and sleeps when either queue is full; taking
 * what is due wakes it. The lock covers the queues and the status, through which the end, the
 * duration and errors reach the player.
 */
#include "engine/platform/video/video_stream.h"

namespace veltrane::inline Engine {
namespace {

constexpr size_t framesAhead = 12;
constexpr size_t chunksAhead = 256;
// How early sound goes to the mixer, so that a slow frame does not leave it dry.
constexpr double soundLead = 0.2;

}  // namespace

VideoStream::VideoStream(std::filesystem::path path, double startTime)
    : thread([=, this](std::stop_token stop) { Decode(stop, path, startTime); }) {}

VideoStream::Portion VideoStream::Take(double time) {
    const std::lock_guard guard(lock);
    // The status carries no frame or sound of its own; those are filled in below from the queues.
    Portion portion = status;
    for (; !frames.empty() && frames.front().time <= time; frames.pop_front()) {
        portion.frame = std::move(frames.front());
        ++portion.framesDue;
    }
    for (; !sound.empty() && sound.front().time <= time + soundLead; sound.pop_front()) {
        portion.sound.push_back(std::move(sound.front()));
    }
    roomAvailable.notify_one();
    return portion;
}

void VideoStream::Decode(std::stop_token stop, const std::filesystem::path& path, double startTime) {
    try {
        FileMediaSource source(path, stop);
        MediaDecoder decoder(source);
        if (startTime > 0) decoder.Seek(startTime);
        while (true) {
            auto piece = decoder.Next();
            // Locked only after the piece is decoded, so slow decoding does not hold up the
            // player.
            std::unique_lock guard(lock);
            status.opened = true;
            status.duration = decoder.GetDuration();
            status.complete = !piece;
            if (!piece) return;
            Add(std::move(*piece), startTime);
            roomAvailable.wait(guard, stop,
                               [&] { return frames.size() < framesAhead && sound.size() < chunksAhead; });
            if (stop.stop_requested()) return;
        }
    } catch (const std::exception& failure) {
        const std::lock_guard guard(lock);
        status.error = failure.what();
    }
}

void VideoStream::Add(MediaDecoder::Piece piece, double startTime) {
    const double time = std::visit([](const auto& content) { return content.time; }, piece);
    status.decodedUntil = std::max(status.decodedUntil, time);
    // A seek lands on an earlier key frame; of the stretch up to the start only the last picture counts.
    if (auto* frame = std::get_if<VideoFrame>(&piece)) {
        // With a start at 5 and a key frame at 4, the pictures at 4, 4.5 and 5 each replace the
        // one before. Only the last is left when later ones queue up behind it.
        if (time <= startTime) frames.clear();
        frames.push_back(std::move(*frame));
    } else if (time >= startTime) {
        sound.push_back(std::get<AudioChunk>(std::move(piece)));
    }
}

}  // namespace veltrane::inline Engine
