#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Game {

class AESSettings;

// Encrypts text or bytes with a password into Base64 text, and back.
//
// Key: PBKDF2 with HMAC-SHA1, 1000 iterations, over the password's UTF-8 bytes
// and the salt (AESSettings::SaltKey), giving KeyLength / 8 = 16 bytes.
// Cipher: AES-128 in CBC mode with AESSettings::VIKey as the initialisation
// vector; the plain bytes are padded with zero bytes to a multiple of 16 (none
// when they already are one), and decryption removes no padding of its own.
// Output: standard Base64 with "=" padding.
//
// The parameters are fixed and nothing authenticates the text: this hides
// text from a casual reader, it does not protect secrets.
//
// The settings come from the resource AESSettings::AssetName of the running
// engine, or are passed in. Settings that are missing, or whose salt or
// vector is not 16 printable ASCII characters, throw engine::Error.
class AES {
public:
    // Bits of the derived key.
    static constexpr int KeyLength = 128;

    static std::string Encrypt(std::span<const std::uint8_t> value, std::string_view password);
    static std::string Encrypt(std::string_view value, std::string_view password);
    // Decodes the Base64 text, decrypts it, reads the bytes as UTF-8 (invalid
    // sequences become U+FFFD) and drops trailing NUL characters. A wrong
    // password gives garbage text, not an error. Text that is not Base64, or a
    // cipher text whose length is not a multiple of 16 bytes, throws engine::Error.
    static std::string Decrypt(std::string_view value, std::string_view password);

    // The same with the given settings.
    static std::string Encrypt(std::span<const std::uint8_t> value, std::string_view password,
                               const AESSettings& settings);
    static std::string Decrypt(std::string_view value, std::string_view password, const AESSettings& settings);
};

}  // namespace Game
