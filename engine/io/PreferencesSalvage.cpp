#include "engine/io/PreferencesSalvage.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

// The reader follows the documented SQLite file format: a database is an array
// of pages; page 1 starts with a 100-byte header; a WITHOUT ROWID table is an
// index b-tree whose interior (type 2) and leaf (type 10) pages both hold whole
// records; a record too large for its page continues on a chain of overflow
// pages. The write-ahead log is a header and frames of whole pages, each with a
// running check sum.

namespace engine::prefsfile {

namespace fs = std::filesystem;

namespace {

// Larger files are not read: no store of ours comes near this.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;
constexpr std::string_view kHeaderMagic{"SQLite format 3\0", 16};
constexpr std::uint32_t kWalMagicLittle = 0x377f0682;
constexpr std::uint32_t kWalMagicBig = 0x377f0683;
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kWalFrameHeaderBytes = 24;
constexpr std::uint8_t kInteriorIndexPage = 2;
constexpr std::uint8_t kLeafIndexPage = 10;
constexpr std::uint8_t kInteriorTablePage = 5;
constexpr std::uint8_t kLeafTablePage = 13;

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return {};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return {};
    Bytes data(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return data;
}

std::uint32_t be16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

bool validPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// ---- the write-ahead log ----------------------------------------------------------

struct WalSums {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    void add(const std::uint8_t* data, std::size_t size, bool bigEndian) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            a += (bigEndian ? be32(data + i) : le32(data + i)) + b;
            b += (bigEndian ? be32(data + i + 4) : le32(data + i + 4)) + a;
        }
    }
};

// The page images of the last committed transaction in the log.
struct WalPages {
    std::uint32_t pageSize = 0;
    std::uint32_t databasePages = 0;                    // the size after the last commit; 0: none
    std::unordered_map<std::uint32_t, std::size_t> at;  // page number -> offset of its image
};

WalPages readWal(const Bytes& wal) {
    WalPages out;
    if (wal.size() < kWalHeaderBytes) return out;
    const std::uint32_t magic = be32(wal.data());
    if (magic != kWalMagicLittle && magic != kWalMagicBig) return out;
    const bool bigEndian = magic == kWalMagicBig;
    const std::uint32_t pageSize = be32(wal.data() + 8);
    if (!validPageSize(pageSize)) return out;
    WalSums sums;
    sums.add(wal.data(), 24, bigEndian);
    if (sums.a != be32(wal.data() + 24) || sums.b != be32(wal.data() + 28)) return out;
    const std::uint32_t salt1 = be32(wal.data() + 16);
    const std::uint32_t salt2 = be32(wal.data() + 20);
    out.pageSize = pageSize;

    std::unordered_map<std::uint32_t, std::size_t> pending;
    const std::size_t frameBytes = kWalFrameHeaderBytes + pageSize;
    for (std::size_t offset = kWalHeaderBytes; offset + frameBytes <= wal.size(); offset += frameBytes) {
        const std::uint8_t* frame = wal.data() + offset;
        if (be32(frame + 8) != salt1 || be32(frame + 12) != salt2) break;
        sums.add(frame, 8, bigEndian);
        sums.add(frame + kWalFrameHeaderBytes, pageSize, bigEndian);
        if (sums.a != be32(frame + 16) || sums.b != be32(frame + 20)) break;
        const std::uint32_t page = be32(frame);
        if (page == 0) break;
        pending[page] = offset + kWalFrameHeaderBytes;
        if (const std::uint32_t commit = be32(frame + 4); commit != 0) {
            for (const auto& [p, at] : pending) out.at[p] = at;
            pending.clear();
            out.databasePages = commit;
        }
    }
    return out;
}

// ---- records ------------------------------------------------------------------------

// A SQLite varint at [pos, end): 1 to 9 bytes, big-endian, 7 bits per byte but the 9th.
std::optional<std::uint64_t> varint(const std::uint8_t* data, std::size_t end, std::size_t& pos) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= end) return std::nullopt;
        const std::uint8_t byte = data[pos++];
        if (i == 8) return (v << 8) | byte;
        v = (v << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return v;
    }
    return v;
}

std::optional<std::size_t> serialSize(std::uint64_t type) {
    static constexpr std::size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kFixed[type];
    if (type < 12) return std::nullopt;
    return static_cast<std::size_t>((type - 12) / 2);
}

bool isInteger(std::uint64_t type) { return (type >= 1 && type <= 6) || type == 8 || type == 9; }
bool isBytes(std::uint64_t type) { return type >= 12; }

std::int64_t integerAt(const std::uint8_t* p, std::uint64_t type) {
    if (type == 8) return 0;
    if (type == 9) return 1;
    const std::size_t n = *serialSize(type);
    std::uint64_t v = (p[0] & 0x80) ? ~std::uint64_t{0} : 0;  // sign extension
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

// A row of ours from a record's bytes, when it has our four columns and its check
// sum matches.
std::optional<Row> rowOf(const Bytes& record) {
    const std::uint8_t* d = record.data();
    std::size_t pos = 0;
    const auto headerSize = varint(d, record.size(), pos);
    if (!headerSize || *headerSize > record.size() || *headerSize < pos) return std::nullopt;
    std::uint64_t types[4];
    int columns = 0;
    while (pos < *headerSize) {
        const auto type = varint(d, static_cast<std::size_t>(*headerSize), pos);
        if (!type || columns == 4) return std::nullopt;
        types[columns++] = *type;
    }
    if (columns != 4 || !isBytes(types[0]) || !isInteger(types[1]) || !isInteger(types[3])) return std::nullopt;

    std::size_t at = static_cast<std::size_t>(*headerSize);
    const std::uint8_t* fields[4];
    std::size_t sizes[4];
    for (int i = 0; i < 4; ++i) {
        const auto size = serialSize(types[i]);
        if (!size || *size > record.size() - at) return std::nullopt;
        fields[i] = d + at;
        sizes[i] = *size;
        at += *size;
    }
    Row row;
    row.key.assign(reinterpret_cast<const char*>(fields[0]), sizes[0]);
    row.kind = integerAt(fields[1], types[1]);
    if (isInteger(types[2])) row.value = integerAt(fields[2], types[2]);
    else if (isBytes(types[2])) row.value = std::string(reinterpret_cast<const char*>(fields[2]), sizes[2]);
    if (rowSum(row) != integerAt(fields[3], types[3])) return std::nullopt;
    return row;
}

// ---- pages --------------------------------------------------------------------------

// The database as one array of pages: the file's pages, padded with zeros to
// whole pages, with the log's committed images in their place.
struct Image {
    Bytes data;
    std::uint32_t pageSize = 0;
    std::uint32_t usable = 0;  // page size less the reserved bytes at each page's end
    std::uint32_t pages = 0;

    const std::uint8_t* page(std::uint32_t number) const {
        return data.data() + static_cast<std::size_t>(number - 1) * pageSize;
    }
};

Image imageOf(const Bytes& db, const Bytes& wal, const WalPages& log, std::uint32_t pageSize, std::uint32_t reserved) {
    Image image;
    image.pageSize = pageSize;
    image.usable = pageSize > reserved + 480 ? pageSize - reserved : pageSize;
    std::uint64_t pages = (db.size() + pageSize - 1) / pageSize;
    const bool useLog = log.pageSize == pageSize && log.databasePages > 0;
    if (useLog) pages = log.databasePages;
    pages = std::min<std::uint64_t>(pages, kMaxFileBytes / pageSize);
    image.pages = static_cast<std::uint32_t>(pages);
    image.data.assign(static_cast<std::size_t>(pages) * pageSize, 0);
    if (!db.empty() && !image.data.empty())
        std::memcpy(image.data.data(), db.data(), std::min(db.size(), image.data.size()));
    if (useLog)
        for (const auto& [page, at] : log.at)
            if (page <= image.pages)
                std::memcpy(image.data.data() + static_cast<std::size_t>(page - 1) * pageSize, wal.data() + at,
                            pageSize);
    return image;
}

class Scanner {
public:
    explicit Scanner(const Image& image) : image_(image) {}

    // Whether a page of the log shows it to be another database's: page 1 with
    // another application's id, a table page (ours has none but the schema's, on
    // page 1), or a tree page none of whose cells is an entry of ours. Overflow
    // and free pages say nothing.
    bool foreignPage(std::uint32_t number) const {
        const std::uint8_t* page = image_.page(number);
        if (number == 1)
            return std::memcmp(page, kHeaderMagic.data(), kHeaderMagic.size()) == 0 &&
                   be32(page + 68) != static_cast<std::uint32_t>(kApplicationId);
        const std::uint8_t type = page[0];
        if (type == kInteriorTablePage || type == kLeafTablePage) return true;
        if (type != kInteriorIndexPage && type != kLeafIndexPage) return false;
        const bool leaf = type == kLeafIndexPage;
        const std::size_t pointers = leaf ? 8 : 12;
        if (pointers > image_.usable) return true;
        const std::size_t cells = std::min<std::size_t>(be16(page + 3), (image_.usable - pointers) / 2);
        for (std::size_t i = 0; i < cells; ++i)
            if (cell(page, be16(page + pointers + 2 * i), leaf)) return false;
        return cells > 0;
    }

    Salvage run() {
        for (std::uint32_t number = 1; number <= image_.pages; ++number) scanPage(number);
        Salvage out;
        out.damaged = damaged_;
        for (auto& [key, found] : found_) {
            if (found.conflicting) ++out.conflicting;
            else out.rows.push_back(std::move(found.row));
        }
        return out;
    }

private:
    struct Found {
        Row row;
        bool conflicting = false;
    };

    void scanPage(std::uint32_t number) {
        const std::uint8_t* page = image_.page(number);
        const std::size_t header = number == 1 ? 100 : 0;
        const std::uint8_t type = page[header];
        if (type != kInteriorIndexPage && type != kLeafIndexPage) return;
        const bool leaf = type == kLeafIndexPage;
        const std::size_t pointers = header + (leaf ? 8 : 12);
        std::size_t cells = be16(page + header + 3);
        if (pointers > image_.usable) return;
        cells = std::min(cells, (image_.usable - pointers) / 2);
        for (std::size_t i = 0; i < cells; ++i) {
            std::optional<Row> row = cell(page, be16(page + pointers + 2 * i), leaf);
            if (row) keep(std::move(*row));
            else ++damaged_;
        }
    }

    std::optional<Row> cell(const std::uint8_t* page, std::size_t pos, bool leaf) const {
        const std::size_t usable = image_.usable;
        if (!leaf) pos += 4;  // the left child's page number
        const auto payload = varint(page, usable, pos);
        if (!payload || *payload > static_cast<std::uint64_t>(image_.pages) * usable) return std::nullopt;
        const std::uint64_t total = *payload;
        // How much of the record lies on the page itself, as SQLite splits index cells.
        const std::uint64_t maxLocal = (static_cast<std::uint64_t>(usable - 12) * 64 / 255) - 23;
        const std::uint64_t minLocal = (static_cast<std::uint64_t>(usable - 12) * 32 / 255) - 23;
        std::uint64_t local = total;
        if (total > maxLocal) {
            const std::uint64_t k = minLocal + (total - minLocal) % (usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (pos + local > usable) return std::nullopt;
        Bytes record(page + pos, page + pos + local);
        if (local < total) {
            if (pos + local + 4 > usable) return std::nullopt;
            std::uint32_t next = be32(page + pos + local);
            std::uint64_t remaining = total - local;
            for (std::uint32_t hops = 0; remaining > 0; ++hops) {
                if (next == 0 || next > image_.pages || hops >= image_.pages) return std::nullopt;
                const std::uint8_t* overflow = image_.page(next);
                const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, usable - 4));
                record.insert(record.end(), overflow + 4, overflow + 4 + take);
                remaining -= take;
                next = be32(overflow);
            }
        }
        return rowOf(record);
    }

    void keep(Row row) {
        auto [it, added] = found_.try_emplace(row.key);
        if (added) {
            it->second.row = std::move(row);
        } else if (it->second.row.kind != row.kind || it->second.row.value != row.value) {
            it->second.conflicting = true;
        }
    }

    const Image& image_;
    std::unordered_map<std::string, Found> found_;
    std::size_t damaged_ = 0;
};

}  // namespace

Salvage salvageRows(const fs::path& database, const fs::path& wal) {
    const Bytes db = readAll(database);
    const Bytes walBytes = readAll(wal);
    const WalPages log = readWal(walBytes);

    // The page size the header names, else the log's; with neither, every size is
    // tried and the one that reads the most entries wins.
    std::uint32_t reserved = 0;
    std::vector<std::uint32_t> sizes;
    const bool headerIntact = db.size() >= 100 && std::memcmp(db.data(), kHeaderMagic.data(), kHeaderMagic.size()) == 0;
    if (headerIntact) {
        const std::uint32_t raw = be16(db.data() + 16);
        const std::uint32_t size = raw == 1 ? 65536 : raw;
        if (validPageSize(size)) sizes.push_back(size);
        reserved = db[20];
    }
    if (sizes.empty() && log.pageSize != 0) sizes.push_back(log.pageSize);
    if (sizes.empty()) sizes = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};

    Salvage best;
    bool first = true;
    for (std::uint32_t size : sizes) {
        Image image = imageOf(db, walBytes, log, size, reserved);
        bool foreignLog = false;
        if (log.pageSize == size && log.databasePages > 0) {
            const Scanner judge(image);
            for (const auto& entry : log.at)
                if (entry.first <= image.pages && judge.foreignPage(entry.first)) foreignLog = true;
            if (foreignLog) image = imageOf(db, walBytes, WalPages{}, size, reserved);
        }
        if (image.pages == 0) continue;
        Salvage found = Scanner(image).run();
        found.foreignLog = foreignLog;
        if (first || found.rows.size() > best.rows.size()) best = std::move(found);
        first = false;
    }
    return best;
}

}  // namespace engine::prefsfile
