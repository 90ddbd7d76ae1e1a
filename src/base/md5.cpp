#include "base/md5.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

#include "base/error.h"

namespace veltrane {

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw Error("MD5 is not available");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace veltrane
