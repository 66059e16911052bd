// The counts of keys SQLite keeps the ranking index in, against a plain sorted list: enough keys
// to split blocks and empty them again, many copies of a few keys, keys at both ends of the range.
#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "server/storage/key_counts.h"

namespace {

using server::sql::KeyCounts;

std::int64_t plainCountAbove(const std::vector<std::int64_t>& keys, std::int64_t key) {
    return std::count_if(keys.begin(), keys.end(), [key](std::int64_t k) { return k > key; });
}

TEST(KeyCounts, CountAboveAgreesWithASortedListThroughSplitsAndEmptiedBlocks) {
    std::mt19937_64 random(11);
    const std::vector<std::int64_t> special{INT64_MIN, -1, 0, 1, 255, 256, INT64_MAX};
    auto draw = [&]() -> std::int64_t {
        switch (random() % 4) {
            case 0: return special[random() % special.size()];
            case 1: return static_cast<std::int64_t>(random() % 8);  // many copies
            default: return static_cast<std::int64_t>(random() % 20000) - 10000;
        }
    };
    std::vector<std::int64_t> plain;
    for (int i = 0; i < 3000; ++i) plain.push_back(draw());
    KeyCounts counts;
    EXPECT_FALSE(counts.countAbove(0));  // not filled yet
    counts.replace(plain);
    ASSERT_TRUE(counts.loaded());

    auto agree = [&] {
        ASSERT_EQ(counts.size(), static_cast<std::int64_t>(plain.size()));
        for (std::int64_t probe : special) ASSERT_EQ(*counts.countAbove(probe), plainCountAbove(plain, probe)) << probe;
        for (int i = 0; i < 50; ++i) {
            std::int64_t probe = draw();
            ASSERT_EQ(*counts.countAbove(probe), plainCountAbove(plain, probe)) << probe;
        }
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
                m.from = 123456789;  // never put in: taking it changes nothing
            }
            if (growing || random() % 4 == 0) {
                m.to = round == 2 ? 7 : draw();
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
    counts.replace({});
    counts.apply(std::vector<KeyCounts::Move>{{std::nullopt, 5}, {std::nullopt, 5}, {5, 9}});
    EXPECT_EQ(*counts.countAbove(4), 2);
    EXPECT_EQ(*counts.countAbove(5), 1);
    EXPECT_EQ(*counts.countAbove(9), 0);
}

}  // namespace
