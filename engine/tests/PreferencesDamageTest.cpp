// Store files damaged on disk: nothing damaged is ever served, every loss is
// logged, and every intact entry is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/io/PreferencesSalvage.hpp"
#include "engine/testing/TempFolder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test's folder is named after this file.
class TempDir : public testkit::TempDir {
public:
    TempDir() : testkit::TempDir("engine-prefs-damage") {}
};

using testkit::readFile;
using testkit::writeFile;

// Appends to the file name itself, so "prefs.db" with "-wal" gives "prefs.db-wal"; the / operator
// would make a path component of it instead.
fs::path withSuffix(fs::path p, const char* suffix) { return p += suffix; }

using Stored = std::variant<std::int32_t, float, std::string>;

// One key with the value it was stored with. The order of the alternatives in Stored matters:
// index plus 1 is compared with the kind of a salvaged row, so int is 1, float 2 and string 3.
struct Entry {
    std::string key;
    Stored value;
};

// Enough entries for a tree of several levels, and large texts that continue on
// overflow pages. The needle entries are found by their bytes in the file.
std::vector<Entry> sampleEntries() {
    std::vector<Entry> entries;
    for (int i = 0; i < 700; ++i) {
        const std::string n = std::to_string(i);
        // The four kinds take turns, 175 entries each, so neighbouring keys of one kind differ in
        // number. With the two needles added below, the sample holds 702 entries.
        switch (i % 4) {
            case 0: entries.push_back({"int " + n, std::int32_t{i * 1000 + 7}}); break;
            case 1: entries.push_back({"float " + n, static_cast<float>(i) * 0.25f}); break;
            case 2:
                entries.push_back({"text " + n, "value " + n + std::string(static_cast<std::size_t>(i % 150), '~')});
                break;
            default:
                // Every tenth "big" entry (3, 43, 83 and so on up to 683) gets 9000 characters,
                // more than two pages of 4096 bytes, and so needs overflow pages. The others stay
                // at 60.
                entries.push_back({"big " + n, std::string(i % 40 == 3 ? 9000 : 60, static_cast<char>('a' + i % 26))});
                break;
        }
    }
    // The two needles are spelled differently, with spaces here and hyphens below, so a byte
    // search for one cannot land on the other.
    entries.push_back({"needle key", std::string("needle value: the one entry hit by a value flip")});
    entries.push_back({"needle-key-to-flip", std::int32_t{424242}});
    return entries;
}

void store(Preferences& prefs, const Entry& e) {
    if (auto i = std::get_if<std::int32_t>(&e.value)) prefs.setInt(e.key, *i);
    else if (auto f = std::get_if<float>(&e.value)) prefs.setFloat(e.key, *f);
    else prefs.setString(e.key, std::get<std::string>(e.value));
}

bool servedAsStored(const Preferences& prefs, const Entry& e) {
    // The fallback is chosen to differ from the stored value, so an entry that is missing can
    // never pass as served: ~i is never equal to i.
    if (auto i = std::get_if<std::int32_t>(&e.value)) return prefs.getInt(e.key, ~*i) == *i;
    // Floats are compared by their bits, so a change that == would overlook, such as 0 turning
    // into -0, still counts as wrong. The negated fallback differs from the stored value in its
    // sign bit.
    if (auto f = std::get_if<float>(&e.value))
        return std::bit_cast<std::uint32_t>(prefs.getFloat(e.key, -*f)) == std::bit_cast<std::uint32_t>(*f);
    return prefs.getString(e.key, "\x01<none>") == std::get<std::string>(e.value);
}

// Where things lie in a store file: its page size and the type byte of every page.
struct Layout {
    std::size_t pageSize = 4096;
    std::vector<int> types;  // index = page number - 1

    explicit Layout(const std::string& file) {
        // The page size is a big-endian 16-bit number in the file header: the bytes 0x10 0x00 give
        // 4096. The file must be at least 18 bytes long, which is why the layout is taken from the
        // undamaged file.
        pageSize = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
        // The first page begins with the 100-byte file header, so its type byte sits at 100; on
        // the other pages it is the first byte.
        for (std::size_t at = 0; at < file.size(); at += pageSize)
            types.push_back(static_cast<unsigned char>(file[at + (at == 0 ? 100 : 0)]));
    }
    // The n-th page (from 0) of the type, as an offset into the file; npos when none.
    std::size_t page(int type, int n = 0) const {
        // Starts at the second page, leaving out the one with the schema. The count goes down only
        // on a page of the wanted type, because && skips n-- otherwise; page(kLeaf, 2) is
        // therefore the third leaf.
        for (std::size_t i = 1; i < types.size(); ++i)
            if (types[i] == type && n-- == 0) return i * pageSize;
        return std::string::npos;
    }
    // The first page that is none of the tree's page types: an overflow page.
    std::size_t overflowPage() const {
        // An overflow page begins with the big-endian number of the next page in its chain. In a
        // small file the top byte of that number is 0, which matches none of the four tree page
        // types.
        for (std::size_t i = 1; i < types.size(); ++i)
            if (types[i] != 2 && types[i] != 5 && types[i] != 10 && types[i] != 13) return i * pageSize;
        return std::string::npos;
    }
};

// SQLite's page types for index trees, leaf here and interior below. A table made WITHOUT ROWID is
// kept in such a tree, so these are the pages that hold the entries.
constexpr int kLeaf = 10;
constexpr int kInterior = 2;

// XOR with a non-zero constant changes the byte whatever it was. A leaf's type byte 10 becomes 80,
// which is no page type at all. An offset past the end, npos included, fails the assertion and
// leaves the bytes alone.
void flip(std::string& bytes, std::size_t at) {
    ASSERT_LT(at, bytes.size());
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
}

void zero(std::string& bytes, std::size_t from, std::size_t count) {
    ASSERT_LE(from + count, bytes.size());
    for (std::size_t i = 0; i < count; ++i) bytes[from + i] = 0;
}

// Uses EXPECT because a fatal assertion needs a function returning void. When nothing is found,
// npos goes back to the caller.
std::size_t find(const std::string& bytes, const std::string& what) {
    const std::size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at;
}

// The number of cells on the page at `offset` of a file: the entries that
// damage to that page alone may cost.
std::size_t cellsOn(const std::string& file, std::size_t offset) {
    // A big-endian count in bytes 3 and 4 of the page header. This does not hold for the first
    // page, whose header comes after the file header.
    return (static_cast<unsigned char>(file[offset + 3]) << 8) | static_cast<unsigned char>(file[offset + 4]);
}

// One way to damage a store file. The action changes a copy of the file in place, while the layout
// and the bound are always worked out from the undamaged bytes, where page types and cell counts
// can still be trusted to mean something.
struct Damage {
    using Apply = std::function<void(std::string& file, const Layout& layout)>;
    using Bound = std::function<std::size_t(const std::string& pristine, const Layout& layout)>;
    Damage(std::string name, Apply apply, Bound lostAtMost = {})
        : name(std::move(name)), apply(std::move(apply)), lostAtMost(std::move(lostAtMost)) {}

    std::string name;
    Apply apply;
    // The most entries the case may lose; empty: no bound beyond "what was damaged".
    Bound lostAtMost;
};

std::vector<Damage> damageTable() {
    const auto none = [](const std::string&, const Layout&) { return std::size_t{0}; };
    const auto one = [](const std::string&, const Layout&) { return std::size_t{1}; };
    // Returns a bound, not a number: the count is read once the undamaged file is at hand. Type
    // and index are captured by value because the returned function outlives this call.
    const auto cellsOfPage = [](int type, int n) {
        return [type, n](const std::string& pristine, const Layout& l) { return cellsOn(pristine, l.page(type, n)); };
    };
    // The bounds follow from where entries live. Damage to the header, the schema page or a child
    // pointer touches no entry, so nothing may be lost. Damage to one page may cost the cells on
    // it; an interior page of an index tree holds entries too, so zeroing it may cost its own
    // cells but not those of the leaves beneath. A cut takes an unknown share of the entries and
    // has no bound.
    std::vector<Damage> table = {
        {"cut to 0 bytes", [](std::string& f, const Layout&) { f.clear(); }},
        {"cut to 1 byte", [](std::string& f, const Layout&) { f.resize(1); }},
        {"cut to 100 bytes", [](std::string& f, const Layout&) { f.resize(100); }},
        {"cut to one page", [](std::string& f, const Layout& l) { f.resize(l.pageSize); }},
        {"cut to half", [](std::string& f, const Layout& l) { f.resize(f.size() / 2 / l.pageSize * l.pageSize); }},
        {"cut in the middle of a page",
         [](std::string& f, const Layout& l) { f.resize(f.size() / 2 + l.pageSize / 3); }},
        {"cut by one byte", [](std::string& f, const Layout&) { f.pop_back(); }},
        {"header magic overwritten", [](std::string& f, const Layout&) { zero(f, 0, 16); }, none},
        {"header page size zeroed", [](std::string& f, const Layout&) { zero(f, 16, 2); }, none},
        {"whole header zeroed", [](std::string& f, const Layout&) { zero(f, 0, 100); }, none},
        {"application id flipped", [](std::string& f, const Layout&) { flip(f, 68); }, none},
        {"schema version flipped", [](std::string& f, const Layout&) { flip(f, 63); }, none},
        {"schema page zeroed", [](std::string& f, const Layout& l) { zero(f, 100, l.pageSize - 100); }, none},
        {"leaf page type flipped", [](std::string& f, const Layout& l) { flip(f, l.page(kLeaf)); },
         cellsOfPage(kLeaf, 0)},
        {"leaf page cell count raised", [](std::string& f, const Layout& l) { flip(f, l.page(kLeaf) + 3); },
         cellsOfPage(kLeaf, 0)},
        {"leaf page cell pointers zeroed", [](std::string& f, const Layout& l) { zero(f, l.page(kLeaf) + 8, 64); },
         cellsOfPage(kLeaf, 0)},
        {"leaf page zeroed", [](std::string& f, const Layout& l) { zero(f, l.page(kLeaf, 2), l.pageSize); },
         cellsOfPage(kLeaf, 2)},
        {"interior page zeroed", [](std::string& f, const Layout& l) { zero(f, l.page(kInterior), l.pageSize); },
         cellsOfPage(kInterior, 0)},
        {"interior child pointer flipped", [](std::string& f, const Layout& l) { flip(f, l.page(kInterior) + 9); },
         none},
        {"overflow page byte flipped",
         [](std::string& f, const Layout& l) { flip(f, l.overflowPage() + l.pageSize / 2); }, one},
        {"overflow chain pointer flipped", [](std::string& f, const Layout& l) { flip(f, l.overflowPage() + 3); }, one},
        {"value byte flipped", [](std::string& f, const Layout&) { flip(f, find(f, "needle value") + 20); }, one},
        {"key byte flipped", [](std::string& f, const Layout&) { flip(f, find(f, "needle-key-to-flip") + 7); }, one},
        {"check sum byte flipped",
         [](std::string& f, const Layout&) {
             // This is the tail of the needle's value. The flipped byte is the third one after the
             // text, outside the value itself, so the text stays readable and yet the entry may no
             // longer be served.
             const std::string value = "the one entry hit by a value flip";
             flip(f, find(f, value) + value.size() + 2);
         },
         one},
        {"two leaf pages swapped",
         [](std::string& f, const Layout& l) {
             // Both pages keep their content whole and merely sit in each other's place, which
             // breaks the key order of the tree but no entry. Hence the bound of zero.
             const std::size_t a = l.page(kLeaf, 1), b = l.page(kLeaf, 3);
             for (std::size_t i = 0; i < l.pageSize; ++i) std::swap(f[a + i], f[b + i]);
         },
         none},
    };
    // Single bytes and short runs anywhere in the file.
    std::mt19937 rng(424242);
    // The generator has a fixed seed, so every run makes the same damage. Each case draws its own
    // seed here and captures it, and so does not depend on which cases are applied before it.
    for (int i = 0; i < 24; ++i) {
        const unsigned seed = static_cast<unsigned>(rng());
        table.push_back({"random byte flip " + std::to_string(i + 1), [seed](std::string& f, const Layout&) {
                             std::mt19937 r(seed);
                             const std::size_t at = r() % f.size();
                             // The mask is between 1 and 255 and never 0, so the byte is sure to
                             // change.
                             f[at] = static_cast<char>(f[at] ^ static_cast<char>(1 + r() % 255));
                         }});
    }
    for (int i = 0; i < 8; ++i) {
        const unsigned seed = static_cast<unsigned>(rng());
        table.push_back({"random 32-byte garbage " + std::to_string(i + 1), [seed](std::string& f, const Layout&) {
                             std::mt19937 r(seed);
                             // Leaving off the last 32 offsets keeps the whole run inside the
                             // file.
                             const std::size_t at = r() % (f.size() - 32);
                             for (int k = 0; k < 32; ++k) f[at + static_cast<std::size_t>(k)] = static_cast<char>(r());
                         }});
    }
    return table;
}

// What a store made of the sample entries. Each entry falls into exactly one of served, lost and
// wrong, so the three add up to the number of entries.
struct Outcome {
    bool detected = false;  // a warning or error was logged, or the file was moved aside
    std::size_t served = 0;
    std::size_t lost = 0;
    std::size_t wrong = 0;  // served, with another value than was stored: never allowed
};

Outcome examine(const Preferences& prefs, const LogCapture& log, const std::vector<Entry>& entries) {
    Outcome o;
    // Taken before any entry is read, so what counts is the log up to this point. With a store
    // that was just opened, a loss must therefore be reported by the opening itself, not by the
    // first read that runs into it.
    o.detected =
        log.count(LogLevel::Warning) + log.count(LogLevel::Error) > 0 || prefs.status() == PreferencesStatus::Recovered;
    for (const Entry& e : entries) {
        // has() is asked first, so an entry the store admits to missing counts as lost, and one it
        // claims to have but returns differently counts as wrong.
        if (!prefs.has(e.key)) ++o.lost;
        else if (servedAsStored(prefs, e)) ++o.served;
        else ++o.wrong;
    }
    return o;
}

// Builds one intact store per test and keeps its bytes in memory. The tests damage copies of those
// bytes and write them under other names, so the sample and the undamaged image stay available for
// comparison.
class PreferencesDamage : public ::testing::Test {
protected:
    PreferencesDamage() {
        const fs::path original = dir.path() / "original.db";
        {
            // The inner scope closes the store before its file is read; while it is open, the last
            // commits may still be in the write-ahead log.
            Preferences prefs(original);
            for (const Entry& e : entries) store(prefs, e);
            EXPECT_TRUE(prefs.flush());
        }
        pristine = readFile(original);
        EXPECT_FALSE(fs::exists(withSuffix(original, "-wal")));  // closing moved everything into the file
    }

    TempDir dir;
    std::vector<Entry> entries = sampleEntries();
    std::string pristine;
};

TEST_F(PreferencesDamage, NothingDamagedIsServedEveryLossIsLoggedAndIntactEntriesAreKept) {
    const Layout layout(pristine);
    ASSERT_NE(layout.page(kInterior), std::string::npos) << "the sample must make a tree of several levels";
    ASSERT_NE(layout.overflowPage(), std::string::npos) << "the sample must have overflow pages";

    int tried = 0, detected = 0, harmless = 0, wrong = 0;
    std::size_t served = 0, total = 0;
    std::printf("%-34s %-9s %-9s %7s %5s %5s\n", "damage", "status", "detected", "served", "lost", "wrong");
    for (const Damage& damage : damageTable()) {
        SCOPED_TRACE(damage.name);
        // Every case gets a file name of its own, so no log or moved-aside file from one case can
        // lie beside the next one's store.
        const fs::path file = dir.path() / ("case-" + std::to_string(tried) + ".db");
        std::string bytes = pristine;
        damage.apply(bytes, layout);
        writeFile(file, bytes);

        // The capture must exist before the store opens, since opening is when damage is noticed
        // and logged.
        LogCapture log;
        Outcome o;
        PreferencesStatus status;
        {
            Preferences prefs(file);
            status = prefs.status();
            o = examine(prefs, log, entries);
            EXPECT_NE(status, PreferencesStatus::Unavailable);
        }
        ++tried;
        total += entries.size();
        served += o.served;
        wrong += static_cast<int>(o.wrong);
        if (o.detected) ++detected;
        else if (o.lost == 0) ++harmless;
        const char* statusName = status == PreferencesStatus::Opened      ? "opened"
                                 : status == PreferencesStatus::Recovered ? "recovered"
                                 : status == PreferencesStatus::Created   ? "created"
                                                                          : "other";
        std::printf("%-34s %-9s %-9s %4zu/%zu %5zu %5zu\n", damage.name.c_str(), statusName, o.detected ? "yes" : "no",
                    o.served, entries.size(), o.lost, o.wrong);

        EXPECT_EQ(o.wrong, 0u) << "a damaged value was served";
        if (o.lost > 0) {
            EXPECT_TRUE(o.detected) << o.lost << " entries were lost without a log line";
        }
        // An empty std::function tests as false, so cases without a bound skip this check.
        if (damage.lostAtMost) {
            EXPECT_LE(o.lost, damage.lostAtMost(pristine, layout));
        }

        // The store healed: it opens cleanly and serves what was kept.
        LogCapture again;
        // The first store is closed by now, so this reads what the repair left on disk. The status
        // must be Opened, not Recovered again, and the number served must match: the second start
        // may neither lose more nor repeat the repair.
        Preferences reopened(file);
        EXPECT_EQ(reopened.status(), PreferencesStatus::Opened);
        EXPECT_EQ(again.count(LogLevel::Error), 0u);
        const Outcome after = examine(reopened, again, entries);
        EXPECT_EQ(after.wrong, 0u);
        EXPECT_EQ(after.served, o.served);
    }
    std::printf(
        "tried %d, detected %d, harmless %d (nothing lost, nothing to report), entries served %zu of %zu, "
        "served wrong %d\n",
        tried, detected, harmless, served, total, wrong);
    EXPECT_EQ(wrong, 0);
}

// The salvage reader straight on many damaged files: whatever it finds is an
// entry as it was stored, never a changed one, and it never reads outside the file.
TEST_F(PreferencesDamage, TheSalvageReaderOnlyEverFindsEntriesAsTheyWereStored) {
    // The map points into the fixture's entries, which stay unchanged for the whole test.
    std::map<std::string, const Entry*> byKey;
    for (const Entry& e : entries) byKey[e.key] = &e;
    const fs::path file = dir.path() / "damaged.db";
    std::mt19937 rng(777);
    std::size_t found = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = pristine;
        const int hits = 1 + static_cast<int>(rng() % 40);
        for (int h = 0; h < hits; ++h) {
            // Drawn from the current size, because an earlier hit may have cut the file short. The
            // cut below leaves at least one byte, which keeps this modulo from dividing by zero.
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 3) {
                case 0: bytes[at] = static_cast<char>(rng()); break;
                case 1:
                    // Zeroes up to 64 bytes, fewer when the end of the file comes first.
                    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 64)), '\0');
                    break;
                default: bytes.resize(std::max<std::size_t>(at, 1)); break;
            }
        }
        writeFile(file, bytes);
        const prefsfile::Salvage salvage = prefsfile::salvageRows(file, withSuffix(file, "-wal"));
        for (const prefsfile::Row& row : salvage.rows) {
            const auto it = byKey.find(row.key);
            // A damaged key has to be dropped, not returned under its changed name, so every key
            // found must be one of the sample's.
            ASSERT_NE(it, byKey.end()) << "round " << round << ": a key that was never stored";
            EXPECT_EQ(row.kind, static_cast<std::int64_t>(it->second->value.index()) + 1)
                << row.key;  // int, float, string
            // The expected value is put in the form rows use: integers widened to 64 bits and
            // floats as their bit pattern. The entry "float 1" holds 0.25, so its row must hold
            // 1048576000.
            EXPECT_EQ(row.value,
                      [&]() -> decltype(row.value) {
                          const Stored& v = it->second->value;
                          if (auto i = std::get_if<std::int32_t>(&v)) return std::int64_t{*i};
                          if (auto f = std::get_if<float>(&v)) return std::int64_t{std::bit_cast<std::uint32_t>(*f)};
                          return std::get<std::string>(v);
                      }())
                << "round " << round << ": " << row.key;
        }
        found += salvage.rows.size();
    }
    // Guards against an empty success: a reader that found nothing at all would pass every check
    // in the loop.
    EXPECT_GT(found, 0u);
}

TEST_F(PreferencesDamage, ADamagedValueReadsAsMissingWithAWarningAndTheRestIsServed) {
    const fs::path file = dir.path() / "prefs.db";
    std::string bytes = pristine;
    // Turns the "d" of "needle" into an "e". The record keeps its length and the page its
    // structure, so the database itself still looks intact and the entry's own check has to catch
    // the change.
    bytes[bytes.find("needle value") + 3] ^= 0x01;
    writeFile(file, bytes);

    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
    EXPECT_EQ(prefs.damagedEntries(), 1u);
    EXPECT_FALSE(prefs.has("needle key"));
    // A damaged entry behaves like one that was never set: the caller gets its own fallback, not
    // the altered text.
    EXPECT_EQ(prefs.getString("needle key", "default"), "default");
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "'needle key' is damaged"));
    const Outcome o = examine(prefs, log, entries);
    EXPECT_EQ(o.lost, 1u);
    EXPECT_EQ(o.wrong, 0u);
}

TEST_F(PreferencesDamage, ACutStoreIsMovedAsideAndItsIntactEntriesAreSalvaged) {
    const fs::path file = dir.path() / "prefs.db";
    // Half of the pages are gone, so some entries are truly lost while many leaves remain whole.
    writeFile(file, pristine.substr(0, pristine.size() / 2));

    LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Recovered);
        const Outcome o = examine(prefs, log, entries);
        EXPECT_EQ(o.wrong, 0u);
        // The number the store reports, the number it serves and the number in its log line must
        // all agree.
        EXPECT_EQ(prefs.salvagedEntries(), o.served);
        // Half of the file remains, so more than a quarter of the entries is a cautious lower
        // limit; the next check makes sure that the cut really cost something.
        EXPECT_GT(o.served, entries.size() / 4);
        EXPECT_GT(o.lost, 0u);
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        const std::string line = log.texts(LogLevel::Error).front();
        EXPECT_NE(line.find("'" + file.string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("'" + file.string() + ".corrupt-1'"), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(o.served) + " intact entries"), std::string::npos) << line;
    }
    // Read after the store has closed: the moved file must still hold the cut bytes exactly,
    // untouched by the salvage.
    EXPECT_EQ(readFile(withSuffix(file, ".corrupt-1")), pristine.substr(0, pristine.size() / 2));
}

// A crash image: the file and its write-ahead log as a killed process leaves them.
// The last commits live only in the log.
struct CrashImage {
    std::string file, wal;
};

// Both files are read while the store is still open, because closing it would move the log into
// the main file. The return value is built before prefs is destroyed, so the order holds.
CrashImage crashImage(const fs::path& path, const std::vector<Entry>& entries) {
    Preferences prefs(path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        store(prefs, entries[i]);
        // Commits at every 50th entry, so the log is made of many transactions, not one.
        if (i % 50 == 0) prefs.flush();
    }
    prefs.flush();
    prefs.setString("late", "only in the log");
    prefs.flush();
    return {readFile(path), readFile(withSuffix(path, "-wal"))};
}

TEST_F(PreferencesDamage, EntriesOnlyInTheWriteAheadLogAreSalvagedWhenTheFileIsDamaged) {
    const fs::path source = dir.path() / "running.db";
    CrashImage image = crashImage(source, entries);
    ASSERT_GT(image.wal.size(), 0u);

    struct Case {
        const char* name;
        std::function<void(CrashImage&)> damage;
    };
    // SQLite itself ignores the log of an empty file, and takes a file shorter than a
    // page for an empty database.
    const Case cases[] = {
        {"file cut to 0 bytes", [](CrashImage& c) { c.file.clear(); }},
        {"file cut to 100 bytes", [](CrashImage& c) { c.file.resize(100); }},
    };
    // The main file is left with no page that could hold an entry, so whatever is served must come
    // from the log. That is why neither a loss nor a wrong value is accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashImage damaged = image;
        c.damage(damaged);
        const fs::path file = dir.path() / (std::string(c.name) + ".db");
        writeFile(file, damaged.file);
        // The log has to be in place before the store opens, since it is looked for beside the
        // file at that moment.
        writeFile(withSuffix(file, "-wal"), damaged.wal);

        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Recovered);
        EXPECT_EQ(prefs.getString("late"), "only in the log");
        const Outcome o = examine(prefs, log, entries);
        EXPECT_EQ(o.wrong, 0u);
        EXPECT_EQ(o.lost, 0u);
    }
}

// The child stops itself at the n-th point the store passes (kStopAt), as a kill
// there would.
int gStopAt = 0;
// Counts the points passed so far. The hook is set in the child alone, so the parent's count stays
// 0 and each fork starts from there.
int gPassed = 0;
// Differs from the 0 and 1 the child returns by itself, so the parent can tell a stop from a
// finished or failed repair.
constexpr int kStopped = 42;
void stopAtTheChosenPoint(std::string_view) {
    // _exit ends the process without running destructors or flushing buffers, so the store gets no
    // chance to tidy up.
    if (++gPassed == gStopAt) ::_exit(kStopped);
}

// A repair is whole or not at all: a kill at any point of it leaves either the
// damaged files, which the next start repairs, or the repaired store; no entry
// that could be salvaged is lost, and the damaged files are kept once, as found.
TEST_F(PreferencesDamage, AKillAtAnyPointOfARepairLosesNoEntry) {
    const fs::path source = dir.path() / "running.db";
    CrashImage image = crashImage(source, entries);
    ASSERT_GT(image.wal.size(), 0u);
    image.file.resize(100);  // a whole-file salvage, the log included

    int stopAt = 1;
    // Each round repeats the same repair but stops one point later, until a child gets through
    // without reaching its stop. With three points in all, rounds 1 to 3 stop and round 4
    // finishes.
    for (;; ++stopAt) {
        SCOPED_TRACE("stopped at point " + std::to_string(stopAt));
        const fs::path folder = dir.path() / ("round-" + std::to_string(stopAt));
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.db";
        writeFile(file, image.file);
        writeFile(withSuffix(file, "-wal"), image.wal);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gStopAt = stopAt;
            // Set before the store is constructed, because the repair runs inside the constructor.
            // The child leaves through _exit as well, so it never goes on with the parent's tests.
            Preferences::setCrashPointHook(stopAtTheChosenPoint);
            Preferences prefs(file);
            ::_exit(prefs.status() == PreferencesStatus::Recovered ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal fails here: it must have ended by exiting, either at its
        // chosen point or after the repair.
        ASSERT_TRUE(WIFEXITED(status));
        const bool finished = WEXITSTATUS(status) == 0;
        if (!finished) {
            ASSERT_EQ(WEXITSTATUS(status), kStopped);
        }

        LogCapture log;
        {
            Preferences prefs(file);
            // After a finished repair this is an ordinary opening. After a stopped one the damage
            // must still be recognised and repaired now, whatever the child had already done.
            EXPECT_EQ(prefs.status(), finished ? PreferencesStatus::Opened : PreferencesStatus::Recovered);
            const Outcome o = examine(prefs, log, entries);
            EXPECT_EQ(o.lost, 0u);
            EXPECT_EQ(o.wrong, 0u);
            EXPECT_EQ(prefs.getString("late"), "only in the log");
        }
        EXPECT_TRUE(readFile(withSuffix(file, ".corrupt-1")) == image.file) << "the damaged file is kept as found";
        EXPECT_TRUE(readFile(withSuffix(file, ".corrupt-1-wal")) == image.wal) << "and its log";
        // A second copy would mean that the next start moved files aside again instead of carrying
        // on with the first one.
        EXPECT_FALSE(fs::exists(withSuffix(file, ".corrupt-2"))) << "kept once";
        if (finished) break;
        // Keeps a repair that never completes from looping forever.
        ASSERT_LT(stopAt, 100) << "the repair never finished";
    }
    // The finishing round is one more than the number of points passed, so 4 means at least three
    // points were tried.
    EXPECT_GE(stopAt, 4) << "the repair passes several points";
}

TEST_F(PreferencesDamage, AGarbageWriteAheadLogBesideAGoodFileChangesNothing) {
    const fs::path file = dir.path() / "prefs.db";
    writeFile(file, pristine);
    // A single repeated byte makes no valid log header, so SQLite takes nothing from this log and
    // the main file has to speak for itself.
    writeFile(withSuffix(file, "-wal"), std::string(70000, '\x37'));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
    const Outcome o = examine(prefs, log, entries);
    EXPECT_EQ(o.served, entries.size());
}

// The write-ahead log of another database, committed and never checkpointed, as a
// copy of files from elsewhere would leave it beside the store.
std::string foreignLog(const fs::path& other) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(other.string().c_str(), &db), SQLITE_OK);
    // Without this setting, closing the last connection would copy the log into the database and
    // delete it, leaving nothing to read below.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string sql =
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE notes (id INTEGER, text TEXT);";
    // Each INSERT is a transaction of its own, and with automatic checkpoints off all of them stay
    // in the log.
    for (int i = 0; i < 200; ++i)
        sql += "INSERT INTO notes VALUES (" + std::to_string(i) + ", '" + std::string(100, 'n') + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return readFile(withSuffix(other, "-wal"));
}

TEST_F(PreferencesDamage, AForeignWriteAheadLogBesideAnIntactStoreCostsNoEntry) {
    const fs::path file = dir.path() / "prefs.db";
    writeFile(file, pristine);
    const std::string wal = foreignLog(dir.path() / "other.db");
    ASSERT_GT(wal.size(), 4096u);
    writeFile(withSuffix(file, "-wal"), wal);

    LogCapture log;
    {
        Preferences prefs(file);
        // Opening in place and recovering are both accepted. What is fixed is the result: every
        // entry is served and the log left by the other database is reported.
        EXPECT_NE(prefs.status(), PreferencesStatus::Unavailable);
        const Outcome o = examine(prefs, log, entries);
        EXPECT_EQ(o.served, entries.size());
        EXPECT_EQ(o.wrong, 0u);
        EXPECT_TRUE(o.detected) << "the foreign log is reported";
        // Whatever was set aside is kept as it was found.
        if (prefs.status() == PreferencesStatus::Recovered) {
            EXPECT_TRUE(readFile(prefs.movedAsidePath()) == pristine) << "the store file was changed";
            EXPECT_TRUE(readFile(withSuffix(prefs.movedAsidePath(), "-wal")) == wal) << "the log was changed";
        }
    }
    // The foreign log must be dealt with for good: a later start finds an ordinary store with all
    // its entries.
    LogCapture again;
    Preferences reopened(file);
    EXPECT_EQ(reopened.status(), PreferencesStatus::Opened);
    EXPECT_EQ(examine(reopened, again, entries).served, entries.size());
}

// Runs SQL on a file directly, as an older version of the store would have.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied and the database closed before the assertion, because a failing ASSERT
    // returns at once and would leak both.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Reads the schema version number from the file. The store must be closed first, so that the
// number has reached the disk.
std::int64_t userVersion(const fs::path& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const std::int64_t v = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return v;
}

TEST_F(PreferencesDamage, AStoreWithoutCheckSumsKeepsItsEntriesAndGetsThem) {
    const fs::path file = dir.path() / "old.db";
    // The table as schema version 1 had it, without a column for sums. Keys and texts are blobs,
    // and kinds 1, 2 and 3 are int, float and string, so the rows stand for 1500, 0.8f and "hero".
    runSql(file,
           "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA application_id = 1349674611; PRAGMA user_version = 1;"
           "INSERT INTO prefs VALUES (CAST('money' AS BLOB), 1, 1500);"
           "INSERT INTO prefs VALUES (CAST('volume' AS BLOB), 2, 1061997773);"  // the bits of 0.8f
           "INSERT INTO prefs VALUES (CAST('name' AS BLOB), 3, CAST('hero' AS BLOB));");
    {
        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
        EXPECT_EQ(prefs.getInt("money"), 1500);
        EXPECT_EQ(prefs.getFloat("volume"), 0.8f);
        EXPECT_EQ(prefs.getString("name"), "hero");
        // The upgrade is silent: entries that merely lack a sum are not treated as damaged.
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
    }
    EXPECT_EQ(userVersion(file), 2);
    // The entries now carry sums: a changed value is caught.
    runSql(file, "UPDATE prefs SET value = 999999 WHERE key = CAST('money' AS BLOB)");
    // The UPDATE left money's sum as it was made for 1500, so 999999 no longer fits it. The other
    // entries are unaffected, as "name" shows.
    LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.has("money"));
    EXPECT_EQ(prefs.getString("name"), "hero");
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "'money' is damaged"));
}

TEST_F(PreferencesDamage, ARemovedEntryIsNeverBroughtBackByASalvage) {
    const fs::path file = dir.path() / "prefs.db";
    {
        Preferences prefs(file);
        for (const Entry& e : entries) store(prefs, e);
        prefs.flush();
        // rfind with position 0 is a prefix test: it matches keys that begin with "text " and no
        // others. The entries are committed before this, so their removal is a separate, later
        // commit.
        for (const Entry& e : entries)
            if (e.key.rfind("text ", 0) == 0) prefs.remove(e.key);
        prefs.flush();
    }
    // SQLite need not wipe the bytes of a deleted row, so the file may still contain removed
    // entries in the free space of its pages. A salvage that scanned for anything resembling a row
    // could bring them back.
    std::string bytes = readFile(file);
    std::fill(bytes.begin(), bytes.begin() + 100, '\0');  // forces a salvage of the whole file
    writeFile(file, bytes);
    LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(prefs.status(), PreferencesStatus::Recovered);
    // Checks both directions: the removed entries stay gone, and every other one, the needles and
    // the overflowing texts included, comes back with its value.
    for (const Entry& e : entries) {
        if (e.key.rfind("text ", 0) == 0) EXPECT_FALSE(prefs.has(e.key)) << e.key;
        else EXPECT_TRUE(prefs.has(e.key) && servedAsStored(prefs, e)) << e.key;
    }
}

}  // namespace
