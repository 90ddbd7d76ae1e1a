#include "base/percent_encoding.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>

namespace veltrane {

std::string PercentEncode(std::string_view text, std::string_view reserved) {
    std::string encoded;
    for (const char character : text) {
        const uint8_t byte = character;
        if (byte > ' ' && byte < 0x7F && reserved.find(character) == reserved.npos) {
            encoded += character;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        uint8_t byte = 0;
        const bool escaped =
            text.size() >= 3 && text[0] == '%' &&
            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += escaped ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return decoded;
}

}  // namespace veltrane
