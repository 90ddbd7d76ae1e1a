#pragma once

#include <string>

#include "base/error.h"

namespace veltrane {

// What a script threw, as the native code that called it sees it. A value that is no Error has an empty name,
// and its message is the value itself.
class ScriptError : public Error {
public:
    ScriptError(std::string name, const std::string& message, std::string scriptStack)
        : Error(message), name(std::move(name)), scriptStack(std::move(scriptStack)) {}

    std::string GetName() const override { return name; }
    std::string GetStack() const override { return scriptStack; }

private:
    std::string name;
    std::string scriptStack;
};

}  // namespace veltrane
