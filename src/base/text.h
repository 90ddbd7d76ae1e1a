#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Nothing here depends on the locale, and nothing fails on ill-formed input: bad
// sequences and lone surrogates become U+FFFD.
namespace veltrane {

inline constexpr char16_t replacementCharacter = 0xFFFD;

constexpr bool IsSurrogate(char16_t unit) { return (unit & 0xF800) == 0xD800; }
constexpr bool IsHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
constexpr bool IsLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

// The code point at `position`, which moves past it.
char32_t NextCodePoint(std::string_view text, size_t& position);
char32_t NextCodePoint(std::u16string_view text, size_t& position);

std::u16string ToUtf16(std::string_view text);
// Reuses the room that `result` has.
void ToUtf16(std::string_view text, std::u16string& result);
std::string ToUtf8(std::u16string_view text);
std::string SanitizeUtf8(std::string_view text);
size_t Utf16Length(std::string_view text);
std::string_view WithoutByteOrderMark(std::string_view text);

// Lower-cases every script that has case, not only ASCII.
std::string ToLower(std::string_view text);
std::string_view Trim(std::string_view text, std::string_view characters = " \t\r\n\v\f");
// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Decimal with an optional sign and surrounding white space; nothing when it is anything else or too large.
std::optional<int32_t> ParseInt32(std::string_view text);

// A compiler's symbol or type name as the source spells it.
std::string Demangle(const char* symbol);

}  // namespace veltrane
