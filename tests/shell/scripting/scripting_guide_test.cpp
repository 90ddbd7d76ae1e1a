/*
 * Takes the TypeScript blocks out of the scripting guide, writes each to a file of its own and
 * compiles them all in one run against the generated typings.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "script/typings.h"
#include "shell/scripting/class_registers.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

// Relative, as is the path of the compiler below, so the test has to run from the top folder of
// the repository.
constexpr char guide[] = "docs/scripting.md";

struct Example {
    size_t line;  // of the guide, where the block's code begins
    std::string code;
};

std::vector<Example> ExamplesIn(const std::string& page) {
    std::vector<Example> examples;
    const std::vector<std::string> lines = Split(page, '\n');
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index] != "```ts") continue;
        Example example{index + 2, ""};
        while (++index < lines.size() && lines[index] != "```") example.code += lines[index] + "\n";
        examples.push_back(std::move(example));
    }
    return examples;
}

// Each example is a module of its own, as a game's module would be, so it may await at its top.
TEST(ScriptingGuide, EveryExampleCompilesAgainstTheTypings) {
    const test::TemporaryFolder folder;
    const std::vector<Example> examples = ExamplesIn(ReadFile(guide));
    // Without a minimum, a change of the fence style would leave nothing to compile and the test
    // would still pass.
    ASSERT_GE(examples.size(), 10u) << "the examples are blocks that begin with ```ts";

    std::string files;
    for (const Example& example : examples) {
        const std::string name = "line_" + std::to_string(example.line) + ".ts";
        // The empty export makes even a block without imports a module, so equal names in two
        // examples do not clash.
        WriteFile(folder / name, example.code + "export {};\n");
        // Starts with a comma because native.d.ts comes first in the list.
        files += ", \"" + name + "\"";
    }
    WriteFile(folder / "native.d.ts", WriteTypings(RegisteredTypes()));
    // The options of the sample's own tsconfig.json.
    WriteFile(folder / "tsconfig.json", R"({"compilerOptions": {"strict": true, "noEmit": true,
        "target": "ES2022", "module": "ES2022", "moduleResolution": "bundler", "lib": ["ES2022"], "types": []},
        "files": ["native.d.ts")" + files + "]}");

    const std::string report = (folder / "tsc.txt").string();
    const std::string command = "sample/node_modules/.bin/tsc --pretty false -p '" +
                                (folder / "tsconfig.json").string() + "' > '" + report + "' 2>&1";
    // The report is read only on failure, when the text after the macro is evaluated.
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "An example of " << guide
        << " does not compile; line_N.ts is the block whose code begins on line N:\n"
        << ReadFile(report);
}

}  // namespace
}  // namespace veltrane
