#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/io/PreferencesRow.hpp"

namespace engine::prefsfile {

// What could be read out of a damaged store file.
struct Salvage {
    std::vector<Row> rows;        // intact entries, one per key, in no particular order
    std::size_t damaged = 0;      // entries found whose check sum does not match: lost
    std::size_t conflicting = 0;  // keys found twice with different values: dropped, as
                                  // neither copy can be trusted to be the current one
    bool foreignLog = false;      // the log beside the file is another database's: unread
};

// Reads every intact entry out of a store file that SQLite cannot be trusted to
// read (its structure is damaged, its header is gone, it is cut short).
//
// The file is read page by page, without following the tree: every page that
// looks like a page of the entries' tree is parsed, cells and overflow chains
// bounds-checked, and a row is kept only when its check sum matches, so a
// damaged entry is never salvaged as another value. Committed frames of the
// write-ahead log `wal` (may be missing) take the place of the pages they hold,
// unless the log is another database's (a page of its is page 1 of another
// application, a table page, or a tree page holding no entry of ours): then
// only the file's own pages are read.
// Pages on the free list are skipped when the header still names them. Never
// throws; a file that cannot be read gives nothing.
Salvage salvageRows(const std::filesystem::path& database, const std::filesystem::path& wal);

}  // namespace engine::prefsfile
