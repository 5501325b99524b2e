#pragma once
// The symmetric primitives the game's encryption helper is built on, backed by
// the system's crypto library (which no game code includes).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::crypto {

// A 128-bit AES key or block.
using Block = std::array<std::uint8_t, 16>;

// PBKDF2 with HMAC-SHA1 over the password's bytes and the salt, giving 16 key
// bytes. Throws engine::Error when the library fails.
Block deriveKeyPbkdf2Sha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations);

// AES-128 in CBC mode without padding: `data`'s length must be a multiple of
// 16 (otherwise engine::Error). Returns as many bytes as it was given. Throws
// engine::Error when the library fails.
std::vector<std::uint8_t> aes128Cbc(std::span<const std::uint8_t> data, const Block& key, const Block& iv,
                                    bool encrypt);

}  // namespace engine::crypto
