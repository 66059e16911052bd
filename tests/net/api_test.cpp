// Every typed call against the catalogue: the bytes it puts on the wire and the style it uses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "fake_transport.h"
#include "net/api.h"
#include "tests/support/form.h"

namespace {

using nettest::FakeNet;
using net::Api;
using net::Request;

// The id is plain hex digits, so form encoding leaves it unchanged and it stands in the expected
// bodies exactly as it is passed in.
constexpr const char* kId = "9f1c0e7a2b3d4c5e6f708192a3b4c5d6";
constexpr const char* kRival = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

// One row of the table. The script name does three jobs: it is the key looked up in the catalogue,
// the last part of the expected URL and the source of the test's name, so it must match the
// catalogue's spelling, case included.
struct Case {
    const char* script;
    // The Api comes in as an argument instead of being captured, so one table built once can serve
    // many tests that each make their own client.
    std::function<std::optional<Request>(Api&)> call;  // nullopt for send-only calls
    std::string body;                                   // exact bytes; empty for plain reads
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Case. Without it a failing row would be printed as raw bytes instead of its script name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.script; }

// The argument is pasted after "a." and so must be a single method call; commas inside that call's
// own parentheses do not split the macro argument. The result, if there is one, is dropped, and
// the lambda hands back nullopt so that both macros fit the same function type.
#define SENDS(expr) [](Api& a) -> std::optional<Request> { a.expr; return std::nullopt; }
// A row built with this compiles only if the call returns something that converts to a Request, so
// turning such a call into a void one breaks the build here before any test runs.
#define RETURNS(expr) [](Api& a) -> std::optional<Request> { return a.expr; }

// Avatar records with every member set by name: the form's order is the call's business.
net::Avatar unaCara() {
    // The nine features hold the digits 1 to 9, all different, so two members swapped in the form
    // change the expected bytes. The digits follow the order on the wire, not the order of
    // assignment.
    net::Avatar a;
    a.idplayer = kId;
    a.ojos = "1";
    // boca is assigned second but holds 5, because it is the fifth feature in the form, after
    // ojos=1, cabello=2, nariz=3 and oreja=4.
    a.boca = "5";
    a.cabello = "2";
    a.nariz = "3";
    a.oreja = "4";
    a.colorbody = "6";
    a.fondo = "7";
    a.sombrero = "8";
    a.amuleto = "9";
    return a;
}
net::Avatar otraCara() {
    // Starts from the first face and changes three members, so the update row cannot pass with the
    // bytes of the create row. It also brings in a zero and two-digit values.
    net::Avatar a = unaCara();
    a.ojos = "0";
    a.cabello = "11";
    a.amuleto = "10";
    return a;
}

// "Ñandú José" encodes as %C3%91and%C3%BA+Jos%C3%A9.
const std::vector<Case>& cases() {
    // Built on first use, so it is ready whichever comes first, the parameter generator or the
    // coverage test. A new script in the catalogue needs a row here. Rows with an empty body stand
    // for calls without form fields.
    static const std::vector<Case> all = {
        {"grabarUsuarioNuevo.php", RETURNS(grabarUsuarioNuevo(kId)), "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"actualizarDatosUsuario.php", SENDS(actualizarDatosUsuario(kId, "Ñandú José", 0, -2, "11", 61, 3, 12)),
         "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&nombre=%C3%91and%C3%BA+Jos%C3%A9&estrellas=0&puntaje=-2"
         "&avatar=11&level=61&tijeras=3&bombas=12"},
        {"actualizarEstrellas.php", SENDS(actualizarEstrellas(kId, 0)),
         "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&estrellas=0"},
        {"RedActualizarNormal.php", SENDS(RedActualizarNormal(kId, 5, 2147483647)),
         "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&estrellas=5&puntaje=2147483647"},
        {"leerDatosUsuario.php", RETURNS(leerDatosUsuario(kId)), "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"leerDatosUsuario2.php", RETURNS(leerDatosUsuario2(kRival)), "usuario=0a1b2c3d4e5f60718293a4b5c6d7e8f9"},
        {"seleccionarUnUsuarioAlAzar.php", RETURNS(seleccionarUnUsuarioAlAzar(kId)),
         "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"consultarDatosDeUnPlayer.php", RETURNS(consultarDatosDeUnPlayer(kRival)),
         "idplayer=0a1b2c3d4e5f60718293a4b5c6d7e8f9"},
        {"leerNivel.php", RETURNS(leerNivel(kId)), "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},

        {"traerTodasLasPreguntas0822.php", RETURNS(traerTodasLasPreguntas0822()), ""},
        {"traerTodasLasRespuestas0822.php", RETURNS(traerTodasLasRespuestas0822()), ""},
        {"mostrarPregunta.php", RETURNS(mostrarPregunta(true, "12", "30")), "levell=12"},
        {"recuperarLetras.php", RETURNS(recuperarLetras("417")), "pregunta=417"},
        {"traerRespuestasIncorrectas.php", RETURNS(traerRespuestasIncorrectas("417")), "idpregunta=417"},
        {"guardarPalabraIncorrecta.php", SENDS(guardarPalabraIncorrecta("417", "pingüino & té=sí", kId)),
         "idpregunta=417&incorrecta=ping%C3%BCino+%26+t%C3%A9%3Ds%C3%AD&idplayer=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},

        {"crearAvatar.php", SENDS(crearAvatar(unaCara())),
         "idplayer=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&ojos=1&cabello=2&nariz=3&oreja=4&boca=5&colorbody=6"
         "&fondo=7&sombrero=8&amuleto=9"},
        {"actualizarAvatar.php", SENDS(actualizarAvatar(otraCara())),
         "idplayer=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&ojos=0&cabello=11&nariz=3&oreja=4&boca=5&colorbody=6"
         "&fondo=7&sombrero=8&amuleto=10"},
        {"leerAvatares2.php", RETURNS(leerAvatares2(kId)), "idplayer1=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},

        {"posicionPersonaje.php", RETURNS(posicionPersonaje(kId)), "usuario=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"posicionesPersonajesDeArriba.php", RETURNS(posicionesPersonajesDeArriba("1500")), "puntaje=1500"},
        {"posicionesPersonajeDeAbajo.php", RETURNS(posicionesPersonajeDeAbajo("1500")), "puntaje=1500"},
        {"posicionesLasMejores.php", RETURNS(posicionesLasMejores()), ""},
        {"buscarMejoresPosiciones.php", RETURNS(buscarMejoresPosiciones()), ""},
        {"buscarPosicionesArriba11042022.php", RETURNS(buscarPosicionesArriba11042022(0)), "puntaje=0"},
        {"buscarPosicionesAbajo11042022.php", RETURNS(buscarPosicionesAbajo11042022(-2)), "puntaje=-2"},
        {"obtenerAmigosyContrincantes.php", RETURNS(obtenerAmigosyContrincantes(kId)),
         "idplayer=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},

        {"resLeeultimoIDPregunta.php", RETURNS(resLeeultimoIDPregunta()), ""},
        {"resGrabarNuevaPregunta.php", RETURNS(resGrabarNuevaPregunta("5001", "¿Qué llevas a la playa?")),
         "id=5001&pregunta=%C2%BFQu%C3%A9+llevas+a+la+playa%3F"},
        {"resGrabarRespuestas.php", RETURNS(resGrabarRespuestas("5001", "sombrilla")),
         "pregu=5001&pala=sombrilla&valor=58"},

        {"RedBuscarContrincante.php", RETURNS(RedBuscarContrincante(kId)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"RedGrabarRegistro.php", SENDS(RedGrabarRegistro(kId, 0, "17", "Begoña")),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&posicion1=0&avatar1=17&nombre1=Bego%C3%B1a"},
        {"RedBloquearTorneo.php", SENDS(RedBloquearTorneo("88")), "id=88"},
        {"RedCancelarMiSolicitud.php", SENDS(RedCancelarMiSolicitud(kId, 4)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&posicion1=4"},
        {"RedVerificarABIERTO.php", RETURNS(RedVerificarABIERTO("88")), "id=88"},
        {"RedConfirmarPartida.php", SENDS(RedConfirmarPartida("88", kId, "17", "Begoña", "3")),
         "idDesafio=88&jugador2recibe=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&avatar2=17&nombre2=Bego%C3%B1a&posicion2=3"},
        {"RedObtenerDatosTorneo.php", RETURNS(RedObtenerDatosTorneo("88")), "idDesafio=88"},
        {"RedObtenerDatosJugador1.php", RETURNS(RedObtenerDatosJugador1(kId, "2")),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&posicion1=2"},
        {"RedObtenerDatosJugador2.php", RETURNS(RedObtenerDatosJugador2(kRival, "5")),
         "jugador2recibe=0a1b2c3d4e5f60718293a4b5c6d7e8f9&posicion2=5"},
        {"RedObtenerSolicitudEnviada.php", RETURNS(RedObtenerSolicitudEnviada(kId, "1")),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&posicion1=1"},
        {"RedLiberarTorneo.php", SENDS(RedLiberarTorneo("88")), "M_idTorneo=88"},
        {"RedactualizarJugada1.php", SENDS(RedactualizarJugada1("12", "3", kId, "88")),
         "M_nivel1=12&M_cantidadJugadas1=3&M_quienjugo=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&M_idTorneo=88"},
        {"RedActualizarJugada2.php", SENDS(RedActualizarJugada2("30", "4", kId, "88")),
         "M_nivel2=30&M_cantidadJugadas2=4&M_quienjugo=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&M_idTorneo=88"},
        {"RedActualizarJugada1SinLevel.php", SENDS(RedActualizarJugada1SinLevel("3", kId, "88")),
         "M_cantidadJugadas1=3&M_quienjugo=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&M_idTorneo=88"},
        {"RedActualizarJugada2SinLevel.php", SENDS(RedActualizarJugada2SinLevel("4", kId, "88")),
         "M_cantidadJugadas2=4&M_quienjugo=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&M_idTorneo=88"},
        {"RedCerrarPartida.php", SENDS(RedCerrarPartida("88")), "M_idTorneo=88"},
        {"RedCerrarTorneoYPonerGanador.php", RETURNS(RedCerrarTorneoYPonerGanador("88", kId)),
         "M_idTorneo=88&idganador=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"RedObtenerAnfitrion.php", RETURNS(RedObtenerAnfitrion("88")), "idDesafio=88"},
        {"RedDevolverSiYaJugo.php", RETURNS(RedDevolverSiYaJugo(kId, "88")),
         "quienjugo=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&id=88"},
        {"redEliminarMisPartidasViejas092022.php", SENDS(redEliminarMisPartidasViejas092022(kId)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redMisPartidasMenos3DiasJugando.php", RETURNS(redMisPartidasMenos3DiasJugando(kId)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redConsultarContrincantePendienteMenos2Min.php", RETURNS(redConsultarContrincantePendienteMenos2Min(kId)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redConsultarMiRegistroPendiente.php", RETURNS(redConsultarMiRegistroPendiente(kId)),
         "jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redActualizarFechaDePendiente.php", SENDS(redActualizarFechaDePendiente("901")), "idpartida=901"},
        {"redActualizarPartidaPrejugando092022.php", SENDS(redActualizarPartidaPrejugando092022("901", kId, "Íñigo")),
         "idpartida=901&jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&nombre1=%C3%8D%C3%B1igo"},
        {"redActualizarPartidaPrejugandoAJugando.php", SENDS(redActualizarPartidaPrejugandoAJugando("901", kId)),
         "idpartida=901&jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redActualizarPartidaAPendiente.php", SENDS(redActualizarPartidaAPendiente("901", kId)),
         "idpartida=901&jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6"},
        {"redCrearPartidaPendiente.php", SENDS(redCrearPartidaPendiente("901", kId, "Íñigo")),
         "idpartida=901&jugador1solicita=9f1c0e7a2b3d4c5e6f708192a3b4c5d6&nombre1=%C3%8D%C3%B1igo"},
    };
    return all;
}

// The field names of an encoded body, in order.
std::vector<std::string> namesOf(const std::string& body) {
    // Repeated names are kept and the order is that of the body, since the caller compares the
    // result with the catalogue's field list position by position. For example
    // "pregu=5001&pala=sombrilla&valor=58" gives pregu, pala, valor.
    std::vector<std::string> names;
    for (const auto& [name, value] : testsupport::decodeForm(body)) names.push_back(name);
    return names;
}

TEST(TypedCalls, TheTableCoversEveryScriptOfTheCatalogueOnce) {
    // A multiset keeps duplicates: a script listed twice counts 2 and a forgotten one counts 0,
    // and both differ from the 1 expected below. A plain set would hide the double.
    std::multiset<std::string> inTable;
    for (const Case& c : cases()) inTable.insert(c.script);
    for (const net::Script& s : net::kScripts) EXPECT_EQ(inTable.count(std::string(s.name)), 1u) << s.name;
    // Once each catalogue name is known to occur exactly once, equal sizes leave no room for a row
    // whose script is not in the catalogue.
    EXPECT_EQ(inTable.size(), net::kScripts.size());
}

// The fixture holds no state. The test body makes its own FakeNet, so a row starts with an empty
// wire and cannot see the requests of another row.
class EveryScript : public ::testing::TestWithParam<Case> {};

// Runs one row through the real Api and Client onto the recording wire, then checks the request's
// bytes against the row and its method, field names and style against the catalogue entry.
TEST_P(EveryScript, SendsItsExactFormInItsStyle) {
    const Case& c = GetParam();
    const net::Script* script = net::findScript(c.script);
    // Has to be an ASSERT, since the entry is dereferenced from here on; a misspelt script name
    // ends the test at this point.
    ASSERT_NE(script, nullptr);
    FakeNet n;
    // The resGrabarRespuestas row expects valor=58, which is this queued value. With the queue
    // empty the fake returns the lower bound, and that row would send valor=1.
    n.random.values = {58};

    std::optional<Request> handle = c.call(n.api);
    // Exactly one request must have started within the call, without a poll from the test. The
    // ASSERT also protects the access to sent[0] below.
    ASSERT_EQ(n.wire->sent.size(), 1u);
    const net::HttpRequest& r = n.wire->sent[0].request;

    EXPECT_EQ(r.url, std::string("http://127.0.0.1:8080/sondeomax/") + c.script);
    EXPECT_EQ(r.method, script->method);
    EXPECT_EQ(r.body, c.body);
    // Just the first fieldCount entries of the field list belong to the script, so the copy stops
    // there.
    std::vector<std::string> expectedNames(script->fields.begin(), script->fields.begin() + script->fieldCount);
    // A body-less row is compared with an empty list directly, so the result does not hang on how
    // the decoder treats an empty string. The check ties the table to the catalogue: a field
    // renamed in one of them alone fails here.
    EXPECT_EQ(c.body.empty() ? std::vector<std::string>{} : namesOf(r.body), expectedNames);

    // The whole header list is compared, so order matters and an extra header fails too.
    // Content-Type belongs to POST alone. The secret is FakeNet's default, and it may travel over
    // plain http here because the host is a loopback address.
    std::vector<std::string> headers;
    if (script->method == net::Method::Post) headers.push_back("Content-Type: application/x-www-form-urlencoded");
    headers.push_back("Authorization: Bearer s3cr3t");
    EXPECT_EQ(r.headers, headers);
    EXPECT_EQ(r.timeoutSeconds, 15.0);

    // The fake has already answered by now, so the styles differ in what the caller holds: no
    // handle, a finished handle, or a handle that needs one more poll.
    switch (script->style) {
        case net::Style::SendOnly:
            EXPECT_FALSE(handle.has_value()) << "send-only calls give no handle";
            break;
        case net::Style::Blocking:
            ASSERT_TRUE(handle.has_value());
            // The test has not polled, so the blocking call must have taken in the reply itself
            // before returning.
            EXPECT_TRUE(handle->done()) << "a blocking call returns finished";
            EXPECT_EQ(handle->text(), R"({"list":[]})");
            break;
        case net::Style::Awaited:
            ASSERT_TRUE(handle.has_value());
            // The reply is already there, yet the handle stays open until the poll below delivers
            // it.
            EXPECT_FALSE(handle->done()) << "an awaited call returns at once";
            n.client.poll();
            EXPECT_TRUE(handle->done());
            EXPECT_EQ(handle->error(), "");
            break;
    }
    // A handle must name the script it was made for. Without a handle both sides are the row's own
    // script.
    EXPECT_EQ(handle ? handle->script() : c.script, c.script);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScript, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so the name is cut at the dot: "leerNivel.php"
                             // becomes "leerNivel". The names must also be unique, which holds as
                             // long as no script has two rows.
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

// The first argument picks which of the two tags is sent, under the same field name. The table
// covers true, which sends the first tag, 12; this covers false, which sends the second, 30.
TEST(TypedCalls, MostrarPreguntaAsksWithTheGuestsLevelTagWhenNotTheHost) {
    FakeNet n;
    n.api.mostrarPregunta(false, "12", "30");
    ASSERT_EQ(n.wire->sent.size(), 1u);
    EXPECT_EQ(n.wire->sent[0].request.body, "levell=30");
}

TEST(TypedCalls, EachStoredAnswerDrawsItsOwnValorFrom1To58) {
    FakeNet n;
    // Two different values in the queue show that the second call draws again and does not reuse
    // the first number.
    n.random.values = {1, 41};
    n.api.resGrabarRespuestas("5001", "arena");
    n.client.poll();
    n.api.resGrabarRespuestas("5001", "sol");
    n.client.poll();
    ASSERT_EQ(n.wire->sent.size(), 2u);
    EXPECT_EQ(n.wire->sent[0].request.body, "pregu=5001&pala=arena&valor=1");
    EXPECT_EQ(n.wire->sent[1].request.body, "pregu=5001&pala=sol&valor=41");
    // [1, 59): 58 included, 59 never
    EXPECT_EQ(n.random.asked, (std::vector<std::pair<int, int>>{{1, 59}, {1, 59}}));
}

// The Api is built without a random source, so its own default draw is tested here, which the
// fixed values of the other tests do not reach.
TEST(TypedCalls, WithoutAnInjectedRandomValorStillStaysWithin1To58) {
    // The client takes ownership of the transport, so the test keeps its own share of the wire to
    // read the requests from.
    auto wire = std::make_shared<nettest::FakeWire>();
    net::Client client({}, std::make_unique<nettest::FakeTransport>(wire));
    net::Api api(client);
    std::set<int> seen;
    // 3000 draws make a chance failure negligible: with an even draw, one given value is missed
    // with probability (57/58)^3000, about 2e-23, and any of the 58 with about 1e-21.
    for (int i = 0; i < 3000; ++i) {
        api.resGrabarRespuestas("1", "x");
        client.poll();
    }
    for (const auto& s : wire->sent) {
        const std::string& b = s.request.body;
        // valor is the last field, so the number is what follows the last equals sign:
        // "pregu=1&pala=x&valor=58" gives 58.
        seen.insert(std::stoi(b.substr(b.rfind('=') + 1)));
    }
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 58);
    // With 1 as the smallest and 58 as the largest, 58 distinct integers mean that no value in
    // between was skipped.
    EXPECT_EQ(seen.size(), 58u);
}

}  // namespace
