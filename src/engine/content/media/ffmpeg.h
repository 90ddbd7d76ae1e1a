/*
 * Loads the FFmpeg libraries at run time and offers their functions as members with the same names
 * and types as in the FFmpeg headers. Constructing the struct opens the libraries, looks up the
 * functions and then silences FFmpeg's log.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "base/shared_library.h"

namespace veltrane::inline Engine {

// The FFmpeg functions that we call. Linking FFmpeg would add its hundred-odd libraries to every start,
// so it is loaded when the first clip or video is.
struct Ffmpeg {
    // The body runs after all members are initialised, so the imported pointer can already be
    // called.
    Ffmpeg() { av_log_set_level(AV_LOG_QUIET); }

    // The file name carries the major version of the headers compiled against, because struct
    // layouts may differ between major versions. Members are initialised in the order of
    // declaration, so the libraries must stay above the functions found in them.
    const SharedLibrary util{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};
    const SharedLibrary codec{"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)};
    const SharedLibrary format{"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
    const SharedLibrary resample{"libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)};
    const SharedLibrary scale{"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};

// The type comes from the header's declaration, so a misspelt name does not compile. The :: picks
// the global function over the member of the same name.
#define IMPORT(library, name) decltype(::name)* const name = library.Find<decltype(::name)>(#name)
    IMPORT(util, av_frame_alloc);
    IMPORT(util, av_frame_free);
    IMPORT(util, av_free);
    IMPORT(util, av_log_set_level);
    IMPORT(util, av_malloc);
    IMPORT(util, av_strerror);
    IMPORT(codec, av_packet_alloc);
    IMPORT(codec, av_packet_free);
    IMPORT(codec, av_packet_unref);
    IMPORT(codec, avcodec_alloc_context3);
    IMPORT(codec, avcodec_flush_buffers);
    IMPORT(codec, avcodec_free_context);
    IMPORT(codec, avcodec_open2);
    IMPORT(codec, avcodec_parameters_to_context);
    IMPORT(codec, avcodec_receive_frame);
    IMPORT(codec, avcodec_send_packet);
    IMPORT(format, av_find_best_stream);
    IMPORT(format, av_read_frame);
    IMPORT(format, av_seek_frame);
    IMPORT(format, avformat_alloc_context);
    IMPORT(format, avformat_close_input);
    IMPORT(format, avformat_find_stream_info);
    IMPORT(format, avformat_open_input);
    IMPORT(format, avio_alloc_context);
    IMPORT(format, avio_context_free);
    IMPORT(resample, swr_alloc_set_opts2);
    IMPORT(resample, swr_convert);
    IMPORT(resample, swr_free);
    IMPORT(resample, swr_get_out_samples);
    IMPORT(resample, swr_init);
    IMPORT(scale, sws_freeContext);
    IMPORT(scale, sws_getCachedContext);
    IMPORT(scale, sws_scale);
#undef IMPORT
};

}  // namespace veltrane::inline Engine
