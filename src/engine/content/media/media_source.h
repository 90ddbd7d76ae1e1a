#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stop_token>
#include <string_view>

namespace veltrane::inline Engine {

// The bytes of a clip or a video.
class MediaSource {
public:
    virtual ~MediaSource() = default;

    // The number of bytes read: 0 at the end, negative on a failure.
    virtual int64_t Read(std::span<uint8_t> buffer) = 0;
    virtual bool Seek(int64_t offset) = 0;
    // Negative when unknown.
    virtual int64_t GetSize() const = 0;
};

// Over bytes that outlive it.
class MemoryMediaSource final : public MediaSource {
public:
    explicit MemoryMediaSource(std::string_view bytes) : bytes(bytes) {}

    int64_t Read(std::span<uint8_t> buffer) override;
    bool Seek(int64_t offset) override;
    int64_t GetSize() const override { return static_cast<int64_t>(bytes.size()); }

private:
    std::string_view bytes;
    size_t position = 0;
};

// A read that waits for its data gives up when a stop is requested.
class FileMediaSource final : public MediaSource {
public:
    FileMediaSource(const std::filesystem::path& path, std::stop_token stop);
    FileMediaSource(const FileMediaSource&) = delete;
    ~FileMediaSource() override;

    int64_t Read(std::span<uint8_t> buffer) override;
    bool Seek(int64_t offset) override;
    int64_t GetSize() const override;

private:
    int descriptor;
    std::stop_token stop;
};

}  // namespace veltrane::inline Engine
