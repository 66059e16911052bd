#include "server/storage/key_counts.h"

#include <algorithm>
#include <mutex>

namespace server::sql {

namespace {
// Blocks start three quarters full, so the first keys put in do not split them all.
constexpr std::size_t kFillBlock = 768;
constexpr std::size_t kGrowBlock = 64;
}  // namespace

bool KeyCounts::loaded() const {
    std::shared_lock lock(mutex_);
    return loaded_;
}

std::int64_t KeyCounts::size() const {
    std::shared_lock lock(mutex_);
    return total_;
}

std::optional<std::int64_t> KeyCounts::countAbove(std::int64_t key) const {
    std::shared_lock lock(mutex_);
    if (!loaded_) return std::nullopt;
    auto block = std::partition_point(blocks_.begin(), blocks_.end(), [key](const auto& b) { return b.back() <= key; });
    if (block == blocks_.end()) return 0;
    std::int64_t within = block->end() - std::upper_bound(block->begin(), block->end(), key);
    return within + sizesFrom(static_cast<std::size_t>(block - blocks_.begin()) + 1);
}

void KeyCounts::replace(std::vector<std::int64_t> keys) {
    std::sort(keys.begin(), keys.end());
    std::vector<std::vector<std::int64_t>> blocks;
    for (std::size_t from = 0; from < keys.size(); from += kFillBlock) {
        std::size_t to = std::min(keys.size(), from + kFillBlock);
        blocks.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.begin() + static_cast<std::ptrdiff_t>(to));
    }
    std::unique_lock lock(mutex_);
    blocks_ = std::move(blocks);
    total_ = static_cast<std::int64_t>(keys.size());
    loaded_ = true;
    rebuildSizes();
}

void KeyCounts::clear() {
    std::unique_lock lock(mutex_);
    blocks_.clear();
    sizes_.clear();
    total_ = 0;
    loaded_ = false;
}

void KeyCounts::apply(std::span<const Move> moves) {
    std::unique_lock lock(mutex_);
    if (!loaded_) return;
    for (const Move& m : moves) {
        if (m.from) take(*m.from);
        if (m.to) put(*m.to);
    }
}

std::size_t KeyCounts::blockFor(std::int64_t key) const {
    auto block = std::partition_point(blocks_.begin(), blocks_.end(), [key](const auto& b) { return b.back() < key; });
    return static_cast<std::size_t>(block - blocks_.begin());
}

void KeyCounts::take(std::int64_t key) {
    std::size_t b = blockFor(key);
    if (b == blocks_.size()) return;
    auto& block = blocks_[b];
    auto at = std::lower_bound(block.begin(), block.end(), key);
    if (at == block.end() || *at != key) return;
    block.erase(at);
    --total_;
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        rebuildSizes();
    } else {
        addSize(b, -1);
    }
}

void KeyCounts::put(std::int64_t key) {
    if (blocks_.empty()) {  // blocks are never empty: the first key makes the first one
        blocks_.push_back({key});
        ++total_;
        rebuildSizes();
        return;
    }
    std::size_t b = std::min(blockFor(key), blocks_.size() - 1);
    auto& block = blocks_[b];
    if (block.size() == block.capacity()) block.reserve(block.size() + kGrowBlock);  // not doubling: memory stays near the keys
    block.insert(std::upper_bound(block.begin(), block.end(), key), key);
    ++total_;
    if (block.size() <= kMaxBlock) {
        addSize(b, 1);
        return;
    }
    std::vector<std::int64_t> upper(block.begin() + kMaxBlock / 2, block.end());
    block.resize(kMaxBlock / 2);
    block.shrink_to_fit();
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    rebuildSizes();
}

void KeyCounts::rebuildSizes() {
    sizes_.assign(blocks_.size() + 1, 0);
    for (std::size_t i = 1; i <= blocks_.size(); ++i) {
        sizes_[i] += static_cast<std::int64_t>(blocks_[i - 1].size());
        std::size_t parent = i + (i & (~i + 1));
        if (parent <= blocks_.size()) sizes_[parent] += sizes_[i];
    }
}

void KeyCounts::addSize(std::size_t block, std::int64_t n) {
    for (std::size_t i = block + 1; i < sizes_.size(); i += i & (~i + 1)) sizes_[i] += n;
}

std::int64_t KeyCounts::sizesFrom(std::size_t block) const {
    std::int64_t before = 0;  // keys in blocks 0 .. block - 1
    for (std::size_t i = std::min(block, blocks_.size()); i > 0; i -= i & (~i + 1)) before += sizes_[i];
    return total_ - before;
}

}  // namespace server::sql
