/*
 * Decodes the bytes of a MediaSource through FFmpeg into RGBA pictures and interleaved float
 * stereo. The constructor connects the source to FFmpeg and opens the best video and audio tracks;
 * Next takes finished frames from the decoders and feeds them another packet only when none has a
 * frame ready. All calls share one packet, one frame and the converters in State, so they must not
 * overlap. The source is kept by pointer and must outlive the decoder.
 */
#include "engine/content/media/media_decoder.h"

#include <array>
#include <utility>

#include "base/error.h"
#include "base/maths.h"
#include "base/never_destroyed.h"
#include "engine/content/media/ffmpeg.h"

namespace veltrane::inline Engine {
namespace {

constexpr int readBufferSize = 64 * 1024;
// Limits the area, not the sides: 8192 by 2048 is as large as 4096 by 4096.
constexpr int64_t maxPixels = 4096 * 4096;

// FFmpeg reports failure as a negative number. Other results pass through, so a call that returns
// a count can be wrapped in place.
int Check(int result) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    NeverDestroyed<Ffmpeg>().av_strerror(result, reason, sizeof(reason));
    throw Error(std::string("cannot decode the media: ") + reason);
}

// FFmpeg expects an end code rather than 0 when the source has run out; a negative count becomes a
// read error.
int ReadSource(void* source, uint8_t* buffer, int size) {
    const int64_t count = static_cast<MediaSource*>(source)->Read({buffer, static_cast<size_t>(size)});
    return count > 0 ? static_cast<int>(count) : count == 0 ? AVERROR_EOF : AVERROR(EIO);
}

// AVSEEK_SIZE asks for the size without moving. Otherwise only offsets from the start are served,
// and the AVSEEK_FORCE bit is masked off before that test.
int64_t SeekSource(void* opaque, int64_t offset, int whence) {
    auto& source = *static_cast<MediaSource*>(opaque);
    if (whence == AVSEEK_SIZE) return source.GetSize();
    return (whence & ~AVSEEK_FORCE) == SEEK_SET && source.Seek(offset) ? offset : -1;
}

// A playlist posing as a video must not make FFmpeg open other files or addresses.
int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

// Owns the FFmpeg objects. It is complete before the constructor of MediaDecoder starts its work,
// so if that throws, the destructor here frees whatever exists by then.
struct MediaDecoder::State {
    struct Track {
        AVStream* stream = nullptr;
        AVCodecContext* codec = nullptr;
    };

    // The format reads through `input`, so it is closed first. The buffer is freed by way of
    // `input` because FFmpeg may have replaced the one it was given, and avio_context_free does
    // not free it.
    ~State() {
        av.swr_free(&resampler);
        av.sws_freeContext(scaler);
        av.av_frame_free(&frame);
        av.av_packet_free(&packet);
        for (Track& track : tracks) av.avcodec_free_context(&track.codec);
        av.avformat_close_input(&format);
        if (input) av.av_free(input->buffer);
        av.avio_context_free(&input);
    }

    void OpenTrack(AVMediaType kind) {
        const AVCodec* decoder = nullptr;
        const int index = av.av_find_best_stream(format, kind, -1, -1, &decoder, 0);
        // A missing kind is no fault here; the constructor throws only when neither kind was
        // found.
        if (index < 0) return;
        // The track is stored before the checks, so its codec context is freed if one of them
        // throws.
        Track& track = tracks.emplace_back(Track{format->streams[index], av.avcodec_alloc_context3(decoder)});
        Check(av.avcodec_parameters_to_context(track.codec, track.stream->codecpar));
        track.codec->max_pixels = maxPixels;
        track.codec->pkt_timebase = track.stream->time_base;
        Check(av.avcodec_open2(track.codec, decoder, nullptr));
    }

    // Hands the next packet to its track, or tells all tracks of the end.
    void Feed() {
        const int result = av.av_read_frame(format, packet);
        atEnd = result == AVERROR_EOF;
        if (!atEnd) Check(result);
        int sent = 0;
        for (const Track& track : tracks) {
            // A null packet makes the decoder give out the frames it still holds.
            if (atEnd) av.avcodec_send_packet(track.codec, nullptr);
            // Packets of streams that were not opened, such as subtitles, match no track and are
            // dropped.
            if (!atEnd && packet->stream_index == track.stream->index)
                sent = av.avcodec_send_packet(track.codec, packet);
        }
        av.av_packet_unref(packet);
        Check(sent);
    }

    double StartTime() const {
        return format->start_time == AV_NOPTS_VALUE ? 0
                                                    : static_cast<double>(format->start_time) / AV_TIME_BASE;
    }

    // Gives seconds from the start of the media. With a time base of 1/90000, stamp 270000 is 3 s;
    // if the media starts at 1.4 s, the result is 1.6. A frame without a stamp gets 0.
    double FrameTime(const Track& track) const {
        const int64_t stamp = frame->best_effort_timestamp;
        return stamp == AV_NOPTS_VALUE ? 0 : stamp * av_q2d(track.stream->time_base) - StartTime();
    }

    VideoFrame ConvertPicture(double time) {
        const int width = frame->width, height = frame->height;
        // Reuses the scaler while size and format stay the same, and replaces it when they change.
        scaler = av.sws_getCachedContext(scaler, width, height, AVPixelFormat(frame->format), width, height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) Check(AVERROR(EINVAL));
        // The vectorised converters write a little past the end of a row.
        const int paddedWidth = width + 32;
        converted.resize(static_cast<size_t>(paddedWidth) * height);
        const std::array<uint8_t*, 4> planes{reinterpret_cast<uint8_t*>(converted.data())};
        // Strides are in bytes, at four per pixel: a width of 640 is padded to 672, giving 2688.
        const std::array<int, 4> strides{paddedWidth * 4};
        av.sws_scale(scaler, frame->data, frame->linesize, 0, height, planes.data(), strides.data());

        Picture picture{width, height};
        picture.pixels.reserve(static_cast<size_t>(width) * height);
        // FFmpeg's rows run from the top down. Copying from the last one makes the picture start
        // with its bottom row, and taking `width` pixels leaves the padding out.
        for (int row = height - 1; row >= 0; --row) {
            const auto start = converted.begin() + row * paddedWidth;
            picture.pixels.insert(picture.pixels.end(), start, start + width);
        }
        return {time, std::move(picture)};
    }

    AudioChunk ConvertSound(double time) {
        const std::array shape{frame->format, frame->sample_rate, frame->ch_layout.nb_channels};
        // The zeroes at the start match no real sound, so the first frame makes the resampler.
        // Later it is remade only if format, rate or channel count changes.
        if (std::exchange(resampledShape, shape) != shape) {
            AVChannelLayout stereo{AV_CHANNEL_ORDER_NATIVE, audioChannels, {AV_CH_LAYOUT_STEREO}};
            av.swr_free(&resampler);
            Check(av.swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, audioSampleRate,
                                         &frame->ch_layout, AVSampleFormat(frame->format), frame->sample_rate,
                                         0, nullptr));
            Check(av.swr_init(resampler));
        }
        // This is an upper bound per channel, which includes samples held back from earlier
        // frames. The resize below cuts the vector to what was really written.
        const int room = Check(av.swr_get_out_samples(resampler, frame->nb_samples));
        AudioChunk sound{time, std::vector<float>(static_cast<size_t>(room) * audioChannels)};
        auto* out = reinterpret_cast<uint8_t*>(sound.samples.data());
        const auto** in = const_cast<const uint8_t**>(frame->extended_data);
        sound.samples.resize(Check(av.swr_convert(resampler, &out, room, in, frame->nb_samples)) *
                             audioChannels);
        return sound;
    }

    // Must stay the first member, since the initialisers of `packet` and `frame` call through it.
    const Ffmpeg& av = NeverDestroyed<Ffmpeg>();
    AVIOContext* input = nullptr;
    AVFormatContext* format = nullptr;
    std::vector<Track> tracks;
    AVPacket* packet = av.av_packet_alloc();
    AVFrame* frame = av.av_frame_alloc();
    SwsContext* scaler = nullptr;
    std::vector<Color32> converted;
    SwrContext* resampler = nullptr;
    std::array<int, 3> resampledShape{};
    bool atEnd = false;
};

MediaDecoder::MediaDecoder(MediaSource& source) : state(std::make_unique<State>()) {
    const Ffmpeg& av = state->av;
    auto* buffer = static_cast<uint8_t*>(av.av_malloc(readBufferSize));
    state->input = av.avio_alloc_context(buffer, readBufferSize, 0, &source, ReadSource, nullptr, SeekSource);
    state->format = av.avformat_alloc_context();
    // Both fields are set before opening, so that FFmpeg reads from the source, hence the empty
    // name, and the refusal already holds while the header is read.
    state->format->pb = state->input;
    state->format->io_open = RefuseToOpen;
    Check(av.avformat_open_input(&state->format, "", nullptr, nullptr));
    Check(av.avformat_find_stream_info(state->format, nullptr));
    state->OpenTrack(AVMEDIA_TYPE_VIDEO);
    state->OpenTrack(AVMEDIA_TYPE_AUDIO);
    if (state->tracks.empty()) Check(AVERROR_STREAM_NOT_FOUND);
}

MediaDecoder::~MediaDecoder() = default;

// An unknown duration is a large negative number in FFmpeg, which max turns into 0.
double MediaDecoder::GetDuration() const {
    return std::max(static_cast<double>(state->format->duration) / AV_TIME_BASE, 0.0);
}

std::optional<MediaDecoder::Piece> MediaDecoder::Next() {
    // Feed runs only after every track has answered that it needs input or is finished, so a
    // decoder has room for the packet.
    for (;; state->Feed()) {
        for (const State::Track& track : state->tracks) {
            const int result = state->av.avcodec_receive_frame(track.codec, state->frame);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) continue;
            Check(result);
            const double time = state->FrameTime(track);
            if (track.codec->codec_type == AVMEDIA_TYPE_VIDEO) return state->ConvertPicture(time);
            return state->ConvertSound(time);
        }
        // Tested after the tracks, so the frames released by the end are handed out first. Further
        // calls keep giving nullopt until Seek.
        if (state->atEnd) return std::nullopt;
    }
}

void MediaDecoder::Seek(double seconds) {
    // Adds the start time that FrameTime subtracts: 5 s in media starting at 1.4 s becomes
    // 6400000.
    const auto target = ToInt<int64_t>((seconds + state->StartTime()) * AV_TIME_BASE);
    // Lands at or before the target, usually on a key frame, so the first pieces may be earlier
    // than `seconds`.
    Check(state->av.av_seek_frame(state->format, -1, target, AVSEEK_FLAG_BACKWARD));
    // Drops frames from the old position and lets a decoder that has reached its end take packets
    // again.
    for (const State::Track& track : state->tracks) state->av.avcodec_flush_buffers(track.codec);
    state->atEnd = false;
}

}  // namespace veltrane::inline Engine
