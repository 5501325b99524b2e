/*
 * Folds a row's fields into one running hash in a fixed order; stored sums depend on it, so
 * changing it makes existing rows read as damaged.
 */
#include "engine/io/PreferencesRow.hpp"

#include <bit>

namespace engine::prefsfile {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct Fnv {
    std::uint64_t h = kFnvOffset;
    void byte(std::uint8_t b) {
        h ^= b;
        h *= kFnvPrime;
    }
    void word(std::uint64_t w) {
        // Lowest byte first by shifting, so the sum doesn't depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    void bytes(std::string_view s) {
        word(s.size());
        for (char c : s) byte(static_cast<std::uint8_t>(c));
    }
};

}  // namespace

std::int64_t rowSum(const Row& row) {
    Fnv f;
    f.bytes("preferences row");
    f.bytes(row.key);
    f.word(static_cast<std::uint64_t>(row.kind));
    if (const auto* n = std::get_if<std::int64_t>(&row.value)) {
        // Without the type tag, integer 0 and a zero-length string would both feed eight zero
        // bytes.
        f.byte(1);
        f.word(static_cast<std::uint64_t>(*n));
    } else if (const auto* s = std::get_if<std::string>(&row.value)) {
        f.byte(2);
        f.bytes(*s);
    } else {
        f.byte(0);
    }
    // Keeps all 64 bits; SQLite integers are signed.
    return std::bit_cast<std::int64_t>(f.h);
}

}  // namespace engine::prefsfile
