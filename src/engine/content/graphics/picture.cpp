/*
 * Converts between PNG or JPEG files and plain pixels. Image files start with the top row and a
 * Picture with the bottom one, so both directions pass through CopyUpsideDown. Decoding reads the
 * header and checks the size before it unpacks any pixels.
 */
#include "engine/content/graphics/picture.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

#include "base/error.h"

namespace veltrane::inline Engine {
namespace {

constexpr int channels = sizeof(Color32);

// The two buffers must not overlap. Of three rows, row 0 is taken from row 2, row 1 from itself
// and row 2 from row 0.
void CopyUpsideDown(const void* from, void* to, int32_t width, int32_t height) {
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(static_cast<char*>(to) + row * stride,
                    static_cast<const char*>(from) + (height - 1 - row) * stride, stride);
    }
}

}  // namespace

Picture Picture::Decode(std::string_view file) {
    // The decoder knows more formats, but those are the less well tried on hostile input.
    if (!file.starts_with("\x89PNG") && !file.starts_with("\xFF\xD8"))
        throw Error("not a PNG or JPEG picture");
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    // The decoder takes its length as an int; a longer file is cut off there instead of wrapping
    // to a wrong size.
    const int size = static_cast<int>(std::min<size_t>(file.size(), INT_MAX));

    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &stored)) throw Error("the picture is damaged");
    // A small file can claim huge dimensions, so this comes before the decoder allocates for them.
    if (width > maxSide || height > maxSide)
        throw Error(fmt::format("a picture of {} x {} pixels is too large", width, height));
    // Asks for the channels of Color32 whatever the file stores. The pointer frees the buffer even
    // if allocating the picture throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &stored, channels), stbi_image_free);
    if (!decoded) throw Error("the picture is damaged");

    Picture picture{width, height, std::vector<Color32>(static_cast<size_t>(width) * height)};
    CopyUpsideDown(decoded.get(), picture.pixels.data(), width, height);
    return picture;
}

std::string Picture::EncodePng() const {
    if (pixels.empty()) throw Error("a picture without pixels cannot be encoded");
    std::vector<Color32> topFirst(pixels.size());
    CopyUpsideDown(pixels.data(), topFirst.data(), width, height);

    std::string file;
    // May be called several times for one file, so it appends. It captures nothing, as a C
    // callback must, and gets the string through `target`.
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &file, width, height, channels, topFirst.data(), 0))
        throw Error("the picture cannot be encoded");
    return file;
}

}  // namespace veltrane::inline Engine
