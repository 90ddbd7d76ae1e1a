/*
 * Turns log lines into coloured, time-stamped rich text and stores them under one lock. Record
 * adds each line to the newest piece of "logs", and the first few errors also go to "errlogs". A
 * single dirty flag covers both stores: Record and MarkChanged set it, TakeChanged and Clear reset
 * it. Whoever switches from one part to the other must therefore call MarkChanged first.
 */
#include "devtools/console/console_log.h"

#include <fmt/chrono.h>

#include <utility>

#include "base/text.h"
#include "devtools/log_text.h"

namespace veltrane {
namespace {

using std::chrono::system_clock;

// Any kind other than these two counts as an error, and so is shown with its stack.
bool IsError(LogKind kind) { return kind != LogKind::Log && kind != LogKind::Warning; }

std::string Stamp(system_clock::time_point time) {
    const std::tm local = fmt::localtime(system_clock::to_time_t(time));
    const auto millisecond = time.time_since_epoch() / std::chrono::milliseconds(1) % 1000;
    return fmt::format("<color=grey>[{}:{}:{}.{}]</color>", local.tm_hour, local.tm_min, local.tm_sec,
                       millisecond);
}

std::string Colored(const LogLine& line) {
    const std::string message = WithoutTimeStamps(line.message);
    if (IsError(line.kind)) return fmt::format("<color=red>{}\n{}</color>", message, line.stack);
    return fmt::format("<color={}>{}</color>", line.kind == LogKind::Warning ? "yellow" : "white", message);
}

}  // namespace

void ConsoleLog::Record(const LogLine& line, system_clock::time_point time) {
    std::u16string piece = ToUtf16("\n" + Stamp(time) + Colored(line));

    const std::lock_guard guard(locker);
    if (IsError(line.kind) && errorTimes > 0) {
        --errorTimes;
        errlogs.back().append(piece, 1);
    }
    // With 4990 units in the piece, a line of 9 still joins it (4999), while one of 10 starts a
    // new piece. At four pieces the oldest is dropped first.
    if (logs.back().size() + piece.size() < MaxOneLogLen) {
        logs.back() += piece;
    } else {
        if (logs.size() == MaxLogsCnt) logs.pop_front();
        logs.push_back(std::move(piece));
    }
    loggerDirty = true;
}

std::string ConsoleLog::GetText() const {
    const std::lock_guard guard(locker);
    std::string text;
    for (const std::u16string& piece : logs) text += ToUtf8(piece) + '\n';
    return text;
}

bool ConsoleLog::HasErrors() const {
    const std::lock_guard guard(locker);
    return errorTimes < keptErrors;
}

std::optional<std::vector<std::string>> ConsoleLog::TakeChanged(Part part) {
    const std::lock_guard guard(locker);
    if (!std::exchange(loggerDirty, false)) return std::nullopt;
    std::vector<std::string> shown;
    for (const std::u16string_view piece : part == Part::Lines ? logs : errlogs)
        shown.push_back(ToUtf8(piece.substr(0, maxShownLength)) +
                        (piece.size() > maxShownLength ? "..." : ""));
    return shown;
}

void ConsoleLog::MarkChanged() {
    const std::lock_guard guard(locker);
    loggerDirty = true;
}

void ConsoleLog::Clear() {
    const std::lock_guard guard(locker);
    // One empty piece, not none, because Record calls back() without a check.
    logs = decltype(logs)(1);
    errlogs = decltype(errlogs)(1);
    errorTimes = keptErrors;
    loggerDirty = false;
}

}  // namespace veltrane
