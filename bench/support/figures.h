#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace veltrane::bench {

// Each prints one row of a Markdown table: what | measured | reference | target | verdict.
void ReportAtMost(std::string_view what, double measured, double limit, std::string_view unit,
                  std::string_view reference = "");
void ReportAtLeast(std::string_view what, double measured, double limit, std::string_view unit,
                   std::string_view reference = "");
// For a figure without a target.
void Report(std::string_view what, double measured, std::string_view unit, std::string_view reference = "");

// Calls of operator new so far, on all threads.
uint64_t AllocationCount();

template <class Work>
double SecondsFor(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace veltrane::bench
