// The typed views over the manager's flat lists: each accessor reads the member of its name,
// in the layout the downloads write.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/manager/vistas.h"
#include "net/reply.h"

namespace {

// Every member different, so a view reading the wrong entry shows.
net::Respuesta respuesta(const std::string& n) {
    // The suffix tells rows apart and the stem tells members apart: respuesta("B").palabra2 is
    // "dosB", so a failure shows whether the row or the member was wrong.
    net::Respuesta r;
    r.id = "id" + n;
    r.pregunta = "pregunta" + n;
    r.palabra = "palabra" + n;
    r.palabra1 = "uno" + n;
    r.palabra2 = "dos" + n;
    r.palabra3 = "tres" + n;
    r.palabra4 = "cuatro" + n;
    r.palabra5 = "cinco" + n;
    r.palabra6 = "seis" + n;
    r.palabra7 = "siete" + n;
    r.palabra8 = "ocho" + n;
    r.palabra9 = "nueve" + n;
    r.palabra10 = "diez" + n;
    r.valor = "valor" + n;
    return r;
}

TEST(ListViews, AnAnswerRowReadsEveryMemberByItsNameAsTheDownloadWroteIt) {
    net::ListadoDeRespuetas descarga{{respuesta("A"), respuesta("B")}};
    std::vector<std::string> lista;
    // The real writer builds the flat list, so writer and views are checked against each other and
    // not against a layout copied into the test.
    net::appendRows(lista, descarga);

    std::vector<std::string> leidas;
    for (game::VistaRespuesta v : game::filas<game::VistaRespuesta>(lista)) {
        // The view's own row number picks the reply it is compared with, so a wrong fila() fails
        // as well.
        const net::Respuesta& r = descarga.list.at(v.fila());
        EXPECT_EQ(v.id(), r.id);
        EXPECT_EQ(v.idPregunta(), r.pregunta);
        EXPECT_EQ(v.palabra(), r.palabra);
        // The forms are numbered from 1 in the view and from 0 in this table, hence k - 1:
        // forma(1) has to be palabra1 and forma(10) palabra10.
        const std::string* formas[] = {&r.palabra1, &r.palabra2, &r.palabra3, &r.palabra4, &r.palabra5,
                                       &r.palabra6, &r.palabra7, &r.palabra8, &r.palabra9, &r.palabra10};
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(v.forma(k), *formas[k - 1]) << "form " << k;
        EXPECT_EQ(v.valor(), r.valor);

        const net::Respuestas s = v.respuesta();
        // The row converted to a net struct is sampled at the word, the first and last form and
        // the points, where a shift by one entry would show.
        EXPECT_EQ(s.palabra, r.palabra);
        EXPECT_EQ(s.palabra1, r.palabra1);
        EXPECT_EQ(s.palabra10, r.palabra10);
        EXPECT_EQ(s.valor, r.valor);
        leidas.push_back(v.id());
    }
    // This also proves that the loop ran: with no rows, all the checks inside it would be skipped.
    EXPECT_EQ(leidas, (std::vector<std::string>{"idA", "idB"})) << "every row, in list order";
}

TEST(ListViews, AQuestionRowReadsIdTextAndLevelTag) {
    const std::vector<std::string> lista = {"7", "Fruta", "1", "8", "Color", "2"};
    // Rows are three entries wide and counted from 0, so row 1 starts at entry 3, the "8".
    const game::VistaPregunta p(lista, 1);
    EXPECT_EQ(p.id(), "8");
    EXPECT_EQ(p.pregunta(), "Color");
    EXPECT_EQ(p.levell(), "2");
}

TEST(ListViews, LeaderboardAndFriendRowsReadTheMembersTheDownloadWrote) {
    std::vector<std::string> posiciones;
    net::appendRows(posiciones, net::ListadoDePosicionesEnTabla{{{.nombre = "Ana", .puntaje = "500", .usuario = "a1"},
                                                                 {.nombre = "Beto", .puntaje = "400", .usuario = "b2"}}});
    // The second row is read because a wrong row width would go unnoticed in row 0.
    const game::VistaPosicion p(posiciones, 1);
    EXPECT_EQ(p.nombre(), "Beto");
    EXPECT_EQ(p.puntaje(), "400");
    EXPECT_EQ(p.usuario(), "b2");

    std::vector<std::string> amigos;
    // Here usuario comes before nombre, the reverse of the leaderboard row, so the two views
    // cannot share their offsets.
    net::appendRows(amigos, net::ListadoDeAmigosYEnemigos{{{.usuario = "c3", .nombre = "Carla"}}});
    const game::VistaAmigo a(amigos, 0);
    EXPECT_EQ(a.usuario(), "c3");
    EXPECT_EQ(a.nombre(), "Carla");
}

TEST(ListViews, OnlyCompleteRowsAreRowsAndNothingReadsPastThem) {
    std::vector<std::string> lista = {"7", "Fruta", "1", "8", "Color"};  // a short last row
    // Five entries make one row of three and two left over. Row 1 would need entries 3 to 5, and
    // entry 5 does not exist, so building that view throws.
    EXPECT_EQ(game::VistaPregunta::cuantas(lista), 1u);
    EXPECT_EQ(game::filas<game::VistaPregunta>(lista).size(), 1u);
    EXPECT_THROW(game::VistaPregunta(lista, 1), std::out_of_range);
    // An answer row takes fourteen entries, so five hold none.
    EXPECT_EQ(game::filas<game::VistaRespuesta>(lista).size(), 0u);

    std::vector<std::string> una;
    net::appendRows(una, net::ListadoDeRespuetas{{respuesta("A")}});
    const game::VistaRespuesta v(una, 0);
    // The entries beside the forms are the word and the points. Without the range check forma(0)
    // and forma(11) would return those as if they were forms.
    EXPECT_THROW(v.forma(0), std::out_of_range);
    EXPECT_THROW(v.forma(11), std::out_of_range);
}

}  // namespace
