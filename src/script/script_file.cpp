/*
 * One exclusive-or pass serves both directions, because a second pass with the same key undoes the
 * first.
 */
#include "script/script_file.h"

namespace veltrane {

std::string Scramble(std::string content, std::string_view key) {
    if (key.empty()) return content;
    size_t next = 0;
    for (char& byte : content) {
        byte ^= key[next];
        if (++next == key.size()) next = 0;
    }
    return content;
}

}  // namespace veltrane
