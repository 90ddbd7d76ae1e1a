#pragma once

#include <string_view>

namespace veltrane::inline Engine {

// Plays a video on black above everything else, taking every touch, until it ends or fails. The path is
// read as by VideoPlayer::OpenMedia.
void PlayFullScreenMovie(std::string_view path);

}  // namespace veltrane::inline Engine
