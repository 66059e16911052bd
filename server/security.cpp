/*
 * Cuts a client's secret out of an Authorization value, hashes it and compares hashes. The
 * functions share no state; the secret is a view into the header text, which must outlive it.
 */
#include "server/security.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace server {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::string_view> bearerSecret(std::string_view authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    // The length must be exactly 7 + 32 = 39, which also keeps the indexing below in range.
    if (authorization.size() != kScheme.size() + 32) return std::nullopt;
    // The scheme name is case-insensitive in HTTP.
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = authorization[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        char k = kScheme[i];
        if (k >= 'A' && k <= 'Z') k = static_cast<char>(k - 'A' + 'a');
        if (c != k) return std::nullopt;
    }
    std::string_view secret = authorization.substr(kScheme.size());
    for (char c : secret)
        if (!isHex(c)) return std::nullopt;
    return secret;
}

// Hashes the digits as text, so the same secret in other letter case gives another hash.
std::string secretHash(std::string_view secret) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(2 * SHA256_DIGEST_LENGTH, '0');
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0xf];
    }
    return hex;
}

bool sameHash(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so the lengths must match first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
