/*
 * Exercises the cache folder on the device: the stored catalogue with its download flags, the
 * version file beside it, and the names that downloads may not take. Each test gets a temporary
 * folder as the persistent data path, plants files there and then reads back both the bytes on
 * disk and the logged problems. StoreCatalogue returns an error or nothing, so ASSERT_FALSE stands
 * for success. Flag writes keep the catalogue open between calls, and CloseCatalogueFile comes
 * before the tests read the file again.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "base/files.h"
#include "engine/platform/preferences.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue.h"
#include "resources/res_loader.h"
#include "support/log_watch.h"
#include "support/resources/published_game.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using namespace std::string_literals;

class DeviceCache : public testing::Test {
protected:
    DeviceCache() { Application::persistentDataPath = data.Path(); }

    TemporaryFolder data;
};

// Gives the bytes of a catalogue whose entries have size 1 and no download flag set.
std::string CatalogueOf(const std::vector<std::pair<std::string, std::string>>& pathsAndHashes) {
    std::vector<CatalogueEntry> entries;
    for (const auto& [path, hash] : pathsAndHashes) entries.push_back({path, hash, 1});
    return BundleCatalog::Write(entries);
}

TEST_F(DeviceCache, ReadsTheVersionFileLeniently) {
    EXPECT_EQ(AssetCaching::GetVersion(), 0);
    // Spaces, line ends and a byte order mark around the number are skipped. Text that is no
    // number, or one too large for 32 bits, reads as 0, just as a missing file does.
    const std::pair<std::string, int32_t> cases[] = {
        {" 17 \r\n", 17}, {"\uFEFF17", 17}, {"-3", -3}, {"x17", 0}, {"", 0}, {"99999999999", 0},
    };
    for (const auto& [text, version] : cases) {
        WriteFile(data / "version.txt", text);
        EXPECT_EQ(AssetCaching::GetVersion(), version) << text;
    }
}

// Something else put there what is no version file of ours: one that would block the read or never end, a
// folder, or a file larger than a version. It reads as no version, in one line, and the next store writes it.
TEST_F(DeviceCache, AVersionFileThatIsNoneOfOursIsTakenAwayAndWrittenAgain) {
    const std::filesystem::path file = data / "version.txt";
    // Each function plants one obstacle and returns false if the system refuses it. The large file
    // has 3 bytes of mark, one digit and 1,048,576 spaces, 1,048,580 in all; its text would read
    // as version 1, so the 0 shows that its size rules it out.
    const std::pair<std::function<bool()>, const char*> cases[] = {
        {[&] { return mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0; }, "a device"},
        {[&] { return WriteFile(file / "inside", "x"), true; }, "a folder"},
        {[&] { return WriteFile(file, "\uFEFF1" + std::string(1 << 20, ' ')), true; },
         "a file of 1048580 bytes"},
        {[&] { return mkfifo(file.c_str(), 0644) == 0; }, "a FIFO"},
    };
    for (const auto& [plant, what] : cases) {
        if (!plant()) continue;  // only where the tests may make one
        EXPECT_EQ(AssetCaching::GetVersion(), 0) << what;
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::StartsWith(what)));
        // The first read has taken the obstacle away, so this one finds no file. A second problem
        // line would be caught by the empty check after the store.
        EXPECT_EQ(AssetCaching::GetVersion(), 0) << what;
        ASSERT_FALSE(AssetCaching::StoreCatalogue(CatalogueOf({{"a.ab", "h"}}), 5));
        EXPECT_EQ(AssetCaching::GetVersion(), 5) << what;
        EXPECT_THAT(TakeProblems(), testing::IsEmpty());
        // The next obstacle is made under the same name, which has to be free for it.
        std::filesystem::remove(file);
    }
}

// A hard link that someone made from outside in place of the catalogue shares its bytes with the file there.
TEST_F(DeviceCache, AFlagIsNeverWrittenThroughAHardLink) {
    TemporaryFolder outside;
    const std::string catalogue = CatalogueOf({{"a.ab", "h"}});
    WriteFile(outside / "copy", catalogue);
    std::filesystem::create_hard_link(outside / "copy", data / catalogueFileName);
    const int32_t flag = BundleCatalog::Read(catalogue).value().front().tagPos;
    // The first write has to give the cache a catalogue of its own, and the second must go to that
    // one too. So the outside copy keeps its bytes, and the link count is back to 1.
    AssetCaching::SetFileDownloaded(flag, 1);
    AssetCaching::SetFileDownloaded(flag, 3);
    AssetCaching::CloseCatalogueFile();
    TakeProblems();
    EXPECT_EQ(ReadFile(outside / "copy"), catalogue);
    EXPECT_EQ(ReadFile(data / catalogueFileName)[flag], 3);
    EXPECT_EQ(std::filesystem::hard_link_count(data / catalogueFileName), 1u);

    // And one made while the catalogue is open for its flags.
    AssetCaching::SetFileDownloaded(flag, 1);
    // The link is made between two flag writes, so a check made only on opening would miss it. The
    // outside file must keep the flag 1 that it had at this moment, while the cache's own gets the
    // 3.
    std::filesystem::create_hard_link(data / catalogueFileName, outside / "later");
    const std::string later = ReadFile(outside / "later");
    AssetCaching::SetFileDownloaded(flag, 3);
    AssetCaching::CloseCatalogueFile();
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("had other names than its own")));
    EXPECT_EQ(ReadFile(outside / "later"), later);
    EXPECT_EQ(ReadFile(data / catalogueFileName)[flag], 3);
    EXPECT_EQ(std::filesystem::hard_link_count(data / catalogueFileName), 1u);
}

TEST_F(DeviceCache, StoresTheCatalogueAndThenItsVersionWithAByteOrderMark) {
    ASSERT_FALSE(AssetCaching::StoreCatalogue(CatalogueOf({{"a.ab", "h"}}), 5));
    // The literal is split because \xBF5 would be read as one hexadecimal escape.
    EXPECT_EQ(ReadFile(data / "version.txt"),
              "\xEF\xBB\xBF"
              "5");
    EXPECT_EQ(AssetCaching::GetVersion(), 5);
    EXPECT_FALSE(AssetCaching::IsVersionInDoubt());
    // The catalogue and the version file are all that remain; no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.Path()), {}), 2);
}

TEST_F(DeviceCache, CarriesTheDownloadFlagOfEveryUnchangedEntry) {
    std::string older = CatalogueOf({{"same.ab", "h1"}, {"changed.ab", "h1"}, {"missing.ab", "h1"}});
    const Catalogue before(BundleCatalog::Read(older).value());
    before.Find("same.ab")->downloaded = true;
    before.Find("changed.ab")->downloaded = true;

    std::string bytes = CatalogueOf({{"same.ab", "h1"}, {"changed.ab", "h2"}, {"missing.ab", "h1"}});
    // Key and hash must both match for a flag to carry over. It is also set in the bytes passed
    // in, which is why they are not const: storing them afterwards keeps the flag on disk.
    const std::shared_ptr<Catalogue> after = AssetCaching::ReadCatalogue(bytes, &before);
    ASSERT_TRUE(after);
    for (const auto& [key, downloaded] :
         {std::pair{"same.ab", true}, {"changed.ab", false}, {"missing.ab", false}}) {
        const ResInfo& entry = *after->Find(key);
        EXPECT_EQ(entry.downloaded, downloaded) << key;
        EXPECT_EQ(bytes[entry.tagPos], downloaded ? 1 : 0) << key;
    }
}

TEST_F(DeviceCache, TakesAnotherFormatSilentlyAndNamesDamage) {
    for (const char version : {'\1', '\3'}) {
        std::string bytes = version + "\0\0\0\0\0\0\0"s;
        // A format with another number is no damage, so it gives no catalogue and no problem line.
        EXPECT_FALSE(AssetCaching::ReadABConfigData(bytes, nullptr, 7));
    }
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());

    // Twelve bytes are the header of eight, the length of the first key and half of that key.
    std::string cut = CatalogueOf({{"a.ab", "h"}}).substr(0, 12);
    // The version is the release that the catalogue came with, not its format's, and the fault is the
    // catalogue's, so no stack of the client's goes with the line.
    std::vector<LogLine> lines;
    const Logger::Listener listener = [&](const LogLine& line) { lines.push_back(line); };
    Logger::AddAnyThreadListener(listener);
    EXPECT_FALSE(AssetCaching::ReadABConfigData(cut, nullptr, 7));
    // The listener refers to local variables and has to go before they do.
    Logger::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].message, testing::StartsWith("[version file error]   version:7 message:"));
    EXPECT_EQ(lines[0].stack, "");
    // Takes the line about the cut catalogue, so that the next check sees the decompression's line
    // alone.
    TakeProblems();
    EXPECT_FALSE(AssetCaching::DecompressLZMA("\x5d\0\0"s));
    EXPECT_THAT(TakeProblems(),
                testing::ElementsAre(testing::StartsWith("[decompress lzma error]  message:")));
}

TEST_F(DeviceCache, WritesAFlagByteInPlaceOnceTheCatalogueIsThere) {
    // Without a catalogue there is nothing to write into, and the call logs that instead of
    // creating a file.
    AssetCaching::SetFileDownloaded(10, 1);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::StartsWith("SetFileDownloadFail:")));

    ASSERT_FALSE(AssetCaching::StoreCatalogue(CatalogueOf({{"a.ab", "h"}, {"b.ab", "h"}}), 1));
    std::string bytes = ReadFile(data / "assetbundleconfiglist.ab");
    const auto entries = BundleCatalog::Read(bytes).value();
    AssetCaching::SetFileDownloaded(entries[1].tagPos, 3);
    AssetCaching::CloseCatalogueFile();
    // Comparing the whole file shows that the write changed this one byte and left the other entry
    // alone.
    bytes[entries[1].tagPos] = 3;
    EXPECT_EQ(ReadFile(data / "assetbundleconfiglist.ab"), bytes);
}

TEST_F(DeviceCache, NamesServerFilesByTheirHashUnlessTheyHaveNone) {
    AssetCaching::ChangeUrl("http://host/");
    EXPECT_EQ(AssetCaching::GetUrl("ui/a.prefab.ab", "h3"), "http://host/assets/android/ui/a.prefab_h3.ab");
    // The signs %, # and ? would change the meaning of a URL and are escaped, while the space
    // stays as it is. The name has no dot, so the hash goes at its end.
    EXPECT_EQ(AssetCaching::GetUrl("raw/50% #1?", "h3"), "http://host/assets/android/raw/50%25 %231%3F_h3");
    EXPECT_EQ(AssetCaching::GetUrl("raw/plain.bin", ""), "http://host/assets/android/raw/plain.bin");
}

TEST_F(DeviceCache, DeletesNothingOutsideItsFolder) {
    WriteFile(data / "inside", "");
    // sub/../inside would lead to the planted file itself, so its survival shows that the path is
    // refused before anything is deleted. Backslashes count as separators too, and a zero byte
    // would cut the name short in a system call.
    for (const std::string& path : {"../inside"s, "a/../../inside"s, "a\\..\\inside"s, "inside\0"s}) {
        AssetCaching::DeleteFromCache("sub/" + path);
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("leaves its folder"))) << path;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "inside"));
}

TEST_F(DeviceCache, NamesEveryFileOfItsOwnThatADownloadWouldTakeOrPassThrough) {
    // The fixed names count only at the top of the folder, in any case and also as a folder on the
    // way, and are reported in the client's spelling. The suffix .~writing counts at any depth and
    // is reported as the path has it.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"version.txt", "version.txt"},
        {"preferences.json/ui/shop.prefab.ab", "preferences.json"},
        {"./Assetbundleconfiglist.AB", "assetbundleconfiglist.ab"},
        {"//version.pending", "version.pending"},
        {"catalogue.retired/x.ab", "catalogue.retired"},
        {"version.txt.~writing", "version.txt.~writing"},
        {"raw/level.txt.~WRITING", "level.txt.~WRITING"},
        {"ui.~writing/a.ab", "ui.~writing"},
        {"raw/version.txt", std::nullopt},
        {"ui/preferences.json.ab", std::nullopt},
        {"version.txt.ab", std::nullopt},
        {"raw/a~writing", std::nullopt},
    };
    for (const auto& [path, own] : cases) {
        const auto found = AssetCaching::FindOwnFileOnTheWay(path);
        EXPECT_EQ(found ? std::optional(found->name) : std::nullopt, own) << path;
    }
}

// A temporary name is the client's own by its suffix alone, which is what the words say of it.
TEST_F(DeviceCache, SaysWhyADownloadMayNotTakeANameOfItsOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"version.txt/a.ab",
         "its download would take the place of the client's own version.txt, or pass through it"},
        {"levels.~writing/a.ab",
         "levels.~writing ends in .~writing, which the client keeps for the names of its own temporary "
         "files"},
    };
    for (const auto& [path, words] : cases)
        EXPECT_EQ(AssetCaching::FindOwnFileOnTheWay(path).value().Describe(), words) << path;
}

// So that the list cannot fall behind what the client writes there.
TEST_F(DeviceCache, ListsEveryFileThatItWritesBesideTheDownloads) {
    ASSERT_FALSE(AssetCaching::StoreCatalogue(CatalogueOf({{"a.ab", "h"}}), 5));
    // Retiring the first catalogue before storing another brings the files of that step into the
    // folder as well.
    AssetCaching::RetireCatalogue();
    ASSERT_FALSE(AssetCaching::StoreCatalogue(CatalogueOf({{"a.ab", "h"}}), 6));
    Preferences::SetInt("k", 1);
    Preferences::Save();
    std::vector<std::string> written;
    for (const auto& file : std::filesystem::directory_iterator(data.Path()))
        written.push_back(file.path().filename().string());
    EXPECT_THAT(written, testing::Each(testing::AnyOfArray(AssetCaching::GetOwnFileNames())));
    // Each also holds for an empty list, so the number of files is checked too.
    EXPECT_GE(written.size(), 3u);
}

}  // namespace
}  // namespace veltrane::test
