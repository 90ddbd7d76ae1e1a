#include "support/resources/published_game.h"

#include <fmt/format.h>

#include "base/files.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/update/buildin_asset_manager.h"

namespace veltrane::test {
namespace {

bool IsRaw(const GameFile& file) { return file.path.starts_with("raw/"); }

std::string BytesOf(const GameFile& file) {
    return IsRaw(file) ? file.content : WriteBundle({{file.path, file.content}});
}

std::string PackCatalogue(const std::vector<GameFile>& files) {
    std::vector<CatalogueEntry> entries;
    for (const GameFile& file : files) {
        const std::string bytes = BytesOf(file);
        entries.push_back(
            {CatalogueKey(file.path), ShortMd5(bytes), int32_t(bytes.size()), false, IsRaw(file)});
        std::ranges::transform(file.dependencies, back_inserter(entries.back().dependencies), &CatalogueKey);
    }
    return LzmaPack::Pack(BundleCatalog::Write(entries));
}

}  // namespace

PublishedGame::PublishedGame() {
    Application::streamingAssetsPath = streaming.Path();
    Application::persistentDataPath = data.Path();
    // The loader works out its server's root once per process, so each case's server must replace it.
    AssetCaching::ChangeUrl(server.Url());
    PutOnServer("ts.json", "{}");
}

void PublishedGame::PutOnServer(const std::string& name, const std::string& content) {
    WriteFile(site / "assets/android" / name, content);
}

void PublishedGame::Publish(int version, const std::vector<GameFile>& files, const std::string& settings) {
    for (const GameFile& file : files) {
        const std::string bytes = BytesOf(file);
        PutOnServer(AppendHash(CatalogueKey(file.path), ShortMd5(bytes)), bytes);
    }
    const std::string pack = PackCatalogue(files);
    PutOnServer(fmt::format("assetbundleconfiglist_{}.ab", version), pack);
    PutOnServer(fmt::format("vconfig_{}.json", version),
                fmt::format(R"({{"hashCode": "{}", "size": {}{}}})", ShortMd5(pack), pack.size(), settings));
    PutOnServer("version.txt", std::to_string(version));
    PutOnServer("preview_version.txt", std::to_string(version));
}

void PublishedGame::Ship(int version, const std::vector<GameFile>& files, const std::string& settings) {
    Publish(version, files, settings);
    ShippedList list{version};
    for (const GameFile& file : files) {
        if (!file.shipped) continue;
        WriteFile(streaming / CatalogueKey(file.path), BytesOf(file));
        list.hashes[CatalogueKey(file.path)] = ShortMd5(BytesOf(file));
    }
    WriteFile(streaming / "buildin.bytes", list.Write());
    WriteFile(streaming / "assetbundleconfiglist.ab", PackCatalogue(files));
}

Outcome PublishedGame::Start() {
    if (ResLoader::handle) ResLoader::handle->GetGameObject().DestroyNow();
    ResLoader::clearAllAssetsOnLoad = true;
    GameObject::Create("root").AddComponent<ResLoader>();
    BuildinAssetManager::isReady = false;
    BuildinAssetManager::Load();
    EXPECT_TRUE(RunUntil([] { return BuildinAssetManager::isReady; }));
    return Update(true);
}

Outcome PublishedGame::Update(bool onlyLocal) {
    std::optional<Outcome> outcome;
    ResLoader::LoadConfig(onlyLocal, [&](Outcome error) { outcome.emplace(error); });
    EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    return outcome.value();
}

void PublishedGame::Launch(const std::vector<GameFile>& files, const std::string& settings) {
    Ship(1, files, settings);
    ASSERT_EQ(Start(), std::nullopt);
    ASSERT_EQ(Update(), std::nullopt);
}

Ref<AssetRequest> PublishedGame::BeginLoad(ResLoader::Names paths) {
    Ref<AssetRequest> request = ResLoader::CreateAssetsRequest(AssetPriority::High1, std::move(paths));
    ResLoader::BeginAssetRequest(*request, [this](AssetRequest&) { ++callbacks; });
    return request;
}

Ref<DownloadRequest> PublishedGame::BeginDownload(ResLoader::Names paths) {
    Ref<DownloadRequest> request =
        ResLoader::CreateDownloadRequest(AssetPriority::High1, std::move(paths), true);
    ResLoader::BeginDownloadRequest(*request, [this](DownloadRequest&) { ++callbacks; });
    return request;
}

Outcome PublishedGame::Finish(const Ref<RequestBase>& request) {
    EXPECT_TRUE(RunUntil([&] { return !request->IsLoading(); }));
    return request->GetError();
}

}  // namespace veltrane::test
