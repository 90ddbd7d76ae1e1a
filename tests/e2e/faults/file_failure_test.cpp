/*
 * Fails the file operations of an update one at a time and checks that the client reports the
 * fault and that the next start repairs the device. An undisturbed update first lists the
 * operations of one kind. Each is then failed once and for good, on separate copies of a device
 * that holds version 1.
 */
#include <csignal>
#include <future>

#include "base/md5.h"
#include "base/text.h"
#include "disturbed_update.h"

namespace veltrane::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// With the kind of operation that fails, as file_faults.cpp names it.
class FileFailure : public DisturbedUpdate, public WithParamInterface<std::string> {
protected:
    // The name holds spaces and slashes, as in "FAULT_ONCE=write raw/a.txt", so its hash serves as
    // the folder's name. Use a name once per test: copying onto files that exist throws.
    fs::path CopyDevice(const std::string& name) const {
        const fs::path cache = folder / Md5Hex(name);
        fs::copy(data, cache, fs::copy_options::recursive);
        return cache;
    }

    std::set<std::string> ListOperations() const {
        ChildProcess client = StartWith(CopyDevice("undisturbed"));
        EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
        std::set<std::string> operations;
        for (const std::string& line : Split(client.GetErrors(), '\n')) {
            // Cutting "file: write raw/a.txt" after its first space leaves "write raw/a.txt", the
            // form in which a fault is set.
            if (line.starts_with("file: " + GetParam())) operations.insert(line.substr(line.find(' ') + 1));
        }
        return operations;
    }

    void FailAndRecover(const std::string& operation, bool forGood) const {
        const std::string fault = (forGood ? "FAULT_FOR_GOOD=" : "FAULT_ONCE=") + operation;
        SCOPED_TRACE(fault);
        const fs::path cache = CopyDevice(fault);
        ChildProcess client = StartWith(cache, {fault});

        // The client gets through, or it waits in the message box. Steps that repeat unasked do so for as
        // long as the fault lasts.
        std::vector<std::string_view> ends{"load update list failed", "load lang failed",
                                           "load launch files error"};
        // After a single failure these steps repeat and get through, so their messages must not
        // count as the end then.
        if (forGood) ends.insert(ends.end(), {"load config error", "load tsbytes failed"});
        const bool isStuck = client.WaitForAnyOutput(ends);
        if (isStuck) client.Signal(SIGTERM);
        // forGood compares as 0 or 1, so status 1 is accepted only when the fault lasts.
        ASSERT_THAT(client.Wait(), AnyOf(0, forGood)) << client.GetOutput() << client.GetErrors();
        // The text for EIO, which the preloaded library sets: the fault was met and its cause
        // logged.
        EXPECT_THAT(client.GetOutput(), HasSubstr("Input/output error"));
        if (!isStuck) {
            EXPECT_THAT(client.GetOutput(), HasSubstr("entry module: hello 2"));
        }
        ExpectFlaggedFilesAreWhole(cache);

        // Starts without the preloaded library, so nothing fails any more.
        ChildProcess next = Start({"--data", cache});
        ExpectRecovery(next, cache, 2);
    }
};

TEST_P(FileFailure, IsReportedAndTheNextStartRecovers) {
    Ship();
    Play();
    Replace("scripts/lib/greeting.js", "hello 1", "hello 2");
    // The new folder gives the update a directory to make.
    Write("content/raw/new/level.txt", "the second level");
    Publish();

    const std::set<std::string> operations = ListOperations();
    // With an empty list the loop would pass without testing anything.
    ASSERT_THAT(operations, Not(IsEmpty()));
    for (const std::string& operation : operations) {
        // Side by side, since the clients mostly sleep.
        auto once = std::async(std::launch::async, [&] { FailAndRecover(operation, false); });
        FailAndRecover(operation, true);
        // Also passes on an exception thrown in the other thread.
        once.get();
    }
}

INSTANTIATE_TEST_SUITE_P(Of, FileFailure,
                         Values("open", "read", "mkdir", "create", "write", "fsync", "close", "rename",
                                "remove"));

}  // namespace
}  // namespace veltrane::test
