#pragma once

#include <string>

#include "engine/scene/routine.h"

namespace veltrane::inline Engine {
class RawImage;
}

namespace veltrane {

class AndroidAssetLoader {
public:
    static constexpr char loadingPageAssetPath[] = "loadingpage.jpg";

    // Whether the Android package has a root asset of that name; false on other platforms. Throws what the
    // Java layer throws, and then asks again next time.
    static bool IsExists(const std::string& name);
    // Shows a picture of the streaming-assets folder, and turns the image white. A failure changes nothing.
    static Routine LoadImage(std::string assetName, Handle<RawImage> rawImage);
};

}  // namespace veltrane
