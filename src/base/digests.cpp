/*
 * Hashes bytes in one OpenSSL call and returns lowercase hex, so MD5 gives 32 characters and
 * SHA-256 gives 64.
 */
#include <fmt/format.h>
#include <openssl/evp.h>

#include "base/error.h"
#include "base/md5.h"
#include "base/sha256.h"

namespace veltrane {
namespace {

std::string HexDigest(const EVP_MD* method, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, method, nullptr)) {
        throw Error(fmt::format("{} is not available", EVP_MD_get0_name(method)));
    }
    // Two digits per byte keep leading zeros: a byte of 10 becomes "0a", not "a".
    return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return HexDigest(EVP_md5(), bytes); }

std::string Sha256Hex(std::string_view bytes) { return HexDigest(EVP_sha256(), bytes); }

}  // namespace veltrane
