/*
 * Looks up enumeration entries by name or number, and moves integers of up to eight bytes between
 * raw memory and int64_t.
 */
#include "reflect/type_info.h"

#include <bit>
#include <cstring>

namespace veltrane {

static_assert(std::endian::native == std::endian::little,
              "integers are narrowed by copying their first bytes");

std::optional<int64_t> EnumInfo::Find(std::string_view entryName) const {
    const auto found = std::ranges::find(entries, entryName, &Entry::name);
    return found == entries.end() ? std::nullopt : std::optional(found->value);
}

std::string EnumInfo::NameOf(int64_t value) const {
    // When several entries share a value, the first one gives the name.
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? std::to_string(value) : found->name;
}

int64_t TypeInfo::ReadInteger(const void* value) const {
    // Must start at zero, since the copy fills only the first size bytes.
    uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    // Shifting up and back spreads the sign bit: for a signed byte 0xFF, unused is 56 and the
    // result is -1; unsigned, it stays 255.
    const unsigned unused = 64 - 8 * size;
    return isSigned ? static_cast<int64_t>(bits << unused) >> unused : static_cast<int64_t>(bits);
}

void TypeInfo::WriteInteger(void* value, int64_t number) const { std::memcpy(value, &number, size); }

}  // namespace veltrane
