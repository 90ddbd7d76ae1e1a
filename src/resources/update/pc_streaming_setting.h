#pragma once

#include <string>

#include "reflect/object.h"

namespace veltrane {

class PCStreamingSetting {
public:
    static void Describe(Class<PCStreamingSetting>& type);

    // The distribution channel in the install's "cconfig.txt", read once; "0" without that file.
    static const std::string& GetChannelID();
};

}  // namespace veltrane
