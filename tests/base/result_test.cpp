// Result: a value or an error, never both and never neither; TRY and TRY_ASSIGN pass a failure
// on unchanged, kind included.
#include "base/result.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using base::Error;
using base::ErrorKind;
using base::Result;

TEST(Result, AFailureNeverReadsAsAnEmptySuccess) {
    Result<std::string> none = base::failure("no such row");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error().message, "no such row");
    EXPECT_DEATH((void)none.value(), "value\\(\\) of a failed Result: no such row");
    EXPECT_DEATH((void)none->size(), "no such row");
    const Result<std::vector<int>> rows = Error{"store gone", ErrorKind::ConnectionLost};
    EXPECT_DEATH((void)(*rows).empty(), "store gone");
}

TEST(Result, TheErrorOfASuccessIsABug) {
    Result<int> three = 3;
    EXPECT_TRUE(three.ok());
    EXPECT_EQ(*three, 3);
    EXPECT_DEATH((void)three.error(), "error\\(\\) of a successful Result");
    Result<void> done;
    EXPECT_TRUE(done);
    EXPECT_DEATH((void)done.error(), "error\\(\\) of a successful Result");
}

TEST(Result, AnErrorPrintsAsItsMessage) {
    std::ostringstream out;
    out << Error{"busy", ErrorKind::Conflict};
    EXPECT_EQ(out.str(), "busy");
}

// Halves an even number; an odd one is a conflict, so the tests see the kind pass through.
Result<int> half(int n) {
    if (n % 2 != 0) return Error{std::to_string(n) + " is odd", ErrorKind::Conflict};
    return n / 2;
}

Result<int> quarter(int n, int& calls) {
    ++calls;
    TRY_ASSIGN(int h, half(n));
    int q = 0;
    TRY_ASSIGN(q, half(h));
    return q;
}

Result<void> checkEven(int n) {
    TRY(half(n));
    return {};
}

TEST(Result, TryPassesTheFirstFailureOnAndStopsThere) {
    struct Case {
        int n;
        bool ok;
        std::string text;  // the quarter, or the message of the failure
    };
    const Case cases[] = {
        {8, true, "2"},
        {6, false, "3 is odd"},  // the second step fails
        {5, false, "5 is odd"},  // the first one does
    };
    for (const Case& c : cases) {
        int calls = 0;
        Result<int> q = quarter(c.n, calls);
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(q.ok(), c.ok) << c.n;
        if (q) {
            EXPECT_EQ(std::to_string(*q), c.text);
        } else {
            EXPECT_EQ(q.error(), (Error{c.text, ErrorKind::Conflict})) << c.n;
        }
    }
    EXPECT_TRUE(checkEven(4));
    EXPECT_EQ(checkEven(7).error(), (Error{"7 is odd", ErrorKind::Conflict}));
}

}  // namespace
