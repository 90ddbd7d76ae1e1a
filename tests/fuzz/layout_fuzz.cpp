#include "base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/frame_loop.h"
#include "fuzz_target.h"

namespace veltrane::fuzz {

void SetUp() {}

// A layout as a bundle holds it: read, built, copied, run for a frame and destroyed.
void Run(std::string_view bytes) {
    try {
        const Ref<AssetBundle> bundle =
            AssetBundle::OpenMemory(WriteBundle({{"fuzz.prefab", std::string(bytes)}}));
        bundle->LoadNow();
        if (auto* original = dynamic_cast<GameObject*>(bundle->GetMainObject())) {
            GameObject::Instantiate(*original).DestroyNow();
        }
        bundle->Unload();
    } catch (const Error&) {
    }
    FrameLoop::RunFrame();
}

}  // namespace veltrane::fuzz
