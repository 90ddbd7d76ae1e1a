/*
 * Runs the packed sample end to end: clients, the sample's server and the build script are child
 * processes, judged by their output, exit codes and the files they leave. The fixtures build on
 * each other: Sample gives a temporary folder and a neutral environment, ServedSample adds a
 * running server whose address the clients are given, and SampleBuild packs into a folder of its
 * own. Tests that click or type create the virtual display before the client. Most clients run
 * until an awaited line appears and are then ended with SIGTERM, which has to give exit code 0.
 */
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <thread>

#include "base/files.h"
#include "base/text.h"
#include "support/http/http_server.h"
#include "support/process/virtual_display.h"

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Arguments = std::vector<std::string>;

// Takes the first list by value, so the caller's list stays as it was and the copy becomes the
// result.
Arguments Joined(Arguments first, const Arguments& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The rest of each line that begins so.
std::vector<std::string> LinesAfter(std::string_view start, const std::string& output) {
    // Only the start of a line counts, so text in the middle of one is not found. The order of the
    // output is kept, and a line that is nothing but the start gives an empty string.
    std::vector<std::string> rests;
    for (const std::string& line : Split(output, '\n')) {
        if (line.starts_with(start)) rests.push_back(line.substr(start.size()));
    }
    return rests;
}

// Until the output holds that many lines with the text, for a minute at most.
bool WaitForLines(const ChildProcess& process, std::string_view text, size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto lines = Split(process.GetOutput(), '\n');
        // Counts lines, not occurrences, over the whole output so far. That lets a caller wait for
        // the second appearance of a text that is already there once, which a plain wait for the
        // text could not tell apart.
        if (std::ranges::count_if(lines, [&](const std::string& line) {
                return line.find(text) != line.npos;
            }) >= static_cast<std::ptrdiff_t>(count))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Waits for the process to end by itself or by a signal sent earlier, so the output is complete
// when it is searched. One tagged warning is enough to fail; a test that provokes warnings has to
// check the exit code on its own.
void ExpectCleanEnd(ChildProcess& client) {
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(), Not(ContainsRegex(R"(\[(warning|error|exception|assert)\])")));
}

// A line that never comes is recorded as a failure but doesn't return early, so the client is
// still told to stop before the wait for its end. Exit code 0 after SIGTERM means that the client
// handled the signal and shut down in order, rather than being ended by it.
void ExpectToReach(ChildProcess& client, const std::string& line) {
    EXPECT_TRUE(client.WaitForOutput(line)) << line;
    client.Signal(SIGTERM);
    ExpectCleanEnd(client);
}

struct Sample : testing::Test {
    Sample() {
        // Taken out of the test process's own environment, before a derived fixture or a test
        // starts a child, so that the display and language settings of the machine don't carry
        // over into the runs.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
            unsetenv(name);
    }

    TemporaryFolder folder;
};

struct ServedSample : Sample {
    // The server prints its address on a line that ends in a slash. Waiting for the end of that
    // line makes sure that Client reads a whole address; without the wait, its at(0) could throw
    // because the line is not there yet. A failed assertion here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server.WaitForOutput("/\n")) << server.GetErrors(); }

    // Each name has a data folder of its own.
    Arguments Client(const std::string& name, const Arguments& more) const {
        const std::string address = LinesAfter("server: serving ", server.GetOutput()).at(0);
        return Joined({CLIENT_PROGRAM, "--install", PACKED_SAMPLE "/install", "--data", folder / name,
                       "res_url=" + address + "&game_id=1"},
                      more);
    }

    // The screen doubles as the name of the data folder: "download" writes
    // download/preferences.json. Client must therefore be given the same name, and the call must
    // come before the client starts.
    void StartAt(const std::string& screen) const {
        WriteFile(folder / (screen + "/preferences.json"), R"({"firstScreen": ")" + screen + "\"}");
    }

    // Started after the constructor of Sample has cleared the environment, and destroyed before
    // the temporary folder is.
    ChildProcess server{{"node", "sample/tools/serve.mjs", PACKED_SAMPLE}};
};

// The platform also names the data folder, so each client starts without files cached by the one
// before.
TEST_F(ServedSample, EachPlatformReachesTheMenu) {
    for (const char* platform : {"desktop", "android", "ios", "browser"}) {
        SCOPED_TRACE(platform);
        ChildProcess client(Client(platform, {"--headless", "--platform", platform}));
        ExpectToReach(client, "Showing menu");
        EXPECT_THAT(client.GetOutput(), HasSubstr("video event:FinishedPlaying"));
    }
}

TEST_F(ServedSample, EveryScreenOpens) {
    // Side by side, as each spends most of its time waiting for the splash video.
    std::list<std::pair<std::string, ChildProcess>> clients;
    // A file menu.ts stands for the screen "menu", so a new module is covered without a change
    // here. The list builds each process in place and never moves it as more are added.
    for (const auto& module : fs::directory_iterator("sample/src/screens")) {
        const std::string screen = module.path().stem();
        StartAt(screen);
        clients.emplace_back(screen, Client(screen, {"--headless"}));
    }
    // Without a module the loop below would check nothing and the test would pass.
    ASSERT_FALSE(clients.empty());
    for (auto& [screen, client] : clients) ExpectToReach(client, "Showing " + screen);
}

TEST_F(ServedSample, TheActivityAnswersOnAndroid) {
    StartAt("platform");
    ChildProcess client(Client("platform", {"--headless", "--platform", "android"}));
    ExpectToReach(client, R"(SDK message {"msgtype": 1})");
}

TEST_F(ServedSample, ClicksOpenAScreenAndDownloadAndEscapeGoesBack) {
    const VirtualDisplay display{"Veltrane sample"};
    ChildProcess client(Client("data", {}));
    const auto click = [&](const char* y) {
        display.Send({"mousemove", "--window", "%1", "270", y, "click", "1"});
    };

    ASSERT_TRUE(client.WaitForOutput("Showing menu"));
    click("150");
    ASSERT_TRUE(client.WaitForOutput("Showing download"));
    // Has to come before the click: it shows that opening the screen alone fetches no postcards,
    // so the request awaited next is due to the click.
    EXPECT_THAT(server.GetOutput(), Not(HasSubstr("postcards")));
    click("320");
    ASSERT_TRUE(server.WaitForOutput("postcards"));
    display.Send({"windowfocus", "%1", "key", "Escape"});
    // The menu was already shown at the start, so its line alone would match at once. Only the two
    // lines in direct succession prove that Escape led back.
    ExpectToReach(client, "Showing download\nShowing menu");
}

// Postcards that a storage cleaner took are offered for download again, rather than said to be all on the
// device, and nothing is fetched until the player asks.
TEST_F(ServedSample, TheDownloadScreenOffersAgainWhatHasGoneFromTheDevice) {
    const VirtualDisplay display{"Veltrane sample"};
    StartAt("download");
    const auto postcards = [&] {
        return std::ranges::count_if(Split(server.GetOutput(), '\n'), [](const std::string& line) {
            return line.starts_with("server: /assets/android/postcards/");
        });
    };
    // The first run fills the data folder, and the second starts on the same folder with the
    // postcards removed but the catalogue still there.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) fs::remove_all(folder / "download/postcards");
        ChildProcess client(Client("download", {}));
        ASSERT_TRUE(client.WaitForOutput("Showing download"));
        // The server lives through both runs and its output adds up, so requests are counted from
        // here: if the first run made 3, the second waits for 6. The pause that follows gives an
        // unasked request time to show.
        const auto before = postcards();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(postcards(), before) << "fetched before the player asked";
        display.Send({"mousemove", "--window", "%1", "270", "320", "click", "1"});
        ASSERT_TRUE(WaitForLines(server, "server: /assets/android/postcards/", before + 3))
            << server.GetOutput();
        // Until the client has them, and a while more, in which it flags them as downloaded.
        for (int wait = 0; wait < 100 && !exists(folder / "download/postcards/dawn.jpg.ab"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Signal(SIGTERM);
        if (run == 0) {
            ExpectCleanEnd(client);
        } else {
            // ExpectCleanEnd would fail here, since this run has to log the warning about the
            // missing folder.
            EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
            EXPECT_THAT(
                client.GetOutput(),
                HasSubstr("[warning] the folder postcards is missing from the cache, and the 3 files that "
                          "the catalogue has as downloaded below it are fetched again"));
        }
    }
}

TEST_F(ServedSample, TheGestureAndTheCodeOpenTheConsoleAndAnErrorIsReportedOnceWithTheLog) {
    const VirtualDisplay display{"Veltrane sample"};
    StartAt("diagnostics");
    ChildProcess client(Client("diagnostics", {}));
    // A key's press and its release never share a frame, so the taps of Shift let the client catch up.
    const auto send = [&](const Arguments& commands) {
        display.Send(commands);
        display.Send({"windowfocus", "%1", "key", "--repeat", "3", "Shift_L"});
    };
    const auto click = [&](const char* x, const char* y) {
        send({"mousemove", "--window", "%1", x, y, "click", "1"});
    };

    ASSERT_TRUE(client.WaitForOutput("Showing diagnostics"));
    // The gesture is four clicks near the corners of the window, clockwise from the top left. The
    // code typed next is confirmed with Return.
    for (const auto& [x, y] : {std::pair{"4", "4"}, {"535", "4"}, {"535", "955"}, {"4", "955"}}) click(x, y);
    send({"windowfocus", "%1", "type", "sample@123"});
    send({"windowfocus", "%1", "key", "Return"});
    click("484", "696");  // "Memory", which leaves a line that only the console knows
    click("496", "26");   // "Hide"
    click("270", "220");  // "Raise an error"
    click("270", "220");
    // The report goes out while the client runs on. Its success line is awaited before the
    // server's output is examined, or the checks below could look too early.
    ASSERT_TRUE(client.WaitForOutput(R"(report local log success:{"code":0})")) << client.GetOutput();
    send({"windowfocus", "%1", "key", "Escape"});
    ASSERT_TRUE(client.WaitForOutput("Showing menu"));

    EXPECT_THAT(LinesAfter("[exception] Error: the diagnostics screen", client.GetOutput()),
                testing::SizeIs(2));
    // The same error was raised twice and is logged twice, but only the first may lead to a
    // report.
    EXPECT_THAT(LinesAfter("server: crash report ", server.GetOutput()), testing::SizeIs(1));
    // This text comes from the "Memory" click, so finding it in the server's output shows that the
    // report carried the console's log. The typed code, in contrast, must appear in neither
    // output.
    EXPECT_THAT(server.GetOutput(), HasSubstr("Not supported yet"));
    EXPECT_THAT(client.GetOutput() + server.GetOutput(), Not(HasSubstr("sample@123")));
}

// One file that a screen needs fails, as after a bad upload or on a server in trouble: the player is asked,
// OK asks the server again, and once the server is mended the screen comes.
TEST_F(Sample, AFailedDownloadIsAskedAboutAndRetriedUntilTheServerIsMended) {
    struct Case {
        const char* file;
        HttpFault fault;
        const char* firstScreen;
        const char* shown;
    };
    const Case cases[] = {
        {"ui/menu.prefab_", HttpFault::NotFound, "", "Showing menu"},
        {"ui/menu.prefab_", HttpFault::ServerError, "", "Showing menu"},
        {"icons/chat.png_", HttpFault::NotFound, "", "Showing menu"},
        {"screens/download.prefab_", HttpFault::NotFound, "download", "Showing download"},
        {"screens/download.prefab_", HttpFault::ServerError, "download", "Showing download"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{}, fault {}", test.file, static_cast<int>(test.fault)));
        const fs::path data = folder / "data";
        // All cases share one folder. A file cached by the case before would not be requested
        // again, and the fault would never be met.
        fs::remove_all(data);
        WriteFile(data / "preferences.json", R"({"firstScreen": ")" + std::string(test.firstScreen) + "\"}");
        HttpServer server(PACKED_SAMPLE "/server");
        server.Spoil(test.file, test.fault);
        const VirtualDisplay display{"Veltrane sample"};
        ChildProcess client({CLIENT_PROGRAM, "--install", PACKED_SAMPLE "/install", "--data", data,
                             "res_url=" + server.Url() + "&game_id=1"});
        const auto clickOK = [&] {
            display.Send({"mousemove", "--window", "%1", "370", "546", "click", "1"});
        };
        const std::string asked = "; asking whether to try again";

        // The first question comes from the start, the second from a retry while the fault still
        // stands. The server is mended before the second click, as otherwise that retry would fail
        // too and lead to a third question.
        ASSERT_TRUE(WaitForLines(client, asked, 1)) << client.GetOutput();
        clickOK();
        ASSERT_TRUE(WaitForLines(client, asked, 2)) << client.GetOutput();
        server.Mend();
        clickOK();
        ASSERT_TRUE(client.WaitForOutput(test.shown)) << client.GetOutput();
        // Narrower than ExpectCleanEnd, because the planted fault may well leave warnings or
        // errors in the log; only exceptions are ruled out.
        EXPECT_THAT(client.GetOutput(), Not(HasSubstr("[exception]")));
        client.Signal(SIGTERM);
        EXPECT_EQ(client.Wait(), 0);
    }
}

TEST_F(Sample, ASecondRunDownloadsOnlyTheEditedScript) {
    const std::string sources = folder / "sample", packed = folder / "packed";
    // Works on a copy, as the test edits a script further down and must not touch the real
    // sources. Links are copied as links instead of being followed.
    fs::copy("sample", sources, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const auto pack = [&] {
        ChildProcess build({"node", sources + "/tools/build.mjs", TOOL_PROGRAM, packed});
        EXPECT_EQ(build.Wait(), 0) << build.GetOutput() << build.GetErrors();
        return ReadFile(packed + "/server/assets/android/version.txt");
    };
    // Nothing signals the launcher, so it has to end by itself. The result is what was requested
    // below assets/android during that run, in order.
    const auto play = [&] {
        ChildProcess launcher({"node", sources + "/tools/play.mjs", CLIENT_PROGRAM, packed});
        ExpectCleanEnd(launcher);
        return LinesAfter("server: /assets/android/", launcher.GetOutput());
    };

    EXPECT_EQ(pack(), "1");
    EXPECT_THAT(play(), Not(IsEmpty()));
    EXPECT_TRUE(fs::exists(packed + "/screenshot.png"));
    // Packing unchanged sources again must not make a new release, so the 2 further down can only
    // come from the edit.
    EXPECT_EQ(pack(), "1");

    const std::string script = sources + "/src/screens/language.ts";
    WriteFile(script, ReadFile(script) + "export const edited = true;\n");
    EXPECT_EQ(pack(), "2");
    // Exactly these two requests in this order: the catalogue of version 2, then the bundle with
    // the edited screen script. Anything else fetched would mean that files cached by the first
    // run were not used.
    EXPECT_THAT(play(), ElementsAre(StartsWith("assetbundleconfiglist_2"), StartsWith("tsbytes/screens_")));
}

struct SampleBuild : Sample {
    // Expects success, so a build that should be refused has to be started by hand, as one test
    // below does.
    void Build(const std::string& tool = TOOL_PROGRAM) const {
        ChildProcess build({"node", "sample/tools/build.mjs", tool, packed});
        EXPECT_EQ(build.Wait(), 0) << build.GetOutput() << build.GetErrors();
    }

    std::string Version() const { return ReadFile(packed / "server/assets/android/version.txt"); }

    const fs::path packed = folder / "packed";
};

// Keyed by full path, so two snapshots of the same root can be compared entry by entry. Folders
// themselves are left out.
std::map<fs::path, std::string> FilesBelow(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path());
    }
    return files;
}

TEST_F(SampleBuild, AReleasePackedByHandStaysAndTheNextBuildGoesAboveIt) {
    // Every release rewrites those that tell the clients of the latest one.
    const std::set<std::string> latest = {"version.txt", "preview_version.txt", "ts.json", "crashreport.txt"};
    // The rows build on each other: the first build makes 1, a preview packed as 2 pushes the next
    // build to 3, and a release packed as 5 pushes it to 6. The preview counts although it is not
    // the public release.
    const std::pair<Arguments, const char*> releases[] = {
        {{"--version", "2", "--preview"}, "3"},
        {{"--version", "5"}, "6"},
    };
    Build();
    for (const auto& [options, next] : releases) {
        SCOPED_TRACE(options.at(1));
        ChildProcess byHand(
            Joined({TOOL_PROGRAM, "pack", "tests/e2e/game", "--server", packed / "server"}, options));
        ASSERT_EQ(byHand.Wait(), 0) << byHand.GetErrors();
        // Taken between the packing by hand and the next build, so it also holds the files of
        // earlier releases, which must stay just as untouched.
        const auto handMade = FilesBelow(packed / "server/assets");

        Build();
        EXPECT_EQ(Version(), next);
        const auto after = FilesBelow(packed / "server/assets");
        for (const auto& [path, content] : handMade) {
            if (latest.contains(path.filename())) continue;
            const auto found = after.find(path);
            // A file that has gone and one whose content changed both fail; the first half also
            // keeps the end iterator from being read.
            EXPECT_TRUE(found != after.end() && found->second == content) << path;
        }
    }
}

TEST_F(SampleBuild, ReadsTheVersionsOfTheServerFolderAsTheToolDoes) {
    // Each build goes one above every version that the tool reads in the folder, and the tool ignores what is
    // not a decimal 32-bit number between white space.
    struct File {
        const char* name;
        const char* content;
        const char* version;
    };
    // The order matters, as each row expects one above the row before unless its own number is
    // read. "0x10" taken as 16 would give 17, but it is ignored and 3 becomes 4. " +20\n" is read,
    // so 8 jumps to 21. Some rows carry the number in the file's name instead of its content, and
    // there too "8.x" is ignored while " 30 " counts.
    const File files[] = {
        {"preview_version.txt", "99999999999999999999", "2"},
        {"preview_version.txt", "\uFEFF7", "3"},
        {"preview_version.txt", "0x10", "4"},
        {"preview_version.txt", "1e3", "5"},
        {"version.txt", "+-9", "6"},
        {"vconfig_99999999999999999999.json", "{}", "7"},
        {"assetbundleconfiglist_8.x.ab", "", "8"},
        {"preview_version.txt", " +20\n", "21"},
        {"assetbundleconfiglist_ 30 .ab", "", "31"},
    };
    Build();
    for (const File& file : files) {
        SCOPED_TRACE(file.name + (" " + std::string(file.content)));
        WriteFile(packed / "server/assets/android" / file.name, file.content);
        Build();
        EXPECT_EQ(Version(), file.version);
    }

    // The two largest values of a signed 32-bit number. Each has a message of its own, and the
    // refused build must leave version.txt at the 31 of the last row above.
    const std::pair<const char*, const char*> lastVersions[] = {
        {"2147483646", "holds version 2147483646, the last that the tool takes, so none can follow it"},
        {"2147483647", "holds version 2147483647, the last there is, so none can follow it"},
    };
    for (const auto& [last, refusal] : lastVersions) {
        WriteFile(packed / "server/assets/android/preview_version.txt", last);
        ChildProcess build({"node", "sample/tools/build.mjs", TOOL_PROGRAM, packed});
        EXPECT_EQ(build.Wait(), 1);
        EXPECT_THAT(build.GetErrors(), HasSubstr(refusal));
        EXPECT_EQ(Version(), "31");
    }
}

TEST_F(SampleBuild, CompilesAndPacksAgainOnlyWhenSomethingChanged) {
    // Another tool, though it packs the same: one that is rebuilt may well pack differently.
    const std::string otherTool = folder / "tool.sh";
    // The wrapper hands all arguments on unchanged, the quotes keeping those with spaces whole. It
    // needs the execute permission added below to be started as a program.
    WriteFile(otherTool, std::string("#!/bin/sh\nexec ") + TOOL_PROGRAM + " \"$@\"\n");
    fs::permissions(otherTool, fs::perms::owner_exec, fs::perm_options::add);

    const auto timeOf = [](const fs::path& file) {
        // A missing file gets the earliest time there is, so one that the build creates counts as
        // written, just like one that it replaces.
        return fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::min();
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        std::string tool;
        bool compiles;
        bool packs;
        const char* version;
    };
    // Each row starts from what the row before left, which is why the wrapper stays in use after
    // its own row: going back would be another change. A damaged game folder is compiled again to
    // the same result, so nothing is packed and the version stays 2. A missing install is packed
    // anew as 3, without compiling. With everything deleted no earlier version is left to go
    // above, and the count starts at 1 again.
    const Step steps[] = {
        {"none yet", [] {}, TOOL_PROGRAM, true, true, "1"},
        {"nothing", [] {}, TOOL_PROGRAM, false, false, "1"},
        {"another tool", [] {}, otherTool, true, true, "2"},
        {"the game folder deleted", [&] { fs::remove_all(packed / "game"); }, otherTool, true, false, "2"},
        {"a compiled script edited", [&] { WriteFile(packed / "game/scripts/root.js", ""); }, otherTool, true,
         false, "2"},
        {"the install deleted", [&] { fs::remove_all(packed / "install"); }, otherTool, false, true, "3"},
        {"everything deleted", [&] { fs::remove_all(packed); }, otherTool, true, true, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        // Read after the change and right before the build, so a difference afterwards is the
        // build's own doing.
        const auto compiled = timeOf(packed / "game/game.json");
        const auto published = timeOf(packed / "server/assets/android/version.txt");
        Build(step.tool);
        EXPECT_EQ(timeOf(packed / "game/game.json") != compiled, step.compiles);
        EXPECT_EQ(timeOf(packed / "server/assets/android/version.txt") != published, step.packs);
        EXPECT_EQ(Version(), step.version);
        EXPECT_TRUE(fs::exists(packed / "install/player.json"));
    }
}

}  // namespace
}  // namespace veltrane::test
