#include "base/text.h"

#include <cxxabi.h>
#include <locale.h>
#include <utf8cpp/utf8.h>
#include <wctype.h>

#include <charconv>
#include <memory>

namespace veltrane {
namespace {

void Append(std::string& text, char32_t codePoint) {
    utf8::unchecked::append(codePoint, back_inserter(text));
}

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return text[position++];

    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t length = 1;
    while (length < expected && position + length < text.size() && IsContinuation(text[position + length])) {
        ++length;
    }
    const char* start = text.data() + position;
    position += length;
    return utf8::is_valid(start, start + length) ? utf8::unchecked::next(start) : replacementCharacter;
}

char32_t NextCodePoint(std::u16string_view text, size_t& position) {
    const char16_t unit = text[position++];
    if (!IsSurrogate(unit)) return unit;
    if (!IsHighSurrogate(unit) || position == text.size() || !IsLowSurrogate(text[position])) {
        return replacementCharacter;
    }
    return 0x10000 + ((unit & 0x3FF) << 10) + (text[position++] & 0x3FF);
}

void ToUtf16(std::string_view text, std::u16string& result) {
    result.clear();
    for (size_t position = 0; position < text.size();) {
        const char32_t codePoint = NextCodePoint(text, position);
        if (codePoint < 0x10000) {
            result += static_cast<char16_t>(codePoint);
        } else {
            result += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    ToUtf16(text, result);
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t position = 0; position < text.size();) Append(result, NextCodePoint(text, position));
    return result;
}

std::string SanitizeUtf8(std::string_view text) {
    if (utf8::is_valid(text.begin(), text.end())) return std::string(text);
    std::string result;
    for (size_t position = 0; position < text.size();) Append(result, NextCodePoint(text, position));
    return result;
}

size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (size_t position = 0; position < text.size();)
        length += NextCodePoint(text, position) < 0x10000 ? 1 : 2;
    return length;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string ToLower(std::string_view text) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    std::string result;
    result.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        const char32_t codePoint = NextCodePoint(text, position);
        if (codePoint < 0x80) {
            result += static_cast<char>(codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint);
        } else {
            Append(result, unicode ? towlower_l(codePoint, unicode) : codePoint);
        }
    }
    return result;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;
         text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int32_t value;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Demangle(const char* symbol) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : symbol;
}

}  // namespace veltrane
