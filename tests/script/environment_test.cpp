/*
 * Runs modules, timers, promises and the console in a script environment, and checks what scripts
 * and the log get to see. Modules are added as text under a name, then run by ExecuteModule or
 * imported by a script, and scripts note what happened in the global `seen`. A failure shows up
 * either as a ScriptError thrown to the caller or as a problem in the log, depending on whether
 * the module fails while it is run or a promise is rejected later. Time moves only when a test
 * advances the clock, and timers fire in the tick after that.
 */
#include <gmock/gmock.h>

#include "engine/scene/logger.h"
#include "script/script_error.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Environment : public testing::Test {
protected:
    // This is the first script of each test, so the next one is called run2.js, a name that an
    // expected message below relies on.
    Environment() { script.Run("globalThis.seen = []"); }

    // Moves the clock without waiting and ticks once, so timers that fell due at different moments
    // in between meet in one tick.
    void TickAfter(double seconds) {
        test::AdvanceClock(seconds);
        script.Tick();
    }

    test::ScriptFixture script;
};

TEST_F(Environment, ImportsEachModuleOnceWhateverItsKindAndPath) {
    // The modules reach each other by relative paths, as JSON, through `require` and with a path
    // that has no extension: "./page" finds ui/page/index. The total is 40 from prices.json plus
    // the tax of 2.
    script.AddModule("ui/shop.js", R"(
        import { add } from "../lib/sum.js";
        import data from "./prices.json";
        export const total = add(data.sword, import.meta.require("../lib/old.js").tax);
        export const later = import("./page");)");
    script.AddModule("ui/prices.json", R"({"sword": 40})");
    script.AddModule("ui/page/index", "export const title = await Promise.resolve('page');");
    script.AddModule("lib/sum.js", "seen.push(import.meta.url); export const add = (a, b) => a + b;");
    script.AddModule("lib/old.js", "exports.tax = require('./tax.json');");
    script.AddModule("lib/tax.json", "2");
    // lib/sum.js is imported here and by ui/shop.js under another spelling, yet its address
    // appears once in `seen`. An import that finds nothing rejects, so `catch` can supply
    // "missing".
    script.Run(R"(
        import { total, later } from "ui/shop.js";
        import "./lib/sum.js";
        seen.push(total, (await later).title, await import("./none.js").catch(() => "missing"));)");
    EXPECT_EQ(script.Evaluate("seen"), "lib/sum.js,42,page,missing");

    // An import() in CommonJS counts from the file, as in a module.
    script.AddModule("lib/later.cjs", "exports.load = () => import('./sum.js');");
    script.Run("seen.push((await require('./lib/later.cjs').load()).add(1, 2));");
    EXPECT_EQ(script.Evaluate("seen.at(-1)"), "3");
}

// However a module fails to be found, compiled, linked or run, the module that was run throws, with the
// engine's words and the module at fault, and the environment goes on.
TEST_F(Environment, AFaultyModuleIsReportedWithItsPlace) {
    script.AddModule("syntax.js", "\nlet x = = 1;");
    script.AddModule("throws.js", "function fail() {\n  null.field;\n}\nfail();");
    script.AddModule("imports.js", "import './none.js';");
    // The module is added under this name, but the name leads out of the scripts, so it still must
    // not be found.
    script.AddModule("../outside.js", "");
    script.AddModule("broken.js", "export const x = ;");
    script.AddModule("imports-broken.js", "import './broken.js';");
    script.AddModule("deep/middle.js", "import '../broken.js';");
    script.AddModule("two-deep.js", "import './deep/middle.js';");
    script.AddModule("lib.js", "export const something = 1;");
    script.AddModule("wants.js", "import { nothing } from './lib.js';");
    script.AddModule("imports-throws.js", "import './throws.js';");
    // throws.js and imports-broken.js are run twice, because a module that failed before has to
    // fail again with the same report. With a broken import the place is that of the broken file,
    // however many modules lie between.
    const std::pair<const char*, const char*> cases[] = {
        {"syntax.js", "SyntaxError: Unexpected token '='\n    at syntax.js:2:9"},
        {"throws.js", "(reading 'field')\n    at fail (throws.js:2:8)\n    at throws.js:4:1"},
        {"throws.js", "(reading 'field')"},
        {"imports.js", R"(cannot find the module "./none.js", imported by "imports.js")"},
        {"../outside.js", "cannot find the module"},
        {"imports-broken.js", "SyntaxError: Unexpected token ';'\n    at broken.js:1:18"},
        {"two-deep.js", "SyntaxError: Unexpected token ';'\n    at broken.js:1:18"},
        {"imports-broken.js", "SyntaxError: Unexpected token ';'\n    at broken.js:1:18"},
        {"wants.js",
         "SyntaxError: The requested module './lib.js' does not provide an export named 'nothing'\n    at "
         "wants.js:1:10"},
        {"imports-throws.js", "(reading 'field')\n    at fail (throws.js:2:8)"},
    };
    for (auto [name, text] : cases) {
        try {
            script.GetEnvironment().ExecuteModule(name);
            // Reached only if the module ran without throwing, which is a failure for each of
            // these cases.
            ADD_FAILURE() << name;
        } catch (const ScriptError& error) {
            // Name, message and stack are joined in one text so that a case can span the end of
            // the message and the first place.
            EXPECT_THAT(error.GetName() + ": " + error.what() + '\n' + error.GetStack(), HasSubstr(text))
                << name;
        }
    }

    // A dynamic import that fails only rejects its promise, and a cycle of imports is no fault.
    script.AddModule("cycle/a.js", "import { b } from './b.js'; export const a = () => 'a' + b();");
    // Each module uses the other only inside a function, and a() is called once both have run,
    // which gives "ab".
    script.AddModule("cycle/b.js", "import { a } from './a.js'; export const b = () => 'b';");
    script.Run(R"(
        import { a } from "./cycle/a.js";
        const failures = await Promise.all(
            ["./broken.js", "./two-deep.js", "./wants.js", "./none.js", "./throws.js"].map(
                (name) => import(name).then(() => "loaded", (error) => String(error).split("\n")[0])));
        seen.push(a(), ...failures);)");
    EXPECT_EQ(script.Evaluate("seen.join('|')"),
              "ab|SyntaxError: Unexpected token ';'|SyntaxError: Unexpected token ';'|SyntaxError: The "
              "requested module './lib.js' does not provide an export named 'nothing'|Error: cannot find the "
              "module \"./none.js\", imported by \"run2.js\"|TypeError: Cannot read properties of null "
              "(reading 'field')");
    // The rejections were handled by the script, so none of them may reach the log.
    EXPECT_THAT(test::TakeProblems(), testing::IsEmpty());
}

// A thrown value that is no Error carries no stack of its own, and one may even refuse to be read.
TEST_F(Environment, AModuleThatThrowsWhatIsNoErrorIsNamedWithItsLine) {
    // Each value is paired with the message it should give. The proxy throws on any property that
    // is read, so nothing can be learnt from it and its message is empty.
    const std::pair<const char*, const char*> thrown[] = {
        {"null", "null"},
        {"Symbol('s')", "Symbol(s)"},
        {"new Proxy({}, { get() { throw 1; } })", ""},
        {"{ toString() { throw 1; } }", "{}"},
        {"'text'", "text"},
    };
    int index = 0;
    for (const auto& [value, message] : thrown) {
        script.AddModule(fmt::format("deep/thrower{}.js", index),
                         fmt::format("const x = 1;\n  throw {};", value));
        script.AddModule(fmt::format("deep/middle{}.js", index),
                         fmt::format("import './thrower{}.js';", index));
        // The index moves on here, which is why the lines below use index - 1 for the modules of
        // this round.
        const std::string top = fmt::format("top{}.js", index++);
        script.AddModule(top, fmt::format("import './deep/middle{}.js';", index - 1));
        try {
            script.GetEnvironment().ExecuteModule(top);
            ADD_FAILURE() << value;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), std::string(message)) << value;
            EXPECT_THAT(error.GetStack(), HasSubstr(fmt::format("at deep/thrower{}.js", index - 1))) << value;
        }
    }

    // The same behind dynamic imports, with a static one between them: the failure reaches the entry module
    // later, as a rejection that nobody handles.
    std::vector<std::string> lines;
    // Only the stack is kept, since the place is what counts here. The listener has a name because
    // RemoveListener needs it again at the end.
    const Logger::Listener listener = [&](const LogLine& line) { lines.push_back(line.stack); };
    Logger::AddAnyThreadListener(listener);
    index = 0;
    for (const auto& [value, message] : thrown) {
        script.AddModule(fmt::format("later/thrower{}.js", index),
                         fmt::format("const x = 1;\n  throw {};", value));
        script.AddModule(fmt::format("later/awaits{}.js", index),
                         fmt::format("await import('./thrower{}.js');", index));
        script.AddModule(fmt::format("later/middle{}.js", index),
                         fmt::format("import './awaits{}.js';", index));
        const std::string top = fmt::format("later{}.js", index);
        script.AddModule(top, fmt::format("await import('./later/middle{}.js');", index));
        // The entry module waits at its top level, so the failure arrives as a rejection and this
        // call does not throw.
        script.GetEnvironment().ExecuteModule(top);
        // Exactly one line is expected, so the failure may not be logged again for each module it
        // passes through.
        EXPECT_THAT(lines, ElementsAre(HasSubstr(fmt::format("at later/thrower{}.js", index)))) << value;
        lines.clear();
        ++index;
    }

    // An import() that nothing awaits, as a screen loaded from a timer or a click is.
    script.AddModule("screens/shop.js", "const gold = 1;\n  throw 'not enough gold';");
    script.AddModule("opens.js", "setTimeout(() => import('./screens/shop.js'));");
    script.GetEnvironment().ExecuteModule("opens.js");
    // The timer has no delay, so it is due at the next tick, and the import then fails with nobody
    // waiting for it.
    TickAfter(0.05);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("at screens/shop.js")));
    lines.clear();

    // An import() that a function of another module makes, awaited however the game awaits it.
    script.AddModule("lib/screens.js",
                     "export function open(name) { return import(`./${name}.js`); }\n"
                     "export async function openLater(name) { await open(name); }");
    script.AddModule("lib/bank.js", "const x = 1;\n  throw 42;");
    script.AddModule("lib/vault.js", "function fail() { throw { gold: 1 }; }\nfail();");
    script.AddModule("lib/purse.cjs", "exports.gold = 0;\nthrow 'empty';");
    script.AddModule("lib/till.cjs", "exports.gold = 0;\nthrow 'empty';");
    // Each source is paired with the module under lib/ that must be named. A path given to open()
    // counts from lib/screens.js, where the import() is written, and not from the caller. The two
    // CommonJS modules have the same text but different names, so that each way of loading meets
    // one that has not run yet.
    const std::pair<const char*, const char*> callers[] = {
        {"await open('bank');", "bank"},
        {"await openLater('bank');", "bank"},
        {"await (async () => { await open('bank'); })();", "bank"},
        {"await openLater('vault');", "vault"},
        {"import './lib/till.cjs';", "till.cjs"},
        {"await import('./lib/purse.cjs');", "purse.cjs"},
    };
    index = 0;
    for (const auto& [source, module] : callers) {
        const std::string top = fmt::format("caller{}.js", index++);
        script.AddModule(top,
                         fmt::format("import {{ open, openLater }} from './lib/screens.js';\n{}", source));
        // The statically imported till.cjs can fail the call itself, while an awaited import ends
        // in the log. Both ways put the stack in `lines`, so one check covers them.
        try {
            script.GetEnvironment().ExecuteModule(top);
        } catch (const ScriptError& error) {
            lines.push_back(error.GetStack());  // a failure that nothing awaited first
        }
        EXPECT_THAT(lines, ElementsAre(HasSubstr(fmt::format("at lib/{}", module)))) << source;
        lines.clear();
    }
    Logger::RemoveListener(listener);
    // The listener has already checked these failures. Taking them here keeps them from counting
    // as problems nobody expected.
    test::TakeProblems();
}

// What is no Error is logged as what it is: a number, a text, an object by its own properties.
TEST_F(Environment, AThrownValueThatIsNoErrorIsLoggedAsItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"42", "42"},
        {"'not enough gold'", "not enough gold"},
        {"{ gold: 1, items: ['sword'] }", R"({"gold":1,"items":["sword"]})"},
        {"new TypeError('wrong')", "TypeError: wrong"},
    };
    for (const auto& [value, line] : cases) {
        // Every value goes through a rejected promise and then through a timer that throws, and
        // both must log the same text. ElementsAre compares the whole line, so nothing may be
        // added to it.
        script.Run(fmt::format("Promise.reject({});", value));
        EXPECT_THAT(test::TakeProblems(), ElementsAre(line)) << value;
        script.Run(fmt::format("setTimeout(() => {{ throw {}; }});", value));
        TickAfter(0.05);
        EXPECT_THAT(test::TakeProblems(), ElementsAre(line)) << value;
    }
}

// What `require` cannot load is named: the file at fault and its line, an ES module as one, and where it
// looked for a file that is not there.
TEST_F(Environment, RequireNamesWhatItLoads) {
    script.AddModule("lib/broken.cjs", "exports.a = 1;\n\nexports.b = ;");
    script.AddModule("lib/throws.cjs", "exports.a = 1;\nnull.field;");
    script.AddModule("lib/mitt.mjs", "const a = 1;\nexport default a;");
    script.AddModule("lib/helper.cjs", "exports.a = 1;");
    // Plain `require` counts from the root of the scripts even in a module under lib/, while
    // import.meta.require counts from the module itself. helper.cjs exists only under lib/, so the
    // first way misses it and the message has to point to the second.
    const std::pair<std::string, std::string> cases[] = {
        {"require('./lib/broken.cjs');", "SyntaxError: lib/broken.cjs:3: Unexpected token ';'"},
        {"require('./lib/mitt.mjs');",
         "SyntaxError: lib/mitt.mjs:2: Unexpected token 'export'; it is an ES module, which require cannot "
         "load: import it"},
        {"require('./lib/throws.cjs');", "(reading 'field')\n    at Object.eval (lib/throws.cjs:2:6)"},
        {"require('./helper.cjs');",
         "Error: cannot find the module \"./helper.cjs\": require looked for helper.cjs, counting from the "
         "root of the scripts; lib/helper.cjs is there, and import.meta.require counts from lib/use.js"},
        {"import.meta.require('./none.cjs');",
         "Error: cannot find the module \"./none.cjs\": require looked for lib/none.cjs"},
        {"require('../../none.cjs');",
         "Error: cannot find the module \"../../none.cjs\": it leads out of the scripts"},
    };
    int index = 0;
    for (const auto& [source, text] : cases) {
        const std::string name = fmt::format("lib/use{}.js", index++);
        script.AddModule(name, "\n" + source);
        try {
            script.GetEnvironment().ExecuteModule(name);
            ADD_FAILURE() << source;
        } catch (const ScriptError& error) {
            std::string whole = error.GetName() + ": " + error.what() + '\n' + error.GetStack();
            // The calling module's name is the same in each case.
            for (size_t at; (at = whole.find(name)) != whole.npos;)
                whole.replace(at, name.size(), "lib/use.js");
            EXPECT_THAT(whole, HasSubstr(text)) << source;
        }
    }
}

TEST_F(Environment, AnUnhandledRejectionIsNamedWithTheModuleThatRejected) {
    script.AddModule("rejects.js",
                     "const x = 1;\nPromise.reject(null);\nqueueMicrotask(() => { throw null; });");
    script.AddModule("imports.js", "import './rejects.js';");
    std::vector<std::string> lines;
    const Logger::Listener listener = [&](const LogLine& line) {
        // The message is joined with the stack so that one matcher can check both what was thrown
        // and where.
        lines.push_back(line.message + '\n' + line.stack);
    };
    Logger::AddAnyThreadListener(listener);
    script.GetEnvironment().ExecuteModule("imports.js");
    Logger::RemoveListener(listener);
    // Where the bridge throws the second one again is no place of the scripts'.
    EXPECT_THAT(lines, testing::UnorderedElementsAre(
                           AllOf(StartsWith("null\n    at rejects.js:2:"), Not(HasSubstr("init"))),
                           AllOf(StartsWith("null\n"), Not(HasSubstr("init")))));
    test::TakeProblems();
}

TEST_F(Environment, TimersFireInOrderAndSurviveEachOthersErrors) {
    // All of these timers are due within the one tick and run by the time they were set for, not
    // in the order of the calls. The microtask pushes "job" before the next timer runs, although
    // its own timer throws, and "late" at 20 ms cancels the timer at 30 before its turn. The chain
    // fires once, since a timer set during a tick waits for the next one.
    script.Run(R"(
        const cancelled = setTimeout(() => seen.push("cancelled"), 30);
        setTimeout((name) => { seen.push(name); clearTimeout(cancelled); }, 20, "late");
        setTimeout(() => { queueMicrotask(() => seen.push("job")); throw new Error("faulty timer"); }, 10);
        setTimeout(function again() { seen.push("chain"); globalThis.chain = setTimeout(again); });)");
    TickAfter(0.05);
    // splice(0) returns what was noted and empties the list for the next part.
    EXPECT_EQ(script.Evaluate("seen.splice(0)"), "chain,job,late");
    EXPECT_THAT(test::TakeProblems(), ElementsAre(HasSubstr("Error: faulty timer")));

    script.Run(
        "clearTimeout(chain); setInterval(() => seen.push(Math.round(performance.now()) - start), 100);"
        "const start = Math.round(performance.now());");
    // The ticks fall at 90, 350, 390 and 410 ms. The beats at 100, 200 and 300 are made up for by
    // a single call at 350, and the next comes at 410 because 400 has passed. Counting on from 350
    // would have put it at 450.
    for (const double seconds : {0.09, 0.26, 0.04, 0.02}) TickAfter(seconds);
    EXPECT_EQ(script.Evaluate("seen"), "350,410");
}

TEST_F(Environment, LogsOnlyTheRejectionsThatNobodyHandles) {
    // The first promise gets its handler at once and stays out of the log. The async function
    // fails after an await, and nobody holds its promise.
    script.Run(R"(
        Promise.reject(new Error("handled")).catch(() => {});
        (async () => { await null; throw new TypeError("lost"); })();)");
    EXPECT_THAT(test::TakeProblems(), ElementsAre(HasSubstr("TypeError: lost")));

    // A handler on the bridge receives the reason itself, here the plain text.
    script.Run("bridge.on('unhandledRejection', (reason) => seen.push(reason)); Promise.reject('heard');");
    EXPECT_EQ(script.Evaluate("seen"), "heard");
}

TEST_F(Environment, TheConsoleWritesToTheLog) {
    // Empties the list of earlier messages, so that the comparison below sees only what this test
    // writes.
    test::TakeInfos();
    // "汉字" takes three bytes for each character in UTF-8, so the part from byte 3 on decodes to
    // "字". `loop` contains itself, and writing it must stop at some point, which the "..." shows.
    // The object without a prototype has no toString and still has to be printed.
    script.Run(R"(
        const loop = {name: "a"};
        loop.self = loop;
        console.log("at", new Native.Engine.Vector2(1, 2), [1n, "b"], Object.create(null));
        console.info(new TextDecoder().decode(new TextEncoder().encode("汉字").subarray(3)));
        console.warn(loop);
        console.error("wrong");
        bridge.on("dispose", () => console.log("farewell"));)");
    // The handlers for "dispose" run while the console still works, so "farewell" reaches the log.
    script.GetEnvironment().Dispose();
    // log and info arrive among the messages, warn and error among the problems, each in the order
    // of the calls.
    EXPECT_THAT(test::TakeInfos(), ElementsAre(R"(at (1, 2) [1, "b"] {})", "字", "farewell"));
    EXPECT_THAT(test::TakeProblems(),
                ElementsAre(AllOf(HasSubstr("name: \"a\""), HasSubstr("...")), HasSubstr("wrong")));
}

TEST_F(Environment, OthersCanComeAndGoBesideIt) {
    for (int round = 0; round < 12; ++round) {
        test::ScriptFixture other;
        // `seen` is set in the other environment's own globals and must not touch the list of the
        // first, which stays at length 0. The game object belongs to the engine, so it can be
        // found from here after its environment has gone. The interval is still set when that
        // environment ends.
        other.Run("globalThis.seen = new Native.Engine.GameObject('other'); setInterval(() => {}, 1);");
    }
    EXPECT_EQ(script.Evaluate("[seen.length, Native.Engine.GameObject.Find('other').name]"), "0,other");
}

}  // namespace
}  // namespace veltrane
