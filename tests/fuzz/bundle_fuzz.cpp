#include "base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/scene/frame_loop.h"
#include "fuzz_target.h"

namespace veltrane::fuzz {

void SetUp() {}

// A bundle from the cache or the server: the archive and every kind of entry in it. The prefix that
// readers skip is left out of the inputs.
void Run(std::string_view bytes) {
    try {
        const Ref<AssetBundle> bundle = AssetBundle::OpenMemory(std::string(bytes), 0);
        bundle->LoadNow();
        for (const std::string& path : bundle->GetPaths()) bundle->Load(path);
        bundle->Unload();
    } catch (const Error&) {
    }
    // Unloaded objects are destroyed at the end of a frame.
    FrameLoop::RunFrame();
}

}  // namespace veltrane::fuzz
