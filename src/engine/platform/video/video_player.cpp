/*
 * Runs the playback clock and turns what a decoding stream has ready into a texture, sound and
 * events. Each frame moves the clock, takes from the stream what is due by then, hands the picture
 * to the texture and the samples to a voice in the mixer, and raises the events last. Opening,
 * seeking, stopping and looping all replace the stream with a new one that starts at the wanted
 * time, while the texture keeps its last picture until the media is closed.
 */
#include "engine/platform/video/video_player.h"

#include "engine/scene/application.h"
#include "engine/world/audio/audio_mixer.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

// A queue of samples between the player, which appends, and the mixer, which takes them out. The
// lock lets the two work on different threads. When the queue runs short, the rest of the mix is
// left as it is, so a gap is silent and nobody waits.
class VideoPlayer::Voice final : public AudioVoice {
public:
    void Append(const std::vector<float>& more) {
        // Without a device nobody takes the sound away.
        constexpr size_t halfASecond = audioSampleRate * audioChannels / 2;
        const std::lock_guard guard(lock);
        samples.insert(samples.end(), more.begin(), more.end());
        if (samples.size() > halfASecond) samples.erase(samples.begin(), samples.end() - halfASecond);
    }

    void AddTo(std::span<float> mix, float gain) override {
        const std::lock_guard guard(lock);
        const size_t count = std::min(mix.size(), samples.size());
        for (size_t index = 0; index < count; ++index) mix[index] += samples[index] * gain;
        samples.erase(samples.begin(), samples.begin() + count);
    }

private:
    std::mutex lock;
    std::deque<float> samples;
};

void Describe(Enum<VideoEventType>& type) {
    type.Names({"ReadyToPlay", "Started", "FirstFrameReady", "FinishedPlaying", "Error"});
}

void Describe(Enum<VideoErrorCode>& type) { type.Names({"None", "LoadFailed", "DecodeFailed"}); }

void VideoPlayer::Describe(Class<VideoPlayer>& type) {
    type.Base<Component>();
    type.Field<&VideoPlayer::mediaPath>("mediaPath", Authored | Scripted);
    type.Field<&VideoPlayer::autoOpen>("autoOpen", Authored | Scripted);
    type.Field<&VideoPlayer::autoStart>("autoStart", Authored | Scripted);
    type.Field<&VideoPlayer::loop>("loop", Authored | Scripted);
    type.Field<&VideoPlayer::audioMuted>("audioMuted", Authored | Scripted);
    type.Field<&VideoPlayer::audioVolume>("audioVolume", Authored | Scripted);
    type.Property<&VideoPlayer::IsPlaying>("isPlaying");
    type.Property<&VideoPlayer::GetTime, &VideoPlayer::Seek>("time");
    type.Property<&VideoPlayer::GetDuration>("duration");
    type.Property<&VideoPlayer::GetTexture>("texture");
    type.Method<&VideoPlayer::OpenMedia>("OpenMedia", {"path", "autoPlay"});
    type.Method<&VideoPlayer::CloseMedia>("CloseMedia");
    type.Method<&VideoPlayer::Play>("Play");
    type.Method<&VideoPlayer::Pause>("Pause");
    type.Method<&VideoPlayer::Stop>("Stop");
    type.Event<&VideoPlayer::events>("events", {"player", "eventType", "errorCode"});
    type.Event<&VideoPlayer::frameReady>("frameReady", {"player", "frame"});
}

void VideoPlayer::OpenMedia(std::string_view path, bool play) {
    CloseMedia();
    // An absolute path replaces the folder when joined with it, so it is used as given.
    openPath = std::filesystem::path(Application::streamingAssetsPath) / path;
    playing = play;
    StartStream(0);
}

void VideoPlayer::CloseMedia() {
    openPath.clear();
    stream = nullptr;
    voice = nullptr;
    texture = nullptr;
    time = duration = 0;
    playing = prepared = announcedStart = seeking = false;
}

void VideoPlayer::Stop() {
    playing = announcedStart = false;
    // At time zero there is nothing to rewind. This also covers closed media, whose time is zero
    // and whose path is empty.
    if (time > 0) StartStream(0);
}

void VideoPlayer::Seek(double seconds) {
    if (openPath.empty()) return;
    // The duration is known only once prepared, so an earlier seek is not capped. With a duration
    // of 10, seeking to 12 gives 10, and seeking to -1 gives 0.
    StartStream(seconds > 0 ? std::min(seconds, prepared ? duration : seconds) : 0);
    seeking = true;
}

void VideoPlayer::StartStream(double startTime) {
    stream = std::make_shared<VideoStream>(openPath, startTime);
    // Dropping the voice discards queued sound from the old position; the next sound that arrives
    // makes a new one.
    voice = nullptr;
    time = decodedUntil = startTime;
    framesShown = 0;
}

void VideoPlayer::OnFirstFrame() {
    if (autoOpen && openPath.empty() && !mediaPath.empty()) OpenMedia(mediaPath, autoStart);
}

void VideoPlayer::OnFrame() {
    if (!stream) return;
    // The clock stops at what is decoded: at 1.0 with a step of 0.5 and decoding done up to 1.2,
    // it moves to 1.2. The outer maximum keeps it from going back after a seek, when the decoder
    // first reports times before the target.
    if (IsPlaying()) time = std::max(time, std::min(time + Time::GetUnscaledDeltaTime(), decodedUntil));
    VideoStream::Portion portion = stream->Take(time);
    if (portion.error) return Fail(*portion.error);
    if (!portion.opened) return;

    duration = portion.duration;
    // The last picture begins before the video ends. Raising the limit to the duration lets the
    // clock run on through the time that picture stays up.
    decodedUntil = portion.complete ? std::max(portion.decodedUntil, duration) : portion.decodedUntil;
    Sound(std::move(portion.sound));
    const bool firstPicture = portion.frame && !texture;
    if (portion.frame) Show(portion.frame->picture);
    framesShown += portion.framesDue;

    // Any handler may close the media or open another, and then the rest is no longer news.
    const std::shared_ptr<VideoStream> current = stream;
    // Holding the old stream here also keeps its address from being reused, so comparing the
    // pointers reliably tells whether a handler has replaced it.
    const auto raise = [&](const auto& event, auto... details) {
        if (stream == current) event(*this, details...);
    };
    if (!std::exchange(prepared, true)) {
        raise(prepareCompleted);
        raise(events, VideoEventType::ReadyToPlay, VideoErrorCode::None);
    }
    if (stream == current && playing && !std::exchange(announcedStart, true)) {
        raise(started);
        raise(events, VideoEventType::Started, VideoErrorCode::None);
    }
    if (firstPicture) raise(events, VideoEventType::FirstFrameReady, VideoErrorCode::None);
    if (portion.framesDue > 1) raise(frameDropped);
    // Skipped frames count too: with 10 counted so far and 3 due, the count becomes 13 and the
    // event carries 12.
    if (portion.framesDue > 0) raise(frameReady, framesShown - 1);
    // The stream is compared first, so that a seek begun by a handler above does not have its flag
    // cleared here.
    if (stream == current && decodedUntil >= time && std::exchange(seeking, false)) raise(seekCompleted);
    if (stream == current && playing && portion.complete && time >= decodedUntil) Finish();
}

void VideoPlayer::OnDisable() {
    if (voice) voice->paused = true;
}

void VideoPlayer::Show(const Picture& picture) {
    if (texture) {
        texture->SetPicture(picture);
    } else {
        texture = Make<Texture2D>(picture);
    }
}

void VideoPlayer::Sound(std::vector<AudioChunk> chunks) {
    const bool isNew = !voice && !chunks.empty();
    if (isNew) voice = std::make_shared<Voice>();
    if (!voice) return;
    // Reached with no new chunks as well, so changes to volume, muting and pausing take effect at
    // the next frame.
    voice->volume = audioMuted ? 0 : Clamp01(audioVolume);
    voice->paused = !playing;
    for (const AudioChunk& chunk : chunks) voice->Append(chunk.samples);
    // Added last, so the mixer first meets the voice with its volume, pause state and samples in
    // place.
    if (isNew) AudioMixer::Add(voice);
}

void VideoPlayer::Fail(const std::string& reason) {
    // Chosen before the media is closed, since closing clears the flag it depends on.
    const VideoErrorCode code = prepared ? VideoErrorCode::DecodeFailed : VideoErrorCode::LoadFailed;
    CloseMedia();
    errorReceived(*this, reason);
    events(*this, VideoEventType::Error, code);
}

void VideoPlayer::Finish() {
    const bool again = playing = loop;
    // The new round starts before the handlers run, so a handler that seeks or closes has the last
    // word.
    if (again) StartStream(0);
    loopPointReached(*this);
    if (!again) events(*this, VideoEventType::FinishedPlaying, VideoErrorCode::None);
}

}  // namespace veltrane::inline Engine
