/*
 * Puts a download through the faults that a test server can produce: a short body, a cut
 * connection, a stall and an HTTP error. The fixture serves ten bytes and creates a transfer for
 * them, and a test sets up its fault before it calls Connect. AskFor pairs each simulated frame
 * with a call of KeepWaiting, so frames times seconds place a check just before or just after a
 * time limit.
 */
#include "resources/transfer/better_www.h"

#include "support/resources/published_game.h"

namespace veltrane::test {
namespace {

class Transfer : public testing::Test {
protected:
    Transfer() { server.Serve("file", {"0123456789"}); }

    bool WaitForError() {
        return RunUntil([&] { return transfer->IsDone() || transfer->GetError(); });
    }
    bool WaitForHalf() {
        return RunUntil([&] { return transfer->GetDownloadedBytes() == 5; }) && transfer->KeepWaiting();
    }
    void AskFor(int frames, double secondsEach) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1, secondsEach);
            transfer->KeepWaiting();
        }
    }

    HttpServer server;
    const Ref<BetterWWW> transfer = BetterWWW::Create(server.Url("file"));
};

TEST_F(Transfer, RetriesAfterTwoSecondsUntilAMinuteHasPassed) {
    server.Spoil("file", HttpFault::Truncate, 1);
    server.Spoil("file", HttpFault::Cut);
    transfer->size = 10;
    transfer->Connect();
    ASSERT_TRUE(WaitForError());
    EXPECT_THAT(transfer->GetError(), FailsWith("downloadedBytes:9 size:10"));
    // 1.5 seconds leave the error standing; 0.6 more make 2.1, past the two-second pause, and the
    // retry clears it.
    AskFor(1, 1.5);
    EXPECT_TRUE(transfer->GetError());
    AskFor(1, 0.6);
    EXPECT_FALSE(transfer->GetError());

    // With the 2.1 seconds before, 59 more pass the minute, so the next failure ends the transfer.
    AdvanceClock(59);
    ASSERT_TRUE(WaitForError());
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_THAT(TakeProblems(), Mentions("NetworkError:"));
}

TEST_F(Transfer, RestartsAStallAndThenGivesUp) {
    server.Spoil("file", HttpFault::Stall);
    transfer->Connect();
    ASSERT_TRUE(WaitForHalf());
    // 30 frames of 1.5 seconds are 45 without progress and bring no problem; the 31st makes 46.5
    // and restarts the request. The second stall, after as long a wait, is final.
    AskFor(30, 1.5);
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());
    AskFor(1, 1.5);
    EXPECT_THAT(TakeProblems(), Mentions("timeout url:"));

    ASSERT_TRUE(WaitForHalf());
    AskFor(31, 1.5);
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_THAT(transfer->GetError(), FailsWith("progress:0.5"));
    EXPECT_EQ(server.Requests().size(), 2u);
    TakeProblems();
}

TEST_F(Transfer, AnHttpErrorIsFinalAtOnce) {
    EXPECT_TRUE(transfer->IsDone());
    server.Spoil("file", HttpFault::NotFound, 1);
    transfer->Connect();
    ASSERT_TRUE(WaitForError());
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_THAT(transfer->GetError(), FailsWith("404"));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::StartsWith("HttpError:")));
    // Three seconds are more than the pause before a retry, so a single request shows that none
    // was made.
    AskFor(2, 1.5);
    EXPECT_EQ(server.Requests("file").size(), 1u);
}

TEST_F(Transfer, PostsItsBodyWithItsHeadersAndDecodesAnyText) {
    // The byte \377 cannot occur in UTF-8, so decoding puts U+FFFD in its place.
    server.Serve("post", {"a\377b"});
    const Ref<BetterWWW> post = BetterWWW::Create(server.Url("post"));
    post->AddRequestHeader("X-Game", "7");
    EXPECT_THROW(post->AddRequestHeader("X-Game", "8"), Error);
    post->postString = "名=1";
    post->Connect();
    ASSERT_TRUE(RunUntil([&] { return post->IsDone(); }));
    const HttpRequest sent = server.Requests("post").at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "名=1");
    EXPECT_EQ(sent.headers.at("x-game"), "7");
    EXPECT_EQ(post->GetText(), "a\uFFFDb");
    post->Dispose();
    EXPECT_EQ(post->GetText(), "");
}

TEST_F(Transfer, ADisposedOneCannotTouchTheNext) {
    transfer->Dispose();
    const Ref<BetterWWW> next = BetterWWW::Get(server.Url("file"));
    transfer->Connect();
    transfer->Dispose();
    ASSERT_TRUE(RunUntil([&] { return next->IsDone(); }));
    EXPECT_EQ(next->GetText(), "0123456789");
    EXPECT_EQ(transfer->GetText(), "");
}

}  // namespace
}  // namespace veltrane::test
