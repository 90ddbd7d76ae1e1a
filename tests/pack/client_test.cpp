// What the tool writes, as the client's loader reads it.

#include <gmock/gmock.h>

#include "engine/content/builtin_resources.h"
#include "engine/scene/application.h"
#include "pack/packed_game.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/res_loader.h"
#include "resources/update/buildin_asset_manager.h"
#include "support/frames.h"
#include "support/http/http_server.h"

namespace veltrane {
namespace {

class PackedClient : public PackedGame {
protected:
    // Needs a finished Pack, as it opens the install's builtin.ab. The HTTP server over the packed
    // server folder answers the downloads.
    void Start() {
        std::filesystem::create_directory(folder / "data");
        Application::persistentDataPath = folder / "data";
        Application::streamingAssetsPath = folder / "install/streaming";
        AssetCaching::ChangeUrl(server.Url());
        BuiltinResources::Install(AssetBundle::Open(folder / "install/builtin.ab"));
        GameObject::Create("root").AddComponent<ResLoader>();
        BuildinAssetManager::Load();
        ASSERT_TRUE(test::RunUntil([] { return BuildinAssetManager::isReady; }));
        // Reads the shipped catalogue alone, so each test decides when the server is first asked.
        LoadConfig(true);
    }

    void LoadConfig(bool onlyLocal) {
        std::optional<std::string> outcome;
        // No error means success. The outcome stays unset until the callback runs, which tells a
        // pending load from a finished one.
        ResLoader::LoadConfig(onlyLocal, [&](ResLoader::Text error) { outcome = error.value_or("success"); });
        ASSERT_TRUE(test::RunUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome, "success");
    }

    Ref<Asset> Load(const std::string& path) {
        const auto request = ResLoader::CreateAssetRequest(AssetPriority::High1, path);
        bool done = false;
        ResLoader::BeginAssetRequest(*request, [&](AssetRequest&) { done = true; });
        EXPECT_TRUE(test::RunUntil([&] { return done; }));
        EXPECT_EQ(request->GetError(), std::nullopt);
        return request->GetMainAsset();
    }

    // Follows the references from the shop through the item to the text.
    std::string WordsInShop() {
        const Ref<GameObject> shop = Load("ui/Shop.prefab")->Instantiate(nullptr, false);
        return shop->GetComponent<Links>()->layouts.at(0)->GetComponent<Links>()->texts.at(0)->GetText();
    }

    // As a member of the derived class, the server is built after the base's folder and destroyed
    // before it.
    test::HttpServer server{folder / "server"};
};

TEST_F(PackedClient, LoadsFromTheInstallAndDownloadsOnlyWhatIsMissingOrChanged) {
    Pack(1);
    Start();
    LoadConfig(false);
    EXPECT_EQ(WordsInShop(), "some words");
    EXPECT_EQ(Load("raw/Intro.mp4")->GetBytes().View(), "a film");
    EXPECT_TRUE(Load("tsbytes/ui")->Contains("tsbytes/ui/Shop.bytes"));
    // The words were shown without a request, so they came from the install.
    EXPECT_THAT(server.Requests("words"), testing::IsEmpty());

    Write("content/words.txt", "other words");
    // No install is given: the client's disk stays at version 1, and it learns of version 2 from
    // the server alone.
    pack::Pack({.game = folder / "game", .server = folder / "server", .version = 2});
    LoadConfig(false);
    EXPECT_EQ(ResLoader::assetbundleVersion, 2);
    EXPECT_EQ(WordsInShop(), "other words");
    // One request over both versions: the shop was missing from the install, was downloaded once
    // and did not change. The item shipped, so it is not requested at all.
    EXPECT_EQ(server.Requests("shop.prefab").size(), 1u);
    EXPECT_THAT(server.Requests("item.prefab"), testing::IsEmpty());
}

}  // namespace
}  // namespace veltrane
