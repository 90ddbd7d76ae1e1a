#include "script/module_check.h"

#include <fmt/format.h>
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

// `require` runs a file as the body of a function, sloppy unless it says otherwise, and parses JSON. The
// check compiles the same texts as the environment does, so both refuse the same files.
TEST(ModuleCheck, CompilesCommonJsAndParsesJsonAsTheEnvironmentDoes) {
    struct Case {
        const char* name;
        std::string text;
        std::string fault;  // empty when it loads
    };
    const Case cases[] = {
        {"lib.cjs", "exports.v = 010;\nif (exports.v) return;", ""},
        {"lib.cjs", "'use strict';\nexports.v = 010;",
         "SyntaxError: Octal literals are not allowed in strict mode."},
        {"lib.cjs", "exports.v = 1;\nlet a = ;", "SyntaxError: Unexpected token ';'"},
        {"lib.cjs", "export const v = 1;", "SyntaxError: Unexpected token 'export'"},
        // What closes the function early compiles in both.
        {"lib.cjs", "}); (function () {", ""},
        {"lib.json", "{\"price\": 40}", ""},
        {"lib.json", "{\"price\": 40,}", "SyntaxError: Unexpected token } in JSON at position 13"},
        {"lib.json", "", "SyntaxError: Unexpected end of JSON input"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const std::map<std::string, std::string> files{{test.name, test.text}};
        test::MemoryLoader loader(files);
        const ScriptKind kind =
            std::string_view(test.name).ends_with(".json") ? ScriptKind::Json : ScriptKind::CommonJs;
        const ScriptToCheck scripts[] = {{test.name, kind}};
        const std::optional<ModuleFault> found = CheckModules(loader, scripts);
        EXPECT_EQ(found ? found->message : "", test.fault);

        test::ScriptFixture script;
        script.AddModule(test.name, test.text);
        // The environment gives the message of the SyntaxError.
        const std::string thrown = script.ErrorOf(fmt::format("require('./{}');", test.name));
        EXPECT_EQ(thrown.empty() ? "" : "SyntaxError: " + thrown, test.fault);
    }
}

TEST(ModuleCheck, NamesTheModuleAndTheLineOfAFault) {
    const std::string deep = "export const x = " + std::string(20000, '(') + "1" + std::string(20000, ')');
    std::map<std::string, std::string> files{
        {"main.js", "import './a.js';\nimport data from './b.json';"},
        {"a.js", ""},
        {"b.json", "{\n  \"a\": 1,\n  \"b\": x\n}"},
        {"deep.js", deep},
        {"old.cjs", "exports.a = 1;\n\nexports.b = ;"},
        // What a file calls itself is not where it is.
        {"named.cjs", "exports.a = 1;\n//# sourceURL=zzz.js\nexports.b = ;"},
        {"named.js", "//# sourceURL=undefined\nlet a = ;"},
        {"links.js", "import './a.js';\nimport { nothing } from './a.js';\n//# sourceURL=zzz.js"},
    };
    test::MemoryLoader loader(files);
    struct Case {
        ScriptToCheck script;
        ModuleFault fault;
    };
    const Case cases[] = {
        {{"main.js"}, {"b.json", 3, "SyntaxError: Unexpected token x in JSON at position 19"}},
        {{"deep.js"},
         {"deep.js", 0,
          "RangeError: Maximum call stack size exceeded: its code nests deeper than the client's engine can "
          "compile"}},
        {{"old.cjs", ScriptKind::CommonJs}, {"old.cjs", 3, "SyntaxError: Unexpected token ';'"}},
        {{"named.cjs", ScriptKind::CommonJs}, {"named.cjs", 3, "SyntaxError: Unexpected token ';'"}},
        {{"named.js"}, {"named.js", 2, "SyntaxError: Unexpected token ';'"}},
        {{"links.js"},
         {"links.js", 2,
          "SyntaxError: The requested module './a.js' does not provide an export named 'nothing'"}},
    };
    for (const Case& test : cases) {
        const ScriptToCheck scripts[] = {test.script};
        const std::optional<ModuleFault> found = CheckModules(loader, scripts);
        ASSERT_TRUE(found) << test.script.name;
        EXPECT_EQ(found->module, test.fault.module);
        EXPECT_EQ(found->line, test.fault.line) << test.script.name;
        EXPECT_EQ(found->message, test.fault.message);
    }

    // Every static import, spelt as the module spells it.
    files["b.json"] = "[]";
    std::vector<std::string> imports;
    const ScriptToCheck main[] = {{"main.js"}};
    EXPECT_FALSE(CheckModules(loader, main, [&](const ModuleImport& import) {
        imports.push_back(
            fmt::format("{}:{} {} {}", import.referrer, import.line, import.specifier, import.path));
    }));
    EXPECT_THAT(imports, testing::ElementsAre("main.js:1 ./a.js a.js", "main.js:2 ./b.json b.json"));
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
