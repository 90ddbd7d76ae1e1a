/*
 * Checks that a file is written whole or not at all, and which relative paths count as staying
 * inside their folder.
 */
#include "base/files.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

TEST(Files, WritingReplacesWholeFilesAndAFailureLeavesNothingBehind) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "a/b/file", "the first content");
    WriteFile(folder / "a/b/file", "second", Durability::SurvivesPowerLoss);
    EXPECT_EQ(ReadFile(folder / "a/b/file"), "second");

    EXPECT_THAT([&] { WriteFile(folder / "a/b", "over a folder"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("a/b")));
    // The one entry is the folder b: the failed write left no file of its own beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a"), {}), 1);
    EXPECT_THROW(ReadFile(folder / "none"), Error);
}

TEST(Files, RecognisesPathsThatLeaveTheirFolder) {
    using namespace std::string_view_literals;
    for (auto path : {"..", "a/../../b", "a\\..\\b", "a/.."}) EXPECT_FALSE(StaysInsideFolder(path)) << path;
    // The suffix keeps the zero byte; a plain literal would end at it and pass as "a".
    EXPECT_FALSE(StaysInsideFolder("a\0b"sv));
    EXPECT_TRUE(StaysInsideFolder("a..b/..c/d.."));
}

}  // namespace
}  // namespace veltrane
