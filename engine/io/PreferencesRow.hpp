#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The on-disk shape of the preferences store, shared by the store and by the
// reader that salvages entries from a damaged store file. Not for game code.
namespace engine::prefsfile {

// Marks the file as ours: SQLite keeps it in the database header, so a foreign
// database is recognised before any table is read.
inline constexpr std::int32_t kApplicationId = 0x50726673;  // "Prfs"
// 1: rows without a check sum (migrated on open); 2: every row has one.
inline constexpr std::int32_t kSchemaVersion = 2;

// One row per entry: the key and string values are BLOBs so that any bytes,
// NULs included, round-trip exactly and compare byte-wise; a float is kept as
// its IEEE bits (SQLite would turn a NaN REAL into NULL). `sum` is the row's
// check sum (rowSum), so a value damaged on disk is never served.
inline constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value,"
    " sum INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID";

enum class RowKind : std::int64_t { Int = 1, Float = 2, String = 3 };

// A row as it lies in the file: the kind column and the value column, which
// holds an integer (ints, float bits) or bytes (strings); monostate stands for
// any other column type (a damaged or foreign row).
struct Row {
    std::string key;
    std::int64_t kind = 0;
    std::variant<std::monostate, std::int64_t, std::string> value;
};

// The check sum of a row: a 64-bit FNV-1a over the key, the kind and the value,
// each with its length, so any change of a single byte changes it.
std::int64_t rowSum(const Row& row);

}  // namespace engine::prefsfile
