/*
 * Runs the client program as a child process on a tiny install in a temporary folder and judges it
 * from outside, by exit status, standard error, log and screenshot. The fixture writes a sound
 * install before each test, which then adds options or replaces a file, starts the client and
 * waits for its end. Status 2 with one line on standard error is a refusal, status 0 an orderly
 * end, after a number of frames or on a signal. The scenes paint half the picture red, so a few
 * pixels show where the camera drew.
 */
#include <csignal>
#include <cstdlib>

#include "base/files.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/graphics/picture.h"
#include "support/frames.h"
#include "support/process/virtual_display.h"

namespace veltrane::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::MatchesRegex;
using Arguments = std::vector<std::string>;

// The server is not there, so the boot waits for it until the client is told to stop.
constexpr const char* settings =
    R"({"applicationId": "a.b", "applicationVersion": "1", "scriptKey": "abcdefghi",
    "config": {"remoteResUrl": "http://127.0.0.1:1/"}})";
// Has neither a Logo nor a boot component, so it is refused both as the first scene and as the
// boot scene.
constexpr const char* redScene = R"({"children": [{"name": "Camera", "components": [
    {"type": "Camera", "backgroundColor": [1, 0, 0, 1], "rect": [0, 0, 1, 0.5]}]}]})";
// The splash that goes on to the boot scene, and the boot scene, here red as well. The boot component is the
// one that reads no shipped catalogue, which this install lacks.
constexpr const char* redSplash = R"({"children": [{"name": "Camera", "components": [
    {"type": "Camera", "backgroundColor": [1, 0, 0, 1], "rect": [0, 0, 1, 0.5]}, {"type": "Logo"}]}]})";
// Its camera is that of redSplash, so a screenshot looks the same whichever of the two scenes is
// on when it is taken.
constexpr const char* redBoot = R"({"children": [{"name": "Camera", "components": [
    {"type": "Camera", "backgroundColor": [1, 0, 0, 1], "rect": [0, 0, 1, 0.5]}, {"type": "root_webgl"}]}]})";
// The camera's background, and what is left where its rect does not reach.
constexpr Color32 red{255, 0, 0}, black{0, 0, 0};

struct Client : testing::Test {
    Client() {
        // A child inherits the environment, so a display of the machine that runs the tests would
        // otherwise open real windows. A test that wants a display makes one after this.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
            unsetenv(name);
        // The members are initialised before this body runs, so the folder is there already.
        Install();
    }

    // Can be called again within a test, to undo what a former case did to these two files.
    void Install() const {
        WriteFile(folder / "install/player.json", settings);
        WriteFile(folder / "install/builtin.ab",
                  WriteBundle({{"first.scene", redSplash}, {"root.scene", redBoot}}));
    }

    // As the browser build, whose boot component the boot scene has; later options override it.
    ChildProcess Start(const Arguments& more) const {
        // The data folder does not exist yet, nor does its parent: the client has to make both.
        Arguments command{CLIENT_PROGRAM,      "--install",  folder / "install", "--data",
                          folder / "data/new", "--platform", "browser"};
        // These go last because a later option wins: with "--platform", "ios" the command names
        // browser first and then ios, and runs as ios.
        command.insert(command.end(), more.begin(), more.end());
        return ChildProcess(command);
    }

    // The regular expression has to match all of standard error, and allows a line break only at
    // its end, so a second line or a stack fails the test as well.
    void ExpectRefusal(const Arguments& arguments, const std::string& word) const {
        ChildProcess client = Start(arguments);
        EXPECT_EQ(client.Wait(), 2) << word;
        EXPECT_THAT(client.GetErrors(), AllOf(MatchesRegex("veltrane: [^\n]+\n"), HasSubstr(word)));
    }

    // Call it after Wait, when the client can no longer be writing the file.
    Picture Screenshot() const { return Picture::Decode(ReadFile(screenshot)); }

    const TemporaryFolder folder;
    // Declared after the folder, from which it is initialised.
    const std::string screenshot = folder / "shot.png";
};

TEST_F(Client, DrawsTheFirstSceneIntoAScreenshotWithoutADisplay) {
    ChildProcess client = Start({"--headless", "--size", "30x20", "--frames", "2", "--screenshot", screenshot,
                                 "res_url=http://localhost/&game_id=7"});
    // Stops the test here on failure, as there may be no picture to decode.
    ASSERT_EQ(client.Wait(), 0) << client.GetErrors();
    const Picture picture = Screenshot();
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(30, 20));
    // The rect is half of 20 rows high, so rows 0 to 9 are red and row 10 is the first black one.
    // Column 29 is the last, which shows that the red spans the whole width.
    EXPECT_EQ(picture.At(29, 9), red);
    EXPECT_EQ(picture.At(29, 10), black);
}

TEST_F(Client, WrongOptionGivesStatus2AndOneLine) {
    // Each case pairs the options with a word that the line must hold. Most lack --headless though
    // there is no display, so these faults have to be found before the missing display is. The
    // bare "--frames" ends the command, so no value follows it. The last path lies below a regular
    // file, where no picture can be written.
    const std::pair<Arguments, const char*> cases[] = {
        {{"--colour"}, "--colour"},
        {{"--platform", "toaster"}, "toaster"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x10"}, "--size"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--install", folder / "nowhere"}, "nowhere"},
        {{"--data", folder / "install/player.json"}, "data folder"},
        {{"--headless", "--frames", "1", "--screenshot", folder / "install/player.json/a.png"},
         "player.json"},
    };
    for (const auto& [arguments, word] : cases) ExpectRefusal(arguments, word);
}

TEST_F(Client, UnusableInstallGivesStatus2AndOneLine) {
    // The file to replace, its new content, or nullopt to leave it out, and a part of the expected
    // line. The other file of the install stays sound, so the line can only be about this one.
    const std::tuple<const char*, std::optional<std::string>, const char*> cases[] = {
        {"player.json", std::nullopt, "player.json"},
        {"player.json", "{\n\"applicationId\"", "player.json"},
        {"builtin.ab", std::nullopt, "builtin.ab"},
        {"builtin.ab", "damaged", "builtin.ab"},
        {"builtin.ab", WriteBundle({{"a.txt", "no scene"}}), "scene"},
        {"builtin.ab",
         WriteBundle(
             {{"a.scene", R"({"children": [{"components": [{"type": "Nope"}]}]})"}, {"root.scene", "{}"}}),
         "Nope"},
        {"builtin.ab", WriteBundle({{"first.scene", redScene}, {"root.scene", redScene}}),
         "the first scene \"first\" has no Logo"},
        // Only an enabled Logo starts, so nothing would lead on.
        {"builtin.ab",
         WriteBundle({{"first.scene", R"({"children": [{"name": "Splash", "components": [
                           {"type": "Logo", "enabled": false}]}]})"},
                      {"root.scene", redBoot}}),
         R"(install/builtin.ab: the first scene "first" has no Logo enabled on an active object, which leads )"
         "on to the boot scene"},
        {"builtin.ab", WriteBundle({{"first.scene", redSplash}, {"other.scene", redBoot}}),
         "no boot scene \"root\""},
        {"builtin.ab", WriteBundle({{"first.scene", redSplash}, {"root.scene", redScene}}),
         "install/builtin.ab: the boot scene \"root\" has no active object with a root, which runs the boot"},
        // Two would run two boots at once.
        {"builtin.ab",
         WriteBundle(
             {{"first.scene", redSplash}, {"root.scene", R"({"children": [{"name": "Boot", "components": [
                           {"type": "root_webgl"}, {"type": "root_webgl"}]}]})"}}),
         R"(install/builtin.ab: the boot scene "root" has 2 boot components, on "Boot" and "Boot")"},
        // The first scene's count as well: only the boot scene's may run the boot.
        {"builtin.ab",
         WriteBundle({{"first.scene", R"({"children": [{"name": "Splash", "components": [{"type": "Logo"}]},
                           {"name": "Extra", "components": [{"type": "root"}]}]})"},
                      {"root.scene", redBoot}}),
         R"(install/builtin.ab: the boot scene "root" and the first scene "first" have 2 boot components, on )"
         R"("Camera" and "Extra", and each would run a boot; keep the one in the boot scene)"},
        {"builtin.ab",
         WriteBundle(
             {{"first.scene", R"({"children": [{"name": "Splash", "components": [{"type": "root"}]}]})"},
              {"root.scene", redBoot}}),
         R"(install/builtin.ab: the first scene "first" has a root in place of its Logo, )"},
        {"builtin.ab",
         WriteBundle({{"first.scene", R"({"children": [{"name": "Splash", "components": [{"type": "root"}]},
                           {"name": "Extra", "components": [{"type": "root"}]}]})"},
                      {"root.scene", redBoot}}),
         R"(install/builtin.ab: the first scene "first" has a root in place of its Logo, )"},
        {"builtin.ab",
         WriteBundle({{"first.scene", R"({"children": [{"name": "Splash", "components": [
              {"type": "Canvas"}, {"type": "Logo", "target": "Nope"}]}]})"},
                      {"root.scene", redBoot}}),
         "install/builtin.ab: first.scene: Splash: Logo.target: the layout has no object \"Nope\""},
    };
    for (const auto& [file, content, word] : cases) {
        // Restores what the case before has replaced, which may be the other file.
        Install();
        std::filesystem::remove(folder / "install" / file);
        if (content) WriteFile(folder / "install" / file, *content);
        // A client that waits instead ends after these frames, with status 0.
        ExpectRefusal({"--headless", "--frames", "30"}, word);
    }

    // The browser's boot component, of a build that is not the browser's.
    Install();
    // The same install passes in the browser build, so the platform alone is what gets it refused
    // here.
    for (const char* platform : {"desktop", "android", "ios"}) {
        ExpectRefusal(
            {"--headless", "--frames", "30", "--platform", platform},
            R"(install/builtin.ab: the boot scene "root" has root_webgl on "Camera", which runs the )"
            "boot of the browser build alone; use root, which runs the boot of every build and hands "
            "over to root_webgl in the browser");
    }
}

// The splash loads the boot scene at the end of a frame, where a fault would only be logged.
TEST_F(Client, BootSceneThatNamesWhatDoesNotExistGivesStatus2AndOneLine) {
    // A component of the boot scene, and what the line must say of it: an unknown type, an unknown
    // field and a value of the wrong type.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "NoSuchThing"})", R"(root.scene: Boot: unknown type "NoSuchThing")"},
        {R"({"type": "root_webgl", "NoSuchField": 1})", "NoSuchField"},
        {R"({"type": "root_webgl", "debugPort": "eighty"})", "debugPort"},
    };
    for (const auto& [component, word] : cases) {
        // Doubled braces come out as single ones, and the lone pair takes the component.
        const std::string boot =
            fmt::format(R"({{"children": [{{"name": "Boot", "components": [{}]}}]}})", component);
        WriteFile(folder / "install/builtin.ab",
                  WriteBundle({{"first.scene", redSplash}, {"root.scene", boot}}));
        // The splash is sound, so the client does start, and 30 frames have to be enough to reach
        // the boot scene. If the fault went unnoticed, the client would end with status 0.
        ChildProcess client = Start({"--headless", "--frames", "30"});
        EXPECT_EQ(client.Wait(), 2) << word;
        EXPECT_THAT(client.GetErrors(),
                    AllOf(MatchesRegex("veltrane: [^\n]+\n"), HasSubstr("install/builtin.ab: root.scene: "),
                          HasSubstr(word)));
        // The fault must end the client, not turn up in its log as an exception that it outlived.
        EXPECT_THAT(client.GetOutput(), testing::Not(HasSubstr("[exception]"))) << word;
    }
}

TEST_F(Client, FaultsOfTheBuiltInContentThatTheGameOutlivesAreOneLineEach) {
    const std::string font = ReadFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    // The log names the bundle by its resolved path, which differs from the folder's own if that
    // leads through a symbolic link.
    const std::string builtin = std::filesystem::canonical(folder / "install") / "builtin.ab";
    // Files added to the bundle, and the start of the line expected for them. The later cases
    // bring the font along, so that the language document is their only fault.
    const std::pair<std::vector<BundleFile>, std::string> cases[] = {
        {{},
         "[warning] " + builtin +
             R"(: there is no font "defaultFont", which every text starts with, so texts show nothing)"},
        {{{"defaultFont.ttc", font}, {"nativeEN.json", "{not json"}},
         "[error] " + builtin + ": nativeen is not a language document: [json.exception.parse_error.101]"},
        {{{"defaultFont.ttc", font}, {"nativeEN.json", R"({"strings": 5})"}},
         "[error] " + builtin + ": nativeen is not a language document: [json.exception.type_error.302]"},
    };
    for (const auto& [files, line] : cases) {
        std::vector<BundleFile> bundle{{"first.scene", redSplash}, {"root.scene", redBoot}};
        bundle.insert(bundle.end(), files.begin(), files.end());
        WriteFile(folder / "install/builtin.ab", WriteBundle(bundle));
        ChildProcess client = Start({"--headless"});
        // The boot has read the built-in content by the time it logs this. It would then wait for
        // the server without end, hence the signal.
        ASSERT_TRUE(client.WaitForOutput("load local lang")) << client.GetOutput();
        client.Signal(SIGTERM);
        EXPECT_EQ(client.Wait(), 0);
        // The added line break lets the search below, which wants the text at the start of a line,
        // find it in the very first line too.
        const std::string log = "\n" + client.GetOutput();
        const size_t found = log.find("\n" + line);
        ASSERT_NE(found, std::string::npos) << log;
        // The match begins at the line break, so the text itself ends at found + 1 + line.size(),
        // and the search for a second one goes on from there.
        EXPECT_EQ(log.find(line, found + 1 + line.size()), std::string::npos) << "twice: " << line;
        // Where a stack would follow.
        const size_t next = log.find('\n', found + 1) + 1;
        // Lines of a stack are indented by four spaces. If no line follows, npos + 1 wraps to 0,
        // where the log has its added line break, and the check holds.
        EXPECT_NE(log.substr(next, 4), "    ") << log.substr(found);
    }
}

TEST_F(Client, WindowWithoutADisplayIsRefused) { ExpectRefusal({}, "no display"); }

TEST_F(Client, SignalsQuitInOrder) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // Both leftovers of the first round must go: the old data folder would end the wait below
        // too early, and the old screenshot could pass for the new one.
        std::filesystem::remove_all(folder / "data");
        std::filesystem::remove(screenshot);
        ChildProcess client = Start({"--headless", "--screenshot", screenshot});
        // The folder shows that the client is up. A signal that came before its handler would kill
        // it.
        ASSERT_TRUE(RunUntil([&] { return exists(folder / "data/new"); }));
        // SIGPIPE must not end the client, and the repeated signal must not cut short the orderly
        // end that the first one began, screenshot included.
        for (const int sent : {SIGPIPE, signal, signal}) client.Signal(sent);
        ASSERT_EQ(client.Wait(), 0) << client.GetErrors();
        EXPECT_EQ(Screenshot().At(0, 0), red);
    }
}

TEST_F(Client, OpensAWindowOfTheSizeAskedFor) {
    // Declared before the client, so it is destroyed after it and the window never loses its
    // display.
    const VirtualDisplay display;
    ChildProcess client = Start({"--size", "120x80", "--screenshot", screenshot});
    display.Send({});
    client.Signal(SIGTERM);
    ASSERT_EQ(client.Wait(), 0) << client.GetErrors();
    EXPECT_EQ(Screenshot().width, 120);
    // Half of 80 rows is 40, so row 39 is the last red one, and column 119 the last of the width.
    EXPECT_EQ(Screenshot().At(119, 39), red);
}

}  // namespace
}  // namespace veltrane::test
