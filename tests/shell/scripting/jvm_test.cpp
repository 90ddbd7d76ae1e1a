/*
 * Runs real script environments from module files in a temporary folder and checks their life
 * cycle: creation, ticking, failure, restart from inside a script, and destruction. JVM keeps one
 * current environment for the process, so a test starts it, ticks it to let timers run, and reads
 * what it logged. The last test calls nearly every reachable member with bad arguments to show
 * that scripts cannot bring the process down.
 */
#include "shell/scripting/jvm.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/scene/application.h"
#include "script/script_error.h"
#include "script/startup_modules.h"
#include "shell/scripting/js_loader.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Only an ending of the last path part is treated as an extension, so the dots in the folders
// "three.js" and "v1.2" survive. Script endings give way to the loader's own, while .json stays. A
// file directly below the root is its own bundle; a deeper one belongs to the bundle of its
// folder.
TEST(JSLoader, MapsASpecifierToItsPathAndBundle) {
    const JSLoader loader("tsbytes", ".bytes");
    const std::array<const char*, 3> cases[] = {
        {"root.bytes", "tsbytes/root.bytes", "tsbytes/root.bytes"},
        {"ui/shop", "tsbytes/ui/shop.bytes", "tsbytes/ui"},
        {"bridge/init.mjs", "tsbytes/bridge/init.bytes", "tsbytes/bridge"},
        {"data/items.json", "tsbytes/data/items.json", "tsbytes/data"},
        {"lib/three.js/main.js", "tsbytes/lib/three.js/main.bytes", "tsbytes/lib/three.js"},
        {"v1.2/main", "tsbytes/v1.2/main.bytes", "tsbytes/v1.2"},
    };
    for (auto [specifier, path, bundle] : cases) {
        EXPECT_EQ(loader.GetFullPath(specifier), path);
        EXPECT_EQ(JSLoader::GetJSAssetPath(path), bundle);
    }
}

// Gives each test its own script folder, filled with the startup modules that an environment loads
// besides the entry module.
class ScriptHost : public testing::Test {
protected:
    ScriptHost() {
        Application::streamingAssetsPath = streaming.Path().string();
        for (const StartupModule& module : StartupModules()) Add(std::string(module.name), module.source);
    }

    // Uses the loader's own mapping from name to path, so files land where the environment looks
    // for them.
    void Add(const std::string& name, std::string_view source) {
        WriteFile(streaming / "scripts" / JSLoader().GetFullPath(name), source);
    }
    // Overwrites the previous "main", so one test can start several sources in turn. An error
    // thrown by the entry module comes out of this call as a ScriptError.
    void Start(std::string_view source) {
        Add("main", source);
        JVM::InitBrowserEnv("main", ".js", -1);
    }

    test::TemporaryFolder streaming;
};

TEST_F(ScriptHost, RunsTheEntryModuleTicksItAndIsDestroyedOnce) {
    // Neither call may fail while there is no environment yet.
    JVM::Tick();
    JVM::LowMemoryNotification();
    Start(R"(
        const { JVM, Engine, Net } = Native;
        JVM.IdleNotificationDeadline(Engine.Time.realtime + 0.01);
        JVM.LowMemoryNotification();
        JVM.RequestMinorGarbageCollectionForTesting();
        setTimeout(() => console.log(Net.TcpWebSocket.version, typeof Native.LumAutoDeactiver));)");
    // The script's timer fires only in a tick, so without this line "4 undefined" would be missing
    // from the log.
    JVM::Tick();
    JVM::Destroy();
    // The second call finds nothing left to destroy, hence the single "Dispose JsEnv" below.
    JVM::Destroy();
    EXPECT_THAT(test::TakeInfos(), ElementsAre(EndsWith("0, entry: main"), "4 undefined", "Dispose JsEnv"));
}

TEST_F(ScriptHost, AFailedCreationKeepsThePreviousEnvironment) {
    // The entry module throws, yet the environment made for it stays the current one, as the next
    // lines check.
    EXPECT_THROW(Start("throw new Error('entry')"), ScriptError);
    const ScriptEnvironment* previous = JVM::GetJsEnv();
    ASSERT_TRUE(previous);
    // This creation fails earlier, and the pointer compared below shows that the current
    // environment was not replaced.
    EXPECT_THROW(JVM::Init("tsbytes", "root", ".bytes", -1), ScriptError);
    EXPECT_EQ(JVM::GetJsEnv(), previous);
}

TEST_F(ScriptHost, AScriptMayRestartTheEnvironmentButNotWithoutEnd) {
    Add("next", "setTimeout(() => console.log('next'))");
    // The restart happens inside a timer, so the old environment is destroyed while its own
    // callback is still running.
    Start("setTimeout(() => { Native.JVM.Destroy(); Native.JVM.InitBrowserEnv('next', '.js', -1); })");
    JVM::Tick();
    // Drops the messages of the restart, so that only the output of the new environment's timer is
    // left to compare.
    test::TakeInfos();
    JVM::Tick();
    EXPECT_THAT(test::TakeInfos(), ElementsAre("next"));

    // "main" starts itself at its top level, so every creation begins another one before it ends.
    // A limit turns this endless nesting into a script error.
    EXPECT_THAT([&] { Start("Native.JVM.InitBrowserEnv('main', '.js', -1)"); },
                testing::ThrowsMessage<ScriptError>(HasSubstr("too many script environments")));
}

TEST_F(ScriptHost, TheSocketsConstructorConvertsItsArguments) {
    // The number and the numeric text are converted to what the constructor takes, whereas the
    // three arguments further down match no form of it.
    Start(R"(new Native.Net.TcpWebSocket(1234, "4096").close();)");
    JVM::Destroy();
    EXPECT_THAT([&] { Start("new Native.Net.TcpWebSocket('a:1', 1, 2)"); },
                testing::ThrowsMessage<ScriptError>("invalid arguments to Net.TcpWebSocket constructor"));
}

TEST_F(ScriptHost, EveryRegisteredClassCanBeBound) {
    // Object.values reads every entry, so a class that fails to bind makes the entry module throw
    // and the test fail.
    Start(R"(
        const touch = (space) => Object.values(space).forEach((each) => typeof each === "object" && touch(each));
        touch(Native);)");
}

// Every member that scripts can reach, called with nothing and with values of every wrong kind, on live and
// on destroyed objects: each call returns or throws a script error, and the process goes on.
TEST_F(ScriptHost, SurvivesEveryMemberCalledWithWrongAndMissingArguments) {
    // There are 15 odd values and 31 argument lists: none, each value once, and each value four
    // times over. Members are gathered along the prototype chain, so inherited ones are called
    // too, and setters receive each value. Errors are caught and turned into text. The instances
    // go through it all twice, the second time from a timer after their holder was destroyed.
    Start(R"(
        const { Engine } = Native;
        // These leave the process, hand the text to the desktop to open, or end this environment (which
        // other cases try).
        const skipped = new Set(["Engine.Application.Quit", "Engine.Application.OpenURL", "Game.Tools.QuitGame",
                                 "Game.Tools.OpenUrl", "JVM.Destroy", "JVM.Init", "JVM.InitBrowserEnv", "JVM.JsEnv"]);
        const values = [undefined, null, NaN, 1e300, -1, 0.5, "", "x/../..", true, {}, [1], () => 1,
                        new Uint8Array(3), 2n ** 70n, Symbol("s")];
        const argumentLists = [[], ...values.map((value) => [value]), ...values.map((value) => [value, value, value, value])];
        globalThis.calls = 0;
        const attempt = (work) => { ++globalThis.calls; try { work(); } catch (error) { String(error); } };

        const classes = [];
        const collect = (space, path) => {
            for (const [key, value] of Object.entries(space)) {
                if (typeof value === "function") classes.push([path + key, value]);
                else if (value && typeof value === "object") collect(value, `${path}${key}.`);
            }
        };
        collect(Native, "");

        const members = (target) => {
            const found = new Map();
            for (let level = target; level && level !== Object.prototype && level !== Function.prototype;
                 level = Object.getPrototypeOf(level)) {
                for (const name of Object.getOwnPropertyNames(level)) {
                    if (!found.has(name) && !["constructor", "prototype", "length", "name"].includes(name))
                        found.set(name, Object.getOwnPropertyDescriptor(level, name));
                }
            }
            return found;
        };
        const exercise = (target, path) => {
            for (const [name, descriptor] of members(target)) {
                if (skipped.has(`${path}.${name}`)) continue;
                if (typeof descriptor.value === "function") {
                    for (const list of argumentLists) attempt(() => target[name](...list));
                } else {
                    attempt(() => target[name]);
                    if (descriptor.set) for (const value of values) attempt(() => { target[name] = value; });
                }
            }
        };

        const holder = new Engine.GameObject("holder");
        const instances = [];
        for (const [path, type] of classes) {
            exercise(type, path);
            for (const list of argumentLists) attempt(() => instances.push([path, new type(...list)]));
            attempt(() => instances.push([path, holder.AddComponent(type)]));
        }
        for (const [path, instance] of instances) exercise(instance, path);
        Engine.GameObject.Destroy(holder);
        setTimeout(() => {
            for (const [path, instance] of instances) exercise(instance, path);
            console.log(`calls made: ${globalThis.calls}`);
        }, 0);)");
    // Lets the destruction of the holder take effect before the tick starts the second round.
    test::RunFrames(2);
    JVM::Tick();
    test::RunFrames(2);
    // Wrong arguments may well log problems; they are taken here because this test only asks that
    // the process goes on.
    test::TakeProblems();
    const std::vector<std::string> infos = test::TakeInfos();
    // The exercised members may write to the log themselves, so the total has to be searched for.
    const auto count = std::ranges::find_if(
        infos, [](const std::string& line) { return line.find("calls made: ") != std::string::npos; });
    ASSERT_NE(count, infos.end());
    // Guards against a walk that finds almost nothing. At 31 calls for a method, about 320 methods
    // are enough to pass this number.
    EXPECT_GT(std::stoi(count->substr(count->find(": ") + 2)), 10000);
}

}  // namespace
}  // namespace veltrane
