#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "core/interval_checker.h"
#include "core/singleton.h"

namespace veltrane::Game {

// One section, as entered from one parent. Times are in seconds.
struct ProfilerNode {
    std::string name;
    ProfilerNode* parent = nullptr;
    std::list<ProfilerNode> children;  // in the order of first entry

    double lastTime = 0;  // when it was last entered
    // Since the last dump, and the highest that they reached between two dumps.
    int32_t callTimes = 0, maxCallTimes = 0;
    double timeConsuming = 0, maxTimeConsuming = 0;
};

// Counts and times named, nested sections of work, but only while the console shows its profiler tab.
// Main thread only.
class Profiler final : public Object, public Singleton<Profiler> {
public:
    static void Describe(Class<Profiler>& type);

    // Seconds of UTC since the start of the year 1.
    double GetRealtime() const;

    void Push(std::string_view name);
    // One too many empties the tree.
    void Pop();
    void Reset();
    // As when made: also the first interval and the depth limit of the dump. For test programs, which run
    // many cases in one process.
    void Restart();

    // A line for each section, and a fresh start for their counts. Gives a text once for each second.
    std::optional<std::string> Dump();

    // How many levels a dump shows.
    int32_t maxLevel = 10;

private:
    // Deeper sections get no node, so that a forgotten Pop cannot make the tree grow for ever.
    static constexpr int64_t maxDepth = 100;

    ProfilerNode root;
    ProfilerNode* curNode = &root;
    int64_t depth = 0;
    // The first interval is of unknown length, so it sets no maxima.
    bool first = true;
    IntervalChecker intervalChecker{1};
};

}  // namespace veltrane::Game
