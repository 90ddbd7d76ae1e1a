/*
 * Launches a published game and reaches its resource code from outside, through scripts that call
 * Native.ResLoader and through the Android package's own assets. A script's results come back as
 * text: Evaluate gives the value of an expression, and ErrorOf gives the message of a call that
 * must throw. Work that takes several frames is started first and then awaited with RunUntil.
 */
#include "base/files.h"
#include "engine/canvas/raw_image.h"
#include "engine/content/player_settings.h"
#include "engine/scene/application.h"
#include "resources/android_asset_loader.h"
#include "support/resources/published_game.h"
#include "support/script/script_fixture.h"

namespace veltrane::test {
namespace {

using Bridges = PublishedGame;

TEST_F(Bridges, ScriptsLoadAssetsAndPostForms) {
    Launch({{"ui/Price.txt", "42"}, {"raw/a"}});
    server.Serve("form", [](const HttpRequest& request) {
        return HttpReply{request.headers.at("content-type") + " " + request.body};
    });
    ScriptFixture script;
    // The form is posted from inside the callback of the asset request, so globalThis.seen is set
    // only when both have finished, and the wait below covers the two of them.
    script.Run("const url = '" + server.Url("form") + R"(';
        const loader = Native.ResLoader;
        loader.BeginAssetRequest(loader.CreateAssetsRequest(9, ["ui/Price.txt"]), request => {
            const loaded = [request.error === null, request.loadSize / request.maxSize, request.mainAsset.textAsset.text];
            loader.LoadTextFromFullUrlByPost(url, "a=1", (error, text) => globalThis.seen = [...loaded, text]);
        });)");
    ASSERT_TRUE(RunUntil([&] { return script.Evaluate("globalThis.seen") != "undefined"; }));
    // The script engine joins the array with commas: no error, loadSize equal to maxSize, the
    // asset's text and the server's reply.
    EXPECT_EQ(script.Evaluate("seen"), "true,1,42,application/x-www-form-urlencoded a=1");
    EXPECT_EQ(script.Evaluate("Native.ResLoader.GetAssetBundleNameList(['raw/', ''])"),
              "raw/a,ui/price.txt.ab");
}

TEST_F(Bridges, NullHasItsOwnMeaningInEachCallOfTheLoader) {
    Launch({{"raw/a"}});
    ScriptFixture script;
    // These calls accept null and answer with an error text or with null itself; the calls in the
    // second loop throw instead.
    const std::pair<std::string, const char*> results[] = {
        {"CreateAssetsRequest(9, [null]).error", "asset none"},
        {"CreateAssetsRequest(9, null).error", "null"},
        {"CreateDownloadRequest(9, ['raw/a', null], false).error", "asset path none"},
        {"GetAssetBundleNameList(null)", "null"},
        {"GetAssetServerPath(null)", "null"},
        {"LoadAsset(null)", "null"},
    };
    for (auto [call, result] : results)
        EXPECT_EQ(script.Evaluate("Native.ResLoader." + call), result) << call;
    for (const std::string call : {"Exist(null)", "IsDownloaded(null)", "ValidStringList(null)",
                                   "ValidStringList([null])", "GetAssetBundleNameList([null])"}) {
        EXPECT_THAT(script.ErrorOf("Native.ResLoader." + call), testing::HasSubstr("is missing")) << call;
    }
}

TEST_F(Bridges, TheAndroidPackageListsAndShowsItsLoadingPage) {
    // The page is not found until the platform is Android and the Java class folder is set, and
    // then only in its exact case.
    EXPECT_FALSE(AndroidAssetLoader::IsExists("loadingpage.jpg"));
    Application::platform = Platform::Android;
    PlayerSettings::Current().java = {{CLASS_FOLDER}, "PackageActivity"};
    EXPECT_TRUE(AndroidAssetLoader::IsExists("loadingpage.jpg"));
    EXPECT_FALSE(AndroidAssetLoader::IsExists("Loadingpage.jpg"));

    // A width of 3 marks the picture, so the check below tells it from some other texture.
    WriteFile(streaming / "page.png", Picture{3, 1, std::vector<Color32>(3)}.EncodePng());
    RawImage& image = GameObject::Create("page").AddComponent<RawImage>();
    image.StartRoutine(AndroidAssetLoader::LoadImage("page.png", image));
    ASSERT_TRUE(RunUntil([&] { return image.GetTexture(); }));
    EXPECT_EQ(image.GetTexture()->GetWidth(), 3);
}

}  // namespace
}  // namespace veltrane::test
