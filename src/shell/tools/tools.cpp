/*
 * Builds the script interface of `Tools`. `Describe` binds small wrappers from this file and
 * static functions of other classes, then passes the same `Class<Tools>` to four further
 * describers, so that scripts see a single class. The wrappers adapt arguments and results to what
 * scripts exchange and hold no state.
 */
#include "shell/tools/tools.h"

#include "base/md5.h"
#include "base/required.h"
#include "base/text.h"
#include "devtools/console/out_put_panel.h"
#include "devtools/crash/orb_crash_agent.h"
#include "engine/platform/system_info.h"
#include "engine/platform/vibration.h"
#include "engine/platform/video/full_screen_movie.h"
#include "engine/scene/scene_manager.h"
#include "reflect/class.h"
#include "resources/android_asset_loader.h"

namespace veltrane::Game {
namespace {

// The text is optional so that an absent one reaches `Required` before it is dereferenced.
std::string Md5(const std::optional<std::string>& text) { return Md5Hex(*Required(text, "text")); }

std::vector<std::string> BytesToStringArray(const Bytes& bytes) {
    // The bytes are cleaned as a whole before the split, so the lines are cut from valid UTF-8.
    std::vector<std::string> lines = Split(SanitizeUtf8(Required(bytes, "byte array").View()), '\n');
    // Blank lines are dropped: "a\n\nb\n" gives "a" and "b". An index in the result is therefore
    // not a line number of the input.
    std::erase(lines, "");
    return lines;
}

ArrayBuffer BytesToArrayBuffer(const Bytes& bytes) { return {Required(bytes, "byte array")}; }

// A float holds whole numbers exactly only up to 16,777,216, so larger counts arrive rounded.
float TotalMemorySize() { return static_cast<float>(SystemInfo::GetMemoryInUse()); }

void ShowLogPanel() { OutPutPanel::ins().ShowLog(); }

void TryLoadOutputPanel() { OutPutPanel::ins().PreLoadUIRes(); }

// Scripts may still call these three, which have no effect in any build.
int32_t DumpCacheCount() { return 0; }
void SetPostProcessLayerEnable(GameObject*, bool) {}
void PauseEditor(bool) {}

}  // namespace

void Tools::Describe(Class<Tools>& type) {
    type.Field<&version>("version");
    type.Method<&Md5>("Md5", {"content"});
    type.Method<&BytesToStringArray>("BytesToStringArray", {"bytes"});
    type.Method<&BytesToArrayBuffer>("BytesToArrayBuffer", {"bytes"});

    type.Method<&SceneManager::LoadScene>("ChangeScene", {"sceneName"});
    // Bound with a getter alone, and computed anew at each read.
    type.Property<&TotalMemorySize>("TotalMemorySize");
    type.Method<&Vibration::Play>("Vibrate");
    type.Method<&PlayFullScreenMovie>("PlayMovie", {"path"});
    type.Method<&AndroidAssetLoader::IsExists>("AndroidAssetIsExists", {"fileName"});
    type.Method<&DumpCacheCount>("DumpCacheCount");
    type.Method<&SetPostProcessLayerEnable>("SetPostProcessLayerEnable", {"object", "enable"});
    type.Method<&PauseEditor>("PauseEditor", {"pause"});

    type.Method<&OrbCrashAgent::SetUserInfo>("SetCrashUserId", {"userInfo"});
    type.Method<&ShowLogPanel>("ShowLogPanel");
    type.Method<&TryLoadOutputPanel>("TryLoadOutputPanel");

    DescribeHierarchy(type);
    DescribeComponents(type);
    DescribeAccessors(type);
    DescribeGeometry(type);
}

}  // namespace veltrane::Game
