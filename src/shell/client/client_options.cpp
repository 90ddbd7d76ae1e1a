/*
 * Turns the command line into a ClientOptions with CLI11. Each value is written straight into the
 * one result, whose defaults stand for options that are not given. Wrong values and parser errors
 * leave as exceptions, which RunClient reports; a call for help prints the text and gives no
 * options.
 */
#include "shell/client/client_options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <map>

#include "base/text.h"
#include "engine/content/graphics/picture.h"

namespace veltrane {
namespace {

void ReadSize(const std::string& text, ClientOptions& options) {
    const std::vector<std::string> sides = Split(text, 'x');
    // Text without exactly two parts, or a part that is no number, counts as 0 and so fails the
    // range test. "540x960" gives 540 and 960; "540" and "1x2x3" are refused.
    const auto side = [&](size_t index) {
        const int32_t pixels = sides.size() == 2 ? ParseInt32(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > Picture::maxSide)
            throw Error(fmt::format("--size: {} is not WxH with sides from 1 to {}", text, Picture::maxSide));
        return pixels;
    };
    options.width = side(0);
    options.height = side(1);
}

int32_t ReadFrames(const std::string& text) {
    // Unreadable text becomes 0, which the next test refuses along with negative numbers.
    const int32_t frames = ParseInt32(text).value_or(0);
    if (frames < 1) throw Error(fmt::format("--frames: {} is not a whole number from 1 up", text));
    return frames;
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(const std::vector<std::string>& arguments) {
    const std::map<std::string, Platform> platforms{{"desktop", Platform::Desktop},
                                                    {"android", Platform::Android},
                                                    {"ios", Platform::Ios},
                                                    {"browser", Platform::Browser}};
    ClientOptions options;
    CLI::App parser("Runs a Veltrane game.", "veltrane");
    // So that a launcher's defaults can be overridden by what follows them.
    parser.option_defaults()->take_last();
    const auto add = [&](const char* name, const char* kind, const char* help,
                         const std::function<void(const std::string&)>& read) {
        // The option is returned so that required() or check() can be chained to it.
        return parser.add_option_function(name, read, help)->type_name(kind);
    };

    add("--install", "DIR", "The install folder", [&](auto& text) { options.install = text; })->required();
    add("--data", "DIR", "The folder for downloads and preferences", [&](auto& text) {
        options.data = text;
    })->required();
    add("--platform", "NAME", "The build to behave as; desktop by default", [&](auto& text) {
        // at() finds its key, since CLI11 runs the check before it calls the reader.
        options.platform = platforms.at(text);
    })->check(CLI::IsMember(platforms));
    add("--size", "WxH", "The size of the screen; 540x960 by default",
        [&](auto& text) { ReadSize(text, options); });
    parser.add_flag("--headless", options.headless, "Run without a window");
    add("--frames", "N", "Quit after N frames", [&](auto& text) { options.frames = ReadFrames(text); });
    add("--screenshot", "FILE.png", "Save the last frame", [&](auto& text) { options.screenshot = text; });
    // The boot reads these from Application::arguments.
    std::vector<std::string> queries;
    // Declared so that the parser accepts these words; take_all() lifts the take_last() default,
    // so several may be given. The vector itself is dropped.
    parser.add_option("query", queries, "Overrides, as in 'res_url=URL&game_id=N'")->take_all();

    // For {"veltrane", "--headless"} the range handed over is {"--headless"}. With no arguments
    // nothing is subtracted, so the range stays valid.
    try {
        // The parser wants them last first, and without the program's path.
        parser.parse(std::vector(arguments.rbegin(), arguments.rend() - !arguments.empty()));
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", parser.help());
        return std::nullopt;
    }
    return options;
}

}  // namespace veltrane
