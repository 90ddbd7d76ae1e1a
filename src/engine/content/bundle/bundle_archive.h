#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/descriptor_io.h"

struct zip;
struct zip_source;

namespace veltrane::inline Engine {

// The ZIP archive of a bundle, open for reading by one thread at a time. Every failure throws.
class BundleArchive {
public:
    struct Entry {
        std::string name;
        size_t size;      // unpacked
        size_t position;  // in the archive's own list, which may have folders too
    };

    static std::unique_ptr<BundleArchive> OpenFile(const std::filesystem::path& file, size_t offset);
    // A file opened already, named `origin` in messages. An invalid descriptor fails with errno's cause.
    static std::unique_ptr<BundleArchive> OpenFile(Descriptor file, std::string origin, size_t offset);
    static std::unique_ptr<BundleArchive> OpenMemory(std::string bytes, size_t offset);

    BundleArchive() = default;
    BundleArchive(const BundleArchive&) = delete;
    ~BundleArchive();

    const std::vector<Entry>& GetEntries() const { return entries; }
    // Checked against the entry's size and checksum.
    std::string Read(const Entry& entry);

private:
    void Open(zip_source* source);
    [[noreturn]] void Fail(const std::string& cause) const;

    std::string origin;
    std::string memory;
    zip* archive = nullptr;
    std::vector<Entry> entries;
};

}  // namespace veltrane::inline Engine
