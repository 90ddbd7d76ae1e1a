#include "ui/graphics/barcode.h"

#include <qrencode.h>

#include <memory>

#include "base/error.h"
#include "engine/content/graphics/picture.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

constexpr int32_t side = 256;
constexpr int32_t quietModules = 4;
constexpr Color32 ink{0, 0, 0, 255};

using Symbol = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// The first form packs digits and capitals more tightly, but would end the text at a zero byte.
Symbol Encode(const std::string& text) {
    constexpr int smallestVersion = 0, keepCase = 1;
    if (text.find('\0') == std::string::npos)
        return {QRcode_encodeString(text.c_str(), smallestVersion, QR_ECLEVEL_L, QR_MODE_8, keepCase),
                &QRcode_free};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return {QRcode_encodeData(static_cast<int>(text.size()), bytes, smallestVersion, QR_ECLEVEL_L),
            &QRcode_free};
}

// Every module gets the same whole number of pixels; what is left over widens the margin.
Picture Paint(const QRcode& symbol) {
    const int32_t scale = side / (symbol.width + 2 * quietModules);
    const int32_t extent = symbol.width * scale, margin = (side - extent) / 2;
    Picture picture{side, side, std::vector(side * side, Color32::White())};
    for (int32_t row = 0; row < extent; ++row) {
        for (int32_t column = 0; column < extent; ++column) {
            const bool dark = symbol.data[row / scale * symbol.width + column / scale] & 1;
            if (dark) picture.pixels[(side - 1 - margin - row) * side + margin + column] = ink;
        }
    }
    return picture;
}

}  // namespace

void Barcode::Describe(Class<Barcode>& type) {
    type.Base<Component>();
    type.Method<&Barcode::EncodeString>("EncodeString", {"text"});
}

Ref<Texture2D> Barcode::EncodeString(const std::string& text) {
    constexpr size_t mostDigits = 7089;  // nothing longer fits, and the encoder is slow to find that out

    if (text.empty()) throw Error("a QR code needs a text");
    const Symbol symbol = text.size() <= mostDigits ? Encode(text) : Symbol(nullptr, &QRcode_free);
    if (!symbol) throw Error("the text is too long for a QR code");
    auto texture = Make<Texture2D>(Paint(*symbol));
    texture->MakeUnreadable();
    return texture;
}

}  // namespace veltrane
