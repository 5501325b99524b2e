/*
 * Wraps OpenSSL's EVP calls in two functions that keep no state between calls and turn a library
 * failure into an Error; the key from the first fits the second.
 */
#include "engine/crypto/Cipher.hpp"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Error.hpp"

namespace engine::crypto {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

Block deriveKeyPbkdf2Sha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations) {
    Block key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(key.size()),
                          key.data()) != 1)
        throw Error("AES: the key derivation failed");
    return key;
}

std::vector<std::uint8_t> aes128Cbc(std::span<const std::uint8_t> data, const Block& key, const Block& iv,
                                    bool encrypt) {
    if (data.size() % key.size() != 0) throw Error("AES: the data is not a whole number of 16-byte blocks");
    // Owned from here on, so the throws below still free the context.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw Error("AES: the cipher could not be set up");
    // One block more than the input, the room EVP_CipherUpdate may ask for in general.
    std::vector<std::uint8_t> out(data.size() + key.size());
    int written = 0;
    int tail = 0;
    // Empty input skips the update, since its data pointer may be null; the final call then adds
    // nothing.
    if ((!data.empty() &&
         EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw Error(encrypt ? "AES: encryption failed" : "AES: decryption failed");
    // Cuts the spare block off: 32 bytes in give a 48-byte buffer, written 32 and tail 0, so 32
    // bytes remain.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace engine::crypto
