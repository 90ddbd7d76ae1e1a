#include "pack/boot_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "core/config.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"
#include "engine/content/font/font.h"
#include "engine/content/graphics/texture.h"
#include "pack/published_modules.h"
#include "reflect/class.h"
#include "resources/catalogue/catalogue_file.h"
#include "script/module_source.h"
#include "shell/boot/boot_scene.h"
#include "shell/boot/loading_view.h"
#include "shell/boot/logo.h"
#include "ui/elements/elements_mapper.h"
#include "ui/message_box/fixed_message_box.h"

namespace veltrane::pack {
namespace {

constexpr const char* loadingView = LoadingView::layoutPath;

std::string Stem(const std::string& path) { return ToLower(std::filesystem::path(path).stem().string()); }

// The scene manager finds a scene by its name alone.
const SourceFile* FindBuiltinScene(const Game& game, const std::string& name) {
    const auto found = std::ranges::find_if(game.builtin, [&](const SourceFile& file) {
        return Stem(file.path) == name && IsScenePath(file.path);
    });
    return found == game.builtin.end() ? nullptr : &*found;
}

// Gives the path of the entry module.
std::pair<std::string, EntryNaming> CheckScenes(const Game& game, const AssetSet& builtin) {
    // The client's checks, as it makes them before it starts the first scene.
    const SourceFile& splash = game.builtin.front();
    const std::string firstSceneName = AssetNameOf(splash.path);
    const auto firstScene = builtin.BuildScene(splash.path);
    InFile(
        splash.shown, [&]() -> auto& { return TheLogo(firstScene, firstSceneName); });

    const SourceFile* boot = FindBuiltinScene(game, bootSceneName);
    if (!boot) throw ContentError("builtin/root.scene", "the boot scene is missing");
    const auto objects = builtin.BuildScene(boot->path);
    const BootComponent& component = InFile(
        boot->shown, [&]() -> auto& { return TheBootComponent(objects, firstScene, firstSceneName); });
    // A game is packed for the browser when its install carries the plain modules, which the browser's boot
    // reads; any other build would refuse the browser's boot.
    try {
        CheckBootPlatform(component, game.settings.browserScripts);
    } catch (const Error& refusal) {
        throw ContentError(boot->shown, fmt::format(R"({}, or pack the game for the browser with "{}": true)",
                                                    refusal.what(), "browserScripts"));
    }

    // As the client finds it, whatever the case.
    PublishedModules modules(game.packages);
    if (const std::optional<std::string> name = FindEntryModule(modules, component.RootScript)) {
        const EntryNaming naming{component.RootScript, *name, modules.GetFullPath(*name), boot->shown};
        return {modules.Find(naming.path)->path, naming};
    }
    throw ContentError(
        boot->shown, fmt::format("the entry module \"{}\" of root is not in scripts/", component.RootScript));
}

// The client asks for it by name, whatever the folder and extension.
void CheckFont(const Game& game, const AssetSet& builtin) {
    const bool found = std::ranges::any_of(game.builtin, [&](const SourceFile& file) {
        return Stem(file.path) == "defaultfont" && builtin.Holds(file.path, ClassOf<Font>());
    });
    if (!found)
        throw ContentError("builtin/defaultFont.ttf",
                           "the default font is missing; every text starts with it");
}

GameObject& Require(const AssetSet& content, const std::string& path, const char* what) {
    GameObject* layout = content.FindTemplate(path);
    if (!layout) throw ContentError("content/" + path, fmt::format("{} is missing", what));
    return *layout;
}

// An element that the boot fills in, and what it must have for that.
struct Element {
    const char* name;
    const char* needs;  // none when the object alone will do
    bool (*fits)(const GameObject& object);
};

template <class T>
bool Has(const GameObject& object) {
    return object.GetComponent<T>();
}

// A button's label may be on a child.
bool HasLabel(const GameObject& object) { return object.GetComponentInChildren<TextGraphic>(); }

void CheckElements(GameObject& layout, const std::string& path, const std::vector<Element>& elements) {
    InFile("content/" + path, [&] {
        auto* mapper = layout.GetComponent<ElementsMapper>();
        if (!mapper) throw Error("the top object has no ElementsMapper");
        for (const Element& element : elements) {
            const GameObject* object = mapper->GetElement(element.name);
            if (!object) throw Error(fmt::format("the ElementsMapper lacks \"{}\"", element.name));
            if (element.fits && !element.fits(*object))
                throw Error(fmt::format("the element \"{}\" needs {}", element.name, element.needs));
        }
    });
}

void CheckLoadingView(const AssetSet& content) {
    GameObject& view = Require(content, loadingView, "the loading view");
    if (view.GetName() != "LoadingView") {
        throw ContentError(std::string("content/") + loadingView,
                           "the top object must be named \"LoadingView\", which the boot looks for");
    }
    CheckElements(view, loadingView,
                  {{"text", "a Text", &Has<Text>},
                   {"progress", nullptr, nullptr},
                   {"background", "a RawImage", &Has<RawImage>}});
}

void CheckMessageBox(const AssetSet& content) {
    const std::string path = FixedMessageBox::layoutPath;
    GameObject& box = Require(content, path, "the message box");
    CheckElements(box, path,
                  {{"infoText", "a text graphic", &Has<TextGraphic>},
                   {"btnConfirm", "a text graphic on it or below it, for its label", &HasLabel},
                   {"btnCancel", "a text graphic on it or below it, for its label", &HasLabel}});
    const GameObject* title = box.FindChild("back/title");
    if (!title || !title->GetComponent<TextGraphic>())
        throw ContentError("content/" + path, "the title needs a text graphic on the child \"back/title\"");
}

std::vector<std::string> LoadingPictures(const Game& game) {
    return LoadingView::PictureCandidates(game.settings.player.config.gameid.value_or(game::Config::gameid));
}

// The boot takes the first of these that the catalogue lists, and the last one unasked.
void CheckLoadingPicture(const Game& game, const AssetSet& content) {
    const std::vector<std::string> pictures = LoadingPictures(game);
    if (std::ranges::none_of(
            pictures, [&](const std::string& path) { return content.Holds(path, ClassOf<Texture2D>()); })) {
        throw ContentError("content/" + pictures.back(),
                           fmt::format("the loading picture is missing (or content/{} or content/{})",
                                       pictures[0], pictures[1]));
    }
}

}  // namespace

// A first start has only the shipped catalogue until the loading view shows, and nothing can be downloaded
// before the server's catalogue is in.
std::vector<std::string> UnshippedBootFiles(const Game& game) {
    std::vector<std::string> shown{loadingView, FixedMessageBox::layoutPath};
    for (const std::string& picture : LoadingPictures(game)) {
        if (game.packages.contains(CatalogueKey(picture))) {
            shown.push_back(picture);
            break;
        }
    }
    std::vector<std::string> warnings;
    for (const std::string& path : shown) {
        const auto found = game.packages.find(CatalogueKey(path));
        if (found != game.packages.end() && !found->second.ships) {
            warnings.push_back(
                fmt::format("{} does not ship, so only the browser build can start before the first "
                            "download; add it to \"ship\" in {}",
                            path, GameSettings::fileName));
        }
    }
    return warnings;
}

std::pair<std::string, EntryNaming> CheckBoot(const Game& game, const AssetSet& builtin,
                                              const AssetSet& content) {
    auto entry = CheckScenes(game, builtin);
    CheckFont(game, builtin);
    CheckLoadingView(content);
    CheckMessageBox(content);
    CheckLoadingPicture(game, content);
    return entry;
}

}  // namespace veltrane::pack
