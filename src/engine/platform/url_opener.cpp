#include "engine/platform/url_opener.h"

#include <SDL.h>

#include "engine/scene/logger.h"

namespace veltrane::inline Engine {

void OpenWithSystem(const std::string& url) {
    // The opener would take a leading dash for an option, and would not see what follows a NUL.
    if (url.empty() || url.starts_with('-') || url.find('\0') != std::string::npos) {
        Logger::Error("not an address that can be opened: " + url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        Logger::Error("cannot open " + url + ": " + SDL_GetError());
    }
}

}  // namespace veltrane::inline Engine
