#pragma once

namespace veltrane {

// SIGINT and SIGTERM end the main loop in order. If the client still runs seconds later, because a script is
// stuck, another one kills it. A closed socket or pipe is an error of the write, not a signal.
void HandleSignals();

}  // namespace veltrane
