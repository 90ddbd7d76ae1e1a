#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace veltrane {

// A byte array of fixed length. Copies share the memory, and so do scripts, which see a Uint8Array.
// The default value is none, which differs from an array of length 0.
class Bytes {
public:
    Bytes() = default;
    // Filled with zeros.
    explicit Bytes(size_t length) : Bytes(Adopt(std::string(length, '\0'))) {}
    // A view of memory that `owner` keeps alive.
    Bytes(std::shared_ptr<void> owner, std::span<uint8_t> memory) : owner(std::move(owner)), memory(memory) {}

    static Bytes Copy(std::string_view content) { return Adopt(std::string(content)); }
    static Bytes Copy(std::span<const uint8_t> content) { return Adopt({content.begin(), content.end()}); }
    static Bytes Adopt(std::string content) {
        auto owner = std::make_shared<std::string>(std::move(content));
        return {owner, {reinterpret_cast<uint8_t*>(owner->data()), owner->size()}};
    }

    explicit operator bool() const { return owner != nullptr; }
    uint8_t* data() const { return memory.data(); }
    size_t size() const { return memory.size(); }
    bool empty() const { return memory.empty(); }
    uint8_t* begin() const { return data(); }
    uint8_t* end() const { return data() + size(); }
    uint8_t& operator[](size_t index) const { return memory[index]; }

    std::string_view View() const { return {reinterpret_cast<const char*>(data()), size()}; }
    const std::shared_ptr<void>& GetOwner() const { return owner; }

private:
    std::shared_ptr<void> owner;
    std::span<uint8_t> memory;
};

// Bytes that scripts see as an ArrayBuffer.
struct ArrayBuffer : Bytes {};

}  // namespace veltrane
