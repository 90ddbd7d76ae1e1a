#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrane {

inline constexpr size_t lzmaPropertiesSize = 5;
// The most that a stream may unpack to, and the largest dictionary that it may ask for.
inline constexpr size_t maxLzmaLength = 256 << 20;

struct LzmaStream {
    std::string properties;  // as in the header of a .lzma file
    std::string data;        // raw, with no header
};

// The same content always gives the same stream.
LzmaStream CompressLzma(std::string_view content);

// The first `length` bytes of a raw stream, which needs no end marker. Throws when the stream is damaged or
// shorter, and, before taking any memory, when the length or the dictionary exceeds maxLzmaLength.
std::string DecompressLzma(std::string_view properties, std::string_view data, size_t length);

}  // namespace veltrane
