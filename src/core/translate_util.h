#pragma once

#include <string>
#include <vector>

#include "reflect/object.h"

namespace veltrane {

class TranslateUtil {
public:
    static void Describe(Class<TranslateUtil>& type);

    // Lists cross to scripts as arrays, so for them this makes a copy.
    static std::vector<std::string> ToStringList(std::vector<std::string> texts) { return texts; }
};

}  // namespace veltrane
