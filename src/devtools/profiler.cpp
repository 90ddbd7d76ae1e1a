#include "devtools/profiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "devtools/console/out_put_panel.h"
#include "reflect/class.h"

namespace veltrane::Game {
namespace {

std::string Milliseconds(double seconds) { return fmt::format("{}", std::round(seconds * 10'000) / 10); }

void WriteChildren(const ProfilerNode& parent, int32_t level, int32_t maxLevel, std::string& text) {
    if (level >= maxLevel) return;
    for (const ProfilerNode& node : parent.children) {
        for (int32_t indent = 0; indent < level; ++indent) text += ". ";
        text += fmt::format("[{}] cnt:{}, time:{}, maxc:{}, maxt:{}\n", node.name, node.callTimes,
                            Milliseconds(node.timeConsuming), node.maxCallTimes,
                            Milliseconds(node.maxTimeConsuming));
        WriteChildren(node, level + 1, maxLevel, text);
    }
}

void StartInterval(ProfilerNode& node) {
    node.callTimes = 0;
    node.timeConsuming = 0;
    for (ProfilerNode& child : node.children) StartInterval(child);
}

ProfilerNode& ChildNamed(ProfilerNode& parent, std::string_view name) {
    const auto found = std::ranges::find(parent.children, name, &ProfilerNode::name);
    if (found != parent.children.end()) return *found;
    return parent.children.emplace_back(ProfilerNode{std::string(name), &parent});
}

}  // namespace

void Profiler::Describe(Class<Profiler>& type) {
    type.Property<&Profiler::ins>("Ins");
    type.Property<&Profiler::GetRealtime>("realtime");
    type.Method<&Profiler::Push>("Push", {"name"});
    type.Method<&Profiler::Pop>("Pop");
}

double Profiler::GetRealtime() const {
    using namespace std::chrono;
    const duration<double> sinceEpoch = system_clock::now().time_since_epoch();
    return (sinceEpoch - sys_days(year(1) / January / 1).time_since_epoch()).count();
}

// Sections are timed on the engine's clock, which is finer than the date and is never set back.
void Profiler::Push(std::string_view name) {
    if (!OutPutPanel::ins().canProfiler() || ++depth > maxDepth) return;
    curNode = &ChildNamed(*curNode, name);
    curNode->lastTime = Time::GetPreciseRealtime();
}

void Profiler::Pop() {
    if (!OutPutPanel::ins().canProfiler()) return;
    if (depth == 0) return Reset();
    if (depth-- > maxDepth) return;

    ProfilerNode& node = *curNode;
    node.timeConsuming += Time::GetPreciseRealtime() - node.lastTime;
    ++node.callTimes;
    if (!first) {
        node.maxTimeConsuming = std::max(node.maxTimeConsuming, node.timeConsuming);
        node.maxCallTimes = std::max(node.maxCallTimes, node.callTimes);
    }
    curNode = node.parent;
}

void Profiler::Reset() {
    root.children.clear();
    curNode = &root;
    depth = 0;
}

void Profiler::Restart() {
    Reset();
    first = true;
    intervalChecker = IntervalChecker(1);
    maxLevel = 10;
}

std::optional<std::string> Profiler::Dump() {
    if (!intervalChecker.check()) return std::nullopt;
    std::string text;
    WriteChildren(root, 0, maxLevel, text);
    StartInterval(root);
    first = false;
    return text;
}

}  // namespace veltrane::Game
