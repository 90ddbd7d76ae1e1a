#include "base/text_file.h"

#include <bit>
#include <cstdint>

#include "base/text.h"

namespace veltrane {
namespace {

using namespace std::string_view_literals;

std::string DecodeWide(std::string_view bytes, size_t width, std::endian order) {
    std::u16string text;
    for (size_t start = width; start + width <= bytes.size(); start += width) {
        char32_t unit = 0;
        for (size_t index = 0; index < width; ++index)
            unit =
                unit << 8 | uint8_t(bytes[start + (order == std::endian::big ? index : width - 1 - index)]);

        if (unit <= 0xFFFF) {
            text += unit;
        } else if (unit <= 0x10FFFF) {
            text += 0xD800 + ((unit - 0x10000) >> 10);
            text += 0xDC00 + (unit & 0x3FF);
        } else {
            text += replacementCharacter;
        }
    }
    return ToUtf8(text);
}

}  // namespace

std::string DecodeTextFile(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE\0\0"sv)) return DecodeWide(bytes, 4, std::endian::little);
    if (bytes.starts_with("\0\0\xFE\xFF"sv)) return DecodeWide(bytes, 4, std::endian::big);
    if (bytes.starts_with("\xFF\xFE")) return DecodeWide(bytes, 2, std::endian::little);
    if (bytes.starts_with("\xFE\xFF")) return DecodeWide(bytes, 2, std::endian::big);
    return SanitizeUtf8(WithoutByteOrderMark(bytes));
}

}  // namespace veltrane
