#pragma once

#include <functional>
#include <optional>

namespace veltrane::test {

// A test program runs all its cases in one process, where much state is static. These put it back before
// each case, the first included. Each is meant for a namespace-scope initialiser in the file of the layer
// or the test that owns the state: `const bool kept = KeepAsAtStart(a, b);`.

// Runs `reset` before each case.
bool BeforeEachCase(std::function<void()> reset);

// Gives the variables back the values they had before the first case. The values are read only then,
// since some of the variables are set up after this runs.
template <class... T>
bool KeepAsAtStart(T&... variables) {
    (BeforeEachCase([&variable = variables, start = std::optional<T>()]() mutable {
         if (start) {
             variable = *start;
         } else {
             start.emplace(variable);
         }
     }),
     ...);
    return true;
}

// Called by the harness.
void ResetProcessState();

}  // namespace veltrane::test
