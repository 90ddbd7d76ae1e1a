/*
 * Reads files through WWWCaching::LoadFromCache from a temporary folder that
 * Application::persistentDataPath points to. A test starts a read by name, asks KeepWaiting until
 * it is done, and then looks at the error, the content or the logged problems. Some tests put
 * something else at the file's name between the start of the read and the first question, which
 * separates what is settled at the start from what is met on a later try.
 */
#include "resources/transfer/www_caching.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>
#include <thread>

#include "base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/application.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/transfer/better_www.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using ReadAs = WWWCaching::ReadAs;

class CacheRead : public testing::Test {
protected:
    CacheRead() { Application::persistentDataPath = data.Path(); }
    // The retry count is static, so a value left by one test would change how often the next one
    // tries.
    ~CacheRead() override { WWWCaching::loadAssetBunbdleErrorRetryTimes = 0; }

    // Counts the calls of KeepWaiting including the last, which returns false: a read that is done
    // at the first question gives 1. The loop does not sleep, so it suits reads that advance by
    // being asked.
    static int QuestionsUntilDone(WWWCaching& read) {
        int questions = 1;
        while (read.KeepWaiting()) ++questions;
        return questions;
    }

    TemporaryFolder data;
};

TEST_F(CacheRead, OpensABundleAgainOnceAQuestionAsOftenAsAllowed) {
    WriteFile(data / "bad.ab", std::string(200, 'x'));
    // Without retries the first question ends the read. With 2, two questions are answered with
    // "keep waiting" and the third ends it, with one logged problem for each of the three tries.
    for (const int retries : {0, 2}) {
        WWWCaching::loadAssetBunbdleErrorRetryTimes = retries;
        const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "bad.ab", ReadAs::Bundle,
                                                    AssetCaching::localFileSize);
        EXPECT_EQ(read->GetProgress(), 0);
        EXPECT_EQ(QuestionsUntilDone(*read), retries + 1);
        EXPECT_EQ(read->GetError(), "load ab failed");
        EXPECT_EQ(read->GetProgress(), 1);
        EXPECT_THAT(TakeProblems(), testing::SizeIs(retries + 1));
    }
}

TEST_F(CacheRead, ABundleOfScenesIsDoneAtOnce) {
    WriteFile(data / "scenes.ab", WriteBundle({{"levels/one.scene", R"({"name": "one"})"}}));
    const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "scenes.ab", ReadAs::Bundle,
                                                AssetCaching::localFileSize);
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
    // Nothing is at this name yet, so the first try fails for want of a file, and the link planted
    // below is what the second try meets.
    const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "scenes.ab", ReadAs::Bundle,
                                                AssetCaching::localFileSize);
    std::filesystem::create_symlink(outside / "scenes.ab", data / "scenes.ab");
    EXPECT_EQ(QuestionsUntilDone(*read), 2);
    EXPECT_EQ(read->GetError(), "load ab failed");
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("No such file or directory"),
                                                     testing::HasSubstr("a link stood at")));
    // symlink_status looks at the link itself. Asking about the path alone would follow the link
    // to the file outside.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / "scenes.ab")));
}

// A FIFO, which would hold up whoever opens it, appears after the check; so does a file of another size.
TEST_F(CacheRead, ABundleIsOpenedOnlyAsAFileOfItsSize) {
    const std::string bundle = WriteBundle({{"levels/one.scene", R"({"name": "one"})"}});
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ASSERT_EQ(mkfifo((data / "scenes.ab").c_str(), 0644), 0); }, "a FIFO stood at"},
        {[&] { WriteFile(data / "scenes.ab", bundle + "more"); }, "a file of"},
    };
    // One retry gives two tries: the first finds no file, the second finds what `plant` put there.
    // The longer file has four bytes more than the size asked for.
    WWWCaching::loadAssetBunbdleErrorRetryTimes = 1;
    for (const auto& [plant, problem] : cases) {
        const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, "scenes.ab", ReadAs::Bundle,
                                                    AssetCaching::EntrySize(bundle.size()));
        plant();
        EXPECT_EQ(QuestionsUntilDone(*read), 2);
        EXPECT_EQ(read->GetError(), "load ab failed");
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("No such file or directory"),
                                                         testing::HasSubstr(problem)));
        // The next round relies on this too, since its first try must again find nothing at the
        // name.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / "scenes.ab")));
    }
}

// The HTTP thread is busy with a large file when the link appears: a read that it made by path would follow
// the link.
TEST_F(CacheRead, AWholeFileIsReadFromTheFolderItselfThoughALinkAppearsAtOnce) {
    TemporaryFolder outside;
    WriteFile(outside / "large", "");
    std::filesystem::resize_file(outside / "large", 256 << 20);
    // Both texts are seven bytes long, so the expected size cannot tell the files apart and only
    // the content shows which one was read.
    WriteFile(outside / "raw/a", "outside");
    WriteFile(data / "raw/a", "inside!");
    const Ref<BetterWWW> busy = BetterWWW::Get((outside / "large").string());
    const auto read =
        WWWCaching::LoadFromCache(AssetPriority::High1, "raw/a", ReadAs::Bytes, AssetCaching::EntrySize(7));
    // The swap comes after LoadFromCache has returned, so "inside!" can only come from the file
    // that was there when the read began.
    std::filesystem::remove(data / "raw/a");
    std::filesystem::create_symlink(outside / "raw/a", data / "raw/a");
    while (read->KeepWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(read->GetError(), std::nullopt);
    EXPECT_EQ(read->GetInternalBytes().View(), "inside!");
    EXPECT_EQ(ReadFile(outside / "raw/a"), "outside");
}

}  // namespace
}  // namespace veltrane::test
