/*
 * Turns bytes into Base64 cipher text and back through one shared cipher routine, with the
 * direction passed as a flag. Encrypting pads with zeros, runs the cipher and encodes; decrypting
 * decodes, checks for whole blocks, runs the cipher, repairs the UTF-8 and strips trailing NULs.
 * The overloads without settings fetch the settings asset on each call and forward to those that
 * take it. No state is kept here between calls, so both directions must be given the same
 * password, salt and vector to meet.
 */
#include "foundation/profile/AES.hpp"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/crypto/Cipher.hpp"
#include "foundation/common/LoadSource.hpp"
#include "foundation/profile/AESSettings.hpp"

namespace Game {

namespace {

// Part of the key derivation: with another count the same password gives another key, and text
// encrypted before the change no longer decrypts.
constexpr int kIterations = 1000;
constexpr std::size_t kBlock = 16;
// The derived key is held in a Block, so the advertised key length has to match that type's size;
// changing KeyLength alone stops the build here.
static_assert(AES::KeyLength / 8 == std::tuple_size_v<engine::crypto::Block>);
constexpr std::size_t kParameterLength = 16;

using Bytes = std::vector<std::uint8_t>;

// --- Base64 (RFC 4648, with "=" padding) -------------------------------------------

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of 6 bits each. A remainder is filled with zero bits and
// marked with "=": the single byte 0x4D gives v = 0x4D0000, indices 19 and 16, and so "TQ==".
// Empty input gives an empty string.
std::string toBase64(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 16 bytes give 18 / 3 * 4 = 24 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(data[i]) << 16;
        if (rest == 2) v |= std::uint32_t(data[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Also returns -1 for "=", which fromBase64 then accepts or refuses by its place.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The bytes of Base64 text; white space between the characters is ignored.
// nullopt for any other character, a length that is not a multiple of 4, or
// "=" anywhere but in the last two places.
std::optional<Bytes> fromBase64(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars += c;
    if (chars.size() % 4 != 0) return std::nullopt;
    // Counts "=" in the last two places separately. "AB=C" therefore counts one, and the test on k
    // below still refuses it, because one padding character may stand only at k = 3.
    std::size_t padding = 0;
    if (!chars.empty() && chars.back() == '=') ++padding;
    if (chars.size() >= 2 && chars[chars.size() - 2] == '=') ++padding;
    Bytes out;
    out.reserve(chars.size() / 4 * 3);
    for (std::size_t i = 0; i < chars.size(); i += 4) {
        std::uint32_t v = 0;
        const bool last = i + 4 == chars.size();
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = chars[i + k];
            int d = base64Value(c);
            if (d < 0) {
                if (!(c == '=' && last && k >= 4 - padding)) return std::nullopt;
                d = 0;
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // The first byte is complete in each group. Two padding characters leave just this one,
        // one leaves two bytes: "TQ==" gives 0x4D alone.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// --- UTF-8 -------------------------------------------------------------------------

// The bytes as UTF-8 text, each byte that starts no valid sequence replaced by U+FFFD.
std::string utf8WithReplacement(std::span<const std::uint8_t> b) {
    std::string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        const std::uint8_t c = b[i];
        std::size_t len = 0;
        std::uint32_t cp = 0;
        // Bytes 0x80 to 0xC1 and 0xF5 upward cannot start a sequence; they match no branch and
        // leave len at 0.
        if (c < 0x80) len = 1, cp = c;
        else if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        // The length is tested before the continuation bytes are read, so a sequence cut off by
        // the end of the data is never read past it.
        bool valid = len > 0 && i + len <= b.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // No overlong forms, surrogates or code points past U+10FFFF.
        if (valid && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                      (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (valid) {
            out.append(reinterpret_cast<const char*>(&b[i]), len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte, not by len, so the bytes after a bad lead are judged on their
            // own. A cut-off E2 82 at the end gives two replacement characters.
            ++i;
        }
    }
    return out;
}

// --- the cipher --------------------------------------------------------------------

bool printableAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Throws unless both strings have exactly 16 characters. asBlock relies on this, as it indexes 16
// characters without looking at the length.
void checkSettings(const AESSettings& settings) {
    if (settings.SaltKey.size() != kParameterLength || !printableAscii(settings.SaltKey))
        throw engine::Error("AES: the settings' SaltKey must be 16 printable ASCII characters");
    if (settings.VIKey.size() != kParameterLength || !printableAscii(settings.VIKey))
        throw engine::Error("AES: the settings' VIKey must be 16 printable ASCII characters");
}

// Turns a missing asset into an exception, so callers get a reference and need no null test.
const AESSettings& loadedSettings() {
    const AESSettings* settings = KX_Library::Common::LoadSource::LoadObject<AESSettings>(AESSettings::AssetName);
    if (!settings)
        throw engine::Error("AES: the settings asset '" + std::string(AESSettings::AssetName) +
                            "' is missing from the resources");
    return *settings;
}

engine::crypto::Block asBlock(const std::string& sixteenChars) {
    engine::crypto::Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(sixteenChars[i]);
    return block;
}

// Runs AES-128-CBC without padding over `data`, whose length is a multiple of 16.
Bytes runCipher(std::span<const std::uint8_t> data, std::string_view password, const AESSettings& settings,
                bool encrypt) {
    // Has to come before asBlock, and also stops a bad salt before the key derivation is run.
    checkSettings(settings);
    const auto* salt = reinterpret_cast<const std::uint8_t*>(settings.SaltKey.data());
    // The same key serves both directions; `encrypt` only selects what the cipher does with it.
    const engine::crypto::Block key =
        engine::crypto::deriveKeyPbkdf2Sha1(password, std::span(salt, settings.SaltKey.size()), kIterations);
    return engine::crypto::aes128Cbc(data, key, asBlock(settings.VIKey), encrypt);
}

}  // namespace

std::string AES::Encrypt(std::span<const std::uint8_t> value, std::string_view password, const AESSettings& settings) {
    Bytes padded(value.begin(), value.end());
    // Rounds the size up to whole blocks: 5 bytes become 20 / 16 * 16 = 16, while 16 stay 16 and 0
    // stay 0. The number of added zeros is not recorded in the output.
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, 0);
    return toBase64(runCipher(padded, password, settings, true));
}

std::string AES::Encrypt(std::span<const std::uint8_t> value, std::string_view password) {
    return Encrypt(value, password, loadedSettings());
}

std::string AES::Encrypt(std::string_view value, std::string_view password) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.data());
    return Encrypt(std::span<const std::uint8_t>(bytes, value.size()), password);
}

std::string AES::Decrypt(std::string_view value, std::string_view password, const AESSettings& settings) {
    const std::optional<Bytes> cipher = fromBase64(value);
    if (!cipher) throw engine::Error("AES.Decrypt: the text is not valid Base64");
    // runCipher needs whole blocks. An empty text decodes to 0 bytes and passes this test.
    if (cipher->size() % kBlock != 0)
        throw engine::Error("AES.Decrypt: the cipher text is " + std::to_string(cipher->size()) +
                            " bytes long, not a multiple of 16 (the text is truncated or not ours)");
    // A zero byte is valid UTF-8 and passes through the conversion, so the padding is still there
    // to strip afterwards. NULs that ended the plain text itself cannot be told from padding and
    // go with it.
    std::string text = utf8WithReplacement(runCipher(*cipher, password, settings, false));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string AES::Decrypt(std::string_view value, std::string_view password) {
    return Decrypt(value, password, loadedSettings());
}

}  // namespace Game
