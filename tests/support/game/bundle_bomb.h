#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "engine/content/bundle/bundle_format.h"

namespace veltrane::test {

// Bundles that unpack to far more than they hold, as a hostile server could publish them: every entry is the
// same run of zeros, deflated once, a kibibyte on the wire for each mebibyte it unpacks to.
struct DeflatedZeros {
    uint32_t size = 0;  // unpacked
    uint32_t crc = 0;
    std::string bytes;
};

// Streamed, so that making a bomb takes no memory worth the name.
inline DeflatedZeros DeflateZeros(uint32_t size) {
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("deflate does not start");
    DeflatedZeros result{.size = size};
    char out[1 << 16];
    for (uint32_t left = size;;) {
        const auto piece = static_cast<uint32_t>(std::min<size_t>(left, zeros.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = piece;
        result.crc = crc32_z(result.crc, stream.next_in, piece);
        left -= piece;
        int status;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            result.bytes.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
        if (status == Z_STREAM_END) break;
    }
    deflateEnd(&stream);
    return result;
}

// The prefix that readers skip, then a ZIP archive with an entry of `zeros` under each of `paths` (content
// paths, such as "tsbytes/lib/a.bytes"), each claiming to unpack to `claimed` bytes.
inline std::string BombBundle(const DeflatedZeros& zeros, const std::vector<std::string>& paths,
                              uint32_t claimed) {
    const auto put = [](std::string& output, size_t width, uint64_t number) {
        for (size_t index = 0; index < width; ++index) output += static_cast<char>(number >> (8 * index));
    };
    std::string body, directory;
    for (const std::string& path : paths) {
        const std::string name = BundleEntryName(path);
        std::string facts;
        put(facts, 2, 20);       // the version needed
        put(facts, 2, 1 << 11);  // names are UTF-8
        put(facts, 2, Z_DEFLATED);
        put(facts, 4, 0x00210000);  // 1980-01-01 00:00
        put(facts, 4, zeros.crc);
        put(facts, 4, zeros.bytes.size());
        put(facts, 4, claimed);
        put(facts, 2, name.size());
        put(facts, 2, 0);  // no extra fields
        directory += "PK\1\2";
        put(directory, 2, 20);
        directory += facts;
        directory.append(10, '\0');  // no comment, disk number or attributes
        put(directory, 4, body.size());
        directory += name;
        body.append("PK\3\4").append(facts).append(name).append(zeros.bytes);
    }
    std::string end = "PK\5\6";
    put(end, 4, 0);
    put(end, 2, paths.size());
    put(end, 2, paths.size());
    put(end, 4, directory.size());
    put(end, 4, body.size());
    put(end, 2, 0);
    return std::string(bundlePrefixSize, '\0') + body + directory + end;
}

}  // namespace veltrane::test
