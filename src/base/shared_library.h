#pragma once

#include <string>

namespace veltrane {

// A library loaded on first need instead of at start-up. It stays loaded for good. Failures throw.
class SharedLibrary {
public:
    explicit SharedLibrary(const std::string& name);

    template <class Function>
    Function* Find(const char* symbol) const {
        return reinterpret_cast<Function*>(FindAddress(symbol));
    }

private:
    void* FindAddress(const char* symbol) const;

    void* handle;
};

}  // namespace veltrane
