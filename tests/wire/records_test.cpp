// Every wire record through its member table on both sides: rows the server writes come back
// from the client's reader member for member, a form the client builds from a record reaches
// the server under each member's own name, and a table that misses or repeats a member is
// refused.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "net/form.h"
#include "net/reply.h"
#include "server/form.h"
#include "server/reply.h"

namespace {

using Records = std::tuple<net::Usuario, net::DatoPlayer, net::Nivelchi, net::Pregunta, net::Respuesta, net::preguntas,
                           net::Respuestas, net::RespuestasIncorrectas, net::Avatar, net::ListMejor, net::PosicionTabla,
                           net::posicionPErsonaje, net::posicionArriba, net::posicionAbajo, net::AmigoYEnemigo,
                           net::Oponente, net::Desafioo, net::Partida, net::Anfitrioon, net::Eexiste, net::IdPreguntita>;

template <class... R>
constexpr bool allComplete(std::tuple<R...>*) {
    return (net::completeTable<R>() && ...);
}
static_assert(allComplete(static_cast<Records*>(nullptr)));

// Tables that must be refused: a member left out, a name given twice, a member listed twice.
struct LeftOut {
    std::string a, b;
    static constexpr auto members = std::to_array<net::Member<LeftOut>>({{"a", &LeftOut::a}});
};
struct NameTwice {
    std::string a, b;
    static constexpr auto members = std::to_array<net::Member<NameTwice>>({{"a", &NameTwice::a}, {"a", &NameTwice::b}});
};
struct MemberTwice {
    std::string a, b;
    static constexpr auto members = std::to_array<net::Member<MemberTwice>>({{"a", &MemberTwice::a}, {"b", &MemberTwice::a}});
};
static_assert(!net::completeTable<LeftOut>());
static_assert(!net::completeTable<NameTwice>());
static_assert(!net::completeTable<MemberTwice>());

template <class E>
struct Listado {
    std::vector<E> list;
};

// Every member holds a text of its own, with characters the JSON writer has to escape.
template <class E>
E distinct(int row) {
    E e;
    for (const auto& m : net::membersOf<E>()) e.*m.field = std::string(m.name) + " " + std::to_string(row) + " «ñ» \"\\\n";
    return e;
}

template <class E>
void roundTrip(const char* record) {
    SCOPED_TRACE(record);
    const std::vector<E> sent{distinct<E>(0), E{}, distinct<E>(2)};
    std::vector<server::Row> rows;
    for (const E& e : sent) rows.push_back(server::rowOf(e));
    const std::string body = server::listReply(net::memberNames<E>, rows);

    auto got = net::read<Listado<E>>(body);
    ASSERT_TRUE(got) << got.error();
    ASSERT_EQ(got->list.size(), sent.size());
    for (std::size_t r = 0; r < sent.size(); ++r)
        for (const auto& m : net::membersOf<E>()) EXPECT_EQ(got->list[r].*m.field, sent[r].*m.field) << m.name << ", row " << r;

    // The flat list takes each row in the order the server wrote it.
    std::vector<std::string> flat, written;
    net::appendRows(flat, *got);
    for (const server::Row& row : rows) written.insert(written.end(), row.begin(), row.end());
    EXPECT_EQ(flat, written);
}

template <class... R>
void roundTripAll(std::tuple<R...>*) {
    (roundTrip<R>(typeid(R).name()), ...);
}

TEST(WireRecords, EveryRecordComesBackFromTheServersRowsMemberForMember) {
    roundTripAll(static_cast<Records*>(nullptr));
}

TEST(WireRecords, TheAvatarFormCarriesEveryPartUnderItsOwnName) {
    const net::Avatar sent = distinct<net::Avatar>(7);
    for (const char* script : {"crearAvatar.php", "actualizarAvatar.php"}) {
        const net::Script& s = *net::findScript(script);
        const net::Form form = net::makeForm(s, sent);
        ASSERT_EQ(form.size(), s.fieldCount) << script;
        for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(form[i].name, s.fields[i]) << "the catalogue's order";

        auto decoded = server::parseForm(net::encodeForm(form));
        ASSERT_TRUE(decoded) << decoded.error();
        for (const auto& m : net::membersOf<net::Avatar>()) {
            const std::string* value = decoded->find(m.name);
            ASSERT_NE(value, nullptr) << script << " has no field " << m.name;
            EXPECT_EQ(*value, sent.*m.field) << script << ": " << m.name;
        }
    }
}

TEST(WireRecords, ARecordMadeFromAnotherTakesEachMemberByName) {
    net::Partida p = distinct<net::Partida>(3);
    net::Desafioo d = net::recordAs<net::Desafioo>(p);
    // The two list jugador1nivel and jugador2puntaje in swapped places.
    EXPECT_EQ(d.jugador1nivel, p.jugador1nivel);
    EXPECT_EQ(d.jugador2puntaje, p.jugador2puntaje);
    for (const auto& m : net::membersOf<net::Desafioo>()) EXPECT_EQ(d.*m.field, std::string(m.name) + " 3 «ñ» \"\\\n");
    net::Anfitrioon a = net::recordAs<net::Anfitrioon>(d);
    EXPECT_EQ(a.jugador2nivel, d.jugador2nivel);
}

}  // namespace
