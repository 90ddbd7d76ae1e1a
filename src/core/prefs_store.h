#pragma once

#include "engine/platform/preferences.h"

namespace veltrane {

// The resource layer's way to the stored preferences. Scripts do not see it.
class PrefsStore : private Preferences {
public:
    using Preferences::DeleteAll;
    using Preferences::DeleteKey;
    using Preferences::GetFloat;
    using Preferences::GetInt;
    using Preferences::GetString;
    using Preferences::HasKey;
    using Preferences::Save;
    using Preferences::SetFloat;
    using Preferences::SetInt;
    using Preferences::SetString;
};

}  // namespace veltrane
