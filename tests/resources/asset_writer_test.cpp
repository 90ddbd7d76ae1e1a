#include "resources/transfer/asset_writer.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/scene/application.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/res_loader.h"
#include "resources/transfer/asset_writer_thread.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using namespace testing;
using Mode = AssetWriter::Mode;

class Writer : public testing::Test {
protected:
    Writer() { Application::persistentDataPath = data.Path(); }
    ~Writer() override { ResLoader::abConfig.reset(); }

    TemporaryFolder data;
};

TEST_F(Writer, RefusesAWrongHashOnceWithTheSettingsItWasMadeWith) {
    for (const int32_t level : {0, 1}) {
        ResLoader::abConfig = ABConfig{.enableHC = true, .errorLevel = level};
        const auto writer = AssetWriter::CreateNew("ui/a.ab", "0123456789", Mode::Asynchronous);
        ResLoader::abConfig.reset();
        writer->Start(Bytes::Adopt(std::string("abc")));
        ASSERT_TRUE(writer->IsDone());

        const std::string expected =
            fmt::format("[download ab hash error] url:{} fileHash:{} hash:0123456789",
                        (data / "ui/a.ab").string(), ShortMd5("abc"));
        EXPECT_EQ(writer->GetError(), "AssetWriterError " + expected);
        EXPECT_EQ(TakeProblems(), level == 0 ? std::vector<std::string>{} : std::vector{expected});
        EXPECT_FALSE(std::filesystem::exists(data / "ui"));
    }
    // Neither a hash nor a configuration that asks for the check: written as it came.
    const auto unchecked = AssetWriter::CreateNew("ui/a.ab", "", Mode::Synchronous);
    unchecked->Start(Bytes::Adopt(std::string("abc")));
    EXPECT_EQ(unchecked->GetError(), std::nullopt);
    EXPECT_EQ(ReadFile(data / "ui/a.ab"), "abc");
}

TEST_F(Writer, WritesOnItsThreadUntilStoppedAndThenOnTheCaller) {
    AssetWriterThread::StartWriting();
    const auto queued = AssetWriter::CreateNew("a", "", Mode::Asynchronous);
    queued->Start(Bytes::Adopt(std::string("first")));
    ASSERT_TRUE(RunUntil([&] { return queued->IsDone(); }));
    EXPECT_EQ(ReadFile(data / "a"), "first");

    AssetWriterThread::StopWriting();
    const auto afterwards = AssetWriter::CreateNew("a", "", Mode::Asynchronous);
    afterwards->Start(Bytes::Adopt(std::string("second")));
    EXPECT_TRUE(afterwards->IsDone());
    EXPECT_EQ(ReadFile(data / "a"), "second");
}

// What a release before left in the data folder, and what this one writes there.
TEST_F(Writer, MakesRoomForTheFileWhereAnEarlierReleaseLeftAFileOrAFolder) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    WriteFile(outside / "kept.txt", "not the client's");
    const struct {
        const char* before;  // "folder/" for a folder, "name -> outside" for a link
        const char* written;
    } cases[] = {
        {"raw/levels", "raw/levels/one.txt"},
        {"raw/levels/", "raw/levels"},
        {"raw/levels/one.txt", "raw/levels"},
        {"raw/levels/deep/er/one.txt", "raw/levels"},
        {"raw/levels -> outside", "raw/levels/one.txt"},
        {"raw/levels/linked -> outside", "raw/levels"},
        {"raw -> outside", "raw/levels"},
        {"raw/levels.~writing/one.txt", "raw/levels"},
    };
    for (const auto& [before, written] : cases) {
        SCOPED_TRACE(before);
        fs::remove_all(data / "raw");
        const std::string_view made = before;
        if (const size_t arrow = made.find(" -> "); arrow != made.npos) {
            const fs::path link = data / made.substr(0, arrow);
            fs::create_directories(link.parent_path());
            fs::create_directory_symlink(outside.Path(), link);
        } else if (made.ends_with('/')) {
            fs::create_directories(data / made);
        } else {
            WriteFile(data / made, "the earlier release");
        }

        for (const Mode mode : {Mode::Asynchronous, Mode::Synchronous}) {
            const auto writer = AssetWriter::CreateNew(written, "", mode);
            writer->Start(Bytes::Adopt(std::string("this release")));
            ASSERT_TRUE(writer->IsDone());
            EXPECT_EQ(writer->GetError(), std::nullopt);
            EXPECT_EQ(ReadFile(data / written), "this release");
            EXPECT_FALSE(fs::is_symlink(data / written) || fs::is_symlink(data / "raw"));
        }
        EXPECT_EQ(std::ranges::distance(fs::directory_iterator(outside.Path())), 1)
            << "nothing written outside";
        EXPECT_EQ(ReadFile(outside / "kept.txt"), "not the client's");
    }
}

TEST_F(Writer, MakesNoRoomForANameThatIsNoFile) {
    WriteFile(data / "raw/levels/one.txt", "kept");
    for (const char* name : {".", "raw/levels/", "raw/levels/.", "raw/levels//"}) {
        const auto writer = AssetWriter::CreateNew(name, "", Mode::Synchronous);
        writer->Start(Bytes::Adopt(std::string("x")));
        EXPECT_THAT(writer->GetError(), Optional(StartsWith("AssetWriterError "))) << name;
        EXPECT_EQ(ReadFile(data / "raw/levels/one.txt"), "kept") << name;
    }
    TakeProblems();
}

}  // namespace
}  // namespace veltrane::test
