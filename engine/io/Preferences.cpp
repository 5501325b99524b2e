#include "engine/io/Preferences.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/PreferencesRow.hpp"
#include "engine/io/PreferencesSalvage.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

using prefsfile::Row;
using prefsfile::RowKind;

// Files shorter than one page cannot hold a database: SQLite would take them for an
// empty one.
constexpr std::uintmax_t kSmallestDatabase = 512;
// Damaged entries named one by one in the log at open; the rest are counted.
constexpr std::size_t kNamedDamagedEntries = 20;

using Value = std::variant<std::int32_t, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A prepared statement, finalised when it goes away.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { reset(); }
    void reset() {
        sqlite3_finalize(handle);
        handle = nullptr;
    }
};

// Binds bytes as a BLOB; a zero-length blob needs its own call, as a null pointer
// would bind NULL.
int bindBytes(sqlite3_stmt* stmt, int index, std::string_view bytes) {
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
    return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// The bytes of a BLOB or TEXT column; nullopt for any other column type.
std::optional<std::string> columnBytes(sqlite3_stmt* stmt, int column) {
    int type = sqlite3_column_type(stmt, column);
    if (type != SQLITE_BLOB && type != SQLITE_TEXT) return std::nullopt;
    const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, column)
                                           : static_cast<const void*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    if (size == 0 || data == nullptr) return std::string();
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Errors that say nothing about the file's content: the file is kept where it is and
// the store runs in memory.
bool isAccessError(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH: return true;
        default: return false;
    }
}

struct SqliteError {
    int code = SQLITE_OK;
    std::string message;
};

// What a file found at the path turned out to be.
enum class FileKind { Ours, Empty, Foreign, Damaged, Inaccessible };

struct Probe {
    FileKind kind = FileKind::Ours;
    std::string reason;           // why the file is not usable, for the log
    bool needsMigration = false;  // ours, from before rows had check sums
};

// The value a row holds, when its kind and value agree.
std::optional<Value> valueOf(const Row& row) {
    const std::int64_t* n = std::get_if<std::int64_t>(&row.value);
    switch (static_cast<RowKind>(row.kind)) {
        case RowKind::Int:
            if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return Value(static_cast<std::int32_t>(*n));
        case RowKind::Float:
            if (!n || *n < 0 || *n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
            return Value(std::bit_cast<float>(static_cast<std::uint32_t>(*n)));
        case RowKind::String:
            if (const std::string* bytes = std::get_if<std::string>(&row.value)) return Value(*bytes);
            return std::nullopt;
    }
    return std::nullopt;
}

// The row that stores a value.
Row rowOf(const std::string& key, const Value& value) {
    Row row;
    row.key = key;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        row.kind = static_cast<std::int64_t>(RowKind::Int);
        row.value = std::int64_t{*i};
    } else if (const auto* f = std::get_if<float>(&value)) {
        row.kind = static_cast<std::int64_t>(RowKind::Float);
        row.value = std::int64_t{std::bit_cast<std::uint32_t>(*f)};
    } else {
        row.kind = static_cast<std::int64_t>(RowKind::String);
        row.value = std::get<std::string>(value);
    }
    return row;
}

// The key, kind and value columns from `first` on; nullopt when the key is not bytes.
std::optional<Row> rowAt(sqlite3_stmt* s, int first) {
    std::optional<std::string> key = columnBytes(s, first);
    if (!key) return std::nullopt;
    Row row;
    row.key = std::move(*key);
    row.kind = sqlite3_column_type(s, first + 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, first + 1) : 0;
    if (sqlite3_column_type(s, first + 2) == SQLITE_INTEGER) row.value = sqlite3_column_int64(s, first + 2);
    else if (std::optional<std::string> bytes = columnBytes(s, first + 2)) row.value = std::move(*bytes);
    return row;
}

fs::path withSuffix(fs::path p, const std::string& suffix) { return p += suffix; }

Preferences::CrashPointHook gCrashPointHook = nullptr;

void crashPoint(std::string_view point) {
    if (gCrashPointHook != nullptr) gCrashPointHook(point);
}

// Whether anything, a dangling link included, has the name.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A small file's bytes (at most 4 KiB); empty when it cannot be read.
std::string readSmallFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool syncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes the renames and removals in a folder durable.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Replaces the file's bytes and syncs them; never writes through a link.
bool writeSynced(const fs::path& p, const std::string& bytes) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

// Binds a row to ?1 (key), ?2 (kind), ?3 (value) and ?4 (check sum).
int bindRow(sqlite3_stmt* stmt, const Row& row) {
    int rc = bindBytes(stmt, 1, row.key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, row.kind);
    if (rc == SQLITE_OK) {
        if (const auto* n = std::get_if<std::int64_t>(&row.value)) rc = sqlite3_bind_int64(stmt, 3, *n);
        else if (const auto* bytes = std::get_if<std::string>(&row.value)) rc = bindBytes(stmt, 3, *bytes);
        else rc = sqlite3_bind_null(stmt, 3);
    }
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 4, prefsfile::rowSum(row));
    return rc;
}

std::uintmax_t sizeOf(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return 0;
    const std::uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

}  // namespace

struct Preferences::Impl {
    fs::path path;
    fs::path movedAside;
    PreferencesStatus status = PreferencesStatus::MemoryOnly;
    std::size_t salvaged = 0;
    std::size_t damaged = 0;

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries;
    // Keys written or removed since the last flush; `cleared` says that every row goes
    // first.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;
    bool cleared = false;
    bool failing = false;  // the last flush failed; its error was logged
    int batches = 0;       // open Batch objects: saves wait for the last one to go

    sqlite3* db = nullptr;
    Statement upsert;
    Statement erase;
    Statement eraseAll;

    ~Impl() { close(); }

    void close() {
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    SqliteError lastError() const {
        return {db ? sqlite3_errcode(db) : SQLITE_NOMEM, db ? sqlite3_errmsg(db) : "out of memory"};
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Runs a query that returns one integer. nullopt on error (see lastError).
    std::optional<std::int64_t> queryInt(const char* sql) {
        Statement stmt;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt.handle, nullptr) != SQLITE_OK) return std::nullopt;
        if (sqlite3_step(stmt.handle) != SQLITE_ROW) return std::nullopt;
        return sqlite3_column_int64(stmt.handle, 0);
    }

    bool connect() {
        int rc = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return false;
        sqlite3_extended_result_codes(db, 1);
        // Another connection writing the file (a second instance) holds the main thread
        // this long at most; a save that times out stays pending and is tried again.
        sqlite3_busy_timeout(db, 100);
        // Until the file is known to be ours, closing must not checkpoint: SQLite would
        // copy the pages of whatever log lies beside it (another database's, say) into
        // the file before it can be kept aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return true;
    }

    // A store found good: closing folds its log back into the file.
    void allowCheckpointOnClose() { sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr); }

    // Reads only: a foreign file must not be changed before it is moved aside.
    Probe probe() {
        auto fail = [this]() {
            SqliteError e = lastError();
            return Probe{isAccessError(e.code) ? FileKind::Inaccessible : FileKind::Damaged, e.message};
        };
        auto tables = queryInt("SELECT count(*) FROM sqlite_schema");
        if (!tables) return fail();
        auto appId = queryInt("PRAGMA application_id");
        auto version = queryInt("PRAGMA user_version");
        auto ourTable = queryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
        if (!appId || !version || !ourTable) return fail();
        if (*appId == 0 && *version == 0 && *tables == 0) return {FileKind::Empty, {}};
        if (*appId != prefsfile::kApplicationId)
            return {FileKind::Foreign, "an SQLite database of another application"};
        if (*version != 1 && *version != prefsfile::kSchemaVersion)
            return {FileKind::Foreign, "schema version " + std::to_string(*version) + " is not known"};
        if (*ourTable != 1) return {FileKind::Foreign, "the table of entries is missing"};

        // The full check reads every page and every cell; the quick one misses damage
        // inside the tree's pages.
        Statement check;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.handle, nullptr) != SQLITE_OK) return fail();
        int rc = sqlite3_step(check.handle);
        if (rc != SQLITE_ROW) return fail();
        auto verdict = columnBytes(check.handle, 0);
        if (!verdict || *verdict != "ok") return {FileKind::Damaged, verdict.value_or("integrity check failed")};
        check.reset();

        const bool migrate = *version == 1;
        Statement shape;
        const char* columns =
            migrate ? "SELECT key, kind, value FROM prefs LIMIT 0" : "SELECT key, kind, value, sum FROM prefs LIMIT 0";
        if (sqlite3_prepare_v2(db, columns, -1, &shape.handle, nullptr) != SQLITE_OK)
            return {FileKind::Foreign, "the table of entries has other columns"};
        return {FileKind::Ours, {}, migrate};
    }

    // WAL with synchronous=FULL: a committed transaction is on the disk when COMMIT
    // returns, so it survives a killed process and a power loss. Secure delete
    // overwrites removed entries, so no old copy stays in the file to be salvaged.
    void configure() {
        Statement mode;
        bool wal = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr) == SQLITE_OK &&
                   sqlite3_step(mode.handle) == SQLITE_ROW && columnBytes(mode.handle, 0) == "wal";
        if (!wal)
            log::warning("Preferences: " + quoted(path) +
                         " cannot use write-ahead logging; it keeps the rollback journal");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA secure_delete=ON");
    }

    bool createSchema() {
        const std::string sql = std::string("BEGIN IMMEDIATE;") + prefsfile::kCreateTable +
                                ";PRAGMA application_id=" + std::to_string(prefsfile::kApplicationId) +
                                ";PRAGMA user_version=" + std::to_string(prefsfile::kSchemaVersion) + ";COMMIT;";
        if (exec(sql.c_str())) return true;
        if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
        return false;
    }

    // A store from before rows had check sums: each row gets the sum of what it holds
    // now (the file has just passed the full check), in one transaction.
    bool migrate() {
        if (!exec("BEGIN IMMEDIATE")) return false;
        bool ok = exec("ALTER TABLE prefs ADD COLUMN sum INTEGER NOT NULL DEFAULT 0");
        std::vector<Row> rows;
        if (ok) {
            Statement read;
            ok = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &read.handle, nullptr) == SQLITE_OK;
            int rc = SQLITE_DONE;
            while (ok && (rc = sqlite3_step(read.handle)) == SQLITE_ROW)
                if (std::optional<Row> row = rowAt(read.handle, 0)) rows.push_back(std::move(*row));
            ok = ok && rc == SQLITE_DONE;
        }
        Statement update;
        if (ok)
            ok = sqlite3_prepare_v2(db, "UPDATE prefs SET sum = ?1 WHERE key = ?2", -1, &update.handle, nullptr) ==
                 SQLITE_OK;
        for (std::size_t i = 0; ok && i < rows.size(); ++i) {
            sqlite3_reset(update.handle);
            ok = sqlite3_bind_int64(update.handle, 1, prefsfile::rowSum(rows[i])) == SQLITE_OK &&
                 bindBytes(update.handle, 2, rows[i].key) == SQLITE_OK && sqlite3_step(update.handle) == SQLITE_DONE;
        }
        update.reset();
        const std::string version = "PRAGMA user_version=" + std::to_string(prefsfile::kSchemaVersion);
        if (ok) ok = exec(version.c_str()) && exec("COMMIT");
        if (!ok && !sqlite3_get_autocommit(db)) exec("ROLLBACK");
        if (ok)
            log::info("Preferences: " + quoted(path) + ": " + std::to_string(rows.size()) +
                      " entries were given check sums");
        return ok;
    }

    bool prepare() {
        return sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)",
                                  -1, SQLITE_PREPARE_PERSISTENT, &upsert.handle, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase.handle,
                                  nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &eraseAll.handle, nullptr) ==
                   SQLITE_OK;
    }

    void logDamaged(const std::string& key) {
        ++damaged;
        if (damaged <= kNamedDamagedEntries)
            log::warning("Preferences: " + quoted(path) + ": the entry '" + key +
                         "' is damaged (its check sum does not match); it reads as missing");
    }

    // Reads every row into the table. A damaged row (its check sum fails), a row of an
    // unknown kind or a value of the wrong type is skipped with a warning (it stays in
    // the file until its key is written); false when the file cannot be read at all.
    bool load() {
        Statement rows;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value, sum FROM prefs", -1, &rows.handle, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.handle;
            std::optional<Row> row = rowAt(s, 0);
            if (!row) {
                log::warning("Preferences: " + quoted(path) + " has an entry whose key is not text; it is ignored");
                continue;
            }
            if (sqlite3_column_type(s, 3) != SQLITE_INTEGER || sqlite3_column_int64(s, 3) != prefsfile::rowSum(*row)) {
                logDamaged(row->key);
                continue;
            }
            std::optional<Value> value = valueOf(*row);
            if (!value) {
                log::warning("Preferences: " + quoted(path) + " has a malformed entry '" + row->key +
                             "'; it reads as missing");
                continue;
            }
            entries.insert_or_assign(std::move(row->key), std::move(*value));
        }
        if (damaged > kNamedDamagedEntries)
            log::warning("Preferences: " + quoted(path) + ": " + std::to_string(damaged - kNamedDamagedEntries) +
                         " more damaged entries read as missing");
        return rc == SQLITE_DONE;
    }

    void becomeUnavailable(const std::string& why) {
        close();
        entries.clear();
        status = PreferencesStatus::Unavailable;
        log::error("Preferences: cannot use " + quoted(path) + ": " + why + "; values will not be saved");
    }

    // The check on open that the file can be written: a store that cannot be saved
    // is refused now rather than at the first save, after a session of play. The
    // write lock is taken and let go at once. Empty when writing works.
    std::optional<std::string> unwritable() {
        if (sqlite3_db_readonly(db, "main") == 1)
            return std::string("it cannot be written (a read-only or immutable file)");
        if (exec("BEGIN IMMEDIATE")) {
            exec("ROLLBACK");
            return std::nullopt;
        }
        const SqliteError e = lastError();
        if ((e.code & 0xff) == SQLITE_BUSY) return std::string("another program is writing it");
        return "it cannot be written (" + e.message + ")";
    }

    // ---- repairing a damaged file ---------------------------------------------------
    //
    // A repair is whole or not at all. In order:
    //  1. a note "<name>.repairing" names the kept file "<name>.corrupt-<n>" (synced);
    //  2. the damaged file's write-ahead log, then the file, are renamed to the kept name;
    //  3. every intact entry of the kept files is written into "<name>.repair", synced;
    //  4. that store takes the path by a rename;
    //  5. the note goes.
    // A start that finds the note carries on from wherever the last one stopped:
    // steps 2 to 5 run again for the kept file it names (step 2 only while the file
    // has not reached the kept name), so a kill anywhere costs no entry.

    struct Note {
        fs::path kept;
        std::string reason;
    };

    fs::path notePath() const { return withSuffix(path, ".repairing"); }
    fs::path buildPath() const { return withSuffix(path, ".repair"); }
    fs::path folder() const { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

    // The first "<name>.corrupt-<n>" under which none of the file, its log and its
    // index exists, so an earlier kept file is never overwritten.
    std::optional<fs::path> freeKeptName() const {
        for (int n = 1; n < 100000; ++n) {
            fs::path target = withSuffix(path, ".corrupt-" + std::to_string(n));
            if (!taken(target) && !taken(withSuffix(target, "-wal")) && !taken(withSuffix(target, "-shm")))
                return target;
        }
        return std::nullopt;
    }

    // The note of an unfinished repair: the kept file's name on the first line, the
    // reason on the second. A note cut short before its first line ends was written
    // by a run killed before it moved anything, and reads as none.
    std::optional<Note> readNote() const {
        std::string text = readSmallFile(notePath());
        const std::size_t end = text.find('\n');
        if (end == std::string::npos) return std::nullopt;
        const std::string name = text.substr(0, end);
        const std::string prefix = path.filename().string() + ".corrupt-";
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            return std::nullopt;
        std::string reason = text.substr(end + 1);
        if (!reason.empty() && reason.back() == '\n') reason.pop_back();
        return Note{folder() / name, reason.empty() ? "a repair was under way" : reason};
    }

    bool writeNote(const Note& note) const {
        std::string reason = note.reason;
        for (char& c : reason)
            if (c == '\n') c = ' ';
        return writeSynced(notePath(), note.kept.filename().string() + "\n" + reason + "\n") && syncFolder(folder());
    }

    // Starts the repair of the file at the path, found unusable for `reason`.
    void repair(const std::string& reason) {
        close();  // without a checkpoint: see connect()
        const std::optional<fs::path> kept = freeKeptName();
        if (!kept || !writeNote({*kept, reason})) {
            becomeUnavailable("it is not a usable preferences store (" + reason + ") and it cannot be moved aside");
            return;
        }
        crashPoint("repair: noted");
        finishRepair({*kept, reason});
    }

    void finishRepair(const Note& note) {
        const fs::path& kept = note.kept;
        const auto cannot = [&](const std::string& what) {
            becomeUnavailable("it is not a usable preferences store (" + note.reason + ") and " + what +
                              "; the next start repairs it again");
        };
        if (!taken(kept)) {
            std::error_code ec;
            if (taken(withSuffix(path, "-wal"))) fs::rename(withSuffix(path, "-wal"), withSuffix(kept, "-wal"), ec);
            if (ec) return cannot("its log cannot be moved aside (" + ec.message() + ")");
            crashPoint("repair: log kept");
            if (taken(path)) fs::rename(path, kept, ec);
            if (ec) return cannot("it cannot be moved aside (" + ec.message() + ")");
            if (taken(withSuffix(path, "-shm"))) fs::rename(withSuffix(path, "-shm"), withSuffix(kept, "-shm"), ec);
            syncFolder(folder());
            crashPoint("repair: file kept");
        }

        prefsfile::Salvage salvage = prefsfile::salvageRows(kept, withSuffix(kept, "-wal"));
        std::size_t lost = salvage.damaged;
        std::vector<Row> rows;
        rows.reserve(salvage.rows.size());
        for (Row& row : salvage.rows) {
            if (valueOf(row)) rows.push_back(std::move(row));
            else ++lost;
        }
        std::string error;
        if (!buildStore(buildPath(), rows, error))
            return cannot("the repaired store cannot be written (" + error + ")");
        crashPoint("repair: built");

        // No log or index of the damaged file may stand beside the repaired one.
        std::error_code ec;
        fs::remove(withSuffix(path, "-wal"), ec);
        fs::remove(withSuffix(path, "-shm"), ec);
        fs::rename(buildPath(), path, ec);
        if (ec) return cannot("the repaired store cannot take its place (" + ec.message() + ")");
        syncFolder(folder());
        crashPoint("repair: in place");
        fs::remove(notePath(), ec);
        syncFolder(folder());

        if (!connect()) return becomeUnavailable(lastError().message);
        const Probe repaired = probe();
        if (repaired.kind != FileKind::Ours || repaired.needsMigration)
            return becomeUnavailable("the repaired store cannot be read (" + repaired.reason + ")");
        allowCheckpointOnClose();
        configure();
        if (!prepare() || !load()) return becomeUnavailable(lastError().message);

        movedAside = kept;
        salvaged = entries.size();
        damaged += lost;
        status = PreferencesStatus::Recovered;
        std::string line = "Preferences: " + quoted(path) + " is not a usable preferences store (" + note.reason +
                           "); it was moved to " + quoted(movedAside) + " and a new store was started with the " +
                           std::to_string(salvaged) + " intact entries found in it";
        if (salvage.foreignLog) line += "; the write-ahead log beside it belongs to another database and was not read";
        if (damaged > 0) line += "; " + std::to_string(damaged) + " damaged entries were lost";
        if (salvage.conflicting > 0)
            line +=
                "; " + std::to_string(salvage.conflicting) + " entries found twice with different values were dropped";
        log::error(line);
    }

    // Writes a store holding `rows` into a new file, synced to the disk when it returns
    // true. It is put in place by a rename afterwards, so it needs no journal.
    static bool buildStore(const fs::path& file, const std::vector<Row>& rows, std::string& error) {
        std::error_code ec;
        for (const char* companion : {"", "-journal", "-wal", "-shm"}) fs::remove(withSuffix(file, companion), ec);
        sqlite3* out = nullptr;
        const int opened =
            sqlite3_open_v2(file.string().c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const auto fail = [&]() {
            error = out ? sqlite3_errmsg(out) : "out of memory";
            sqlite3_close_v2(out);
            return false;
        };
        if (opened != SQLITE_OK) return fail();
        const std::string schema = std::string("PRAGMA journal_mode=OFF;PRAGMA secure_delete=ON;BEGIN;") +
                                   prefsfile::kCreateTable +
                                   ";PRAGMA application_id=" + std::to_string(prefsfile::kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(prefsfile::kSchemaVersion) + ";";
        if (sqlite3_exec(out, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        {
            Statement insert;
            if (sqlite3_prepare_v2(out, "INSERT OR REPLACE INTO prefs (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4)",
                                   -1, &insert.handle, nullptr) != SQLITE_OK)
                return fail();
            for (const Row& row : rows) {
                sqlite3_reset(insert.handle);
                if (bindRow(insert.handle, row) != SQLITE_OK || sqlite3_step(insert.handle) != SQLITE_DONE)
                    return fail();
            }
        }
        if (sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
        if (sqlite3_close(out) != SQLITE_OK) return fail();
        out = nullptr;
        if (!syncFile(file)) {
            error = "it cannot be synced to the disk";
            return false;
        }
        return true;
    }

    void open() {
        std::error_code ec;
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
            becomeUnavailable("it is not a regular file");
            return;
        }
        if (path.has_parent_path() && !fs::exists(path.parent_path(), ec)) {
            fs::create_directories(path.parent_path(), ec);
            if (ec) {
                becomeUnavailable("its folder cannot be created (" + ec.message() + ")");
                return;
            }
        }
        // A repair that a killed run left unfinished is carried out first.
        // (Unless every file it names is gone: then there is nothing to repair.)
        if (std::optional<Note> note = readNote();
            note && (taken(note->kept) || taken(withSuffix(note->kept, "-wal")) || taken(path))) {
            log::warning("Preferences: " + quoted(path) + ": the repair begun by an earlier run is finished now");
            finishRepair(*note);
            return;
        }
        fs::remove(notePath(), ec);

        // SQLite takes a file shorter than a page for an empty database, and ignores
        // the write-ahead log of an empty file: both would lose a store in silence.
        const bool existed = fs::is_regular_file(path, ec);
        const std::uintmax_t size = sizeOf(path);
        const std::uintmax_t walSize = sizeOf(withSuffix(path, "-wal"));
        Probe found;
        if (existed && size == 0 && walSize == 0) {
            log::warning("Preferences: " + quoted(path) + " is empty (0 bytes); a new store is started in it");
            found = {FileKind::Empty, {}};
        } else if (existed && size < kSmallestDatabase) {
            found = {FileKind::Damaged, "it is cut short to " + std::to_string(size) + " bytes"};
        } else {
            if (!connect()) {
                becomeUnavailable(lastError().message);
                return;
            }
            found = probe();
        }

        if (found.kind == FileKind::Ours) {
            if (std::optional<std::string> why = unwritable()) {
                becomeUnavailable(*why);
                return;
            }
            allowCheckpointOnClose();
            configure();
            if ((!found.needsMigration || migrate()) && prepare() && load()) {
                status = PreferencesStatus::Opened;
                return;
            }
            SqliteError e = lastError();
            if (isAccessError(e.code)) {
                becomeUnavailable(e.message);
                return;
            }
            entries.clear();
            damaged = 0;
            found = {FileKind::Damaged, e.message};
        }
        if (found.kind == FileKind::Inaccessible) {
            becomeUnavailable(found.reason);
            return;
        }
        if (found.kind == FileKind::Foreign || found.kind == FileKind::Damaged) {
            repair(found.reason);
            return;
        }
        if (db == nullptr && !connect()) {
            becomeUnavailable(lastError().message);
            return;
        }
        allowCheckpointOnClose();
        configure();
        if (!createSchema() || !prepare()) {
            becomeUnavailable(lastError().message);
            return;
        }
        status = PreferencesStatus::Created;
    }

    // Entries of the dirty set let go at a save, kept for the next changes.
    static constexpr std::size_t kKeptDirtyEntries = 64;
    std::vector<decltype(dirty)::node_type> keptDirty;

    void markDirty(const std::string& key) {
        if (dirty.find(key) != dirty.end()) return;
        if (keptDirty.empty()) {
            dirty.insert(key);
            return;
        }
        decltype(dirty)::node_type entry = std::move(keptDirty.back());
        keptDirty.pop_back();
        entry.value().assign(key);
        dirty.insert(std::move(entry));
    }

    void clearDirty() {
        if (keptDirty.capacity() == 0) keptDirty.reserve(kKeptDirtyEntries);
        while (!dirty.empty() && keptDirty.size() < kKeptDirtyEntries)
            keptDirty.push_back(dirty.extract(dirty.begin()));
        dirty.clear();
    }

    // A text value written in place when the key holds one already.
    void putString(std::string_view key, std::string_view value) {
        auto it = entries.find(key);
        std::string* held = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
        if (!held) {
            put(key, std::string(value));
            return;
        }
        if (*held == value) return;
        held->assign(value);
        markDirty(it->first);
    }

    void put(std::string_view key, Value value) {
        auto it = entries.find(key);
        if (it == entries.end()) {
            it = entries.emplace(std::string(key), std::move(value)).first;
        } else {
            if (sameValue(it->second, value)) return;
            it->second = std::move(value);
        }
        markDirty(it->first);
    }

    template <class T>
    const T* find(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
    }

    bool write(const std::string& key) {
        auto it = entries.find(key);
        sqlite3_stmt* s = it == entries.end() ? erase.handle : upsert.handle;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (it == entries.end() ? bindBytes(s, 1, key) != SQLITE_OK : bindRow(s, rowOf(key, it->second)) != SQLITE_OK)
            return false;
        bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return done;
    }

    bool writeChanges() {
        if (!exec("BEGIN IMMEDIATE")) return false;
        bool ok = true;
        if (cleared) {
            sqlite3_reset(eraseAll.handle);
            ok = sqlite3_step(eraseAll.handle) == SQLITE_DONE;
            sqlite3_reset(eraseAll.handle);
        }
        for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) ok = write(*it);
        if (ok) ok = exec("COMMIT");
        return ok;
    }

    bool flush() {
        if (status == PreferencesStatus::MemoryOnly) {
            clearDirty();
            cleared = false;
            return true;
        }
        if (status == PreferencesStatus::Unavailable) return false;
        if (dirty.empty() && !cleared) return true;
        if (batches > 0) return false;
        if (!writeChanges()) {
            SqliteError e = lastError();
            if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
            if (!failing)
                log::error("Preferences: cannot save to " + quoted(path) + ": " + e.message +
                           "; the changes are kept for the next save");
            failing = true;
            return false;
        }
        if (failing) log::info("Preferences: saving to " + quoted(path) + " works again");
        failing = false;
        clearDirty();
        cleared = false;
        crashPoint("saved");
        return true;
    }
};

Preferences::Preferences(const fs::path& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    if (!path.empty()) impl_->open();
}

Preferences::~Preferences() { impl_->flush(); }

PreferencesStatus Preferences::status() const { return impl_->status; }
const fs::path& Preferences::path() const { return impl_->path; }
const fs::path& Preferences::movedAsidePath() const { return impl_->movedAside; }
std::size_t Preferences::salvagedEntries() const { return impl_->salvaged; }
std::size_t Preferences::damagedEntries() const { return impl_->damaged; }

void Preferences::setInt(std::string_view key, std::int32_t value) { impl_->put(key, value); }
void Preferences::setFloat(std::string_view key, float value) { impl_->put(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { impl_->putString(key, value); }

std::int32_t Preferences::getInt(std::string_view key, std::int32_t def) const {
    const std::int32_t* v = impl_->find<std::int32_t>(key);
    return v ? *v : def;
}

float Preferences::getFloat(std::string_view key, float def) const {
    const float* v = impl_->find<float>(key);
    return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    const std::string* v = impl_->find<std::string>(key);
    return v ? *v : std::string(def);
}

bool Preferences::has(std::string_view key) const { return impl_->entries.find(key) != impl_->entries.end(); }

bool Preferences::remove(std::string_view key) {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return false;
    impl_->markDirty(it->first);
    impl_->entries.erase(it);
    return true;
}

void Preferences::clearAll() {
    impl_->entries.clear();
    impl_->clearDirty();
    impl_->cleared = true;
}

bool Preferences::flush() { return impl_->flush(); }

bool Preferences::hasUnsavedChanges() const { return impl_->cleared || !impl_->dirty.empty(); }

Preferences::Batch::Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.impl_->batches; }

Preferences::Batch::~Batch() {
    if (--prefs_.impl_->batches == 0) prefs_.impl_->flush();
}

void Preferences::setCrashPointHook(CrashPointHook hook) { gCrashPointHook = hook; }

}  // namespace engine
