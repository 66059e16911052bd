// Reading replies into records, the row and copy helpers, and the form encoding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_transport.h"
#include "net/form.h"
#include "net/reply.h"

namespace {

using namespace net;

// The first row carries unknown members that are a number, an array and an object, and the read
// still succeeds: the rule that a member must be a string, tested by ReadFails below, binds the
// members the record names.
TEST(Read, MembersComeByNameInAnyOrderAndUnknownOnesAreIgnored) {
    auto r = read<ListadoUsuario>(R"({"extra":{"a":[1,{"b":null}]},"list":[
        {"level":"7","usuario":"u1","sombrero":5,"nombre":"Begoña","foto":[1,2],"estrellas":"3","x":{"y":"z"}},
        {"usuario":"u2","nombre":"\u00d1and\u00fa \"el\" grande"}
    ],"total":2})");
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->list.size(), 2u);
    EXPECT_EQ(r->list[0].usuario, "u1");
    EXPECT_EQ(r->list[0].nombre, "Begoña");
    EXPECT_EQ(r->list[0].estrellas, "3");
    EXPECT_EQ(r->list[0].level, "7");
    EXPECT_EQ(r->list[0].puntaje, "") << "a missing member stays empty";
    EXPECT_EQ(r->list[1].nombre, "Ñandú \"el\" grande");
    EXPECT_EQ(r->list[1].level, "");
}

// An empty list and a failed read have to stay distinct for callers: here the Result is good and
// the list has size 0, while every case of ReadFails gives a failed Result.
TEST(Read, AnEmptyListIsARightReplyWithNoRows) {
    auto r = read<ListadoPartidas>(R"({"list":[]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->list.empty());
}

struct BadReply {
    const char* what;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadReply. It prints the label, which keeps the broken UTF-8 case out of the test output.
void PrintTo(const BadReply& r, std::ostream* os) { *os << r.what; }

class ReadFails : public ::testing::TestWithParam<BadReply> {};

// One bad row or member fails the whole read; no case comes back as a shorter list. Each failure
// must also carry a message, since that is what a caller has to show.
TEST_P(ReadFails, OnAnythingButAnObjectWithAListOfObjectsOfStrings) {
    auto r = read<ListadoUsuario>(GetParam().text);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadFails,
    ::testing::Values(BadReply{"empty text", ""},
                      BadReply{"html page", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
                      BadReply{"number", "42"},
                      BadReply{"top-level array", R"([{"usuario":"u1"}])"},
                      BadReply{"no list", R"({"lista":[]})"},
                      BadReply{"list not an array", R"({"list":{"usuario":"u1"}})"},
                      BadReply{"list null", R"({"list":null})"},
                      BadReply{"row not an object", R"({"list":["u1"]})"},
                      BadReply{"row an array", R"({"list":[["u1"]]})"},
                      BadReply{"number for a string", R"({"list":[{"usuario":"u1","estrellas":3}]})"},
                      BadReply{"null for a string", R"({"list":[{"usuario":null}]})"},
                      BadReply{"object for a string", R"({"list":[{"nombre":{"v":"x"}}]})"},
                      BadReply{"cut short", R"({"list":[{"usuario":"u1")"},
                      BadReply{"trailing text", R"({"list":[]} <!-- cache -->)"},
                      BadReply{"broken utf-8", "{\"list\":[{\"nombre\":\"\xC3\"}]}"}),
    [](const ::testing::TestParamInfo<BadReply>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique within the suite. "top-level array" becomes top_level_array, so a new
        // label may use spaces and hyphens but no other punctuation.
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ' || c == '-') c = '_';
        return n;
    });

TEST(Read, AFailedReadNeverReadsAsAnEmptyList) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // With the threadsafe style the death test starts the test program anew and runs this test
    // again up to the dying statement, so the lines before it must give the same result on a
    // second run.
    auto r = read<ListadoUsuario>("<html><body>502</body></html>");
    ASSERT_FALSE(r);
    // The expected text is a regular expression matched against what the dying process writes to
    // stderr, hence the escaped parentheses. The message ends with the reason of the original
    // failure.
    EXPECT_DEATH((void)r->list.size(), "value\\(\\) of a failed Result: reply is not JSON");
    // Here the read itself succeeds and it is row() that fails, so the message gives the row count
    // and the index asked for instead of a JSON error.
    auto past = row(read<ListadoNiveles>(R"({"list":[]})"), 0);
    EXPECT_DEATH((void)past->level, "reply has 0 rows, row 0 was asked for");
}

TEST(Rows, ReadingRowZeroOfAnEmptyListFailsAndCopiesNothing) {
    std::string nombre = "antes";
    int estrellas = 9;
    auto u = firstRow<ListadoUsuario>(R"({"list":[]})");
    Copy c;
    c.need(u);
    // The guard can't be left to Copy. The arguments u->nombre and u->estrellas are evaluated
    // before text() or integer() could skip anything, and reaching into a failed Result ends the
    // process, as the death test above shows. need(u) has already marked the copy as failed.
    if (u) c.text(nombre, u->nombre).integer(estrellas, u->estrellas);
    EXPECT_FALSE(c);
    EXPECT_EQ(nombre, "antes");
    EXPECT_EQ(estrellas, 9);
}

TEST(Rows, AMissingMemberFailsItsIntegerParseAfterEarlierMembersWereCopied) {
    std::string nombre = "antes";
    int estrellas = 9;
    int puntaje = 9;
    // estrellas is left out, so it reads as "" and fails as an integer. puntaje is a good "40",
    // which shows that its target keeps 9 because of the earlier failure and not because of its
    // own text.
    auto u = firstRow<ListadoUsuario>(R"({"list":[{"nombre":"Ana","puntaje":"40"}]})");
    ASSERT_TRUE(u);
    Copy c;
    // The chain is not a transaction: targets are written from left to right, the first failure
    // stops later writes, and earlier ones are not undone. A caller that needs all or nothing has
    // to copy into temporaries first.
    c.text(nombre, u->nombre).integer(estrellas, u->estrellas).integer(puntaje, u->puntaje);
    EXPECT_FALSE(c);
    EXPECT_EQ(nombre, "Ana") << "copied before the failure, stays";
    EXPECT_EQ(estrellas, 9);
    EXPECT_EQ(puntaje, 9) << "after the failure, skipped";
}

TEST(Rows, ARowPastTheEndFailsAndAFailedReadFailsEveryRow) {
    auto r = read<ListadoNiveles>(R"({"list":[{"level":"3"}]})");
    EXPECT_TRUE(row(r, 0));
    EXPECT_FALSE(row(r, 1));
    auto bad = read<ListadoNiveles>("<html>");
    EXPECT_FALSE(row(bad, 0));
    // row() hands on the error of the failed read unchanged, so the cause is still known after the
    // row step.
    EXPECT_EQ(row(bad, 0).error(), bad.error());
}

TEST(Rows, FirstRowsGivesTheRowsThereAreAndFailsWhenThereAreFewer) {
    auto two = read<ListadoMejores>(R"({"list":[{"nombre":"A","puntaje":"9"},{"nombre":"B","puntaje":"8"}]})");
    // Two rows are there and three are asked for: ok() is false, yet both rows are delivered.
    // Callers can show what there is and still know that it fell short.
    Rows<ListMejor> rows = firstRows(two, 3);
    EXPECT_FALSE(rows.ok());
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1].nombre, "B");

    auto four = read<ListadoMejores>(R"({"list":[{"nombre":"A"},{"nombre":"B"},{"nombre":"C"},{"nombre":"D"}]})");
    Rows<ListMejor> top = firstRows(four, 3);
    EXPECT_TRUE(top.ok());
    EXPECT_EQ(top.rows.size(), 3u);
}

TEST(Rows, ARandomRowIsDrawnUniformlyAmongTheRowsPresent) {
    nettest::FakeRandom random;
    // The fake hands out the scripted value 2 and notes the bounds of each request in asked, so
    // both the draw and its use can be checked.
    random.values = {2};
    auto r = read<ListadoPregunta>(R"({"list":[{"id":"1"},{"id":"2"},{"id":"3"}]})");
    auto p = randomRow(r, random.fn());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, "3");
    // For three rows the request is (0, 3): the second number is the row count, not the last
    // index. The drawn 2 is then used as a zero-based index and picks id "3".
    EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 3}}));

    auto none = randomRow(read<ListadoPregunta>(R"({"list":[]})"), random.fn());
    EXPECT_FALSE(none);
    EXPECT_EQ(random.asked.size(), 1u) << "no draw from an empty list";
}

TEST(Rows, FlatListsTakeEachRowInItsRecordsDeclaredOrder) {
    // Partida and Desafioo carry the same members; the order of two differs.
    const char* text = R"({"list":[{"nombre2":"N2","jugador2puntaje":"P2","jugador1nivel":"L1","id":"7"}]})";
    // Each row appends 16 strings, with "" for a member the reply lacks. Positions come from the
    // record type and not from the JSON, where nombre2 stands first but lands at index 15.
    std::vector<std::string> partidas, desafios;
    appendRows(partidas, *read<ListadoPartidas>(text));
    appendRows(desafios, *read<ListadoDesafios>(text));
    ASSERT_EQ(partidas.size(), 16u);
    ASSERT_EQ(desafios.size(), 16u);
    EXPECT_EQ(partidas[0], "7");
    // Indices 4 and 5 are where the two records differ: "P2" then "L1" for partidas, "L1" then
    // "P2" for desafios. Code that reads the flat list by index must know which record filled it.
    EXPECT_EQ(partidas[4], "P2");
    EXPECT_EQ(partidas[5], "L1");
    EXPECT_EQ(desafios[4], "L1");
    EXPECT_EQ(desafios[5], "P2");
    EXPECT_EQ(partidas[15], "N2");
}

TEST(ParseInt, TakesPlainDecimalTextOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The table holds both ends of a 32-bit int and the first value past the top. The lowest value
    // is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"0", true, 0},          {"-2", true, -2},        {"+5", true, 5},
        {"007", true, 7},        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},          {"-", false, 0},         {"+-1", false, 0},
        {" 1", false, 0},        {"1 ", false, 0},        {"1.0", false, 0},
        {"12a", false, 0},       {"2147483648", false, 0}, {"uno", false, 0},
    };
    for (const Case& c : cases) {
        Result<int> r = parseInt(c.text);
        EXPECT_EQ(r.ok(), c.ok) << '"' << c.text << '"';
        // The value is compared only when a success was expected and came, because dereferencing a
        // failed Result would end the whole test program.
        if (c.ok && r) {
            EXPECT_EQ(*r, c.value) << c.text;
        }
    }
}

TEST(FormEncoding, KeepsTheUnreservedAndPercentEncodesEveryOtherByte) {
    EXPECT_EQ(encodeFormText("azAZ09*-._"), "azAZ09*-._");
    EXPECT_EQ(encodeFormText("a b"), "a+b");
    // Encoding works on UTF-8 bytes, not characters: ñ is the two bytes C3 B1 and becomes %C3%B1,
    // with upper-case hex digits.
    EXPECT_EQ(encodeFormText("ñÑáéíóúü¿¡"), "%C3%B1%C3%91%C3%A1%C3%A9%C3%AD%C3%B3%C3%BA%C3%BC%C2%BF%C2%A1");
    // The tilde is encoded here although URLs count it as unreserved, and a newline stays the
    // single byte 0A. Form encoding has its own list of plain characters.
    EXPECT_EQ(encodeFormText("&=+%/?#~\n"), "%26%3D%2B%25%2F%3F%23%7E%0A");
    // An empty value keeps its name and equals sign, so the receiver can tell an empty field from
    // an absent one.
    EXPECT_EQ(encodeForm({{"a", ""}, {"b", "1"}}), "a=&b=1");
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(-2), "-2");
}

}  // namespace
