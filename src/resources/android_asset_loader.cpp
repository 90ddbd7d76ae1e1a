/*
 * Tells whether an asset is in the Android package, using names listed through Java, and loads a
 * picture by web request into a RawImage.
 */
#include "resources/android_asset_loader.h"

#include <set>

#include "engine/canvas/raw_image.h"
#include "engine/content/graphics/texture.h"
#include "engine/platform/http/web_request.h"
#include "engine/platform/java/java_object.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"

namespace veltrane {
namespace {

std::set<std::string> ListPackageAssets() {
    const Ref<JavaClass> player = JavaClass::Open(JavaClass::GetActivityClassName());
    const Ref<JavaObject> activity = AsJavaObject(player->GetStatic("currentActivity"));
    const Ref<JavaObject> manager = AsJavaObject(activity->Call("getAssets"));
    const Ref<JavaObject> list = AsJavaObject(manager->Call("list", {AnyValue{std::string()}}));

    std::set<std::string> names;
    // Without a list the set stays empty, and every name counts as absent.
    if (!list) return names;
    for (const AnyValue& name : list->GetElements()) names.insert(name.ToString());
    return names;
}

}  // namespace

bool AndroidAssetLoader::IsExists(const std::string& name) {
    if (Application::platform != Platform::Android) return false;
    // Filled on the first call that gets past the platform test, so Java is asked once and only on
    // Android.
    static const std::set<std::string> assets = ListPackageAssets();
    return assets.contains(name);
}

// Both parameters are taken by value so that they stay in the coroutine's frame during the wait.
Routine AndroidAssetLoader::LoadImage(std::string assetName, Handle<RawImage> rawImage) {
    WebRequest request({AssetCaching::GetBuildinPath(assetName)});
    co_await request;
    const Ref<Texture2D> picture = Make<Texture2D>(1, 1);
    // The image may have been destroyed during the wait, so the handle is tested only now. On
    // failure its texture and colour stay as they were.
    if (!rawImage || !request.GetError().empty() || !picture->LoadImage(request.GetBody().View())) co_return;
    rawImage->SetTexture(picture.Get());
    rawImage->SetColor(Color::White());
}

}  // namespace veltrane
