// Counts of 64-bit keys kept in memory: how many keys are greater than a given one, among about
// a million, in microseconds, and a key moved as fast. The SQLite store keeps the ranking index
// this way (with one writer per file no table has to be written for it); readers count while the
// writer moves keys, under a lock that readers share.
#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace server::sql {

class KeyCounts {
public:
    struct Move {
        std::optional<std::int64_t> from;  // the key taken out, if any
        std::optional<std::int64_t> to;    // the key put in, if any
    };

    // Whether the keys are there (replace() ran since the last clear()).
    bool loaded() const;
    // How many keys are greater than key; nothing when not loaded.
    std::optional<std::int64_t> countAbove(std::int64_t key) const;
    std::int64_t size() const;

    // All the keys at once, in any order.
    void replace(std::vector<std::int64_t> keys);
    void clear();
    // Takes out each from (one of its copies; a missing key is skipped) and puts in each to.
    void apply(std::span<const Move> moves);

private:
    // Sorted runs of keys, each at most kMaxBlock long, in order; sizes_ is a Fenwick tree of
    // their lengths, so the keys past a block are counted in log time.
    static constexpr std::size_t kMaxBlock = 1024;
    void take(std::int64_t key);
    void put(std::int64_t key);
    std::size_t blockFor(std::int64_t key) const;  // the first block whose last key is >= key
    void rebuildSizes();
    void addSize(std::size_t block, std::int64_t n);
    std::int64_t sizesFrom(std::size_t block) const;  // keys in blocks block, block + 1, ...

    mutable std::shared_mutex mutex_;
    bool loaded_ = false;
    std::int64_t total_ = 0;
    std::vector<std::vector<std::int64_t>> blocks_;
    std::vector<std::int64_t> sizes_;  // Fenwick tree, 1-based
};

}  // namespace server::sql
