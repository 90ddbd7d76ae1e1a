#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/http/http_server.h"
#include "support/process/child_process.h"

namespace veltrane::test {

using Arguments = std::vector<std::string>;

// A copy of the game in tests/e2e/game, the real tool to pack it, a server, and the real client to play it.
// Unless a test replaces it, the entry module logs "entry module: hello 1", downloads the raw files and
// quits. The install holds only the loading view, its picture and the message box.
class TinyGame : public testing::Test {
protected:
    TinyGame();

    // These two change a file of the game, from the next Ship or Publish on.
    void Write(const std::string& path, std::string_view content) const;
    void Replace(const std::string& path, std::string_view text, std::string_view replacement) const;

    // Packs the next version for the server, counting from 1.
    void Publish() { Pack({}); }
    // The same, and makes the install from it.
    void Ship() { Pack({"--install", install}); }

    // Makes `root` of the boot scene run this module, and gives the scripts an empty one of that name.
    void NameTheEntryModule(const std::string& name) const;
    // An install whose entry module is "main", and a later release on the server whose scripts lack it.
    void ShipAndDropTheEntryModule();

    // The client's command line for a window; later options override earlier ones.
    Arguments Command(const Arguments& more = {}) const;
    // Headless.
    ChildProcess Start(Arguments more = {}) const;
    // Runs the client headless until it quits, expects status 0, and gives its log.
    std::string Play(const Arguments& more = {}) const;

    // What the server was asked for since the last call, by catalogue key: the assets and the catalogue.
    std::multiset<std::string> TakeDownloads();

    // How many times a soak test repeats: $VELTRANE_ROUNDS, or else `usual`.
    static int Rounds(int usual);

    const TemporaryFolder folder;
    const std::filesystem::path game = folder / "game", install = folder / "install", data = folder / "data";
    HttpServer server{folder / "server"};

private:
    void Pack(const Arguments& more);

    int version = 0;
    size_t requestsTaken = 0;
};

size_t CountOf(std::string_view text, std::string_view part);

// For a client's log without a warning, an error or an exception.
inline auto HasNoProblems() {
    return testing::Not(testing::ContainsRegex(R"(\[(warning|error|exception)\])"));
}

// For a log in which no stack follows an error: one that the client is not at fault for, or none at all.
inline auto HasNoStack() { return testing::Not(testing::ContainsRegex("\\[error\\][^\n]*\n    ")); }

}  // namespace veltrane::test
