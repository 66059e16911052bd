// VERIFY: on in every build, with the failed condition, the message and the place in the log.
// This file is built as if for release, so the checks below prove NDEBUG has no effect on them.
#ifndef NDEBUG
#define NDEBUG 1
#endif

#include "base/verify.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Verify, ABrokenCheckAbortsEvenWithNDEBUGDefined) {
    int slots = 8;
    EXPECT_DEATH(VERIFY(slots == 9, "the board has " + std::to_string(slots) + " slots"),
                 "verify_test.cpp:[0-9]+: VERIFY\\(slots == 9\\) failed: the board has 8 slots");
}

TEST(Verify, AKeptCheckNeitherAbortsNorBuildsItsMessage) {
    int built = 0;
    auto message = [&] {
        ++built;
        return std::string("never");
    };
    VERIFY(1 + 1 == 2, message());
    EXPECT_EQ(built, 0);
}

}  // namespace
