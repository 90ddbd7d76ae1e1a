/*
 * Checks that preferences outlive the process, by saving them, dropping what is in memory and
 * reading the file back. The fixture points Application::persistentDataPath at a temporary folder,
 * and Restart stands for a new run, so values seen after it come from preferences.json. Tests that
 * spoil the file or its folder do so before the next Restart or Save, then compare the logged
 * problems with what they expect.
 */
#include "engine/platform/preferences.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>

#include "base/files.h"
#include "base/maths.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct StoredPreferences : testing::Test {
    StoredPreferences() { Restart(); }
    // The body runs before the members are destroyed, so the path is cleared while the folder
    // object still exists.
    ~StoredPreferences() override { Application::persistentDataPath.clear(); }

    // Forgets what is in memory, as a killed process would.
    void Restart() {
        Application::persistentDataPath.clear();
        // This lookup has to happen while the path is empty. With the two assignments back to
        // back, Preferences would meet the same path as before and could keep its values.
        Preferences::HasKey("");
        Application::persistentDataPath = folder.Path();
    }

    TemporaryFolder folder;
    // Initialised from folder, which must therefore be declared first.
    const std::filesystem::path file = folder / "preferences.json";
};

TEST_F(StoredPreferences, SavedValuesKeepTheirKindAcrossRuns) {
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetFloat("endless", infinity);
    // The text starts like a number and holds characters that JSON must escape, under a key
    // outside ASCII.
    Preferences::SetString("语言", "7\n\"");
    Preferences::SetInt("deleted", 1);
    Preferences::DeleteKey("deleted");
    Preferences::Save();
    Preferences::SetInt("unsaved", 1);
    Restart();

    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("endless"), infinity);
    EXPECT_EQ(Preferences::GetString("语言"), "7\n\"");
    EXPECT_EQ(Preferences::GetString("int", "other kind"), "other kind");
    EXPECT_FALSE(Preferences::HasKey("deleted") || Preferences::HasKey("unsaved"));
}

TEST_F(StoredPreferences, ShutdownSavesEvenWhatLaterShutdownWorkChanges) {
    Preferences::SetInt("early", 1);
    FrameLoop::Add(Stage::Shutdown, [] { Preferences::SetInt("late", 2); });
    FrameLoop::Shutdown();
    Restart();
    // 1 + 2 = 3 needs both values in the file, although the second is set while Shutdown is
    // already running.
    EXPECT_EQ(Preferences::GetInt("early") + Preferences::GetInt("late"), 3);
}

TEST_F(StoredPreferences, ADamagedFileIsLoggedAndReadAsEmpty) {
    for (const char* content :
         {"", R"({"a": 1, "b)", "[1]", R"({"a": 1, "b": null})", R"({"a": {"float": "x"}})"}) {
        WriteFile(file, content);
        Restart();
        // One bad entry discards the whole file: the sound "a": 1 beside "b": null is not kept
        // either.
        EXPECT_FALSE(Preferences::HasKey("a")) << content;
        EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("damaged"))) << content;
    }
}

TEST_F(StoredPreferences, AFailedSaveIsLoggedAndTriedAgain) {
    Preferences::SetInt("a", 1);
    std::filesystem::remove_all(folder.Path());
    WriteFile(folder.Path(), "a file where the data folder must be");
    Preferences::Save();
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr(folder.Path().string())));

    std::filesystem::remove(folder.Path());
    std::filesystem::create_directory(folder.Path());
    // Nothing is set again before this call, so the failed save must have left the change pending.
    Preferences::Save();
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

// Something else has put there what is no file of ours: one that would block the read or never end, or one
// larger than a save writes. It is taken away unread, with one line, and the next save writes the file.
TEST_F(StoredPreferences, WhatIsNoFileOfOursIsTakenAwayAndTheNextSaveWritesTheFile) {
    // A null line expects no logged problem: that case blocks preferences.json.~writing, not the
    // name that is read.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
        {[&] { WriteFile(file / "inside", "x"); }, "a folder"},
        {[&] { WriteFile(file.string() + ".~writing/inside", "x"); }, nullptr},
        {[&] {
             WriteFile(file, "");
             // Gives the file its size, 3 * 2^30 = 3221225472 bytes, without writing that much
             // data.
             std::filesystem::resize_file(file, 3ull << 30);
         },
         "a file of 3221225472 bytes"},
    };
    for (const auto& [plant, line] : cases) {
        plant();
        Restart();
        EXPECT_FALSE(Preferences::HasKey("a"));
        // Both matchers are built whichever one is chosen, so HasSubstr must be given "" instead
        // of a null pointer.
        EXPECT_THAT(TakeProblems(),
                    testing::Conditional(line != nullptr, ElementsAre(HasSubstr(line ? line : "")),
                                         testing::IsEmpty()));
        Preferences::SetInt("a", 1);
        Preferences::Save();
        EXPECT_THAT(TakeProblems(), testing::IsEmpty());
        Restart();
        EXPECT_EQ(Preferences::GetInt("a"), 1);
        // Frees the name for the next case, which may need to create a folder there.
        std::filesystem::remove(file);
    }
}

TEST_F(StoredPreferences, AreNotSavedLargerThanTheyAreRead) {
    Preferences::SetString("small", "kept");
    Preferences::Save();
    // 17 << 20 is 17825792 characters, too many to save. The refused save must leave the earlier
    // file intact, since "small" is read from it below.
    Preferences::SetString("large", std::string(17 << 20, 'x'));
    Preferences::Save();
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("the preferences are not saved")));
    Restart();
    EXPECT_EQ(Preferences::GetString("small"), "kept");
}

}  // namespace
}  // namespace veltrane::test
