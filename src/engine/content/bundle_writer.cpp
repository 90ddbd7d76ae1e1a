#include "engine/content/bundle_writer.h"

#include <fmt/format.h>
#include <zlib.h>

#include <optional>

#include "base/error.h"
#include "base/md5.h"
#include "engine/content/bundle/bundle_format.h"

// The archive is put together here because libzip stamps entries with the local time zone.
namespace veltrane::inline Engine {
namespace {

constexpr size_t maxEntryCount = 0xFFFE;
constexpr size_t maxNameLength = 0xFFFF;

template <size_t width>
void Put(std::string& output, size_t number) {
    for (size_t index = 0; index < width; ++index) output += static_cast<char>(number >> (8 * index));
}

const Bytef* AsBytes(std::string_view text) { return reinterpret_cast<const Bytef*>(text.data()); }

// Nothing when it saves nothing.
std::optional<std::string> Deflate(std::string_view content) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    std::string packed(content.size(), '\0');
    stream.next_in = const_cast<Bytef*>(AsBytes(content));
    stream.avail_in = content.size();
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    const bool fits = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return fits ? std::optional(std::move(packed)) : std::nullopt;
}

class ZipBuilder {
public:
    void Add(const std::string& name, std::string_view content) {
        const auto packed = Deflate(content);
        const std::string_view stored = packed ? *packed : content;

        std::string facts;
        Put<2>(facts, 20);       // the version needed
        Put<2>(facts, 1 << 11);  // names are UTF-8
        Put<2>(facts, packed ? Z_DEFLATED : 0);
        Put<4>(facts, 0x00210000);  // 1980-01-01 00:00
        Put<4>(facts, crc32_z(0, AsBytes(content), content.size()));
        Put<4>(facts, stored.size());
        Put<4>(facts, content.size());
        Put<2>(facts, name.size());
        Put<2>(facts, 0);  // no extra fields

        directory += "PK\1\2";
        Put<2>(directory, 20);  // the version that made it
        directory += facts;
        directory.append(10, '\0');  // no comment, disk number or attributes
        Put<4>(directory, body.size());
        directory += name;

        body.append("PK\3\4").append(facts).append(name).append(stored);
        ++count;
    }

    std::string Finish() && {
        std::string end = "PK\5\6";
        Put<4>(end, 0);  // disk numbers
        Put<2>(end, count);
        Put<2>(end, count);
        Put<4>(end, directory.size());
        Put<4>(end, body.size());
        Put<2>(end, 0);  // no comment
        return std::move(body) + directory + end;
    }

private:
    std::string body;
    std::string directory;
    size_t count = 0;
};

std::string DigestOf(const std::vector<BundleFile>& files) {
    std::string digests;
    for (const BundleFile& file : files) digests += Md5Hex(BundleEntryName(file.path)) + Md5Hex(file.content);
    return Md5Hex(digests);
}

std::string PrefixFor(const std::string& filesDigest, std::string_view archive) {
    std::string prefix =
        fmt::format("Veltrane bundle 1\nfiles {}\narchive {}\n", filesDigest, Md5Hex(archive));
    prefix.resize(bundlePrefixSize);
    return prefix;
}

void CheckLimits(const std::vector<BundleFile>& files) {
    size_t total = 0;
    for (const BundleFile& file : files) {
        if (file.content.size() > maxBundleSize - total || BundleEntryName(file.path).size() > maxNameLength)
            throw Error(file.path + ": too large for a bundle");
        total += file.content.size();
    }
    if (files.size() > maxEntryCount) throw Error(files.back().path + ": too many files for one bundle");
}

}  // namespace

std::string WriteBundle(const std::vector<BundleFile>& files, std::string_view earlier) {
    CheckLimits(files);
    const std::string digest = DigestOf(files);
    if (earlier.size() > bundlePrefixSize &&
        earlier.starts_with(PrefixFor(digest, earlier.substr(bundlePrefixSize)))) {
        return std::string(earlier);
    }

    ZipBuilder builder;
    for (const BundleFile& file : files) builder.Add(BundleEntryName(file.path), file.content);
    const std::string archive = std::move(builder).Finish();
    return PrefixFor(digest, archive) + archive;
}

}  // namespace veltrane::inline Engine
