#pragma once

#include <CLI/CLI.hpp>

// Each adds one subcommand, which reports a failure by throwing.
namespace veltrane {

void AddPackCommand(CLI::App& app);
void AddPanelCommand(CLI::App& app);
void AddReferenceCommand(CLI::App& app);
void AddTypingsCommand(CLI::App& app);

}  // namespace veltrane
