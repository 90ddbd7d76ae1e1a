// A game's scripts set up as docs/scripting.md tells a new team to, compiled, packed and played.

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/text.h"
#include "support/game/tiny_game.h"

namespace veltrane::test {
namespace {

namespace fs = std::filesystem;

// The first block of the page that follows a line which mentions `mention`.
std::string BlockAfter(const std::string& page, std::string_view mention) {
    const std::vector<std::string> lines = Split(page, '\n');
    auto line =
        std::ranges::find_if(lines, [&](const std::string& text) { return text.find(mention) != text.npos; });
    line = std::find_if(line, lines.end(), [](const std::string& text) { return text.starts_with("```"); });
    std::string block;
    while (line != lines.end() && ++line != lines.end() && *line != "```") block += *line + "\n";
    return block;
}

TEST_F(TinyGame, AProjectSetUpAsTheScriptingGuideSaysCompilesPacksAndRuns) {
    // The tiny game's folder is the project's game/, and its scripts come from TypeScript beside it.
    const std::string project = BlockAfter(ReadFile("docs/scripting.md"), "`tsconfig.json`");
    ASSERT_THAT(project, testing::HasSubstr("\"outDir\""));
    WriteFile(folder / "tsconfig.json", project);
    fs::remove_all(game / "scripts");
    WriteFile(folder / "src/lib/greeting.ts", "export const greeting: string = \"hello 1\";\n");
    WriteFile(folder / "src/root.ts", R"(// Greets, downloads the raw files and quits.
import { greeting } from "./lib/greeting.js";

const { AssetPriority, ResLoader } = Native;
const { Application, Time } = Native.Engine;

console.log(`entry module: ${greeting}, in frame ${Time.frameCount}`);
const files = ResLoader.GetAssetBundleNameList(["raw/"]) ?? [];
const error = await new Promise<string | null>((resolve) => {
    const request = ResLoader.CreateDownloadRequest(AssetPriority.High1, files, false)!;
    ResLoader.BeginDownloadRequest(request, (done) => resolve(done.error));
});
Application.Quit(error ? 1 : 0);
)");

    ChildProcess typings({TOOL_PROGRAM, "typings", folder / "native.d.ts"});
    ASSERT_EQ(typings.Wait(), 0) << typings.GetErrors();
    ChildProcess compiler({"sample/node_modules/.bin/tsc", "--pretty", "false", "-p", folder.Path()});
    ASSERT_EQ(compiler.Wait(), 0) << compiler.GetOutput() << compiler.GetErrors();
    EXPECT_TRUE(fs::exists(game / "scripts/lib/greeting.js"));

    Ship();
    EXPECT_THAT(Play(), testing::HasSubstr("entry module: hello 1"));
}

}  // namespace
}  // namespace veltrane::test
