#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How opening the store went.
enum class PreferencesStatus : std::uint8_t {
    MemoryOnly,   // no path was given: values live in memory and are never written
    Opened,       // an existing store was read (entries found damaged in it read as
                  // missing: see damagedEntries)
    Created,      // there was no store (no file, or an empty database): a new one was made
    Recovered,    // the file was damaged or not a preferences store: it was kept aside
                  // (see movedAsidePath) and replaced by a store of every intact entry
                  // found in it (see salvagedEntries)
    Unavailable,  // the file cannot be used: it cannot be opened, created or written (a
                  // directory, no permission, a read-only or immutable file, another
                  // program writing it...): values live in memory only, flush fails
};

// The key-value preferences store: int32, float32 and string entries under string keys,
// kept across runs in an SQLite file.
//
// Every read and write is served by an in-memory table; flush() writes the changes made
// since the last flush in one transaction. The database runs in WAL mode with
// synchronous=FULL: once flush() has returned true, the changes survive a killed process
// and a power loss alike, at the price of one disk sync per flush that has changes (a
// flush without changes touches nothing, and writing the value an entry already holds
// is no change). Changes not yet flushed may be lost on a crash. The destructor flushes.
//
// Entries are typed: reading an entry as another type than it was written returns the
// default, as a missing entry does. Keys and string values are arbitrary bytes (UTF-8 by
// convention, embedded NULs included) and round-trip exactly. Floats round-trip bit for
// bit, NaN and infinities included.
//
// Every entry is stored with a check sum, and the whole file is checked when it is
// opened, so what was damaged on disk is never served:
// - an entry whose check sum does not match reads as missing, with a warning naming it;
// - a file whose structure is damaged, that is cut short, or that is not ours is never
//   deleted: it is renamed beside itself to "<name>.corrupt-<n>" (the first n from 1
//   not yet taken, with its write-ahead log), every intact entry found in it is written
//   into a new store beside it, which takes the original path by a rename once it is
//   on the disk, and one error names both files and says how many entries were
//   salvaged and how many were lost. The repair is whole or not at all: a note
//   ("<name>.repairing") names the kept file until the repaired store is in place, and
//   a start that finds the note repairs the kept file again;
// - a write-ahead log beside the file that belongs to another database is not taken
//   for the store's own: the entries of the file itself are salvaged;
// - an empty (0-byte) file becomes a new store, with a warning.
// Deleted entries are overwritten on disk (secure delete), so a salvage never brings
// one back. A file that cannot be written (read-only, immutable, another program
// holding its write lock) is refused when it is opened (Unavailable), not found out
// at the first save.
//
// Main thread only.
class Preferences {
public:
    // Opens the store at `path`, creating the file (and its folder) when missing.
    // An empty path gives a memory-only store. Never throws for a bad or missing file;
    // see status().
    explicit Preferences(const std::filesystem::path& path = {});
    ~Preferences();  // flushes
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    PreferencesStatus status() const;
    // The file of the store; empty for a memory-only store.
    const std::filesystem::path& path() const;
    // Where a bad file found at open was moved to; empty unless status() is Recovered.
    const std::filesystem::path& movedAsidePath() const;
    // Entries of the moved-aside file that were copied into the new store (Recovered).
    std::size_t salvagedEntries() const;
    // Entries found damaged at open, which read as missing: rows of an opened store
    // whose check sum fails, or records of a moved-aside file that could not be salvaged.
    std::size_t damagedEntries() const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // The stored value, or `def` when the key is missing or holds another type.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;

    // Whether the key holds a value of any type.
    bool has(std::string_view key) const;
    // Returns true when the key held a value.
    bool remove(std::string_view key);
    // Removes every entry; the next flush empties the file.
    void clearAll();

    // Writes the changes since the last flush in one transaction. Returns true when
    // nothing is left unsaved (always for a memory-only store; a flush without changes
    // touches nothing). On failure the error is logged, the changes stay pending and the
    // next flush tries again.
    bool flush();
    // Whether there are changes that the next flush would write.
    bool hasUnsavedChanges() const;

    // Holds the saves of a store while it lives, so that changes which belong together
    // reach the file in one transaction, whole or not at all: inside a batch flush()
    // writes nothing (it returns whether nothing is unsaved); when the outermost batch
    // goes, everything changed since it began is flushed at once. Batches nest.
    class Batch {
    public:
        explicit Batch(Preferences& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& prefs_;
    };

    // For tests that stop the process at a chosen point of the store's work on its
    // files, as a kill there would: when set, the hook is called with the name of each
    // point passed ("saved" after each committed flush, "repair: ..." between the steps
    // of a repair). Null (the default) calls nothing.
    using CrashPointHook = void (*)(std::string_view point);
    static void setCrashPointHook(CrashPointHook hook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
