/*
 * Keeps key and row pairs sorted in memory, cut into blocks, to count the entries above a key and
 * walk its neighbours without asking the store. A search goes through lasts_, the greatest entry
 * of each block, and then inside one block; sizes_ is a Fenwick tree over the block sizes that
 * gives the count of the blocks after it. Queries hold mutex_ shared and changes hold it
 * exclusively, while the helpers that take no lock rely on their caller's. Until replace() has
 * filled the set, queries answer nullopt and moves are dropped.
 */
#include "server/storage/key_counts.h"

#include <algorithm>
#include <mutex>

namespace server::sql {

namespace {
// Blocks start three quarters full, so the first entries put in do not split them all.
constexpr std::size_t kFillBlock = 768;
constexpr std::size_t kGrowBlock = 64;
}  // namespace

// Orders by key, then row: with keys 5, 7, 7, 9 and rows 1, 2, 4, 3, the entry (7, 3) gets index
// 2.
std::size_t KeyCounts::Block::lowerBound(const KeyEntry& e) const {
    // Keys rarely repeat (the score and a part of the id), so the rows of equal keys are stepped.
    auto at = static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), e.key) - keys.begin());
    while (at < keys.size() && keys[at] == e.key && rows[at] < e.row) ++at;
    return at;
}

// Only a snapshot: the set may be cleared once the lock is gone, so each query checks loaded_
// again under its own lock.
bool KeyCounts::loaded() const {
    std::shared_lock lock(mutex_);
    return loaded_;
}

std::int64_t KeyCounts::size() const {
    std::shared_lock lock(mutex_);
    return total_;
}

// Counts strictly above, so ties are left out. With blocks {1, 3}, {5, 5, 8}, {9} and key 5, the
// second block is the first to end past 5; it gives 1 (the 8), the blocks after it 1, together 2.
std::int64_t KeyCounts::countAboveLocked(std::int64_t key) const {
    auto last = std::partition_point(lasts_.begin(), lasts_.end(), [key](const KeyEntry& e) { return e.key <= key; });
    if (last == lasts_.end()) return 0;
    auto b = static_cast<std::size_t>(last - lasts_.begin());
    const auto& keys = blocks_[b].keys;
    std::int64_t within = keys.end() - std::upper_bound(keys.begin(), keys.end(), key);
    return within + sizesFrom(b + 1);
}

std::optional<std::int64_t> KeyCounts::countAbove(std::int64_t key) const {
    std::shared_lock lock(mutex_);
    if (!loaded_) return std::nullopt;
    return countAboveLocked(key);
}

std::optional<KeyCounts::Standing> KeyCounts::standing(std::int64_t key) const {
    std::shared_lock lock(mutex_);
    if (!loaded_) return std::nullopt;
    // Both parts are read under one lock, so they describe the same state. A count of 0 makes the
    // walk return just the entries on key.
    return Standing{countAboveLocked(key), walkLocked(key, Way::Up, true, 0)};
}

std::optional<std::vector<KeyEntry>> KeyCounts::walk(std::int64_t key, Way way, bool inclusive, std::size_t count) const {
    std::shared_lock lock(mutex_);
    if (!loaded_) return std::nullopt;
    return walkLocked(key, way, inclusive, count);
}

// Entries come in walking order. count limits the entries off key, but a tie is never cut: going
// up from 5, inclusive, with count 1 over 3, 5, 5, 6, 6, 8 gives 5, 5, 6, 6.
std::vector<KeyEntry> KeyCounts::walkLocked(std::int64_t key, Way way, bool inclusive, std::size_t count) const {
    std::vector<KeyEntry> out;
    std::size_t taken = 0;  // entries off key
    std::int64_t last = 0;
    // Whether the walk goes on past e (taking it when it does).
    auto visit = [&](const KeyEntry& e) {
        if (e.key == key) {
            out.push_back(e);  // only an inclusive walk meets key itself
            return true;
        }
        // last means nothing until an entry is taken; without the taken == 0 test, a count of 0
        // would let in entries whose key is 0.
        if (taken >= count && (taken == 0 || e.key != last)) return false;
        out.push_back(e);
        ++taken;
        last = e.key;
        return true;
    };
    bool up = way == Way::Up;
    // Up: the first block with a key past the start; down: the first block with a key past
    // those the walk may take, whose entries before that point come first.
    bool beyond = up != inclusive;  // the blocks passed over end at or before key
    auto lastOf = std::partition_point(lasts_.begin(), lasts_.end(),
                                     [&](const KeyEntry& e) { return beyond ? e.key <= key : e.key < key; });
    auto b = static_cast<std::size_t>(lastOf - lasts_.begin());
    std::size_t i = 0;
    if (b < blocks_.size()) {
        const auto& keys = blocks_[b].keys;
        i = static_cast<std::size_t>((beyond ? std::upper_bound(keys.begin(), keys.end(), key) : std::lower_bound(keys.begin(), keys.end(), key)) -
                                     keys.begin());
    }
    if (up) {
        for (; b < blocks_.size(); ++b, i = 0)
            for (; i < blocks_[b].size(); ++i)
                if (!visit(blocks_[b].at(i))) return out;
        return out;
    }
    // Down: from just before (b, i).
    if (b == blocks_.size()) {
        // Every entry lies below the split, so the walk starts from the very end.
        if (blocks_.empty()) return out;
        b = blocks_.size() - 1;
        i = blocks_[b].size();
    }
    for (;;) {
        for (; i > 0; --i)
            if (!visit(blocks_[b].at(i - 1))) return out;
        if (b == 0) return out;
        --b;
        i = blocks_[b].size();
    }
}

// Sorts and builds outside the lock, so readers wait only for the swap. Moves applied after
// entries was read would be overwritten, so writes have to be held off meanwhile.
void KeyCounts::replace(std::vector<KeyEntry> entries) {
    std::sort(entries.begin(), entries.end());
    std::vector<Block> blocks;
    blocks.reserve(entries.size() / kFillBlock + 1);
    // 2000 entries make blocks of 768, 768 and 464.
    for (std::size_t from = 0; from < entries.size(); from += kFillBlock) {
        std::size_t to = std::min(entries.size(), from + kFillBlock);
        Block& block = blocks.emplace_back();
        block.keys.reserve(to - from);
        block.rows.reserve(to - from);
        for (std::size_t e = from; e < to; ++e) {
            block.keys.push_back(entries[e].key);
            block.rows.push_back(entries[e].row);
        }
    }
    std::vector<KeyEntry> lasts;
    lasts.reserve(blocks.size());
    for (const Block& block : blocks) lasts.push_back(block.back());
    std::int64_t total = static_cast<std::int64_t>(entries.size());
    entries = {};
    std::unique_lock lock(mutex_);
    blocks_ = std::move(blocks);
    lasts_ = std::move(lasts);
    total_ = total;
    loaded_ = true;
    rebuildSizes();
}

void KeyCounts::clear() {
    std::unique_lock lock(mutex_);
    blocks_.clear();
    lasts_.clear();
    sizes_.clear();
    total_ = 0;
    // Makes queries answer nullopt instead of counting an empty set.
    loaded_ = false;
}

// The whole batch runs under one exclusive lock, so no reader sees an entry taken out but not yet
// put back. A move without from only adds, one without to only removes.
void KeyCounts::apply(std::span<const Move> moves) {
    std::unique_lock lock(mutex_);
    if (!loaded_) return;
    for (const Move& m : moves) {
        if (m.from) take(*m.from);
        if (m.to) put(*m.to);
    }
}

// The first block whose last entry is not less than e, the only one that can hold it;
// blocks_.size() when e is past them all.
std::size_t KeyCounts::blockFor(const KeyEntry& e) const {
    auto last = std::partition_point(lasts_.begin(), lasts_.end(), [&e](const KeyEntry& l) { return l < e; });
    return static_cast<std::size_t>(last - lasts_.begin());
}

void KeyCounts::take(const KeyEntry& e) {
    std::size_t b = blockFor(e);
    if (b == blocks_.size()) return;
    Block& block = blocks_[b];
    std::size_t at = block.lowerBound(e);
    // An entry that is not in the set is ignored and leaves the total alone.
    if (at == block.size() || block.at(at) != e) return;
    block.keys.erase(block.keys.begin() + static_cast<std::ptrdiff_t>(at));
    block.rows.erase(block.rows.begin() + static_cast<std::ptrdiff_t>(at));
    --total_;
    // An empty block has no last entry, so it must go; that shifts the later blocks, and the tree
    // is rebuilt rather than adjusted.
    if (block.keys.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        lasts_.erase(lasts_.begin() + static_cast<std::ptrdiff_t>(b));
        rebuildSizes();
    } else {
        lasts_[b] = block.back();
        addSize(b, -1);
    }
}

void KeyCounts::put(const KeyEntry& e) {
    if (blocks_.empty()) {  // blocks are never empty: the first entry makes the first one
        blocks_.push_back(Block{{e.key}, {e.row}});
        lasts_.push_back(e);
        ++total_;
        rebuildSizes();
        return;
    }
    // An entry past every block joins the last one.
    std::size_t b = std::min(blockFor(e), blocks_.size() - 1);
    Block& block = blocks_[b];
    if (block.keys.size() == block.keys.capacity()) {  // not doubling: memory stays near the entries
        block.keys.reserve(block.size() + kGrowBlock);
        block.rows.reserve(block.size() + kGrowBlock);
    }
    std::size_t at = block.lowerBound(e);
    block.keys.insert(block.keys.begin() + static_cast<std::ptrdiff_t>(at), e.key);
    block.rows.insert(block.rows.begin() + static_cast<std::ptrdiff_t>(at), e.row);
    ++total_;
    if (block.size() <= kMaxBlock) {
        lasts_[b] = block.back();
        addSize(b, 1);
        return;
    }
    // Past kMaxBlock the block keeps the first kMaxBlock / 2 entries and the rest become a new
    // block right after it.
    constexpr auto kHalf = static_cast<std::ptrdiff_t>(kMaxBlock / 2);
    Block upper{{block.keys.begin() + kHalf, block.keys.end()}, {block.rows.begin() + kHalf, block.rows.end()}};
    block.keys.resize(kMaxBlock / 2);
    block.keys.shrink_to_fit();
    block.rows.resize(kMaxBlock / 2);
    block.rows.shrink_to_fit();
    lasts_[b] = block.back();
    lasts_.insert(lasts_.begin() + static_cast<std::ptrdiff_t>(b) + 1, upper.back());
    // lasts_ and blocks_ must gain the new block at the same index. The insert can relocate the
    // blocks, so the block reference must not be used after it.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    rebuildSizes();
}

// Slots count from 1 and each passes its sum on to its parent, in one linear pass: block sizes 3,
// 2, 4 give slots 3, 5, 4.
void KeyCounts::rebuildSizes() {
    sizes_.assign(blocks_.size() + 1, 0);
    for (std::size_t i = 1; i <= blocks_.size(); ++i) {
        sizes_[i] += static_cast<std::int64_t>(blocks_[i - 1].size());
        // i & (~i + 1) is the lowest set bit of i: 6 gives 2, so its parent is 8.
        std::size_t parent = i + (i & (~i + 1));
        if (parent <= blocks_.size()) sizes_[parent] += sizes_[i];
    }
}

// Adjusts just the slots that cover the block: of three blocks, a change in block 0 touches slots
// 1 and 2.
void KeyCounts::addSize(std::size_t block, std::int64_t n) {
    for (std::size_t i = block + 1; i < sizes_.size(); i += i & (~i + 1)) sizes_[i] += n;
}

// Subtracts the blocks before from total_, which must therefore be kept in step with the tree. For
// sizes 3, 2, 4, block 2 gives 9 - 5 = 4; a block past the end gives 0.
std::int64_t KeyCounts::sizesFrom(std::size_t block) const {
    std::int64_t before = 0;  // entries in blocks 0 .. block - 1
    for (std::size_t i = std::min(block, blocks_.size()); i > 0; i -= i & (~i + 1)) before += sizes_[i];
    return total_ - before;
}

}  // namespace server::sql
