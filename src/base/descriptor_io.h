#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace veltrane {

// An open file descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor, other.descriptor);
        return *this;
    }
    ~Descriptor();

    int Get() const { return descriptor; }
    int Release() { return std::exchange(descriptor, -1); }
    explicit operator bool() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

// All of it, or false with errno.
bool WriteAll(int descriptor, std::string_view content);
// The rest of the file, or none with errno. With a limit, no more than one byte beyond it is read, so that a
// larger file shows without being read whole.
std::optional<std::string> ReadAll(int descriptor, int64_t limit = -1);

}  // namespace veltrane
