/*
 * Builds the result in one pass from left to right, handing what stands between two braces to
 * FormatItem. Inserted arguments are not scanned again, so braces inside them stay as they are.
 */
#include "resources/language/composite_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/text.h"

namespace veltrane::I18N {
namespace {

// Doubles as the mark of an unreadable width, since the range check refuses it.
constexpr int32_t maxWidth = 1'000'000;

// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const std::string> arguments) {
    item = item.substr(0, item.find(':'));
    const size_t comma = item.find(',');
    // Without a comma, npos makes this the whole item. An unreadable index becomes -1 and is
    // refused below.
    const int32_t index = ParseInt32(item.substr(0, comma)).value_or(-1);
    const int32_t width = comma == item.npos ? 0 : ParseInt32(item.substr(comma + 1)).value_or(maxWidth);
    if (index < 0 || index >= std::ssize(arguments) || width <= -maxWidth || width >= maxWidth)
        return std::nullopt;

    const std::string& argument = arguments[index];
    // Counts UTF-16 units, not bytes. "{0,5}" with "abc" puts two spaces before it, "{0,-5}" two
    // after; a longer argument is never cut.
    const std::string padding(std::max<int64_t>(std::abs(width) - int64_t(Utf16Length(argument)), 0), ' ');
    return width < 0 ? argument + padding : padding + argument;
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const std::string> arguments) {
    std::string result;
    for (size_t position = 0; position < format.size(); ++position) {
        const std::string_view rest = format.substr(position);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            // Skips the first brace of the pair, and the loop skips the second: "{{0}}" gives
            // "{0}".
            result += format[position++];
        } else if (rest[0] != '{' && rest[0] != '}') {
            result += rest[0];
        } else {
            const size_t end = rest.find('}');
            // An end of 0 is a lone "}", and npos is a "{" that nothing closes.
            const auto item =
                end == 0 || end == rest.npos ? std::nullopt : FormatItem(rest.substr(1, end - 1), arguments);
            if (!item)
                throw Error(
                    fmt::format("the format \"{}\" does not fit its {} arguments", format, arguments.size()));
            result += *item;
            // Stops on the closing brace, which the loop then steps over.
            position += end;
        }
    }
    return result;
}

}  // namespace veltrane::I18N
