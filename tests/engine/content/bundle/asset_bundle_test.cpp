#include "engine/content/asset_bundle.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle/holder.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/scene_manager.h"
#include "support/frames.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

using testing::HasSubstr;
using testing::Optional;

void Load(AssetBundle& bundle, MissingAssets missing = MissingAssets::Fail) {
    bundle.BeginLoad(0, missing);
    ASSERT_TRUE(test::RunUntil([&] { return !bundle.KeepWaiting(); }));
}

Ref<AssetBundle> Loaded(const std::vector<BundleFile>& files, MissingAssets missing = MissingAssets::Fail) {
    const auto bundle = AssetBundle::OpenMemory(WriteBundle(files));
    Load(*bundle, missing);
    return bundle;
}

std::string LayoutWith(std::string_view fields) {
    return fmt::format(R"({{"name": "Top", "components": [{{"type": "Holder", {}}}]}})", fields);
}

Holder& HolderIn(const AssetBundle& bundle) {
    return *dynamic_cast<GameObject&>(*bundle.GetMainObject()).GetComponent<Holder>();
}

bool IsOpen(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        if (std::filesystem::equivalent(descriptor, file, ignored)) return true;
    }
    return false;
}

TEST(AssetBundle, LoadsAFileInTheBackgroundAndUnloadsItsObjects) {
    const test::TemporaryFolder folder;
    const std::string words(100000, 'w');
    WriteFile(folder / "a.ab", WriteBundle({{"ui/Shop.prefab", LayoutWith(R"("text": "Words.txt")")},
                                            {"words.txt", words},
                                            {"empty.bytes", ""}}));
    const auto bundle = AssetBundle::Open(folder / "a.ab");
    Load(*bundle);

    EXPECT_EQ(bundle->GetError(), std::nullopt);
    EXPECT_FALSE(IsOpen(folder / "a.ab"));
    EXPECT_EQ(bundle->GetMainObject(), bundle->Load<GameObject>("UI/shop.prefab"));
    EXPECT_EQ(bundle->Load<GameObject>("words.txt"), nullptr);
    EXPECT_EQ(bundle->Load<TextAsset>("empty.bytes")->GetContent(), "");
    const Ref<TextAsset> text = HolderIn(*bundle).text;
    EXPECT_EQ(text->GetContent(), words);

    bundle->Unload();
    EXPECT_FALSE(text);
    EXPECT_FALSE(bundle->Contains("words.txt"));
    EXPECT_THAT(Loaded({{"b.prefab", LayoutWith(R"("text": "words.txt")")}})->GetError(),
                Optional(HasSubstr("b.prefab: Top: Holder.text: no loaded bundle has")));
}

TEST(AssetBundle, BundlesInACycleFindEachOther) {
    const auto first =
        Loaded({{"a.prefab", LayoutWith(R"("other": "b.prefab:Holder")")}}, MissingAssets::Await);
    EXPECT_FALSE(HolderIn(*first).other);
    const auto second = Loaded({{"b.prefab", LayoutWith(R"("objects": ["a.prefab"])")}});
    EXPECT_EQ(HolderIn(*first).other.Get(), &HolderIn(*second));
    EXPECT_EQ(HolderIn(*second).objects.at(0).Get(), first->GetMainObject());
}

TEST(AssetBundle, DamageFailsTheLoadOrDoesNoHarm) {
    const std::string content = "the same words, the same words, the same words";
    const std::string intact = WriteBundle({{"a.txt", content}});
    const auto read = [](std::string bytes) -> std::optional<std::string> {
        try {
            const auto bundle = AssetBundle::OpenMemory(std::move(bytes));
            bundle->LoadNow();
            const auto* text = bundle->Load<TextAsset>("a.txt");
            return text ? text->GetText() : "loaded without its entry";
        } catch (const Error&) {
            return std::nullopt;
        }
    };
    ASSERT_EQ(read(intact), content);
    for (size_t position = 0; position < intact.size(); ++position) {
        EXPECT_EQ(read(intact.substr(0, position)), std::nullopt) << position;
        std::string damaged = intact;
        damaged[position] ^= 0x71;
        EXPECT_EQ(read(damaged).value_or(content), content) << position;
    }
}

TEST(AssetBundle, CanBeDroppedOrUnloadedWhileItLoads) {
    const std::string bytes = WriteBundle({{"a.prefab", "{}"}, {"b.txt", std::string(100000, 'b')}});
    for (int round = 0; round < 50; ++round) {
        const auto bundle = AssetBundle::OpenMemory(bytes);
        bundle->BeginLoad(round % 3);
        if (round % 2) continue;
        bundle->Unload();
        EXPECT_FALSE(bundle->KeepWaiting());
    }
    EXPECT_NE(Loaded({{"c.prefab", "{}"}})->GetMainObject(), nullptr);
}

TEST(BundleWriter, TakesOverAnEarlierBundleOnlyWhenItIsTheSameAndIntact) {
    const std::vector<BundleFile> files{{"a.txt", "one"}};
    const std::string fresh = WriteBundle(files);
    for (const std::string& earlier :
         {fresh, fresh.substr(0, fresh.size() - 1), WriteBundle({{"a.txt", "two"}})})
        EXPECT_EQ(WriteBundle(files, earlier), fresh);
}

TEST(BuiltinResources, GivesResourcesByShortNameAndScenesToTheSceneManager) {
    BuiltinResources::Install(AssetBundle::OpenMemory(WriteBundle({
        {"splash.scene", R"({"children": [{"name": "One"},
            {"name": "Two", "components": [{"type": "Holder", "objects": ["One"], "text": "i18n/nativeEN.json"}]}]})"},
        {"i18n/nativeEN.json", "{}"},
    })));
    EXPECT_EQ(BuiltinResources::Load<TextAsset>("splashVideo"), nullptr);

    SceneManager::LoadSceneNow(BuiltinResources::GetFirstScene());
    const Holder& holder = *GameObject::Find("/Two")->GetComponent<Holder>();
    EXPECT_EQ(holder.objects.at(0).Get(), GameObject::Find("/One"));
    EXPECT_EQ(holder.text.Get(), BuiltinResources::Load<TextAsset>("nativeEN"));

    const auto level =
        AssetBundle::OpenMemory(WriteBundle({{"maps/Cave.scene", LayoutWith(R"("count": 1)")}}));
    EXPECT_EQ(level->GetMainObject(), nullptr);
    SceneManager::LoadSceneNow("Cave");
    EXPECT_NE(GameObject::Find("/Top"), nullptr);
    level->Unload();
    EXPECT_THROW(SceneManager::LoadSceneNow("Cave"), Error);
}

}  // namespace
}  // namespace veltrane
