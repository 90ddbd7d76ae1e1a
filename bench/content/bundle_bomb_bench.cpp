// Script bundles that claim far more than they hold, as a hostile server could publish them: each one is four
// entries of 256 MiB of zeros, about a mebibyte on the wire. The boot loads every script bundle at once, so
// ten of them are loaded side by side here, and the peak memory of the process is what counts. Then the same
// entries claim to be small, and must be cut off where their claim ends.
//   bundle_bomb_bench [bundles]    default: 10

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/scene/logger.h"
#include "support/figures.h"

using namespace veltrane;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t entrySize = 256u << 20;
constexpr int entriesPerBundle = 4;

template <size_t width>
void Put(std::string& output, uint64_t number) {
    for (size_t index = 0; index < width; ++index) output += static_cast<char>(number >> (8 * index));
}

struct Deflated {
    std::string bytes;
    uint32_t crc = 0;
};

// Streamed, so that making the bomb takes no memory worth the name.
Deflated DeflateZeros(uint32_t size) {
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("deflate does not start");
    Deflated result;
    char out[1 << 16];
    for (uint32_t done = 0; done <= size;) {
        const bool last = done == size;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = last ? 0 : zeros.size();
        if (!last) result.crc = crc32_z(result.crc, stream.next_in, zeros.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            result.bytes.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
        done += last ? 1 : zeros.size();
    }
    deflateEnd(&stream);
    return result;
}

// The 120 bytes that readers skip, then a ZIP archive of entries that all hold the same zeros and claim to
// unpack to `claimed` bytes.
std::string BombBundle(const Deflated& zeros, int number, uint32_t claimed) {
    std::string body, directory;
    for (int entry = 0; entry < entriesPerBundle; ++entry) {
        const std::string name = fmt::format("assets/assetsources/tsbytes/bomb{}/{}.bytes", number, entry);
        std::string facts;
        Put<2>(facts, 20);
        Put<2>(facts, 1 << 11);
        Put<2>(facts, Z_DEFLATED);
        Put<4>(facts, 0x00210000);
        Put<4>(facts, zeros.crc);
        Put<4>(facts, zeros.bytes.size());
        Put<4>(facts, claimed);
        Put<2>(facts, name.size());
        Put<2>(facts, 0);
        directory += "PK\1\2";
        Put<2>(directory, 20);
        directory += facts;
        directory.append(10, '\0');
        Put<4>(directory, body.size());
        directory += name;
        body.append("PK\3\4").append(facts).append(name).append(zeros.bytes);
    }
    std::string end = "PK\5\6";
    Put<4>(end, 0);
    Put<2>(end, entriesPerBundle);
    Put<2>(end, entriesPerBundle);
    Put<4>(end, directory.size());
    Put<4>(end, body.size());
    Put<2>(end, 0);
    return std::string(bundlePrefixSize, '\0') + body + directory + end;
}

struct Outcome {
    int refused = 0, failed = 0, loaded = 0;
};

// As the boot does: every bundle opened and loading before any has ended.
Outcome Load(const Deflated& zeros, int bundles, uint32_t claimed) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("veltrane-bomb-{}", getpid());
    std::vector<Ref<AssetBundle>> loading;
    Outcome outcome;
    for (int number = 0; number < bundles; ++number) {
        const fs::path file = folder / fmt::format("bomb{}.ab", number);
        WriteFile(file, BombBundle(zeros, number, claimed));
        try {
            loading.push_back(AssetBundle::Open(file));
            loading.back()->BeginLoad(0);
        } catch (const std::exception& failure) {
            if (++outcome.refused == 1) Logger::Info(failure.what());
        }
    }
    for (const Ref<AssetBundle>& bundle : loading) {
        while (bundle->KeepWaiting()) usleep(1000);
        if (const auto& error = bundle->GetError()) {
            if (++outcome.failed == 1) Logger::Info(*error);
        } else {
            ++outcome.loaded;
        }
    }
    fs::remove_all(folder);
    return outcome;
}

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int count, char** arguments) {
    const int bundles = count > 1 ? std::stoi(arguments[1]) : 10;
    const Deflated zeros = DeflateZeros(entrySize);
    const auto report = [&](const char* claims, uint32_t claimed) {
        const Outcome outcome = Load(zeros, bundles, claimed);
        bench::ReportAtMost(
            fmt::format("peak memory, {} bundles of {} x {} MiB of zeros ({} KiB each) that claim {}",
                        bundles, entriesPerBundle, entrySize >> 20,
                        (zeros.bytes.size() * entriesPerBundle) >> 10, claims),
            PeakMebibytes(), 700, "MiB",
            fmt::format("{} refused, {} failed, {} loaded", outcome.refused, outcome.failed, outcome.loaded));
    };
    // Lies about the size come second, since the peak of the process only grows.
    report("it", entrySize);
    report("1 KiB", 1024);
}
