#pragma once

#include <cstdint>
#include <string>

namespace veltrane {

// Tells the report service about errors, each distinct one once and five at most in the life of the process,
// and uploads the console's log when the service asks for it. Main thread only; errors of other threads are
// brought there first.
class OrbCrashAgent {
public:
    // Fetches the service's address anew and listens from now on. Needs a ResLoader.
    static void EnableExceptionHandler();
    // Reports wait until the address has arrived.
    static void InitReportUrl();
    // Sends the oldest waiting report. One that fails is gone.
    static void Check();
    // The first `len` UTF-16 units of the log, or all of it for 0.
    static void ReportLocalLog(const std::string& bugid, int32_t len);

    // Describes the player in the reports that follow.
    static void SetUserInfo(std::string info);

    // Forgets the errors seen, the waiting reports, the address and the player, as at the start of the
    // process, and goes on listening. For test programs, which run many cases in one process.
    static void Restart();
};

}  // namespace veltrane
