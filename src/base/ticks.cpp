#include "base/ticks.h"

#include <ctime>

namespace veltrane {

int64_t CurrentTicks() {
    constexpr int64_t secondsBefore1970 = 62'135'596'800;
    constexpr int64_t ticksPerSecond = 10'000'000;

    timespec now;
    timespec_get(&now, TIME_UTC);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return (secondsBefore1970 + now.tv_sec + local.tm_gmtoff) * ticksPerSecond + now.tv_nsec / 100;
}

}  // namespace veltrane
