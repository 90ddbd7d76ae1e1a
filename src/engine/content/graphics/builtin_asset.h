#pragma once

#include <type_traits>

#include "base/never_destroyed.h"

namespace veltrane::inline Engine {

// The asset that the lambda `make` returns a Ref to: made on first use, and again if a script destroys it.
template <class Maker>
auto& BuiltinAsset(Maker make) {
    struct Slot {
        std::invoke_result_t<Maker> asset;
    };
    auto& asset = NeverDestroyed<Slot>().asset;
    if (!asset) asset = make();
    return *asset;
}

}  // namespace veltrane::inline Engine
