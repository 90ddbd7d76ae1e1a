#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace veltrane {

// The calls that led to a point in the program. Capturing is cheap; names are looked up on demand.
class StackTrace {
public:
    static StackTrace Capture();

    // One function per line, innermost first.
    std::string ToString() const;

private:
    std::vector<void*> frames;
};

// What our code throws. It remembers where it was thrown, for the log and for script exceptions.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    // The kind of error as the log shows it.
    virtual std::string GetName() const { return "Exception"; }
    virtual std::string GetStack() const { return stack.ToString(); }

private:
    StackTrace stack;
};

// Where an Error was thrown; for other exceptions, the best there is: where we are now.
std::string StackOf(const std::exception& exception);

}  // namespace veltrane
