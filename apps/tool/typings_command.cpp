/*
 * Writes the TypeScript declarations, generated from the registered types, to the file named on
 * the command line. As the callback runs later, during parsing, it holds a share of the path that
 * parsing fills in.
 */
#include <memory>
#include <string>

#include "base/files.h"
#include "commands.h"
#include "script/typings.h"
#include "shell/scripting/class_registers.h"

namespace veltrane {

void AddTypingsCommand(CLI::App& app) {
    const auto output = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("typings", "Write the TypeScript declarations of all that scripts can use");
    command->add_option("OUT.d.ts", *output, "The file to write")->required();
    command->callback([output] { WriteFile(*output, WriteTypings(RegisteredTypes())); });
}

}  // namespace veltrane
