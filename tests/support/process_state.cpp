#include "support/process_state.h"

#include <vector>

#include "base/never_destroyed.h"

namespace veltrane::test {
namespace {

std::vector<std::function<void()>>& Resets() { return NeverDestroyed<std::vector<std::function<void()>>>(); }

}  // namespace

bool BeforeEachCase(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetProcessState() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace veltrane::test
