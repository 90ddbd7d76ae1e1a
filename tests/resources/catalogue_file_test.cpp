/*
 * Pins the byte formats that the catalogue code reads and writes: the bundle catalogue, the LZMA
 * pack around it and the list shipped with the game, together with the rules for keys and server
 * names. Expected bytes are written out as literals, so a change of layout fails here even when
 * reading and writing still agree with each other. The literals need their s suffix, because
 * without it a string would end at its first zero byte.
 */
#include "resources/catalogue/catalogue_file.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace veltrane {
namespace {

using namespace std::string_literals;

const std::string twoEntries =
    "\2\0\0\0\2\0\0\0"
    "\4\0x.ab\2\0h1\x10\x27\0\0\1\1\5\0raw/y"
    "\5\0raw/y\0\0\7\0\0\0\2\0"s;

// The tests for raw/ and .ab are case-sensitive: ui/Shop.AB is no bundle name yet and becomes
// ui/shop.ab.ab, while ui/Shop.ab stays as it is.
TEST(CatalogueKey, LowerCasesAndAddsExtensionUnlessRawOrBundle) {
    const std::pair<const char*, const char*> cases[] = {
        {"ui/Shop.prefab", "ui/shop.prefab.ab"}, {"raw/Intro.mp4", "raw/Intro.mp4"},
        {"ui/Shop.AB", "ui/shop.ab.ab"},         {"ui/Shop.ab", "ui/Shop.ab"},
        {"Raw/Intro", "raw/intro.ab"},
    };
    for (auto [path, key] : cases) EXPECT_EQ(CatalogueKey(path), key) << path;
}

TEST(ServerName, HasTheShortHashBeforeTheLastDot) {
    EXPECT_EQ(ShortMd5("abc"), "900150983c");
    EXPECT_EQ(AppendHash("models/hero.mesh.ab", "h3"), "models/hero.mesh_h3.ab");
    // The last dot counts even when it stands in a folder's name.
    EXPECT_EQ(AppendHash("pack.old/readme", "h3"), "pack_h3.old/readme");
    EXPECT_EQ(AppendHash("readme", "h3"), "readme_h3");
}

TEST(BundleCatalog, ReadsAndWritesTheExactBytes) {
    const std::vector<CatalogueEntry> entries = BundleCatalog::Read(twoEntries).value();
    ASSERT_EQ(entries.size(), 2u);
    // The last field is the offset of the entry's flag byte from the start of the file, which lets
    // a flag be changed later without writing the catalogue anew.
    EXPECT_THAT(entries[0], testing::FieldsAre("x.ab", "h1", 10000, true, false, std::vector{"raw/y"s}, 22));
    EXPECT_THAT(entries[1], testing::FieldsAre("raw/y", "", 7, false, true, testing::IsEmpty(), 44));
    EXPECT_EQ(BundleCatalog::Write(entries), twoEntries);
}

TEST(BundleCatalog, RefusesOtherVersionsCutFilesAndImpossibleCounts) {
    // Another version gives no value instead of an error. A count of -1 reads as an empty
    // catalogue, but the largest positive one throws.
    EXPECT_FALSE(BundleCatalog::Read("\3\0\0\0\0\0\0\0"s));
    EXPECT_TRUE(BundleCatalog::Read("\2\0\0\0\xff\xff\xff\xff"s).value().empty());
    EXPECT_THROW(BundleCatalog::Read("\2\0\0\0\xff\xff\xff\x7f"s), Error);
    for (size_t length = 0; length < twoEntries.size(); ++length)
        EXPECT_THROW(BundleCatalog::Read(twoEntries.substr(0, length)), Error) << length;

    std::vector<CatalogueEntry> crowded(1);
    // The number of dependencies is stored in one byte, so 255 is the most that an entry can have.
    crowded[0].dependencies.resize(256);
    EXPECT_THROW(BundleCatalog::Write(crowded), Error);
}

TEST(BundleCatalog, RefusesAFloodOfDependencies) {
    std::string bytes = "\2\0\0\0\0\x80\0\0"s;
    // Ten bytes of fixed fields and 255 empty names of two bytes each make 520. 0x8000 such
    // entries claim 8,355,840 dependencies in about 17 MB, with no single entry over its limit.
    std::string entry(10 + 2 * 255, '\0');
    entry[9] = '\xff';
    for (int index = 0; index < 0x8000; ++index) bytes += entry;
    EXPECT_THAT([&] { BundleCatalog::Read(bytes); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("too many dependencies")));
}

TEST(LzmaPack, StoresTheLengthBigEndianAndStopsThere) {
    std::string pack = LzmaPack::Pack(std::string(300, 'a'));
    EXPECT_EQ(pack.substr(5, 8), "\0\0\0\0\0\0\1\x2c"s);
    EXPECT_EQ(LzmaPack::Unpack(pack), std::string(300, 'a'));
    // The length fills bytes 5 to 12. Clearing byte 11 turns 0x012c, which is 300, into 0x2c, so
    // unpacking stops after 44 characters.
    pack[11] = 0;
    EXPECT_EQ(LzmaPack::Unpack(pack), std::string(0x2c, 'a'));
    EXPECT_EQ(LzmaPack::Unpack(LzmaPack::Pack("")), "");
}

TEST(LzmaPack, RefusesDamageAndExcessiveSizes) {
    const std::string pack = LzmaPack::Pack(twoEntries);
    EXPECT_THROW(LzmaPack::Unpack(pack.substr(0, 9)), Error);
    EXPECT_THROW(LzmaPack::Unpack(pack.substr(0, 30)), Error);
    // The properties, the dictionary size, a negative length, a huge one, and one beyond the stream.
    for (const size_t position : {0, 4, 5, 8, 12})
        EXPECT_THROW(LzmaPack::Unpack(std::string(pack).replace(position, 1, "\xff")), Error) << position;
}

TEST(ShippedList, KeepsItsVersionUnderTheCatalogueName) {
    // The list's own name comes first, with the version in the place of a hash. \000 is written
    // with three digits so that the 42 after it stays text.
    const std::string bytes = "\2\0\0\0\x18\0assetbundleconfiglist.ab\2\00042\4\0x.ab\2\0h1"s;
    EXPECT_EQ((ShippedList{42, {{"x.ab", "h1"}}}.Write()), bytes);
    EXPECT_EQ(ShippedList::Read(bytes).version, 42);
    EXPECT_EQ(ShippedList::Read(bytes).hashes.at("x.ab"), "h1");
    EXPECT_THROW(ShippedList::Read("\1\0\0\0\4\0x.ab\2\0h1"s), Error);
}

}  // namespace
}  // namespace veltrane
