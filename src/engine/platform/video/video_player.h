#pragma once

#include <memory>
#include <string>

#include "engine/content/graphics/texture.h"
#include "engine/platform/video/video_stream.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

enum class VideoEventType { ReadyToPlay, Started, FirstFrameReady, FinishedPlaying, Error };
void Describe(Enum<VideoEventType>& type);

enum class VideoErrorCode { None, LoadFailed, DecodeFailed };
void Describe(Enum<VideoErrorCode>& type);

// Plays a video file into a texture, with its sound, on the unscaled clock. Playback waits for the decoder
// instead of running ahead of it. All events come from the per-frame callback.
class VideoPlayer final : public Component {
public:
    static void Describe(Class<VideoPlayer>& type);

    // A relative path is below the streaming-assets folder. Replaces whatever was open.
    void OpenMedia(std::string_view path, bool play);
    void CloseMedia();
    void Play() { playing = true; }
    void Pause() { playing = false; }
    // Pauses and goes back to the start.
    void Stop();
    bool IsPlaying() const { return playing && prepared; }

    // In seconds.
    double GetTime() const { return time; }
    void Seek(double seconds);
    double GetDuration() const { return duration; }
    // Null before the first frame.
    Texture2D* GetTexture() const { return texture.Get(); }

    // With `autoOpen`, opened at the first frame and played if `autoStart` is set.
    std::string mediaPath;
    bool autoOpen = true;
    bool autoStart = true;
    bool loop = false;
    bool audioMuted = false;
    float audioVolume = 1;

    // The course of the playback in one event; the others below each tell one thing.
    Event<VideoPlayer&, VideoEventType, VideoErrorCode> events;
    Event<VideoPlayer&, const std::string&> errorReceived;
    Event<VideoPlayer&> prepareCompleted, started, frameDropped, seekCompleted, loopPointReached;
    Event<VideoPlayer&, int64_t> frameReady;  // with the number of frames since the start or seek

private:
    class Voice;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override { CloseMedia(); }

    void StartStream(double startTime);
    void Show(const Picture& picture);
    void Sound(std::vector<AudioChunk> chunks);
    void Fail(const std::string& reason);
    void Finish();

    std::string openPath;
    std::shared_ptr<VideoStream> stream;
    std::shared_ptr<Voice> voice;
    Ref<Texture2D> texture;
    double time = 0;
    double duration = 0;
    double decodedUntil = 0;
    int64_t framesShown = 0;
    bool playing = false;
    bool prepared = false;
    bool announcedStart = false;
    bool seeking = false;
};

}  // namespace veltrane::inline Engine
