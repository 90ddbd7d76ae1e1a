#include "script/module_check.h"

#include <gmock/gmock.h>

#include "script/startup_modules.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using testing::HasSubstr;

struct Case {
    const char* what;
    std::map<std::string, std::string> modules;  // "main.js" is the one checked
    std::optional<ModuleFault> fault;
};

TEST(ModuleCheck, FindsWhatWouldStopAModuleFromLoadingWithoutRunningAny) {
    const Case cases[] = {
        {"a syntax error two imports deep",
         {{"main.js", "import './ui/a.js';"},
          {"ui/a.js", "import { x } from '../lib/broken.js';"},
          {"lib/broken.js", "// texts\nexport const x = ;"}},
         ModuleFault{"lib/broken.js", 2, "SyntaxError: Unexpected token ';'"}},
        {"a syntax error in the module itself",
         {{"main.js", "let a = = 1;"}},
         ModuleFault{"main.js", 1, "SyntaxError: Unexpected token '='"}},
        {"a module that is not there",
         {{"main.js", "import './lib/a.js';\nimport { b } from './nowhere.js';"}, {"lib/a.js", ""}},
         ModuleFault{"main.js", 2, R"(cannot find the module "./nowhere.js")"}},
        {"a named export that is not there",
         {{"main.js", "\nimport { y } from './a.js';"}, {"a.js", "export const x = 1;"}},
         ModuleFault{"main.js", 2,
                     "SyntaxError: The requested module './a.js' does not provide an export named 'y'"}},
        {"an import that leaves the scripts",
         {{"main.js", "import '../outside.js';"}, {"../outside.js", ""}},
         ModuleFault{"main.js", 1, R"(the module "../outside.js" lies outside the scripts)"}},
        {"a cycle, JSON, a folder's index and a module that throws when it runs",
         {{"main.js",
           "import { b } from './b.js'; import data from './d.json'; import './page';\n"
           "export const a = 1; throw new Error('not run');"},
          {"b.js", "import { a } from './main.js'; export const b = () => a;"},
          {"d.json", "{\"price\": 40}"},
          {"page/index", "export default await import('./nowhere.js');"}},
         std::nullopt},
    };
    for (const Case& test : cases) {
        test::MemoryLoader loader(test.modules);
        const std::string main[] = {"main.js"};
        const std::optional<ModuleFault> found = CheckModules(loader, main);
        ASSERT_EQ(found.has_value(), test.fault.has_value())
            << test.what << ": " << (found ? found->message : "");
        if (!found) continue;
        EXPECT_EQ(found->module, test.fault->module) << test.what;
        EXPECT_EQ(found->line, test.fault->line) << test.what;
        EXPECT_EQ(found->message, test.fault->message) << test.what;
    }
}

TEST(ModuleCheck, TakesTheBridgesOwnModules) {
    std::map<std::string, std::string> modules;
    std::vector<std::string> names;
    for (const StartupModule& module : StartupModules()) {
        modules.emplace(module.name, module.source);
        names.emplace_back(module.name);
    }
    test::MemoryLoader loader(modules);
    const auto found = CheckModules(loader, names);
    EXPECT_FALSE(found) << found->module << ':' << found->line << ": " << found->message;
}

}  // namespace
}  // namespace veltrane
