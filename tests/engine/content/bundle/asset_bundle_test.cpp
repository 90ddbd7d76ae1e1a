/*
 * Checks the life of a bundle: written, opened, loaded in the background or at once, searched and
 * unloaded, and also damaged, oversized or given up halfway. Most tests write their bundles in
 * memory with WriteBundle and load them through Loaded, which runs frames until the load has
 * ended. A failed background load is reported by GetError, whereas opening and LoadNow throw.
 * Loaded bundles can see each other's assets, so a test that looks for a missing asset must first
 * unload the bundle that has it.
 */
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

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;
using testing::ThrowsMessage;

void Load(AssetBundle& bundle, MissingAssets missing = MissingAssets::Fail) {
    bundle.BeginLoad(0, missing);
    // A failed ASSERT leaves only this function, so the callers go on with a bundle that is still
    // loading. An error in the bundle itself ends the wait and does not fail here.
    ASSERT_TRUE(test::RunUntil([&] { return !bundle.KeepWaiting(); }));
}

Ref<AssetBundle> Loaded(const std::vector<BundleFile>& files, MissingAssets missing = MissingAssets::Fail) {
    const auto bundle = AssetBundle::OpenMemory(WriteBundle(files));
    Load(*bundle, missing);
    return bundle;
}

std::string LayoutWith(std::string_view fields) {
    // Doubled braces are literal ones for fmt. The fields follow a comma, so they must not be
    // empty.
    return fmt::format(R"({{"name": "Top", "components": [{{"type": "Holder", {}}}]}})", fields);
}

Holder& HolderIn(const AssetBundle& bundle) {
    // The Holder belongs to the bundle and goes when it is unloaded. A main object that is no
    // GameObject makes the cast throw.
    return *dynamic_cast<GameObject&>(*bundle.GetMainObject()).GetComponent<Holder>();
}

bool IsOpen(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        // Some descriptors, such as pipes, lead to no path that can be compared. With the error
        // code they count as different instead of throwing.
        if (std::filesystem::equivalent(descriptor, file, ignored)) return true;
    }
    return false;
}

TEST(AssetBundle, LoadsAFileInTheBackgroundAndUnloadsItsObjects) {
    const test::TemporaryFolder folder;
    const std::string words(100000, 'w');
    // The layout asks for "Words.txt" and the test for "UI/shop.prefab", neither spelled as it is
    // packed, because paths are matched without regard to case.
    WriteFile(folder / "a.ab", WriteBundle({{"ui/Shop.prefab", LayoutWith(R"("text": "Words.txt")")},
                                            {"words.txt", words},
                                            {"empty.bytes", ""}}));
    const auto bundle = AssetBundle::Open(folder / "a.ab");
    Load(*bundle);

    EXPECT_EQ(bundle->GetError(), std::nullopt);
    EXPECT_FALSE(IsOpen(folder / "a.ab"));
    EXPECT_EQ(bundle->GetMainObject(), bundle->Load<GameObject>("UI/shop.prefab"));
    // A name that exists with another type gives null, not an error.
    EXPECT_EQ(bundle->Load<GameObject>("words.txt"), nullptr);
    EXPECT_EQ(bundle->Load<TextAsset>("empty.bytes")->GetContent(), "");
    // Copied out because the Holder goes with the bundle. The reference does not keep the asset
    // alive: it turns false after Unload.
    const Ref<TextAsset> text = HolderIn(*bundle).text;
    EXPECT_EQ(text->GetContent(), words);

    bundle->Unload();
    EXPECT_FALSE(text);
    EXPECT_FALSE(bundle->Contains("words.txt"));
    EXPECT_THAT(Loaded({{"b.prefab", LayoutWith(R"("text": "words.txt")")}})->GetError(),
                Optional(HasSubstr("b.prefab: Top: Holder.text: no loaded bundle has")));
}

TEST(AssetBundle, BundlesInACycleFindEachOther) {
    // Nothing has b.prefab yet, so with Await the load succeeds and leaves the reference empty.
    // Loading the second bundle fills it in. The second can use the strict default, since a.prefab
    // is there by then.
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
            // A load that loses the entry without an error must not pass for a refusal, so it
            // yields a text that differs from the content.
            return text ? text->GetText() : "loaded without its entry";
        } catch (const Error&) {
            return std::nullopt;
        }
    };
    ASSERT_EQ(read(intact), content);
    for (size_t position = 0; position < intact.size(); ++position) {
        EXPECT_EQ(read(intact.substr(0, position)), std::nullopt) << position;
        std::string damaged = intact;
        // The mask is not zero, so the byte does change. Some bytes may not matter to the reader,
        // which is why the right content is accepted as well as a refusal, but never another
        // content.
        damaged[position] ^= 0x71;
        EXPECT_EQ(read(damaged).value_or(content), content) << position;
    }
}

uint32_t Get4(const std::string& bytes, size_t at) {
    uint32_t number = 0;
    // Goes from the last byte to the first, as the lowest comes first: 10 27 00 00 in hex gives
    // 0x2710, or 10000. Without the cast, a char of 0x80 or more could be negative and set all the
    // higher bits.
    for (size_t index = 4; index-- > 0;) number = number << 8 | static_cast<uint8_t>(bytes[at + index]);
    return number;
}

// Reads four bytes and drops two, so two more bytes must follow the number.
uint16_t Get2(const std::string& bytes, size_t at) { return Get4(bytes, at) & 0xFFFF; }

void Put4(std::string& bytes, size_t at, uint32_t number) {
    for (size_t index = 0; index < 4; ++index) bytes[at + index] = static_cast<char>(number >> (8 * index));
}

// A bundle whose archive claims that each entry unpacks to `size` bytes, in the entries' own headers and in
// the directory alike, whatever they really hold.
std::string Claiming(std::string bundle, uint32_t size) {
    std::string_view archive = std::string_view(bundle).substr(bundlePrefixSize);
    // The end record of a ZIP archive stands at its end, hence the search from the back. It holds
    // the number of entries at 10 and the offset of the directory at 16, counted from the start of
    // the archive and not of the bundle.
    const size_t end = bundlePrefixSize + archive.rfind("PK\5\6");
    size_t local = bundlePrefixSize, central = bundlePrefixSize + Get4(bundle, end + 16);
    for (uint16_t entry = 0; entry < Get2(bundle, end + 10); ++entry) {
        Put4(bundle, local + 22, size);
        Put4(bundle, central + 24, size);
        // A local header has 30 bytes, then the name, the extra field and the packed data; a
        // directory entry has 46, then the name, the extra field and a comment. The packed size is
        // left truthful, or this walk would miss the next header.
        local += 30 + Get2(bundle, local + 26) + Get2(bundle, local + 28) + Get4(bundle, local + 18);
        central += 46 + Get2(bundle, central + 28) + Get2(bundle, central + 30) + Get2(bundle, central + 32);
    }
    return bundle;
}

// A few hundred kibibytes can claim gigabytes. What the claims add up to is refused before anything is
// unpacked, and an entry that unpacks to more than it claimed is cut off there.
TEST(AssetBundle, MoreThanABundleMayHoldFailsAsDamageDoes) {
    constexpr uint32_t mebibyte = 1 << 20;
    const std::string zeros(mebibyte, '\0');
    const std::string threeZeroFiles =
        WriteBundle({{"a.bytes", zeros}, {"b.bytes", zeros}, {"c.bytes", zeros}});
    // Three claims of 100 MiB pass the limit of 256 at the third file, so that one is named. A
    // single claim of 257 is too much on its own.
    const std::pair<std::string, std::string> opened[] = {
        {Claiming(threeZeroFiles, 100 * mebibyte), "c.bytes"},
        {Claiming(WriteBundle({{"a.bytes", zeros}}), 257 * mebibyte), "a.bytes"},
    };
    for (const auto& [bytes, name] : opened) {
        try {
            AssetBundle::OpenMemory(bytes);
            ADD_FAILURE() << "opened " << name;
        } catch (const Error& failure) {
            EXPECT_THAT(failure.what(), AllOf(HasSubstr(name + " is too large"), Not(HasSubstr("\n"))));
        }
    }

    // Claims of 3000 bytes in total pass when the bundle is opened. The fault shows once a.bytes
    // yields more than its 1000, and the failed load must leave no asset behind.
    const auto bundle = AssetBundle::OpenMemory(Claiming(threeZeroFiles, 1000));
    Load(*bundle);
    EXPECT_THAT(bundle->GetError(), Optional(AllOf(HasSubstr("a.bytes is not of the size that it claims"),
                                                   Not(HasSubstr("\n")))));
    EXPECT_FALSE(bundle->Contains("a.bytes"));
}

// Packing would otherwise publish a bundle that every client refuses. 256 MiB is what any file may hold.
TEST(AssetBundle, NoneIsWrittenThatUnpacksToMoreThanABundleMayHold) {
    constexpr size_t half = size_t{128} << 20;
    std::vector<BundleFile> files;
    // Two halves fill the limit exactly and are allowed, so the single byte of the third file is
    // what goes over. Moving them in one by one spares the copies that an initializer list would
    // make of 128 MiB each.
    files.push_back({"a.bytes", std::string(half, '\0')});
    files.push_back({"b.bytes", std::string(half, '\0')});
    files.push_back({"c.bytes", "x"});
    EXPECT_THAT([&] { WriteBundle(files); }, ThrowsMessage<Error>("c.bytes: too large for a bundle"));
}

TEST(AssetBundle, CanBeDroppedOrUnloadedWhileItLoads) {
    const std::string bytes = WriteBundle({{"a.prefab", "{}"}, {"b.txt", std::string(100000, 'b')}});
    for (int round = 0; round < 50; ++round) {
        const auto bundle = AssetBundle::OpenMemory(bytes);
        bundle->BeginLoad(round % 3);
        // Odd rounds drop the last reference in the test while the load may still be running, and
        // even rounds unload. The remainder by 3 pairs both ways with each of the three arguments
        // within six rounds.
        if (round % 2) continue;
        bundle->Unload();
        EXPECT_FALSE(bundle->KeepWaiting());
    }
    // Shows that loading still works after all those loads that were given up.
    EXPECT_NE(Loaded({{"c.prefab", "{}"}})->GetMainObject(), nullptr);
}

TEST(BundleWriter, TakesOverAnEarlierBundleOnlyWhenItIsTheSameAndIntact) {
    const std::vector<BundleFile> files{{"a.txt", "one"}};
    const std::string fresh = WriteBundle(files);
    // The same bundle, one cut short by a byte, and one with other content. The result must equal
    // the fresh bundle byte for byte, so writing has to give the same bytes on every run.
    for (const std::string& earlier :
         {fresh, fresh.substr(0, fresh.size() - 1), WriteBundle({{"a.txt", "two"}})})
        EXPECT_EQ(WriteBundle(files, earlier), fresh);
}

TEST(BuiltinResources, GivesResourcesByShortNameAndScenesToTheSceneManager) {
    // The outer object of this scene has nothing but children, which are found at the top as /One
    // and /Two. The one from LayoutWith has a name and a component and is itself found as /Top.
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
