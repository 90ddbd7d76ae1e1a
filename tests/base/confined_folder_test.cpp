/*
 * Plants links, FIFOs, folders and files of the wrong size in a temporary folder and checks what
 * ConfinedFolder does when it meets them. Each test has the tree `inside`, which the folder under
 * test is opened on, and `outside`, which must come through unchanged. Every test runs twice, once
 * for each way of opening paths, and must give the same results.
 */
#include "base/confined_folder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>

#include "base/error.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;
using Kind = ConfinedFolder::Kind;
using Size = ConfinedFolder::Size;

const Size anySize = Size::AtMost(INT32_MAX);

// Kernels with openat2, and those without, where each name is opened on its own.
class ConfinedFolderTest : public testing::TestWithParam<bool> {
protected:
    // The switch is static and so outlives the test; the destructor sets it back for whatever runs
    // next.
    ConfinedFolderTest() { ConfinedFolder::WalkEachName(GetParam()); }
    ~ConfinedFolderTest() override { ConfinedFolder::WalkEachName(false); }

    const test::TemporaryFolder temporary;
    const fs::path inside = temporary / "inside", outside = temporary / "outside";
};

TEST_P(ConfinedFolderTest, NoOperationGoesThroughALink) {
    using Operation = std::function<void(const ConfinedFolder&)>;
    // Turns an operation into one that must throw. It is captured by value because the result is
    // kept in the table after this call has returned.
    const auto fails = [](Operation operation) {
        return [=](const ConfinedFolder& folder) { EXPECT_THROW(operation(folder), Error); };
    };
    // Where the link stands, and what is done below the folder.
    const std::tuple<const char*, const char*, Operation> cases[] = {
        {"a", "read a", fails([](auto& folder) { folder.Read("a", anySize); })},
        {"d", "read d/a", fails([](auto& folder) { folder.Read("d/a", anySize); })},
        {"d", "kind of d/a", [](auto& folder) { EXPECT_EQ(folder.GetKind("d/a"), Kind::None); }},
        {"a", "kind of a", [](auto& folder) { EXPECT_EQ(folder.GetKind("a"), Kind::Link); }},
        {"a", "open a", [](auto& folder) { EXPECT_FALSE(folder.Open("a", O_WRONLY)); }},
        {"a.~writing", "write a", [](auto& folder) { folder.Write("a", "new"); }},
        {"a", "write a", [](auto& folder) { folder.Write("a", "new"); }},
        {"d", "write d/a", [](auto& folder) { folder.Write("d/a", "new"); }},
        {"d", "write d/e/a", [](auto& folder) { folder.Write("d/e/a", "new"); }},
        {"d", "make room for d/a.~writing/x", [](auto& folder) { folder.MakeRoomFor("d/a.~writing/x"); }},
        {"d", "remove d/a", fails([](auto& folder) { folder.Remove("d/a"); })},
        {"d", "remove d", [](auto& folder) { EXPECT_TRUE(folder.Remove("d")); }},
        {"d", "remove links to d/a",
         [](auto& folder) { EXPECT_TRUE(folder.RemoveStrangers("d/a", anySize)); }},
        {"a", "rename a to b", [](auto& folder) { folder.Rename("a", "b"); }},
        {"d", "rename b to d/b", [](auto& folder) { folder.Rename("b", "d/b"); }},
        {"d", "empty the folder", [](auto& folder) { folder.Clear(); }},
    };
    for (const auto& [at, action, operation] : cases) {
        SCOPED_TRACE(fmt::format("a link at {}, {}", at, action));
        // Both trees are built anew for each case, since the operations remove, rename and
        // overwrite what they find.
        fs::remove_all(inside);
        fs::remove_all(outside);
        WriteFile(inside / "b", "b");
        WriteFile(outside / "a", "outside");
        WriteFile(outside / "e/a", "outside");
        WriteFile(outside / "a.~writing/x", "outside");
        // A link at d leads to the whole outside folder, so that d/a would reach outside/a. A link
        // at any other place leads to the file outside/a itself.
        fs::create_symlink(std::string_view(at) == "d" ? outside : outside / "a", inside / at);

        operation(ConfinedFolder(inside));
        EXPECT_EQ(ReadFile(outside / "a"), "outside");
        EXPECT_EQ(ReadFile(outside / "e/a"), "outside");
        EXPECT_EQ(ReadFile(outside / "a.~writing/x"), "outside");
        // The five are a, e, e/a, a.~writing and a.~writing/x. The count finds what the contents
        // above cannot show, such as a file b that a rename to d/b had moved out through the link.
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(outside), {}), 5);
    }
}

TEST_P(ConfinedFolderTest, WritesReadsAndMakesRoomInsideAndTheFolderMayBeALink) {
    create_directories(inside);
    fs::create_symlink(inside, temporary / "link");
    // Only the names below the folder are barred from being links; the path to the folder itself
    // may go through one.
    const ConfinedFolder folder(temporary / "link");
    // Neither a nor a/b exists yet, so the write has to create them.
    folder.Write("a/b/c", "first");
    folder.Write("a/b/c", "second", Durability::SurvivesPowerLoss);
    EXPECT_EQ(folder.Read("a/b/c", anySize), "second");
    EXPECT_EQ(ReadFile(inside / "a/b/c"), "second");
    EXPECT_EQ(folder.GetKind("a/b"), Kind::Folder);
    // A write does not clear a folder out of its way; that takes a call of MakeRoomFor first.
    EXPECT_THROW(folder.Write("a/b", "over a folder"), Error);

    // A folder where the file goes, and a file where a folder goes.
    folder.MakeRoomFor("a/b");
    EXPECT_EQ(folder.GetKind("a/b"), Kind::None);
    folder.Write("a/b", "a file");
    // Here a/b is a file, which must go before a folder of that name can hold c.
    folder.MakeRoomFor("a/b/c");
    folder.Write("a/b/c", "a file below");
    EXPECT_EQ(folder.Read("a/b/c", anySize), "a file below");
    // A missing file is an ordinary answer, while the paths below are refused with an error even
    // where nothing stands at them.
    EXPECT_EQ(folder.Read("a/b/none", anySize), std::nullopt);

    for (const char* path : {"../x", "/etc/passwd", "a/../../x", ""})
        EXPECT_THROW(folder.Read(path, anySize), Error) << path;
    // The result tells whether there was anything to remove. A folder goes together with its
    // contents, as the removal of a shows.
    EXPECT_FALSE(folder.Remove("none"));
    EXPECT_TRUE(folder.Remove("a"));
    EXPECT_EQ(std::distance(fs::directory_iterator(inside), {}), 0);
}

// Where a file is kept, what is no regular file of the size that it may have is taken away, never waited
// on: a read gives the reason, and the next read finds nothing.
TEST_P(ConfinedFolderTest, WhatIsNoFileOfTheRightSizeIsTakenAwayUnread) {
    // The actions below allow 2 to 8 bytes, so the files of 9 and of 1 byte fall just outside on
    // either side. The text beside each case is how the error or the result must describe it.
    const std::pair<std::function<void(const fs::path&)>, const char*> cases[] = {
        {[](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }, "a FIFO"},
        {[](const fs::path& at) { WriteFile(at / "inside", "x"); }, "a folder"},
        {[](const fs::path& at) { WriteFile(at, std::string(9, 'x')); }, "a file of 9 bytes"},
        {[](const fs::path& at) { WriteFile(at, "x"); }, "a file of 1 bytes"},
        {[&](const fs::path& at) { fs::create_symlink(outside, at); }, "a link"},
    };
    create_directories(inside / "d");
    WriteFile(outside, "outside");
    const ConfinedFolder folder(inside);
    for (const auto& [plant, what] : cases) {
        for (const char* action : {"read", "open for writing", "remove"}) {
            SCOPED_TRACE(fmt::format("{}, {}", what, action));
            // Planted again for every action, because each one takes it away.
            plant(inside / "d/a");
            const std::string_view name = action;
            if (name == "read") {
                EXPECT_THAT(
                    [&] {
                        // Opening a FIFO that has no writer normally blocks, so a plain open would
                        // hang the test here.
                        folder.Read("d/a", Size{2, 8});
                    },
                    testing::ThrowsMessage<Error>(testing::StartsWith(what)));
            } else if (name == "open for writing") {
                EXPECT_THROW(folder.OpenFile("d/a", O_WRONLY, Size{2, 8}), Error);
            } else {
                // This reports by its result what the other two actions report by throwing, and
                // gives the path relative to the folder.
                const auto stranger = folder.RemoveStrangers("d/a", Size{2, 8});
                EXPECT_EQ(stranger ? stranger->what + " at " + stranger->at : "none",
                          fmt::format("{} at d/a", what));
            }
            EXPECT_EQ(folder.GetKind("d/a"), Kind::None);
            // With the stranger gone, the same read finds nothing and no longer throws.
            EXPECT_EQ(folder.Read("d/a", Size{2, 8}), std::nullopt);
        }
    }
    WriteFile(inside / "d/a", "fits");
    // The text has 4 bytes, within 2 to 8, so it is no stranger and must stay for the read that
    // follows.
    EXPECT_FALSE(folder.RemoveStrangers("d/a", Size{2, 8}));
    EXPECT_EQ(folder.Read("d/a", Size::Exactly(4)), "fits");
    // Taking a link away must leave its target alone.
    EXPECT_EQ(ReadFile(outside), "outside");
}

// Where a folder on the way must be, anything else is in the way, even a file of a size that would fit.
TEST_P(ConfinedFolderTest, WhatStandsInPlaceOfAFolderOnTheWayIsTakenAway) {
    const std::pair<std::function<void(const fs::path&)>, const char*> cases[] = {
        {[](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }, "a FIFO"},
        {[](const fs::path& at) { WriteFile(at, "fits"); }, "a file of 4 bytes"},
        {[&](const fs::path& at) { fs::create_symlink(outside, at); }, "a link"},
    };
    create_directories(inside / "d");
    create_directories(outside / "e");
    const ConfinedFolder folder(inside);
    for (const auto& [plant, what] : cases) {
        SCOPED_TRACE(what);
        plant(inside / "d/e");
        // The doubled slash and the dot do not count as names, so the stranger is reported at d/e.
        // The file of 4 bytes would pass the size limits, but those are for a, at the end of the
        // path.
        const auto stranger = folder.RemoveStrangers("d//e/./a", Size{2, 8});
        EXPECT_EQ(stranger ? stranger->what + " at " + stranger->at : "none", fmt::format("{} at d/e", what));
        EXPECT_EQ(folder.GetKind("d/e"), Kind::None);
        // RemoveStrangers has taken the first one away, and the read needs one of its own to meet.
        plant(inside / "d/e");
        EXPECT_THAT(
            [&] {
                folder.Read("d/e/a", Size{2, 8});
            },
            testing::ThrowsMessage<Error>(testing::HasSubstr(
                fmt::format("{} stood at {}/d/e, in place of a folder of d/e/a", what, inside.string()))));
        EXPECT_EQ(folder.GetKind("d/e"), Kind::None);
    }
    // The link at d/e led to the outside folder, whose contents must survive its removal.
    EXPECT_TRUE(is_directory(outside / "e"));
}

// Bool gives false and then true, and the function turns these into readable endings of the test
// names.
INSTANTIATE_TEST_SUITE_P(, ConfinedFolderTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "NameByName" : "InOneCall"; });

}  // namespace
}  // namespace veltrane
