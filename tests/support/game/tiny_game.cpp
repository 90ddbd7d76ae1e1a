/*
 * Gives each test its own copy of a small game, packs that copy with the real tool, and plays it
 * with the real client against a local server. Edits touch only the copy and reach the client once
 * Pack has run. Downloads are judged afterwards from the server's request log, of which
 * `requestsTaken` marks the part already reported.
 */
#include "support/game/tiny_game.h"

#include <re2/re2.h>

#include <cstdlib>

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

namespace veltrane::test {

// The source path is relative, so the test program must run from the folder that holds `tests`.
TinyGame::TinyGame() { copy("tests/e2e/game", game, std::filesystem::copy_options::recursive); }

void TinyGame::Write(const std::string& path, std::string_view content) const {
    WriteFile(game / path, content);
}

void TinyGame::Replace(const std::string& path, std::string_view text, std::string_view replacement) const {
    const std::string content = ReadFile(game / path);
    // A text that is gone from the game fails the test here, where an edit without effect would
    // let it pass for the wrong reason.
    if (CountOf(content, text) == 0) throw Error(path + " does not hold " + std::string(text));
    Write(path, ReplaceAll(content, text, replacement));
}

void TinyGame::Pack(const Arguments& more) {
    Arguments command{TOOL_PROGRAM, "pack", game, "--server", folder / "server"};
    command.insert(command.end(), {"--version", std::to_string(++version)});
    command.insert(command.end(), more.begin(), more.end());
    ChildProcess tool(command);
    if (tool.Wait() != 0) throw Error("packing failed: " + tool.GetErrors());
}

void TinyGame::NameTheEntryModule(const std::string& name) const {
    Write("builtin/root.scene",
          R"({"children": [{"name": "root", "components": [{"type": "root", "RootScript": ")" + name +
              R"("}]}]})");
    // A script that the game or the test already has under this name is kept.
    if (!exists(game / "scripts" / (name + ".js"))) Write("scripts/" + name + ".js", "");
}

void TinyGame::ShipAndDropTheEntryModule() {
    NameTheEntryModule("main");
    Ship();
    NameTheEntryModule("root");
    // Only the copy loses the script. The install was made by Ship before this, so it still has
    // "main", while the server's next version does not.
    std::filesystem::remove(game / "scripts/main.js");
    Publish();
}

Arguments TinyGame::Command(const Arguments& more) const {
    Arguments command{CLIENT_PROGRAM, "--install", install, "--data", data};
    command.push_back("res_url=" + server.Url() + "&game_id=7");
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

ChildProcess TinyGame::Start(Arguments more) const {
    more.push_back("--headless");
    return ChildProcess(Command(more));
}

std::string TinyGame::Play(const Arguments& more) const {
    ChildProcess client = Start(more);
    EXPECT_EQ(client.Wait(), 0) << client.GetOutput() << client.GetErrors();
    return client.GetOutput();
}

std::multiset<std::string> TinyGame::TakeDownloads() {
    // The hash is cut out to give the key: "assets/android/lib/a_0f3c.bytes" becomes
    // "lib/a.bytes". A name such as "vconfig_2.json" fits too, as 2 is a hex digit, so its stem is
    // ruled out below.
    const RE2 hashed(R"(assets/android/(.+)_[0-9a-f]+(\.\w+))");
    const std::vector<HttpRequest> requests = server.Requests();
    std::multiset<std::string> keys;
    for (; requestsTaken < requests.size(); ++requestsTaken) {
        std::string stem, extension;
        if (RE2::FullMatch(requests[requestsTaken].path, hashed, &stem, &extension) && stem != "vconfig")
            keys.insert(stem + extension);
    }
    return keys;
}

int TinyGame::Rounds(int usual) {
    const char* asked = std::getenv("VELTRANE_ROUNDS");
    // A value that is no number fails here instead of quietly giving `usual`.
    return asked ? ParseInt32(asked).value() : usual;
}

size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    // Matches do not overlap: "aa" counts twice in "aaaa". `part` must not be empty, since its
    // length moves the search on.
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace veltrane::test
