/*
 * Turns the catalogue, its LZMA wrapping and the shipped list into bytes and back, and derives the
 * names under which assets are found. Reader walks a byte view with a single position and throws
 * when a field would pass the end; Writer appends to a string. The reading and writing functions
 * mirror each other field by field, so a change of order or width in one needs the same change in
 * the other.
 */
#include "resources/catalogue/catalogue_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <map>

#include "base/error.h"
#include "base/lzma.h"
#include "base/md5.h"
#include "base/text.h"

namespace veltrane {
namespace {

// Numbers are copied as raw memory in both directions, so the files are little-endian only because
// the host is.
static_assert(std::endian::native == std::endian::little);

// Holds a view, so the input must outlive the reader and whatever Take and Rest return.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    std::string_view Take(size_t count) {
        // Compares with what is left instead of adding to `position`, so a huge count cannot wrap
        // around.
        if (count > bytes.size() - position)
            throw Error(fmt::format("the file is cut short at byte {}", bytes.size()));
        position += count;
        return bytes.substr(position - count, count);
    }

    template <class Integer>
    Integer Number() {
        Integer value;
        // Fields follow each other without padding, so a number may start at an unaligned address;
        // hence the copy.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    // A negative length counts as 0 and gives an empty text.
    std::string Text() { return SanitizeUtf8(Take(std::max<int16_t>(Number<int16_t>(), 0))); }

    // A count of records that the rest of the file has room for.
    size_t Count(size_t smallestRecord) {
        const size_t count = std::max(Number<int32_t>(), 0);
        // Checked before the caller allocates. Dividing avoids an overflow: with 100 bytes left
        // and records of at least 10, a count of 10 passes and 11 throws.
        if (count > (bytes.size() - position) / smallestRecord)
            throw Error(fmt::format("{} entries do not fit in {} bytes", count, bytes.size()));
        return count;
    }

    size_t GetPosition() const { return position; }
    std::string_view Rest() const { return bytes.substr(position); }

private:
    std::string_view bytes;
    size_t position = 0;
};

struct Writer {
    template <class Integer>
    void Number(Integer value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    void Text(std::string_view text) {
        // The length must fit the signed 16 bits that Reader::Text expects: 32767 bytes pass,
        // 32768 throw.
        if (text.size() > std::numeric_limits<int16_t>::max())
            throw Error(fmt::format("{}... is too long for a catalogue", text.substr(0, 60)));
        Number<int16_t>(text.size());
        bytes += text;
    }

    std::string bytes;
};

}  // namespace

std::string CatalogueKey(std::string_view path) {
    // Both tests heed case: "UI/Icon.png" becomes "ui/icon.png.ab", and "A.AB" becomes "a.ab.ab".
    if (path.ends_with(".ab") || path.starts_with("raw/")) return std::string(path);
    return ToLower(path) + ".ab";
}

bool IsScriptPath(std::string_view path) {
    // The added slash keeps out the folder itself and names that merely begin alike, such as
    // "tsbytes2/a".
    return ToLower(path).starts_with(std::string(scriptFolder) + "/");
}

std::string ScriptBundleName(std::string_view modulePath) {
    const size_t slash = modulePath.rfind('/');
    // "tsbytes/ui/main" gives "tsbytes/ui", while "tsbytes/main" gives itself. A path without a
    // slash gives an empty name.
    const std::string_view folder = modulePath.substr(0, slash == modulePath.npos ? 0 : slash);
    return std::string(folder == scriptFolder ? modulePath : folder);
}

std::string ShortMd5(std::string_view content) { return Md5Hex(content).substr(0, 10); }

std::string AppendHash(std::string_view path, std::string_view hash) {
    // Without a dot, rfind gives npos and the minimum is the path's end, so the hash goes last.
    // "a/b.ab" with "1f" gives "a/b_1f.ab".
    const size_t dot = std::min(path.rfind('.'), path.size());
    return fmt::format("{}_{}{}", path.substr(0, dot), hash, path.substr(dot));
}

// The inverse of GetNewTag: 3 sets both flags. Higher bits are not kept, so writing the entry
// again clears them.
void CatalogueEntry::UpdateTag(uint8_t tag) {
    downloaded = tag & 1;
    raw = tag & 2;
}

int32_t BundleCatalog::ReadVersion(std::string_view bytes) {
    return bytes.size() < sizeof(int32_t) ? 0 : Reader(bytes).Number<int32_t>();
}

std::optional<std::vector<CatalogueEntry>> BundleCatalog::Read(std::string_view bytes) {
    // Two text lengths of 2 bytes, a size of 4, the flag byte and the dependency count make 10.
    constexpr size_t smallestEntry = 10;
    constexpr size_t maxEntries = 4'000'000;
    // An empty name takes two bytes in the file and sixteen times that in memory.
    size_t dependenciesAllowed = 8'000'000;

    Reader reader(bytes);
    // Input too short for a version throws here; only a complete but different version gives
    // nullopt.
    if (reader.Number<int32_t>() != version) return std::nullopt;
    const size_t count = reader.Count(smallestEntry);
    if (count > maxEntries) throw Error(fmt::format("{} entries are too many", count));

    std::vector<CatalogueEntry> entries(count);
    for (CatalogueEntry& entry : entries) {
        entry.url = reader.Text();
        entry.hashCode = reader.Text();
        entry.size = reader.Number<int32_t>();
        // Taken before the flag byte is read, so it is that byte's own offset from the start of
        // `bytes`.
        entry.tagPos = reader.GetPosition();
        entry.UpdateTag(reader.Number<uint8_t>());
        const size_t dependencies = reader.Number<uint8_t>();
        if (dependencies > dependenciesAllowed) throw Error("the entries have too many dependencies");
        dependenciesAllowed -= dependencies;
        entry.dependencies.resize(dependencies);
        for (std::string& dependency : entry.dependencies) dependency = reader.Text();
    }
    return entries;
}

std::string BundleCatalog::Write(const std::vector<CatalogueEntry>& entries) {
    Writer writer;
    writer.Number(version);
    writer.Number<int32_t>(entries.size());
    for (const CatalogueEntry& entry : entries) {
        // The count is stored in one byte: 256 would be written as 0, and the names after it would
        // be read as the next entry.
        if (entry.dependencies.size() > maxDependencies)
            throw Error(fmt::format("{} has more than {} dependencies", entry.url, maxDependencies));
        writer.Text(entry.url);
        writer.Text(entry.hashCode);
        // The width in the file follows the member's type here.
        writer.Number(entry.size);
        writer.Number(entry.GetNewTag());
        writer.Number<uint8_t>(entry.dependencies.size());
        for (const std::string& dependency : entry.dependencies) writer.Text(dependency);
    }
    return std::move(writer.bytes);
}

std::string LzmaPack::Pack(std::string_view content) {
    const LzmaStream stream = CompressLzma(content);
    Writer writer{stream.properties};
    // Swapped on a little-endian host, the length comes out big-endian: 1 becomes seven zero bytes
    // and then 01.
    writer.Number(__builtin_bswap64(content.size()));
    return writer.bytes + stream.data;
}

std::string LzmaPack::Unpack(std::string_view pack) {
    Reader reader(pack);
    const std::string_view properties = reader.Take(lzmaPropertiesSize);
    const uint64_t length = __builtin_bswap64(reader.Number<uint64_t>());
    // Rest depends on the position, so both header fields must have been taken by now.
    return DecompressLzma(properties, reader.Rest(), length);
}

ShippedList ShippedList::Read(std::string_view bytes) {
    // Two empty texts, each only a 2-byte length.
    constexpr size_t smallestEntry = 4;

    ShippedList list;
    Reader reader(bytes);
    for (size_t left = reader.Count(smallestEntry); left > 0; --left) {
        // Read in a statement of its own, because an assignment evaluates its right side first and
        // would take the hash for the key. Of duplicate keys the last wins.
        std::string key = reader.Text();
        list.hashes[std::move(key)] = reader.Text();
    }
    const std::optional<int32_t> version = ParseInt32(list.hashes[catalogueFileName]);
    if (!version) throw Error("the list gives no catalogue version");
    list.version = *version;
    return list;
}

std::string ShippedList::Write() const {
    std::map<std::string, std::string> sorted(hashes.begin(), hashes.end());
    // `version` wins over whatever `hashes` holds under this name. This may add an entry, so it
    // comes before the count is written.
    sorted[catalogueFileName] = std::to_string(version);

    Writer writer;
    writer.Number<int32_t>(sorted.size());
    for (const auto& [key, hash] : sorted) {
        writer.Text(key);
        writer.Text(hash);
    }
    return std::move(writer.bytes);
}

}  // namespace veltrane
