#pragma once

#include <utility>

namespace veltrane {

// Gives a variable another value until the end of the scope, however that is left.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value)
        : variable(variable), previous(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { variable = std::move(previous); }

private:
    T& variable;
    T previous;
};

}  // namespace veltrane
