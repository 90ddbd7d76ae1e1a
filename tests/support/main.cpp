#include <gmock/gmock.h>

#include "engine/scene/frame_loop.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/process_state.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

// Each case starts on the hand-stepped clock at 0 with the process's kept state as at its start, ends with
// an orderly shutdown, after which its temporary folders go, and fails if it left a warning or an error in
// the log that it did not take.
class Harness : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ResetProcessState();
        UseManualClock();
        HoldFolderRemovals();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        FrameLoop::Shutdown();
        DropCaseWork();
        RemoveHeldFolders();
        for (const std::string& problem : TakeProblems())
            ADD_FAILURE() << "unexpected in the log: " << problem;
    }
};

}  // namespace
}  // namespace veltrane::test

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    veltrane::test::WatchLog();
    testing::UnitTest::GetInstance()->listeners().Append(new veltrane::test::Harness);
    return RUN_ALL_TESTS();
}
