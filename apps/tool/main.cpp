/*
 * Registers the four subcommands on one CLI11 app and parses the command line. The work of a
 * subcommand runs as a callback inside parse, so its exceptions reach the handlers below.
 */
#include <fmt/format.h>

#include "commands.h"

int main(int argc, char** argv) {
    CLI::App app("Tools for making games with Veltrane", "veltrane-tool");
    app.require_subcommand(1);
    veltrane::AddPackCommand(app);
    veltrane::AddPanelCommand(app);
    veltrane::AddReferenceCommand(app);
    veltrane::AddTypingsCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, with code 0. Real usage mistakes give
        // 2, apart from the 1 of a command that failed.
        return app.exit(error) == 0 ? 0 : 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltrane-tool: {}\n", error.what());
        return 1;
    }
    return 0;
}
