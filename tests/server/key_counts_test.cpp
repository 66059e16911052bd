// The entries SQLite keeps the ranking index in, against a plain sorted list: enough entries to
// split blocks and empty them again, many entries on a few keys, keys at both ends of the range.
#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "server/storage/key_counts.h"

namespace {

using server::sql::KeyCounts;
using server::sql::KeyEntry;

std::int64_t plainCountAbove(const std::vector<KeyEntry>& entries, std::int64_t key) {
    return std::count_if(entries.begin(), entries.end(), [key](const KeyEntry& e) { return e.key > key; });
}

// The walk done on the whole list sorted: those on key when inclusive, count others, then the
// rest of the last key's run.
std::vector<KeyEntry> plainWalk(std::vector<KeyEntry> entries, std::int64_t key, KeyCounts::Way way, bool inclusive, std::size_t count) {
    bool up = way == KeyCounts::Way::Up;
    std::sort(entries.begin(), entries.end());
    if (!up) std::reverse(entries.begin(), entries.end());
    std::vector<KeyEntry> out;
    std::size_t others = 0;
    for (const KeyEntry& e : entries) {
        bool ahead = up ? e.key > key : e.key < key;
        if (e.key == key && inclusive) out.push_back(e);
        if (!ahead) continue;
        if (others >= count && (others == 0 || e.key != out.back().key)) break;
        out.push_back(e);
        ++others;
    }
    return out;
}

TEST(KeyCounts, CountAboveAgreesWithASortedListThroughSplitsAndEmptiedBlocks) {
    std::mt19937_64 random(11);
    const std::vector<std::int64_t> special{INT64_MIN, -1, 0, 1, 255, 256, INT64_MAX};
    std::uint32_t nextRow = 1;
    auto drawKey = [&]() -> std::int64_t {
        switch (random() % 4) {
            case 0: return special[random() % special.size()];
            case 1: return static_cast<std::int64_t>(random() % 8);  // many copies
            default: return static_cast<std::int64_t>(random() % 20000) - 10000;
        }
    };
    auto draw = [&] { return KeyEntry{drawKey(), nextRow++}; };
    std::vector<KeyEntry> plain;
    for (int i = 0; i < 3000; ++i) plain.push_back(draw());
    KeyCounts counts;
    EXPECT_FALSE(counts.countAbove(0));  // not filled yet
    counts.replace(plain);
    ASSERT_TRUE(counts.loaded());

    auto agree = [&] {
        ASSERT_EQ(counts.size(), static_cast<std::int64_t>(plain.size()));
        for (std::int64_t probe : special) ASSERT_EQ(*counts.countAbove(probe), plainCountAbove(plain, probe)) << probe;
        for (int i = 0; i < 50; ++i) {
            std::int64_t probe = drawKey();
            ASSERT_EQ(*counts.countAbove(probe), plainCountAbove(plain, probe)) << probe;
            auto way = i % 2 ? KeyCounts::Way::Up : KeyCounts::Way::Down;
            bool inclusive = i % 4 < 2;
            std::size_t count = static_cast<std::size_t>(i % 7);
            ASSERT_EQ(*counts.walk(probe, way, inclusive, count), plainWalk(plain, probe, way, inclusive, count))
                << probe << " " << i;
        }
        for (std::int64_t edge : {INT64_MIN, INT64_MAX}) {  // limits past either end
            ASSERT_EQ(*counts.walk(edge, KeyCounts::Way::Up, true, 5000), plainWalk(plain, edge, KeyCounts::Way::Up, true, 5000));
            ASSERT_EQ(*counts.walk(edge, KeyCounts::Way::Down, false, 5000), plainWalk(plain, edge, KeyCounts::Way::Down, false, 5000));
        }
        std::int64_t busy = 7;  // a run of equal keys as long as a block or more
        auto standing = counts.standing(busy);
        ASSERT_EQ(standing->above, plainCountAbove(plain, busy));
        ASSERT_EQ(standing->same, plainWalk(plain, busy, KeyCounts::Way::Up, true, 0));
    };
    agree();
    // Grow well past one block's worth of a single key and of a range, then take most away
    // again (blocks empty and go), with moves that take a missing key now and then.
    for (int round = 0; round < 6; ++round) {
        bool growing = round % 2 == 0;
        std::vector<KeyCounts::Move> moves;
        for (int i = 0; i < 2500; ++i) {
            KeyCounts::Move m;
            if (!growing && !plain.empty()) {
                std::size_t at = random() % plain.size();
                m.from = plain[at];
                plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
            } else if (random() % 10 == 0) {
                m.from = KeyEntry{123456789, 1};  // never put in: taking it changes nothing
            }
            if (growing || random() % 4 == 0) {
                m.to = round == 2 ? KeyEntry{7, nextRow++} : draw();
                plain.push_back(*m.to);
            }
            moves.push_back(m);
        }
        counts.apply(moves);
        agree();
    }
    // Every key taken out, lowest first: the blocks empty one by one.
    std::sort(plain.begin(), plain.end());
    while (!plain.empty()) {
        std::size_t n = std::min<std::size_t>(700, plain.size());
        std::vector<KeyCounts::Move> moves;
        for (std::size_t i = 0; i < n; ++i) moves.push_back({plain[i], std::nullopt});
        plain.erase(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(n));
        counts.apply(moves);
        agree();
    }
    counts.clear();
    EXPECT_FALSE(counts.loaded());
    EXPECT_FALSE(counts.countAbove(0));
    EXPECT_FALSE(counts.walk(0, KeyCounts::Way::Up, true, 1));
    counts.replace({});
    // Taking an entry takes that row's, not another on the same key.
    counts.apply(std::vector<KeyCounts::Move>{{std::nullopt, KeyEntry{5, 1}}, {std::nullopt, KeyEntry{5, 2}}, {KeyEntry{5, 2}, KeyEntry{9, 2}}});
    EXPECT_EQ(*counts.countAbove(4), 2);
    EXPECT_EQ(*counts.countAbove(5), 1);
    EXPECT_EQ(*counts.countAbove(9), 0);
    EXPECT_EQ(*counts.walk(9, KeyCounts::Way::Down, false, 5), (std::vector<KeyEntry>{{5, 1}}));
}

}  // namespace
