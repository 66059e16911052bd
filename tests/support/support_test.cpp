// The test-support library's own cases: the child process (the port from its listening line, the
// stop with its grace period, input and output lines) and the form bodies.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include "tests/support/form.h"
#include "tests/support/process.h"

namespace testsupport {
namespace {

ChildProcess shell(const std::string& script, bool input = false) {
    // Returned without a copy or move, which the class does not allow.
    return ChildProcess({.argv = {"/bin/sh", "-c", script}, .input = input});
}

TEST(ChildProcess, ReadsThePortFromTheListeningLineAndStopsTheProgramWithSigterm) {
    // With exec, sleep takes over the shell's pid, so the signal reaches sleep itself and no
    // second process is left holding the pipe.
    ChildProcess p = shell("echo starting; echo 'listening on 127.0.0.1:4321'; exec sleep 30");
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.waitForListening(10), 4321);
    EXPECT_EQ(p.stop(), -SIGTERM);
}

TEST(ChildProcess, AProgramThatEndsBeforeListeningGivesPortZeroAndWhatItPrinted) {
    ChildProcess p = shell("echo 'cannot open the store'; exit 3");
    // The end of the output finishes this wait, well before the ten seconds.
    EXPECT_EQ(p.waitForListening(10), 0);
    EXPECT_EQ(p.output(), "cannot open the store\n");
    EXPECT_EQ(p.wait(), 3);
}

TEST(ChildProcess, AProgramThatIgnoresSigtermIsKilledAfterTheGracePeriod) {
    // An ignored signal stays ignored across exec, so sleep disregards SIGTERM too.
    ChildProcess p = shell("trap '' TERM; echo 'listening on 127.0.0.1:1'; exec sleep 30");
    ASSERT_EQ(p.waitForListening(10), 1);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(p.stop(SIGTERM, 0.2), -SIGKILL);
    // The limit lies well below the 30 seconds of sleep, so passing it shows the program was
    // killed and did not run out.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST(ChildProcess, LinesWrittenToItsInputComeBackInOrderUntilItsInputEnds) {
    ChildProcess p = shell("while read l; do echo \"got $l\"; done; echo bye", true);
    ASSERT_TRUE(p.write("uno\ndos\n"));
    // Both answers may arrive in one read; the second then waits in pending_ for the next call.
    EXPECT_EQ(p.readLine(10), "got uno");
    EXPECT_EQ(p.readLine(10), "got dos");
    EXPECT_EQ(p.readLine(0.05), std::nullopt);  // nothing more until there is more input
    p.closeInput();
    // The shell's loop ends only when read meets the end of input, so "bye" depends on
    // closeInput().
    EXPECT_EQ(p.readAll(), "bye\n");
    EXPECT_EQ(p.wait(), 0);
}

TEST(ChildProcess, AProgramThatCannotBeRunEndsWith127) {
    // The fork itself succeeds here; it is the child that fails in execv() and leaves with 127.
    ChildProcess p({.argv = {"/nonexistent/program"}});
    EXPECT_EQ(p.readAll(), "");
    EXPECT_EQ(p.wait(), 127);
}

TEST(FormBodies, DecodeGivesBackWhatEncodeWroteInOrder) {
    // An empty form, letters outside ASCII, the separators & and = inside a value, an empty value,
    // and one name used twice.
    const std::vector<FormFields> cases = {
        {},
        {{"usuario", "9f1c"}, {"nombre", "Íñigo"}},
        {{"incorrecta", "pingüino & té=sí"}, {"vacio", ""}},
        {{"raro", "+%/?#~\n"}, {"raro", "dos veces"}},
    };
    for (const FormFields& fields : cases) EXPECT_EQ(decodeForm(encodeForm(fields)), fields) << encodeForm(fields);
}

TEST(FormBodies, DecodesPlusAsSpaceAndKeepsWhatIsNotAnEscape) {
    // A name without = gets an empty value; %41 is the letter A, while a % not followed by two hex
    // digits stays as written.
    EXPECT_EQ(decodeForm("a=x+y&b&c=50%&d=%zz&e=%41"),
              (FormFields{{"a", "x y"}, {"b", ""}, {"c", "50%"}, {"d", "%zz"}, {"e", "A"}}));
    // Of a repeated name, the first value is returned.
    EXPECT_EQ(formField("a=1&b=2&b=3", "b"), "2");
    EXPECT_EQ(formField("a=1", "b"), std::nullopt);
}

}  // namespace
}  // namespace testsupport
