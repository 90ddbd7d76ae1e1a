#include "resources/transfer/www_caching.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/application.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using ReadAs = WWWCaching::ReadAs;

class CacheRead : public testing::Test {
protected:
    CacheRead() { Application::persistentDataPath = data.Path(); }
    ~CacheRead() override { WWWCaching::loadAssetBunbdleErrorRetryTimes = 0; }

    static int QuestionsUntilDone(WWWCaching& read) {
        int questions = 1;
        while (read.KeepWaiting()) ++questions;
        return questions;
    }

    TemporaryFolder data;
};

TEST_F(CacheRead, OpensABundleAgainOnceAQuestionAsOftenAsAllowed) {
    WriteFile(data / "bad.ab", std::string(200, 'x'));
    for (const int retries : {0, 2}) {
        WWWCaching::loadAssetBunbdleErrorRetryTimes = retries;
        const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "bad.ab", ReadAs::Bundle);
        EXPECT_EQ(read->GetProgress(), 0);
        EXPECT_EQ(QuestionsUntilDone(*read), retries + 1);
        EXPECT_EQ(read->GetError(), "load ab failed");
        EXPECT_EQ(read->GetProgress(), 1);
        EXPECT_THAT(TakeProblems(), testing::SizeIs(retries + 1));
    }
}

TEST_F(CacheRead, ABundleOfScenesIsDoneAtOnce) {
    WriteFile(data / "scenes.ab", WriteBundle({{"levels/one.scene", R"({"name": "one"})"}}));
    const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "scenes.ab", ReadAs::Bundle);
    EXPECT_EQ(QuestionsUntilDone(*read), 1);
    EXPECT_EQ(read->GetError(), std::nullopt);
    EXPECT_TRUE(read->TakeBundle()->IsSceneBundle());
    EXPECT_EQ(read->ToString(), "status:Completed isDone:www null");
}

// Another app may plant the link after the read has looked for one, between two tries to open the bundle.
TEST_F(CacheRead, ABundleIsNeverOpenedThroughALinkThatAppearsAfterTheCheck) {
    TemporaryFolder outside;
    WriteFile(outside / "scenes.ab", WriteBundle({{"levels/one.scene", R"({"name": "one"})"}}));
    WWWCaching::loadAssetBunbdleErrorRetryTimes = 1;
    const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "scenes.ab", ReadAs::Bundle);
    std::filesystem::create_symlink(outside / "scenes.ab", data / "scenes.ab");
    EXPECT_EQ(QuestionsUntilDone(*read), 2);
    EXPECT_EQ(read->GetError(), "load ab failed");
    EXPECT_THAT(TakeProblems(),
                testing::ElementsAre(testing::HasSubstr("No such file or directory"),
                                     testing::HasSubstr("Too many levels of symbolic links")));
}

}  // namespace
}  // namespace veltrane::test
