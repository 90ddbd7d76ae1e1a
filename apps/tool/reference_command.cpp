/*
 * Writes the component reference, generated from the registered types, to the file named on the
 * command line. The path is held by a shared pointer, since the callback runs only after the
 * function that sets it up has returned.
 */
#include <memory>
#include <string>

#include "base/files.h"
#include "commands.h"
#include "script/component_reference.h"
#include "shell/scripting/class_registers.h"

namespace veltrane {

void AddReferenceCommand(CLI::App& app) {
    const auto output = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "reference", "Write the Markdown reference of the components that layouts can use");
    command->add_option("OUT.md", *output, "The file to write")->required();
    command->callback([output] { WriteFile(*output, WriteComponentReference(RegisteredTypes())); });
}

}  // namespace veltrane
