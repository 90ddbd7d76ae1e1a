/*
 * Checks that CheckModules finds what would stop scripts from loading, and that it agrees with a
 * real script environment about the same texts. The tests fill a MemoryLoader with texts by path,
 * pass the names to start from to CheckModules and compare the module, line and message of the
 * fault, where an empty optional means that everything loads. Three tests then give the same texts
 * to a ScriptFixture and load them for real, so wording or line numbers that change on one side
 * alone fail here. CommonJsExportNames, which reads export names from a text without running it,
 * is also tested directly.
 */
#include "script/module_check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "script/module_source.h"
#include "script/script_error.h"
#include "script/startup_modules.h"
#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using testing::HasSubstr;

// One set of files and the verdict expected for it. The keys of `modules` are paths from the root
// of the scripts, and imports inside the texts are resolved against the file that holds them:
// '../lib/broken.js' in ui/a.js means lib/broken.js.
struct Case {
    const char* what;
    std::map<std::string, std::string> modules;  // "main.js" is the one checked
    // Empty when main.js and all that it imports should load.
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
    // A fresh loader for each case keeps the files of one case from satisfying the imports of
    // another.
    for (const Case& test : cases) {
        test::MemoryLoader loader(test.modules);
        const std::string main[] = {"main.js"};
        const std::optional<ModuleFault> found = CheckModules(loader, main);
        // This has to be an ASSERT: the lines below dereference both optionals, which is only
        // allowed once they are known to be filled or empty together. The first mismatch therefore
        // ends the test, and later cases are not tried.
        ASSERT_EQ(found.has_value(), test.fault.has_value())
            << test.what << ": " << (found ? found->message : "");
        // Both are empty here, so there is no fault to compare.
        if (!found) continue;
        EXPECT_EQ(found->module, test.fault->module) << test.what;
        EXPECT_EQ(found->line, test.fault->line) << test.what;
        EXPECT_EQ(found->message, test.fault->message) << test.what;
    }
}

// `require` runs a file as the body of a function, sloppy unless it says otherwise, and parses JSON. The
// check compiles the same texts as the environment does, so both refuse the same files, at the same place.
TEST(ModuleCheck, CompilesCommonJsAndParsesJsonAsTheEnvironmentDoes) {
    // Hides the Case of the enclosing namespace inside this test.
    struct Case {
        const char* name;
        std::string text;
        // Written without the file name and without "SyntaxError: ", as both are added or cut off
        // when the texts are compared below.
        std::string fault;  // "line: words"; empty when it loads
    };
    const Case cases[] = {
        {"lib.cjs", "exports.v = 010;\nif (exports.v) return;", ""},
        {"lib.cjs", "'use strict';\nexports.v = 010;", "2: Octal literals are not allowed in strict mode."},
        {"lib.cjs", "exports.v = 1;\nlet a = ;", "2: Unexpected token ';'"},
        {"lib.cjs", "export const v = 1;",
         "1: Unexpected token 'export'; it is an ES module, which require cannot load: import it, kept as "
         ".js or "
         ".mjs, as a .cjs is always CommonJS"},
        {"lib.js", "\nimport './lib.cjs';",
         "2: Cannot use import statement outside a module; it is an ES module, which require cannot load: "
         "import "
         "it"},
        // What closes the function early compiles in both.
        {"lib.cjs", "}); (function () {", ""},
        {"lib.cjs", "#!/usr/bin/env node\nexports.v = 1;", ""},
        {"lib.cjs", "#!/usr/bin/env node\nlet a = ;", "2: Unexpected token ';'"},
        {"lib.json", "{\"price\": 40}", ""},
        {"lib.json", "{\n\"price\": 40,}", "2: Unexpected token } in JSON at position 14"},
        {"lib.json", "", "1: Unexpected end of JSON input"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // The extra empty lib.cjs is there for the case whose text imports it. Where the case is
        // itself called lib.cjs the key comes twice, and the test needs the case's own text,
        // listed first, to be the one that stays.
        const std::map<std::string, std::string> files{{test.name, test.text}, {"lib.cjs", ""}};
        test::MemoryLoader loader(files);
        // Only the ending .json changes the kind. The lib.js case is thus checked as CommonJs too,
        // which is what makes its `import` statement a fault.
        const ScriptKind kind =
            std::string_view(test.name).ends_with(".json") ? ScriptKind::Json : ScriptKind::CommonJs;
        const ScriptToCheck scripts[] = {{test.name, kind}};
        const std::optional<ModuleFault> found = CheckModules(loader, scripts);
        // The common form for both sides, such as "lib.cjs:2: Unexpected token ';'", or an empty
        // string when the file should load.
        const std::string expected = test.fault.empty() ? "" : fmt::format("{}:{}", test.name, test.fault);
        // The check starts its message with the error's name while the environment's message is
        // compared without it, so the 13 characters of "SyntaxError: " are cut off here. They are
        // cut by length, not by content: substr throws if a message is shorter than that, and a
        // fault with another error name would lose the wrong characters.
        EXPECT_EQ(found ? fmt::format("{}:{}: {}", found->module, found->line,
                                      found->message.substr(std::string_view("SyntaxError: ").size()))
                        : "",
                  expected);

        // Only the case's own file is added. That is enough, since a file that does not compile
        // never gets as far as its imports.
        test::ScriptFixture script;
        script.AddModule(test.name, test.text);
        // The environment names the file and the line in the message of the SyntaxError.
        EXPECT_EQ(script.ErrorOf(fmt::format("require('./{}');", test.name)), expected);
    }
}

// An imported `.cjs` is CommonJS: `require` runs it once, and the import gives its `module.exports` as the
// default export, with the names that its text assigns as named exports. The check and a real environment
// take the same texts alike: each case's "main.js" either loads, and puts `result`, or fails in both.
TEST(ModuleCheck, AnImportedCjsIsCommonJsInTheCheckAndTheClient) {
    // A case fills either `result` or both `fault` and `thrown`; the strings left empty are
    // compared as well, and so assert that the other outcome did not happen.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string result;  // what main.js gives when it loads
        std::string fault;   // as the check names it, "module:line: message"
        // Kept apart from `fault` because the two sides place the file differently: for a text
        // that does not compile the check gives "c.cjs:2: SyntaxError: ..." and the environment
        // "SyntaxError: c.cjs:2: ...". For a name that an import cannot find, the environment's
        // text has no main.js line at all.
        std::string thrown;  // what the environment throws, in part
    };
    // Results are arrays turned into text, hence the commas. In the first case `y` is among the
    // keys although the file returns before it assigns `exports.y`: the names come from the text,
    // not from the run. In the third, the final 1 is `runs`, which the file raises each time it is
    // run; a static import, a require and a dynamic import of it together must leave it at 1.
    const Case cases[] = {
        {"a namespace, from CommonJS that only a function body may hold",
         {{"main.js",
           "import * as c from './c.cjs';\nglobalThis.result = [c.x, c.default.x, Object.keys(c)];"},
          {"c.cjs", "exports.x = 5;\nif (exports.x) return;\nexports.y = 6;"}},
         "5,5,default,x,y"},
        {"the default export is module.exports",
         {{"main.js", "import c from './lib/c.cjs';\nglobalThis.result = c();"},
          {"lib/c.cjs", "module.exports = function () { return 7; };"}},
         "7"},
        {"named exports in the ways a text assigns them, and one module.exports for import and require",
         {{"main.js",
           "import c, { x, y, z, q } from './lib/c.cjs';\nimport { a, b, d } from './o.cjs';\n"
           "globalThis.result = [x, y, z, q, a, b, d, c === import.meta.require('./lib/c.cjs'), "
           "c === (await import('./lib/c.cjs')).default, runs];"},
          {"lib/c.cjs",
           "globalThis.runs = (globalThis.runs ?? 0) + 1;\nmodule.exports.x = 1;\n"
           "Object.defineProperty(exports, 'y', { enumerable: true, get: () => 2 });\n"
           "exports['q'] = 4; // exports.hidden = 0;\nconst text = 'exports.none = 1';\n"
           "module.exports.z = 3;"},
          {"o.cjs", "const a = 1, b = 2;\nmodule.exports = { a, b: b, 'd': a };"}},
         "1,2,3,4,1,2,1,true,true,1"},
        {"a name that the text does not assign",
         {{"main.js", "\nimport { y } from './c.cjs';"}, {"c.cjs", "exports.x = 1;\nexports.z = 2;"}},
         "",
         "main.js:2: SyntaxError: The requested module './c.cjs' does not provide an export named 'y'; c.cjs "
         "is CommonJS: its module.exports is the default export, and its text assigns the names x, z",
         "SyntaxError: The requested module './c.cjs' does not provide an export named 'y'; c.cjs is "
         "CommonJS: its module.exports is the default export, and its text assigns the names x, z"},
        {"a name from a text that assigns none",
         {{"main.js", "import { y } from './c.cjs';"}, {"c.cjs", "module.exports = 1;"}},
         "",
         "main.js:1: SyntaxError: The requested module './c.cjs' does not provide an export named 'y'; c.cjs "
         "is CommonJS: its module.exports is the default export, and its text assigns no names",
         "its text assigns no names"},
        {"an ES module kept as .cjs",
         {{"main.js", "import c from './c.cjs';"}, {"c.cjs", "\nexport default 1;"}},
         "",
         "c.cjs:2: SyntaxError: Unexpected token 'export'; it is an ES module, which require cannot load: "
         "import it, kept as .js or .mjs, as a .cjs is always CommonJS",
         "SyntaxError: c.cjs:2: Unexpected token 'export'; it is an ES module, which require cannot load: "
         "import it, kept as .js or .mjs, as a .cjs is always CommonJS"},
        {"CommonJS that does not compile",
         {{"main.js", "import './c.cjs';"}, {"c.cjs", "exports.x = 1;\nexports.y = ;"}},
         "",
         "c.cjs:2: SyntaxError: Unexpected token ';'",
         "SyntaxError: c.cjs:2: Unexpected token ';'"},
        {"an ES module kept as .cjs, imported by name",
         {{"main.js", "import { a } from './c.cjs';"}, {"c.cjs", "\nexport const a = 1;"}},
         "",
         "c.cjs:2: SyntaxError: Unexpected token 'export'; it is an ES module, which require cannot load: "
         "import it, kept as .js or .mjs, as a .cjs is always CommonJS",
         "SyntaxError: c.cjs:2: Unexpected token 'export'; it is an ES module, which require cannot load: "
         "import it, kept as .js or .mjs, as a .cjs is always CommonJS"},
        {"a CommonJS library kept as .js",
         {{"main.js", "import d from './lib/d.js';"}, {"lib/d.js", "module.exports = function () {};"}},
         "",
         "main.js:1: SyntaxError: The requested module './lib/d.js' does not provide an export named "
         "'default'; lib/d.js assigns module.exports, as CommonJS does, but an import takes only a .cjs for "
         "CommonJS: keep a CommonJS library as .cjs",
         "SyntaxError: The requested module './lib/d.js' does not provide an export named 'default'; "
         "lib/d.js assigns module.exports, as CommonJS does, but an import takes only a .cjs for CommonJS: "
         "keep a CommonJS library as .cjs"},
        {"a hashbang, as a library's command-line file begins",
         {{"main.js",
           "import { x } from './bin.cjs';\nglobalThis.result = [x, import.meta.require('./bin.cjs').x];"},
          {"bin.cjs", "#!/usr/bin/env node\nexports.x = 1;"}},
         "1,1"},
        {"a hashbang before a fault",
         {{"main.js", "import './bin.cjs';"},
          {"bin.cjs", "#!/usr/bin/env node\nexports.x = 1;\nexports.y = ;"}},
         "",
         "bin.cjs:3: SyntaxError: Unexpected token ';'",
         "SyntaxError: bin.cjs:3: Unexpected token ';'"},
    };
    // No ASSERT is used in this loop, so one failing case does not hide the ones after it.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test::MemoryLoader loader(test.files);
        const std::string main[] = {"main.js"};
        const std::optional<ModuleFault> found = CheckModules(loader, main);
        EXPECT_EQ(found ? fmt::format("{}:{}: {}", found->module, found->line, found->message) : "",
                  test.fault);

        // The environment gets exactly the files that the check has just seen, including main.js,
        // which the line run below imports.
        test::ScriptFixture script;
        for (const auto& [name, text] : test.files) script.AddModule(name, text);
        // A case that should fail but loads is caught by the comparison of `thrown` with an empty
        // string, after the one of the results.
        try {
            script.Run("import './main.js';");
            EXPECT_EQ(script.Evaluate("globalThis.result"), test.result);
            EXPECT_EQ(test.thrown, "");
        } catch (const ScriptError& error) {
            // The name and the message are joined since `thrown` may begin with the name. Matching
            // a part lets a case give only the words that matter to it.
            EXPECT_THAT(error.GetName() + ": " + error.what(), HasSubstr(test.thrown));
            // Every string contains the empty one, so the match above would pass for a case that
            // was meant to load. This line is what makes an unexpected throw fail.
            EXPECT_NE(test.thrown, "") << error.what();
        }
        test::TakeProblems();
    }
}

// A `.cjs` that re-exports another file has that file's names too, as Node's importer finds them: the
// re-exported file is found as `require` finds it from the file that re-exports, and a cycle, a missing file
// or a JSON document adds none. Each case's lib/m.cjs is imported by name and as a namespace; the names
// besides "default" and the value of `v` are what Node gives for the same files.
TEST(ModuleCheck, AnImportOfACjsHasTheNamesThatItReExports) {
    // Files that each case can re-export from. lib/a.cjs and lib/b.cjs require each other: while
    // a.cjs is loading, b.cjs gets its unfinished exports, copies `a` and returns, after which
    // a.cjs copies `b`. lib/sub/index stands for the folder ./sub.
    const std::map<std::string, std::string> others{
        {"lib/n.cjs", "exports.v = 1;\nexports.w = 2;"},
        {"lib/sub/index", "exports.inFolder = 1;"},
        {"lib/a.cjs",
         "exports.a = 1;\n__exportStar(require('./b.cjs'), exports);\n"
         "function __exportStar(m, e) { for (const k in m) if (!(k in e)) e[k] = m[k]; }"},
        {"lib/b.cjs",
         "exports.b = 2;\n__exportStar(require('./a.cjs'), exports);\n"
         "function __exportStar(m, e) { for (const k in m) if (!(k in e)) e[k] = m[k]; }"},
        {"lib/d.json", "{\"j\": 1}"},
    };
    struct Case {
        const char* what;
        std::string text;   // of lib/m.cjs
        // The names are separated by spaces and come before a bar, the value of `v` after it. They
        // must be in sorted order, because that is how the keys of a module namespace are listed:
        // "__esModule own v w".
        std::string names;  // with the value of `v`
    };
    // Names and values can differ, as the names are read from the text and the values come from
    // running it. In esbuild's case the code after `0 &&` never runs, so `v` and `w` are names but
    // `v` is undefined. Likewise the require of ./none.cjs stands behind a condition that is
    // false, and must stop neither the check nor the run.
    const Case cases[] = {
        {"module.exports of another file", "module.exports = require(\"./n.cjs\");", "v w|1"},
        {"TypeScript's __exportStar",
         "\"use strict\";\nvar __exportStar = (this && this.__exportStar) || function (m, exports) {\n"
         "  for (var p in m) if (p !== \"default\" && !Object.prototype.hasOwnProperty.call(exports, p)) "
         "exports[p] = m[p];\n};\nObject.defineProperty(exports, \"__esModule\", { value: true });\n"
         "exports.own = 3;\n"
         "__exportStar(require(\"./n.cjs\"), exports);",
         "__esModule own v w|1"},
        {"tslib's __exportStar",
         "const tslib_1 = { __exportStar(m, e) { Object.assign(e, m); } };\n"
         "tslib_1.__exportStar(require('./n.cjs'), exports);",
         "v w|1"},
        {"TypeScript's older __export",
         "function __export(m) { for (var p in m) if (!exports.hasOwnProperty(p)) exports[p] = m[p]; }\n"
         "__export(require('./n.cjs'));",
         "v w|1"},
        {"Babel's re-export with getters",
         "\"use strict\";\nvar _n = _interopRequireWildcard(require(\"./n.cjs\"));\n"
         "function _interopRequireWildcard(o) { return o; }\nObject.keys(_n).forEach(function (key) {\n"
         "  if (key === \"default\" || key === \"__esModule\") return;\n"
         "  if (key in exports && exports[key] === _n[key]) return;\n"
         "  Object.defineProperty(exports, key, { enumerable: true, get: function () { return _n[key]; } "
         "});\n});",
         "v w|1"},
        {"Babel's loose re-export",
         "var _n = require(\"./n.cjs\");\nObject.keys(_n).forEach(function (key) {\n"
         "  if (key === \"default\" || key === \"__esModule\") return;\n  exports[key] = _n[key];\n});",
         "v w|1"},
        {"a spread in module.exports",
         "const x = 3, y = {};\nmodule.exports = { ...require('./n.cjs'), x, ...y };", "v w x|1"},
        {"esbuild's annotation",
         "var src_exports = { a: 4 };\nmodule.exports = src_exports;\n"
         "0 && (module.exports = { a, ...require('./n.cjs') });",
         "a v w|undefined"},
        {"a folder's index", "module.exports = require('./sub');", "inFolder|undefined"},
        {"a cycle", "module.exports = require('./a.cjs');", "a b|undefined"},
        {"a file that is not there",
         "exports.m = 1;\nif (exports.m === 0) module.exports = require('./none.cjs');", "m|undefined"},
        {"a JSON document", "module.exports = require('./d.json');", "|undefined"},
        {"the last module.exports",
         "module.exports = require('./d.json');\nmodule.exports = require('./n.cjs');", "v w|1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::map<std::string, std::string> files = others;
        files["lib/m.cjs"] = test.text;
        // "v w|1" gives the names "v w", and with commas "v,w", so that main.js holds `import {
        // v,w } from './lib/m.cjs'`. That import alone fails if a name is missing, while the list
        // of keys shows a name too many. With no names it becomes an empty pair of braces, which
        // is valid.
        const std::string names = test.names.substr(0, test.names.find('|'));
        std::string byName = names;
        std::ranges::replace(byName, ' ', ',');
        files["main.js"] = fmt::format(
            "import * as ns from './lib/m.cjs';\nimport {{ {} }} from './lib/m.cjs';\n"
            "globalThis.result = Object.keys(ns).filter((k) => k !== 'default').join(' ') + '|' + ns.v;",
            byName);
        test::MemoryLoader loader(files);
        const std::string main[] = {"main.js"};
        const std::optional<ModuleFault> found = CheckModules(loader, main);
        // The fault is only dereferenced when the expectation fails, as the streamed part is not
        // evaluated otherwise; then there is one to print.
        EXPECT_FALSE(found) << found->module << ':' << found->line << ": " << found->message;

        test::ScriptFixture script;
        for (const auto& [name, text] : files) script.AddModule(name, text);
        script.Run("import './main.js';");
        EXPECT_EQ(script.Evaluate("globalThis.result"), test.names);
    }
}

// The names that the text alone tells, as compilers and bundlers write CommonJS; nothing from comments,
// strings, other objects' `exports`, comparisons or values that are more than a name.
TEST(ModuleCheck, FindsTheNamesThatACommonJsTextExports) {
    // The names are compared in order, and the order is that of the text: `b` before `a` in the
    // first case. `default` is left out of the names. In the second case the object is read only
    // up to `f: 1`, the first value that is more than a name, so the `g` after it is not found
    // either.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"\"use strict\";\nObject.defineProperty(exports, \"__esModule\", { value: true });\n"
         "exports.b = exports.a = void 0;\nexports.default = 1;",
         {"__esModule", "b", "a"}},
        {"module.exports = { a, b: c, 'd': e, f: 1, g };", {"a", "b", "d"}},
        {"// exports.a = 1;\n/* exports.b = 1; */ const t = `exports.c = ${1}`; other.exports.d = 1;\n"
         "if (exports.e == 1) {} exports['f'] = 2; module.exports [ \"g\" ] = 3; exports.h => 1;",
         {"f", "g"}},
        {"Object.defineProperty(module.exports, 'a', { get() { return 1; } });", {"a"}},
    };
    for (const auto& [text, names] : cases) {
        // Nothing here re-exports another file, so the loader can be empty.
        const std::map<std::string, std::string> none;
        test::MemoryLoader loader(none);
        EXPECT_EQ(CommonJsExportNames(loader, {"lib.cjs", "lib.cjs", text}), names) << text;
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
    // Shared by all cases and by the last part of the test, which changes one of the files.
    test::MemoryLoader loader(files);
    struct Case {
        // Cases that give only a name, such as {"main.js"}, leave the kind at its default, under
        // which the file is taken as an ES module.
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
        // Stops the test before `found` is dereferenced below.
        ASSERT_TRUE(found) << test.script.name;
        EXPECT_EQ(found->module, test.fault.module);
        EXPECT_EQ(found->line, test.fault.line) << test.script.name;
        EXPECT_EQ(found->message, test.fault.message);
    }

    // Every static import, spelt as the module spells it.
    files["b.json"] = "[]";
    std::vector<std::string> imports;
    const ScriptToCheck main[] = {{"main.js"}};
    // The callback gets both the specifier, as written in the file, and the path that it leads to:
    // "main.js:1 ./a.js a.js". ElementsAre also fixes the order, and that nothing else is
    // reported.
    EXPECT_FALSE(CheckModules(loader, main, [&](const ModuleImport& import) {
        imports.push_back(
            fmt::format("{}:{} {} {}", import.referrer, import.line, import.specifier, import.path));
    }));
    EXPECT_THAT(imports, testing::ElementsAre("main.js:1 ./a.js a.js", "main.js:2 ./b.json b.json"));
}

// All startup modules go into one loader before the check begins, so that those which import each
// other are found whatever order StartupModules lists them in. Their names are then checked in a
// single call.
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
