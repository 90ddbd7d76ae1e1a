#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/scene/logger.h"

namespace veltrane {

// An error in the form that the report service groups by: the same fault gives the same text in every run.
// Any thread may make one.
class ErrorText {
public:
    // None unless the line is an error or an exception.
    static std::optional<ErrorText> Of(const LogLine& line);
    // None unless it is a plain Error; those of derived classes are left to their log lines.
    static std::optional<ErrorText> Of(const std::exception& exception);

    // The name and the reason, a rule, and the stack; 1024 UTF-16 units at most.
    const std::string& GetText() const { return text; }
    // The start of the text, which tells errors apart: all before the frames through which scripts run or
    // log.
    std::string_view GetHashedPart() const;

private:
    ErrorText(const std::string& name, std::string_view reason, std::string_view stackTrace);

    std::string text;
};

}  // namespace veltrane
