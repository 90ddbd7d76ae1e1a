#include "engine/content/bundle/bundle_archive.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <system_error>

#include "base/error.h"
#include "engine/content/bundle/bundle_format.h"

namespace veltrane::inline Engine {

std::unique_ptr<BundleArchive> BundleArchive::OpenFile(const std::filesystem::path& file, size_t offset) {
    return OpenFile(Descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC)), file, offset);
}

std::unique_ptr<BundleArchive> BundleArchive::OpenFile(Descriptor file, std::string origin, size_t offset) {
    const int cause = errno;
    auto result = std::make_unique<BundleArchive>();
    result->origin = std::move(origin);
    struct stat facts;
    if (!file) result->Fail(std::generic_category().message(cause));
    if (fstat(file.Get(), &facts) != 0) result->Fail(std::generic_category().message(errno));
    if (S_ISDIR(facts.st_mode)) result->Fail(std::generic_category().message(EISDIR));
    if (static_cast<uintmax_t>(facts.st_size) <= offset) result->Fail("it is too short");
    FILE* const stream = fdopen(file.Get(), "rb");
    if (!stream) result->Fail(std::generic_category().message(errno));
    file.Release();  // the stream's now, and with it the archive's
    zip_source* const source = zip_source_filep_create(stream, offset, -1, nullptr);
    if (!source) fclose(stream);
    result->Open(source);
    return result;
}

std::unique_ptr<BundleArchive> BundleArchive::OpenMemory(std::string bytes, size_t offset) {
    auto result = std::make_unique<BundleArchive>();
    result->origin = "in memory";
    if (bytes.size() <= offset) result->Fail("it is too short");
    const std::string& memory = result->memory = std::move(bytes);
    result->Open(zip_source_buffer_create(memory.data() + offset, memory.size() - offset, 0, nullptr));
    return result;
}

BundleArchive::~BundleArchive() {
    if (archive) zip_discard(archive);
}

void BundleArchive::Open(zip_source* source) {
    if (!source) Fail("it does not open");
    zip_error_t failure;
    zip_error_init(&failure);
    archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &failure);
    const std::string cause = zip_error_strerror(&failure);
    zip_error_fini(&failure);
    if (!archive) {
        zip_source_free(source);
        Fail(cause);
    }

    size_t total = 0;
    const auto count = static_cast<size_t>(zip_get_num_entries(archive, 0));
    for (size_t position = 0; position < count; ++position) {
        zip_stat_t facts;
        if (zip_stat_index(archive, position, ZIP_FL_ENC_RAW, &facts) != 0) Fail(zip_strerror(archive));
        const std::string name = facts.name;
        if (name.ends_with('/')) continue;
        if (facts.size > maxBundleSize - total)
            Fail(fmt::format("{} is too large: the entries would unpack to more than {} MiB", name,
                             maxBundleSize >> 20));
        total += facts.size;
        entries.push_back({name, facts.size, position});
    }
}

std::string BundleArchive::Read(const Entry& entry) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, entry.position, 0),
                                                                 zip_fclose);
    if (!file) Fail(entry.name + ": " + zip_strerror(archive));

    std::string content;
    content.reserve(entry.size);
    char piece[32 * 1024];
    // The checksum is compared only by the read that finds the end.
    while (content.size() <= entry.size) {
        const zip_int64_t length = zip_fread(file.get(), piece, sizeof(piece));
        if (length < 0) Fail(entry.name + ": " + zip_file_strerror(file.get()));
        if (length == 0) break;
        content.append(piece, length);
    }
    if (content.size() != entry.size) Fail(entry.name + " is not of the size that it claims");
    return content;
}

void BundleArchive::Fail(const std::string& cause) const {
    throw Error("cannot read the bundle " + origin + ": " + cause);
}

}  // namespace veltrane::inline Engine
