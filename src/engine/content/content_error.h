#pragma once

#include <string>

#include "base/error.h"

namespace veltrane::inline Engine {

// A fault in a file that somebody wrote. The message begins with the file.
class ContentError : public Error {
public:
    ContentError(const std::string& file, const std::string& fault) : Error(file + ": " + fault) {}
};

// Runs `work` and turns what it throws into a ContentError, unless it already is one.
template <class Work>
decltype(auto) InFile(const std::string& file, Work&& work) {
    try {
        return work();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& fault) {
        throw ContentError(file, fault.what());
    }
}

// The same for a file that holds others, such as a bundle: a fault in one of them is named within this one.
template <class Work>
decltype(auto) InFilesOf(const std::string& file, Work&& work) {
    try {
        return work();
    } catch (const std::exception& fault) {
        throw ContentError(file, fault.what());
    }
}

}  // namespace veltrane::inline Engine
