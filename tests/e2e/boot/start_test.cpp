/*
 * Starts the real client on a tiny packed game and judges it by its log, its exit status and the
 * requests that reach the test server. A test edits the game's sources, calls Ship() to build the
 * install, may then damage that install, and runs the client with Play() or Start(). Edits to the
 * sources have to come before Ship(), and damage to the install after it. Play() hands back the
 * log of a finished run, while Start() gives a process that the test can wait for, signal or ask
 * for its errors.
 */
#include <fmt/format.h>
#include <sys/stat.h>

#include <csignal>

#include "base/files.h"
#include "resources/catalogue/catalogue_file.h"
#include "support/game/tiny_game.h"

namespace veltrane::test {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The entry script logs this with the greeting from its library module, so finding it shows that
// both modules ran.
constexpr char entered[] = "entry module: hello 1";

struct Boot : TinyGame {
    // Has to run before Ship(), which packs the classes along with the game.
    void AddActivity() const { fs::copy(CLASS_FOLDER, game / "java"); }
    void AddVideo(std::string_view content) const {
        Write("builtin/splashVideo.txt", "");
        Write("streaming/logo.mp4", content);
    }
};

TEST_F(Boot, EachPlatformReachesTheEntryModule) {
    AddActivity();
    Ship();
    for (const std::string platform : {"desktop", "android", "ios", "browser"}) {
        SCOPED_TRACE(platform);
        // Without the cached data each platform makes a first start and has to fetch the scripts
        // itself.
        fs::remove_all(data);
        EXPECT_THAT(Play({"--platform", platform}), AllOf(HasSubstr(entered), HasNoProblems()));
        // The browser has its modules as files in the install, so it alone downloads no script
        // bundle.
        EXPECT_EQ(TakeDownloads().count("tsbytes/root.bytes.ab"), platform != "browser");
        // Requests add up over the loop and the desktop comes first, so a count that is still one
        // after the other platforms shows that they made none.
        EXPECT_THAT(server.Requests("exeinfo"), SizeIs(1)) << "only the desktop looks for an installer";
    }
}

// RootScript may name the entry module with its extension or a folder, as an import would.
TEST_F(Boot, TheEntryModuleStartsHoweverRootScriptNamesIt) {
    const std::pair<const char*, const char*> names[] = {
        {"root", "scripts/root.js"},
        {"root.js", "scripts/root.js"},
        {"lib/main.js", "scripts/lib/main.js"},
        {"screens", "scripts/screens/index.js"},
    };
    for (const auto& [name, file] : names) {
        // The doubled braces are fmt's escape for single ones in the JSON; the lone pair takes the
        // name.
        Write(
            "builtin/root.scene",
            fmt::format(
                R"({{"children": [{{"name": "root", "components": [{{"type": "root", "RootScript": "{}"}}]}}]}})",
                name));
        Write(file, fmt::format("console.log(\"started {}\");\nNative.Engine.Application.Quit();", name));
        Ship();
        for (const std::string platform : {"desktop", "browser"}) {
            fs::remove_all(data);
            // The line breaks on both sides make it match a whole line: "started root" would
            // otherwise also be found in "started root.js". Modules of earlier rounds stay in the
            // game, so the name in the line tells which one ran.
            EXPECT_THAT(Play({"--platform", platform}), HasSubstr(fmt::format("\nstarted {}\n", name)))
                << name << " on " << platform;
        }
    }
}

// A .cjs is CommonJS as the entry module too, on every platform, a hashbang and all, and reaches the modules
// with import().
TEST_F(Boot, AnEntryModuleThatRootScriptNamesAsCjsRunsAsCommonJs) {
    NameTheEntryModule("root.cjs");
    // With root.js gone, no other root module can start in place of the .cjs.
    std::filesystem::remove(game / "scripts/root.js");
    Write("scripts/root.cjs", R"(#!/usr/bin/env node
        const { word } = require("./lib/words.cjs");
        module.exports = word;
        import("./lib/greeting.js").then(({ greeting }) => {
            console.log(`started as CommonJS: ${module.exports} ${typeof exports}, ${greeting}`);
            Native.Engine.Application.Quit();
        });)");
    Write("scripts/lib/words.cjs", "exports.word = 'hello';");
    Ship();
    for (const std::string platform : {"desktop", "browser"}) {
        fs::remove_all(data);
        // The frame limit ends a run whose script never reaches Quit(). In the expected line, the
        // first hello is module.exports, object is the type of exports, and "hello 1" comes from
        // the ES module.
        EXPECT_THAT(Play({"--platform", platform, "--frames", "600"}),
                    AllOf(HasSubstr("started as CommonJS: hello object, hello 1"), HasNoProblems()))
            << platform;
    }
}

TEST_F(Boot, TheInstallNamesItsServerWithoutACommandLine) {
    // Puts a config block in front of the java block, so the server's address travels inside the
    // install.
    Replace("game.json", R"("java": {)",
            R"("config": {"remoteResUrl": ")" + server.Url() +
                R"(", "gameid": 7, "productName": "Tiny", "plat": 3}, "java": {)");
    Write("scripts/root.js", R"(const { Config } = Native.game;
        console.log("config:", Config.productName, Config.gameid, Config.plat, Config.bundleId);
        Native.Engine.Application.Quit();)");
    Ship();
    Arguments command = Command({"--headless", "--frames", "600"});  // ends it if it never gets so far
    // TinyGame's command normally carries the address. With that argument removed, the download
    // checked at the end can only have found the server through the config.
    std::erase_if(command, [](const std::string& argument) { return argument.starts_with("res_url="); });
    ChildProcess client(command);
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(),
                AllOf(HasSubstr("config: Tiny 7 3 com.nimbrel.pv.tarvo"), HasNoProblems()));
    EXPECT_EQ(TakeDownloads().count("tsbytes/root.bytes.ab"), 1u);
}

TEST_F(Boot, ReadsEveryKindOfModuleFromTheBundles) {
    Write("scripts/Top.mjs", "export default 'top';");
    // Capitals, a dot inside the name and a path that climbs two folders must all survive the
    // packing into bundles.
    Write("scripts/Deep/er/Mixed.Case.js", "export { default } from '../../Top.mjs';");
    Write("scripts/lib/empty.js", "");
    Write("scripts/lib/table.json", R"({"word": "汉字"})");
    Write("scripts/lib/old.cjs", "exports.word = 'old';");
    // What Node's importer takes from CommonJS that re-exports another file.
    Write("scripts/lib/all.cjs",
          "#!/usr/bin/env node\n__exportStar(require('./old.cjs'), exports);\n"
          "function __exportStar(m, e) { Object.assign(e, m); }");
    // Spreading the required module passes on word, which all.cjs itself has from old.cjs, so the
    // name crosses two re-exports before it is imported.
    Write("scripts/lib/again.cjs", "const more = 1;\nmodule.exports = { ...require('./all.cjs'), more };");
    Write("scripts/root.js", R"(
        import top from "./Deep/er/Mixed.Case.js";
        import table from "./lib/table.json";
        import "./lib/empty";
        import old, { word } from "./lib/old.cjs";
        import * as again from "./lib/again.cjs";
        import { word as reExported } from "./lib/all.cjs";
        const { greeting } = await import("./lib/greeting.js");
        const missing = await import("./lib/nowhere.js").catch(() => "refused");
        console.log(top, table.word, word, old === require("./lib/old.cjs"), greeting, missing,
            reExported, Object.keys(again).join("+"));
        Native.Engine.Application.Quit();)");
    Ship();
    // The true says that the default import of a CommonJS module is the very object that require()
    // returns. The import of nowhere.js is rejected and becomes "refused". The keys of a module
    // namespace come sorted, hence default, more, word.
    EXPECT_THAT(Play(), HasSubstr("top 汉字 old true hello 1 refused old default+more+word"));
}

// The other ways of re-exporting that packing now takes, each imported by name on the real client.
TEST_F(Boot, EveryReExportThatPackingTakesGivesItsNames) {
    Write("scripts/lib/base.cjs", "exports.word = 'base';");
    const std::pair<const char*, const char*> reExports[] = {
        {"whole", "module.exports = require('./base.cjs');"},
        {"typescript",
         "function __export(m) { for (const k in m) exports[k] = m[k]; }\n__export(require('./base.cjs'));"},
        {"babel",
         "var _base = require('./base.cjs');\nObject.keys(_base).forEach(function (key) {\n"
         "  if (key === 'default' || key === '__esModule') return;\n  exports[key] = _base[key];\n});"},
        {"esbuild", "module.exports = require('./base.cjs');\n0 && (module.exports = { word });"},
    };
    std::string imports, names;
    // The name serves both as the file name and as the local name in the import, so it has to be a
    // valid JavaScript identifier.
    for (const auto& [name, text] : reExports) {
        Write(fmt::format("scripts/lib/{}.cjs", name), text);
        imports += fmt::format("import {{ word as {0} }} from \"./lib/{0}.cjs\";\n", name);
        names += fmt::format("{}, ", name);
    }
    // The names end in a comma, which adds no element to a JavaScript array, so join() gives four
    // words and no trailing plus sign.
    Write("scripts/root.js",
          imports + "console.log([" + names + "].join(\"+\"));\nNative.Engine.Application.Quit();");
    Ship();
    EXPECT_THAT(Play(), HasSubstr("\nbase+base+base+base\n"));
}

TEST_F(Boot, ThrowingEntryModuleIsLoggedWithItsStack) {
    Write("scripts/lib/fuse.js", "export function blow() {\n  throw new RangeError('too hot');\n}");
    // The timer is set before blow() throws. Set after it, it would never be reached and the
    // client would not quit.
    Write("scripts/root.js", R"(import { blow } from "./lib/fuse.js";
        setTimeout(() => Native.Engine.Application.Quit());
        blow();)");
    Ship();
    EXPECT_THAT(Play(), ContainsRegex(R"(\[exception\].*too hot.*blow.*lib/fuse\.bytes:2.*root\.bytes:3)"));
}

// What is no Error has no stack: its line gives it as it is, at the module where it was thrown, even behind
// an import() that a helper of another module makes.
TEST_F(Boot, AThrownValueThatIsNoErrorIsLoggedAsItIsWhereItBegan) {
    Write("scripts/lib/screens.js", "export async function open(name) { return import(`./${name}.js`); }");
    // The throw happens while the module loads, inside the import() that screens.js makes for
    // root.js, yet the log must name shop and neither of those two.
    Write("scripts/lib/shop.js", "const gold = 0;\nif (!gold) throw { gold, needed: 5 };");
    Write("scripts/root.js", R"(import { open } from "./lib/screens.js";
        setTimeout(() => Native.Engine.Application.Quit());
        await open("shop");)");
    Ship();
    EXPECT_THAT(Play(), HasSubstr("[exception] {\"gold\":0,\"needed\":5}\n    at tsbytes/lib/shop.bytes\n"));
}

TEST_F(Boot, EntryModuleThatTheScriptsLackIsNamedAndTheClientAsks) {
    ShipAndDropTheEntryModule();
    ChildProcess client = Start();
    const std::string line =
        "[warning] the published scripts have no entry module \"main\" (tsbytes/main.bytes), "
        "which RootScript of the boot scene names\n";
    // A client that has tried to run it anyway has nothing more to say.
    ASSERT_TRUE(client.WaitForAnyOutput({line, "Dispose JsEnv", "cannot find the module"}));
    ASSERT_THAT(client.GetOutput(), HasSubstr(line));
    // A client that had given up would have ended by itself; this one runs on until SIGTERM and
    // then still exits with 0.
    EXPECT_FALSE(client.HasEnded()) << "it waits for an answer";
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
}

// In the browser build the modules are files of the install, so nothing but a new install mends it.
TEST_F(Boot, BrowserWithoutTheEntryModuleGivesStatus2AndOneLine) {
    NameTheEntryModule("main");
    Ship();
    // The module is deleted from the finished install, so the packing still saw a complete game.
    fs::remove(install / "streaming/scripts/main.js");
    ChildProcess client = Start({"--platform", "browser", "--frames", "120"});
    EXPECT_EQ(client.Wait(), 2) << client.GetOutput();
    EXPECT_EQ(client.GetErrors(), "veltrane: " + (install / "streaming/scripts").string() +
                                      " has no entry module \"main\" (main.js), which RootScript of the boot "
                                      "scene names\n");
}

// Nothing but a new install mends it, so the client gives up with the fault it found, in one line.
TEST_F(Boot, AShippedCatalogueThatTheCacheCannotHoldIsNamed) {
    Ship();
    const fs::path shipped = install / "streaming" / catalogueFileName;
    std::vector<CatalogueEntry> entries = BundleCatalog::Read(LzmaPack::Unpack(ReadFile(shipped))).value();
    // raw/level.txt is already a file in the catalogue, so an entry below it would need a folder
    // of the same name. The catalogue is packed again in its own format, which leaves this clash
    // as the one thing wrong with it.
    entries.push_back({"raw/level.txt/x", "0123456789", 1, false, true});
    WriteFile(shipped, LzmaPack::Pack(BundleCatalog::Write(entries)));

    ChildProcess client = Start({"--frames", "600"});
    EXPECT_EQ(client.Wait(), 2) << client.GetOutput();
    EXPECT_EQ(client.GetErrors(),
              fmt::format("veltrane: cannot read {}: the catalogue names raw/level.txt as a "
                          "file and as a folder, of raw/level.txt/x\n",
                          shipped.string()));
    EXPECT_THAT(client.GetOutput(), HasNoStack());
}

// The browser's boot reads no launch argument and no shipped catalogue, so no other build may run it.
TEST_F(Boot, TheBrowsersBootComponentRunsInTheBrowserAlone) {
    Write("builtin/root.scene",
          R"({"children": [{"name": "root", "components": [{"type": "root_webgl"}]}]})");
    Ship();
    EXPECT_THAT(Play({"--platform", "browser"}), AllOf(HasSubstr(entered), HasNoProblems()));
    for (const char* platform : {"desktop", "android"}) {
        ChildProcess client = Start({"--platform", platform, "--frames", "600"});
        EXPECT_EQ(client.Wait(), 2) << client.GetOutput();
        EXPECT_THAT(
            client.GetErrors(),
            EndsWith(R"(/builtin.ab: the boot scene "root" has root_webgl on "root", which runs the boot )"
                     "of the browser build alone; use root, which runs the boot of every build and hands "
                     "over to root_webgl in the browser\n"));
    }
    // The count covers all three runs, so the two that were refused ended before they asked for
    // the version.
    EXPECT_THAT(server.Requests("android/version.txt"), SizeIs(1)) << "only the browser asks the server";
}

TEST_F(Boot, SdkMessage13FromJavaShutsTheScriptsDown) {
    AddActivity();
    Write("scripts/root.js", R"(
        const send = (type) => Native.AndroidSdk.CallSDKFunc("echo", `{"msgtype": ${type}}`);
        Native.SystemSDK.onMessage = (json) => {
            console.log("got " + json);
            if (JSON.parse(json).msgtype == 1) send(13);
        };
        Native.SystemSDK.onDestroy = () => console.log("told to go");
        send(1);)");
    Ship();
    ChildProcess client = Start({"--platform", "android"});
    ASSERT_TRUE(client.WaitForOutput("Dispose JsEnv")) << client.GetOutput();
    // The shutdown ends the scripts but not the process, so the test has to stop the client
    // itself.
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_THAT(client.GetOutput(),
                EndsWith("got {\"msgtype\": 1}\ngot {\"msgtype\": 13}\ntold to go\nDispose JsEnv\n"));
}

TEST_F(Boot, WithoutAConsoleAScriptThatFailsInEveryFrameIsStillReportedWithTheLog) {
    // The layout is taken from the sources before Ship(), so the install is built without a
    // console.
    fs::remove(game / "builtin/outputPanel.prefab");
    Write("scripts/root.js", R"(
        console.log("started");
        Native.SystemSDK.onUpdate = () => null.field;)");
    // The first answer gives the address of the report service and the second is that service's
    // reply. Both must be in place before the client starts.
    server.Serve("assets/android/crashreport.txt", {server.Url("service")});
    server.Serve("service", {R"({"code": 1})"});
    Ship();
    ChildProcess client = Start();
    ASSERT_TRUE(client.WaitForOutput("report local log success"));
    // One line, with no trace of where it was found out.
    EXPECT_THAT(client.GetOutput(),
                HasSubstr("[warning] there is no console: the install's builtin.ab has no "
                          "layout \"outputPanel\" with an ElementsMapper\n"
                          "ChangeScene to root\n"));
    // The report must carry the log from before the failures, which the script's first line stands
    // for.
    EXPECT_THAT(server.Requests("service"), Contains(Field(&HttpRequest::body, HasSubstr("started"))));
}

TEST_F(Boot, PlaysTheVideoFirst) {
    AddVideo(ReadFile(VIDEO_FILE));
    Ship();
    EXPECT_THAT(Play(), AllOf(HasSubstr("video event:FinishedPlaying codeNone\nChangeScene to root"),
                              HasSubstr(entered), HasNoProblems()));
}

TEST_F(Boot, GoesOnAfterABrokenVideo) {
    AddVideo("not a video");
    Ship();
    // A file that cannot be decoded has to fail at once; reaching the timeout would mean that the
    // player waited for nothing.
    EXPECT_THAT(Play(), AllOf(HasSubstr("video event:Error codeLoadFailed"), HasSubstr(entered),
                              Not(HasSubstr("video play timeout"))));
}

TEST_F(Boot, GoesOnAfterAStalledVideo) {
    Write("builtin/splashVideo.txt", "");
    Ship();
    // Opening a pipe for reading blocks until somebody writes to it, and nobody does here, so the
    // video neither plays nor fails. It is made after Ship(), so the packing never meets it.
    ASSERT_EQ(mkfifo((install / "streaming/logo.mp4").c_str(), 0600), 0);
    EXPECT_THAT(Play(), AllOf(HasSubstr("[warning] video play timeout"), HasSubstr(entered)));
}

TEST_F(Boot, DamagedShippedFileGivesStatus2AndOneLine) {
    // Ships the script bundles as well, so that tsbytes/lib.ab is in the install and can be
    // damaged there.
    Replace("game.json", R"("ui/*")", R"("ui/*", "tsbytes/*")");
    Ship();
    const std::pair<const char*, const char*> cases[] = {
        {"buildin.bytes", "buildin.bytes"},
        {"assetbundleconfiglist.ab", "assetbundleconfiglist.ab"},
        {"ui/loadingview.prefab.ab", "loading view"},
        {"ui/fixedmessagebox.prefab.ab", "message box"},
        {"tsbytes/lib.ab", "scripts"},
    };
    for (const auto& [name, word] : cases) {
        const fs::path file = install / "streaming" / name;
        const std::string sound = ReadFile(file);
        WriteFile(file, "damaged");
        // A cached copy from an earlier round could stand in for the damaged file and hide the
        // fault.
        fs::remove_all(data);
        ChildProcess client = Start();
        EXPECT_EQ(client.Wait(), 2) << name;
        EXPECT_THAT(client.GetErrors(), AllOf(MatchesRegex("veltrane: [^\n]+\n"), HasSubstr(word)));
        // The next round must find its own file as the one damaged file in the install.
        WriteFile(file, sound);
    }
}

}  // namespace
}  // namespace veltrane::test
