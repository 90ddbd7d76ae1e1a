#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/logger.h"

namespace veltrane {

// What the console remembers, as rich text: the newest lines in a few pieces, and the first errors. Lengths
// count UTF-16 units. Any thread may use it.
class ConsoleLog {
public:
    enum class Part { Lines, Errors };

    // A piece stays below this length, unless it is a single line.
    static constexpr size_t MaxOneLogLen = 5000;
    static constexpr size_t MaxLogsCnt = 4;
    // Laying out a line of megabytes would stall the game, so no more of a piece is shown.
    static constexpr size_t maxShownLength = 20'000;

    void Record(const LogLine& line,
                std::chrono::system_clock::time_point time = std::chrono::system_clock::now());

    // Every piece in full, oldest first, each followed by a line feed.
    std::string GetText() const;
    bool HasErrors() const;

    // The pieces to show; none when nothing has changed since the last call.
    std::optional<std::vector<std::string>> TakeChanged(Part part);
    void MarkChanged();
    // Empty, as when made.
    void Clear();

private:
    static constexpr int keptErrors = 3;

    mutable std::mutex locker;
    std::deque<std::u16string> logs{1};
    std::deque<std::u16string> errlogs{1};
    int errorTimes = keptErrors;  // still to be kept
    bool loggerDirty = false;
};

}  // namespace veltrane
