#pragma once

#include "reflect/object.h"

namespace veltrane::script {

class Runtime;

// The native services that the start-up modules build on. They reach it through the bridge like any other
// object, and set the hooks that Runtime::CallHook calls on its script object.
class Host final : public Object {
public:
    static void Describe(Class<Host>& type);

    explicit Host(Runtime& runtime) : runtime(runtime) {}

    Runtime& runtime;
};

}  // namespace veltrane::script
