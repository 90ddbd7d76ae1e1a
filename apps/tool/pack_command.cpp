#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "commands.h"
#include "pack/pack.h"

namespace veltrane {
namespace {

// On a terminal one line counts up; a log gets a line for each quarter.
void ShowProgress(std::string_view phase, size_t done, size_t total) {
    static const bool onTerminal = isatty(STDOUT_FILENO);
    if (!onTerminal && done * 4 / total == (done - 1) * 4 / total) return;
    fmt::print("{} {}/{}{}", phase, done, total, onTerminal && done < total ? '\r' : '\n');
    std::fflush(stdout);
}

}  // namespace

void AddPackCommand(CLI::App& app) {
    const auto options = std::make_shared<pack::Options>();
    CLI::App& command = *app.add_subcommand("pack", "Turn a game folder into a server folder and an install");
    command.add_option("GAME_DIR", options->game, "The folder with game.json")->required();
    // Read by the tool, so that a number out of range gets the same line as any other.
    const auto version = std::make_shared<std::string>();
    command.add_option("--version", *version, "The catalogue version, from 1 to 2147483646")->required();
    command.add_option("--server", options->server, "The folder that the web server hands out")->required();
    command.add_option("--install", options->install, "Also write the install, into this folder");
    command.add_flag("--preview", options->preview, "Publish to preview clients only");
    command.callback([options, version] {
        options->version = pack::ParseVersion(*version);
        fmt::print("{}", pack::Pack(*options, &ShowProgress).ToString());
    });
}

}  // namespace veltrane
