/*
 * Gives a script value's text by visiting the variant with one overload per kind it can hold.
 */
#include "reflect/any_value.h"

#include <fmt/format.h>

namespace veltrane {

std::string AnyValue::ToString() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(double number) const { return fmt::format("{}", number); }
        std::string operator()(int64_t number) const { return fmt::format("{}", number); }
        std::string operator()(const std::string& text) const { return text; }
        // A null reference still counts as an object, not as `monostate`, so it needs its own test
        // to read "null" too.
        std::string operator()(const Ref<Object>& object) const {
            return object ? object->ToString() : "null";
        }
    };
    return std::visit(Printer{}, value);
}

}  // namespace veltrane
