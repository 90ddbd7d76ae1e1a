#include "shell/boot/loading_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/never_destroyed.h"
#include "base/text.h"
#include "core/config.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "resources/android_asset_loader.h"
#include "resources/language/i18n_mgr.h"
#include "resources/res_loader.h"
#include "ui/elements/elements_mapper.h"
#include "ui/message_box/fixed_message_box.h"

namespace veltrane {
namespace {

constexpr const char* viewLayout = LoadingView::layoutPath;

struct ViewState {
    std::string imageName;
    Handle<Text> loadingText;
    std::vector<Handle<Asset>> pinned;
};

ViewState& State() { return NeverDestroyed<ViewState>(); }

std::string ChooseImageName() {
    std::vector<std::string> candidates = LoadingView::PictureCandidates(game::Config::gameid);
    const auto listed = std::ranges::find_if(candidates.begin(), candidates.end() - 1, &ResLoader::Exist);
    return std::move(*listed);
}

Asset& Pin(const std::string& path) {
    const Ref<Asset> asset = ResLoader::LoadAsset(path);
    asset->autoCollect = asset->isUnloadAble = false;
    if (std::ranges::count(State().pinned, asset.Get()) == 0) State().pinned.emplace_back(asset);
    return *asset;
}

template <class T>
T& Element(ElementsMapper& elements, const char* name) {
    if (T* element = elements.GetElement<T>(name)) return *element;
    throw Error(fmt::format("{} lacks the element \"{}\"", viewLayout, name));
}

void ShowPicture(Component& host, RawImage& background) {
    if (AndroidAssetLoader::IsExists(AndroidAssetLoader::loadingPageAssetPath)) {
        background.SetColor(Color::Black());
        host.StartRoutine(
            AndroidAssetLoader::LoadImage(AndroidAssetLoader::loadingPageAssetPath, background));
    } else if (ResLoader::LoadAsset(State().imageName)) {
        background.SetTexture(Pin(State().imageName).GetSourceAs<Texture2D>());
    }
}

}  // namespace

std::vector<std::string> LoadingView::PictureCandidates(int32_t gameid) {
    return {fmt::format("channel/loadingPage/{}/0.png", gameid),
            fmt::format("images/loadingPage/{}/0.png", gameid), "images/loadingPage/0.png"};
}

std::vector<std::string> LoadingView::ChooseFiles() {
    State().imageName = ChooseImageName();
    return {viewLayout, FixedMessageBox::layoutPath, State().imageName};
}

void LoadingView::Show(Component& host) {
    Pin(FixedMessageBox::layoutPath);
    const Handle<GameObject> view = Pin(viewLayout).Instantiate(nullptr, false);
    view->KeepAcrossScenes();

    // A faulty view must not stop the boot: the update that follows may bring a sound one.
    Guarded(
        [&] {
            const Handle<ElementsMapper> elements = view->GetComponent<ElementsMapper>();
            State().loadingText = Element<Text>(*elements, "text");
            Element<Component>(*elements, "progress").GetGameObject().SetActive(false);
            ShowPicture(host, Element<RawImage>(*elements, "background"));
        },
        view.Get());
}

void LoadingView::Discard() {
    for (const auto& asset : std::exchange(State().pinned, {})) {
        if (asset) asset->isUnloadAble = true;
    }
    if (GameObject* view = GameObject::Find("LoadingView")) view->Destroy();
}

void LoadingView::SetText(const std::string& sourceText, float progress) {
    if (!State().loadingText) return;
    const std::string percent = std::to_string(FloorToInt(progress * 100.0f));
    State().loadingText->SetText(ReplaceAll(I18N::I18NMgr::Translate(sourceText), "{0}", percent));
}

}  // namespace veltrane
