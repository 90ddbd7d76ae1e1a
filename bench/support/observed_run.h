#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::bench {

// A program that ran, with its standard output line by line, as it came.
struct ObservedRun {
    struct Line {
        std::string text;
        double milliseconds;  // since the program was started
    };

    // The first line that holds `part`. Throws when there is none.
    const Line& Find(std::string_view part) const;

    std::vector<Line> lines;
    double milliseconds = 0;  // until it ended
    double peakMebibytes = 0;
    int status = 0;  // as waitpid gives it
};

// Runs the program until it ends. When `enough` says so of the lines so far, or after `seconds` when that is
// above 0, it is ended with SIGTERM.
ObservedRun Observe(std::vector<std::string> command,
                    const std::function<bool(const std::vector<ObservedRun::Line>&)>& enough = nullptr,
                    double seconds = 0);

}  // namespace veltrane::bench
