#pragma once

#include <vector>

#include "script/offered_types.h"

// Which classes scripts get. Which members they get is up to each class's description: one that is not
// marked `Scripted` has no binding.
namespace veltrane {

class ScriptEnvironment;

// The shell's classes and the engine's. Runs while the environment is created.
struct AutoStaticCodeRegister {
    // In the order of registration, the shell's first. Throws when one of those is not in the program.
    static std::vector<const ClassInfo*> Classes();
    static void Register(ScriptEnvironment& environment);
};

// The script socket. Runs right after the environment is created.
struct CustomStaticCodeRegister {
    static void Register(ScriptEnvironment& environment);
};

// What the two offer together, for the typings.
OfferedTypes RegisteredTypes();

}  // namespace veltrane
