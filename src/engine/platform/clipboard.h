#pragma once

#include <string>

#include "reflect/object.h"

namespace veltrane::inline Engine {

// The system's clipboard. Without a display the text stays within this process.
class Clipboard {
public:
    static void Describe(Class<Clipboard>& type);

    static std::string GetText();
    static void SetText(const std::string& text);
    // Whether other programs see it.
    static bool IsShared();

    // For a program without a window that is about to end. Under X11 the text lives in the program that set
    // it, so there this hands it out until something else is copied or the time is up.
    static void Serve(double seconds);
};

}  // namespace veltrane::inline Engine
