#include "support/log_watch.h"

#include <mutex>

#include "base/never_destroyed.h"
#include "engine/scene/logger.h"

namespace veltrane::test {
namespace {

struct Lines {
    std::mutex lock;
    std::vector<std::string> problems, infos;
};

std::vector<std::string> Take(std::vector<std::string> Lines::*which) {
    auto& lines = NeverDestroyed<Lines>();
    const std::lock_guard guard(lines.lock);
    return std::exchange(lines.*which, {});
}

}  // namespace

void WatchLog() {
    Logger::AddAnyThreadListener([](const LogLine& line) {
        auto& lines = NeverDestroyed<Lines>();
        const std::lock_guard guard(lines.lock);
        (line.kind == LogKind::Log ? lines.infos : lines.problems).push_back(line.message);
    });
}

std::vector<std::string> TakeProblems() { return Take(&Lines::problems); }

std::vector<std::string> TakeInfos() { return Take(&Lines::infos); }

}  // namespace veltrane::test
