/*
 * Prints benchmark results as table rows and counts heap allocations for the whole program. The
 * count comes from replacing the global operator new, so linking this in affects all code of the
 * program, and AllocationCount is meant to be read before and after the work of interest.
 */
#include "support/figures.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace veltrane::bench {
namespace {

// Zero before any constructor of a static object runs, so allocations made that early are counted
// too.
std::atomic<uint64_t> allocations;

// Three significant digits would turn 1234.6 into 1.23e+03, so from 1000 on it prints whole
// numbers: 1235. Below that, 0.01234 becomes 0.0123.
std::string Figure(double value, std::string_view unit) {
    return value >= 1000 ? fmt::format("{:.0f} {}", value, unit) : fmt::format("{:.3g} {}", value, unit);
}

void PrintRow(std::string_view what, std::string_view measured, std::string_view reference,
              std::string_view target, std::string_view verdict) {
    fmt::print("| {} | {} | {} | {} | {} |\n", what, measured, reference, target, verdict);
    std::fflush(stdout);
}

}  // namespace

void ReportAtMost(std::string_view what, double measured, double limit, std::string_view unit,
                  std::string_view reference) {
    PrintRow(what, Figure(measured, unit), reference, "at most " + Figure(limit, unit),
             measured <= limit ? "met" : "**missed**");
}

void ReportAtLeast(std::string_view what, double measured, double limit, std::string_view unit,
                   std::string_view reference) {
    PrintRow(what, Figure(measured, unit), reference, "at least " + Figure(limit, unit),
             measured >= limit ? "met" : "**missed**");
}

void Report(std::string_view what, double measured, std::string_view unit, std::string_view reference) {
    PrintRow(what, Figure(measured, unit), reference, "", "");
}

uint64_t AllocationCount() { return allocations; }

}  // namespace veltrane::bench

void* operator new(std::size_t size) {
    veltrane::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a request for 0 bytes with null, which would look like a failure here, so
    // at least 1 byte is asked for.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
