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

}  // namespace
}  // namespace veltrane::test
