/*
 * Checks password-based text encryption from the outside: fixed cipher texts, block sizes, loss of
 * trailing NULs, wrong keys, malformed input and bad settings. The tests on the fixture encrypt
 * and decrypt with the shipped settings unless they pass their own; the last test builds its own
 * engine without resources. Malformed text and unusable settings have to throw engine::Error,
 * while a wrong password has to return other text without an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/AES.hpp"
#include "foundation/profile/AESSettings.hpp"

using Game::AES;
using Game::AESSettings;

namespace {

// Runs on the shipped settings asset (resources/AES settings.json).
class TextCipher : public engine::testkit::EngineTest {};

// Both values have 16 printable characters, so they pass the settings check and differ from the
// shipped ones only in the result they give.
AESSettings otherSettings() {
    AESSettings s;
    s.SaltKey = "0123456789abcdef";
    s.VIKey = "fedcba9876543210";
    return s;
}

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

// Cipher texts made outside the program (PBKDF2-HMAC-SHA1 and AES-128-CBC with
// zero padding over the shipped salt and vector), so the format stays what
// other readers of these texts expect.
TEST_F(TextCipher, EncryptsToTheKnownCipherTextsAndBack) {
    struct Case {
        const char* plain;
        const char* password;
        const char* cipher;
    };
    const Case cases[] = {
        {"Sixteen bytes!!!", "secret", "gWtaZ/unKoJjpgPnCCDoWA=="},
        {"hello", "pw", "5X2RliTs1gOvU6iDhBhn4w=="},
        {"Привет, мир! 123", "пароль", "XUsu2qKnQ2dWtMoaItwu9MkXiV0X+jMkueYxU652Fns="},
        {"", "x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AES::Encrypt(std::string_view(c.plain), c.password), c.cipher) << c.plain;
        EXPECT_EQ(AES::Decrypt(c.cipher, c.password), c.plain) << c.plain;
    }
}

TEST_F(TextCipher, SixteenBytesMakeOneBlockAndBytesEncryptLikeTheirText) {
    // The literal is split because a hex escape takes in every hex digit after it, and the c, d, e
    // and f that follow would become part of it.
    const std::string sixteen =
        "ab\xD0\x96"
        "cdefghijklmn";  // 16 bytes, one two-byte letter
    ASSERT_EQ(sixteen.size(), 16u);
    const std::string cipher = AES::Encrypt(std::string_view(sixteen), "key");
    // 16 bytes in Base64 take 24 characters, so a full block gets no extra padding block. The 17
    // bytes below fill two blocks, and 32 bytes take 44 characters.
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_EQ(AES::Decrypt(cipher, "key"), sixteen);
    EXPECT_EQ(AES::Encrypt(bytesOf(sixteen), "key"), cipher);
    EXPECT_EQ(AES::Encrypt(std::string_view("seventeen bytes!!"), "key").size(), 44u) << "two blocks";
}

TEST_F(TextCipher, TrailingNulCharactersAreLostOnTheWayBack) {
    // The explicit length keeps the NULs in the string. Zero padding looks the same as NULs at the
    // end of the text, so decryption cannot tell them apart and drops both.
    const std::string withNuls("end\0\0", 5);
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(std::string_view(withNuls), "pw"), "pw"), "end");
    const std::string inner("a\0b", 3);
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(std::string_view(inner), "pw"), "pw"), inner) << "only trailing ones go";
}

TEST_F(TextCipher, AWrongPasswordOrOtherSettingsGiveValidGarbageNotAnError) {
    // Zero padding carries nothing that could reveal a wrong key, so a mismatch shows only in the
    // text that comes out.
    const std::string cipher = AES::Encrypt(std::string_view("the plain text of a message"), "right");
    const std::string wrong = AES::Decrypt(cipher, "wrong");
    EXPECT_NE(wrong, "the plain text of a message");
    const std::string other = AES::Decrypt(cipher, "right", otherSettings());
    EXPECT_NE(other, "the plain text of a message");
    // Whatever came out is valid UTF-8 (it parses as a JSON string).
    for (const std::string& garbage : {wrong, other})
        EXPECT_NO_THROW((void)engine::Json(garbage).dump()) << "invalid UTF-8 in the result";
}

TEST_F(TextCipher, TextThatIsNotOursFailsWithAClearError) {
    const std::string cipher = AES::Encrypt(std::string_view("a message long enough for two blocks"), "pw");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The cuts hit different checks. Dropping 3 characters breaks a group of four, which is a
    // Base64 error; the first 32 characters are whole groups but decode to 24 bytes, which is not
    // a whole number of blocks.
    const Case cases[] = {
        {"not Base64 at all", "this is not base64!", "not valid Base64"},
        {"a character outside the alphabet", "gWtaZ/unKoJjpgPnCCDoW*==", "not valid Base64"},
        {"cut in the middle of a group", cipher.substr(0, cipher.size() - 3), "not valid Base64"},
        {"padding in the middle", "gW==Z/unKoJjpgPnCCDoWA==", "not valid Base64"},
        {"cut to whole groups but not whole blocks", cipher.substr(0, 24 + 8), "not a multiple of 16"},
        {"valid Base64 of a few bytes", "aGVsbG8=", "not a multiple of 16"},
    };
    for (const Case& c : cases) {
        try {
            (void)AES::Decrypt(c.text, "pw");
            // Reached only if Decrypt returned; it records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::Error& e) {
            // Only a fragment of the message is compared, so its wording may change around that
            // fragment.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    EXPECT_EQ(AES::Decrypt("gWtaZ/unKoJj\npgPnCCDoWA==", "secret"), "Sixteen bytes!!!") << "line breaks are ignored";
}

TEST_F(TextCipher, SettingsThatAreNotSixteenPrintableCharactersAreRefused) {
    struct Case {
        std::string salt, iv;
    };
    // The second case has the right length and fails only for its control character; the third is
    // one character too long.
    for (const Case& c : {Case{"short", "fedcba9876543210"}, Case{"0123456789abcdef", "fedcba987654321\x01"},
                          Case{"0123456789abcdef", "fedcba98765432109"}, Case{"", ""}}) {
        AESSettings s;
        s.SaltKey = c.salt;
        s.VIKey = c.iv;
        // Encrypting and decrypting are checked separately, since each must refuse the settings by
        // itself.
        EXPECT_THROW((void)AES::Encrypt(bytesOf("x"), "pw", s), engine::Error) << c.salt << " / " << c.iv;
        EXPECT_THROW((void)AES::Decrypt("gWtaZ/unKoJjpgPnCCDoWA==", "pw", s), engine::Error);
    }
}

TEST(TextCipherSettings, MissingSettingsAreAClearErrorNotABuiltInKey) {
    engine::EngineOptions options;
    // The test does not create this folder, so the engine finds no settings asset in it. A plain
    // TEST is used because the fixture would bring the shipped resources.
    options.resourcesFolder = std::filesystem::temp_directory_path() / "aes-test-no-resources";
    engine::Engine host(std::move(options));
    engine::LogCapture log;
    try {
        (void)AES::Encrypt(std::string_view("x"), "pw");
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        // The message has to name the settings, so that a missing asset can be told from a bad
        // cipher text.
        EXPECT_NE(std::string(e.what()).find("AES settings"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)AES::Decrypt("gWtaZ/unKoJjpgPnCCDoWA==", "secret"), engine::Error);
}
