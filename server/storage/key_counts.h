// Entries of 64-bit keys kept in memory, each with the number of the row it stands for: how many
// keys are greater than a given one, among about a million, in microseconds, the entries next to
// a key in order, and an entry moved as fast. The SQLite store keeps the ranking index this way
// (with one writer per file no table has to be written for it); readers walk while the writer
// moves entries, under a lock that readers share.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace server::sql {

// 12 bytes an entry in memory: the key and the row side by side, in arrays of their own.
struct KeyEntry {
    std::int64_t key = 0;
    std::uint32_t row = 0;
    friend auto operator<=>(const KeyEntry&, const KeyEntry&) = default;
};

class KeyCounts {
public:
    struct Move {
        std::optional<KeyEntry> from;  // the entry taken out, if any
        std::optional<KeyEntry> to;    // the entry put in, if any
    };
    enum class Way { Up, Down };  // towards greater keys, or smaller
    struct Standing {
        std::int64_t above = 0;       // entries with a greater key
        std::vector<KeyEntry> same;   // the entries with that very key
    };

    // Whether the entries are there (replace() ran since the last clear()).
    bool loaded() const;
    // How many keys are greater than key; nothing when not loaded.
    std::optional<std::int64_t> countAbove(std::int64_t key) const;
    // The count above key and the entries on key, seen at one moment; nothing when not loaded.
    std::optional<Standing> standing(std::int64_t key) const;
    // The entries from key on, one way, in that order: those on key itself when inclusive, then
    // at least count others, then any more on the last key taken (a run of equal keys is never
    // cut). Nothing when not loaded.
    std::optional<std::vector<KeyEntry>> walk(std::int64_t key, Way way, bool inclusive, std::size_t count) const;
    std::int64_t size() const;

    // All the entries at once, in any order.
    void replace(std::vector<KeyEntry> entries);
    void clear();
    // Takes out each from (a missing entry is skipped) and puts in each to.
    void apply(std::span<const Move> moves);

private:
    // Sorted runs of entries (by key, then row), each at most kMaxBlock long, in order; sizes_ is
    // a Fenwick tree of their lengths, so the entries past a block are counted in log time.
    static constexpr std::size_t kMaxBlock = 1024;
    struct Block {
        std::vector<std::int64_t> keys;
        std::vector<std::uint32_t> rows;
        std::size_t size() const { return keys.size(); }
        KeyEntry at(std::size_t i) const { return {keys[i], rows[i]}; }
        KeyEntry back() const { return at(keys.size() - 1); }
        std::size_t lowerBound(const KeyEntry& e) const;  // the first at or past e
    };
    std::int64_t countAboveLocked(std::int64_t key) const;
    std::vector<KeyEntry> walkLocked(std::int64_t key, Way way, bool inclusive, std::size_t count) const;
    void take(const KeyEntry& e);
    void put(const KeyEntry& e);
    std::size_t blockFor(const KeyEntry& e) const;  // the first block whose last entry is >= e
    void rebuildSizes();
    void addSize(std::size_t block, std::int64_t n);
    std::int64_t sizesFrom(std::size_t block) const;  // entries in blocks block, block + 1, ...

    mutable std::shared_mutex mutex_;
    bool loaded_ = false;
    std::int64_t total_ = 0;
    std::vector<Block> blocks_;
    std::vector<KeyEntry> lasts_;  // each block's last entry, side by side: a search reads no block
    std::vector<std::int64_t> sizes_;  // Fenwick tree, 1-based
};

}  // namespace server::sql
