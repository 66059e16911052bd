// Online matches over the fake server: the manager's match reads and sends, the match list's
// slots, search and automatic lists, the board's set-up, die and walk, and the match question's
// keyboard and panels.
#include <map>
#include <optional>

#include "engine/preferences.h"
#include "game/ads/red.h"
#include "game/manager/pantallas.h"
#include "game/manager/vistas.h"
#include "game/map/contenedorLevelScript.h"
#include "game/match/buscarAutomaticScript.h"
#include "game/match/buscarDesafioScript.h"
#include "game/match/cuadroOponenteScript.h"
#include "game/match/dadoScript.h"
#include "game/match/preguntaRed.h"
#include "game/match/tableroRed.h"
#include "juego_fixture.h"
#include "tests/support/form.h"

namespace juegotest {
namespace {

// The two ids are distinct 32-character hex strings, so a request body or record field that holds
// the wrong side's id fails a comparison at once. Both end up in JSON and form bodies as they
// stand, because they contain nothing that needs escaping.
constexpr const char* kYo = "0123456789abcdef0123456789abcdef";
constexpr const char* kRival = "fedcba9876543210fedcba9876543210";

// A reply list of records, every member written by name.
template <class R>
std::string lista(const std::vector<R>& filas) {
    // Builds the reply body by hand. Values are copied between the quotes without escaping, so a
    // record given to this helper must not hold a double quote or a backslash. An empty vector
    // gives {"list":[]}, the same body contestar sends for a script with no replies set.
    std::string s = R"({"list":[)";
    for (std::size_t i = 0; i < filas.size(); ++i) {
        s += i ? ",{" : "{";
        bool primero = true;
        for (const auto& m : net::membersOf<R>()) {
            // Each member is written as a string, even when it is empty or holds a number. A
            // record with id 41 therefore starts {"id":"41", and the comma goes before every
            // member but the first, so none is left hanging before the closing brace.
            s += (primero ? "\"" : ",\"") + std::string(m.name) + "\":\"" + filas[i].*m.field + "\"";
            primero = false;
        }
        s += "}";
    }
    return s + "]}";
}

// Wraps one value in the one-row reply that the yes/no queries read: existe("0") gives a list with
// a single record whose existe is "0".
std::string existe(const std::string& n) { return lista(std::vector<net::Eexiste>{{.existe = n}}); }

// A match in play: the player hosting it against the rival, both on square 1.
net::Desafioo unaPartida() {
    // The paired values differ between the two sides (scores 120 and 80, levels 4 and 9, plays 2
    // and 3, avatars 3 and 7), so code that reads the wrong side shows up in the expectations.
    // Tests that need another situation change a copy of this record, mostly the two player ids.
    return net::Desafioo{.id = "41", .jugador1solicita = kYo, .jugador2recibe = kRival, .jugador1puntaje = "120",
                         .jugador1nivel = "4", .jugador2puntaje = "80", .jugador2nivel = "9", .quienjugo = "NADIE",
                         .cantidadjugadas1 = "2", .cantidadjugadas2 = "3", .posicion1 = "1", .posicion2 = "2",
                         .avatar1 = "3", .avatar2 = "7", .nombre1 = "Ana", .nombre2 = "Beto"};
}

// Gives the list queries the same match in the row type they read, so what the tests expect of a
// row, such as Beto as second name or level 9, still comes from unaPartida.
net::Partida comoPartida(const net::Desafioo& d) { return net::recordAs<net::Partida>(d); }

// What a screen part of the manager's reads was told.
class partePrueba : public engine::Behaviour,
                    public game::casillaDePartida,
                    public game::buscadorDePartida,
                    public game::desafioDePartida {
public:
    // An optional keeps "not told yet" apart from "told false". The confirmation test relies on
    // this: confirmado must still be empty while the reads go on, and hold a value once they end.
    std::optional<bool> enviada;
    std::optional<net::Desafioo> partida;
    bool anfitrion = false;
    // Counts calls instead of setting a flag, so a test sees both a missing call and a repeated
    // one. The component outlives a loop pass, so the test sets it back to 0 itself.
    int turnos = 0;
    int sinOponentes = 0;
    std::optional<bool> confirmado;
    void ponerSolicitudEnviada(bool e) override { enviada = e; }
    void completarDesdeServidor(const net::Desafioo& p, bool a) override {
        partida = p;
        anfitrion = a;
    }
    void leTocaJugar() override { ++turnos; }
    void noHuboOponentes() override { ++sinOponentes; }
    void desafioConfirmado(bool c) override { confirmado = c; }
};

class Partidas : public JuegoTest {
protected:
    // Sets up the player as Ana with kYo and avatar 3, the identity the expected request bodies
    // spell out. The wire's responder captures this fixture and looks in colas at the moment of
    // each request, so a reply set in the middle of a test applies from the next request on.
    Partidas() {
        m->jugador.idPlayer = kYo;
        m->jugador.nombreUsuario = "Ana";
        m->jugador.avatar = "3";
        m->pregunta.cantidadMaxLetra = 16;  // the start screen's setting
        red.wire->responder = [this](const net::HttpRequest& r) { return contestar(r); };
        // The object must be called slot1: the manager's slot reads are given the position "1" and
        // deliver to the screen part with that name. A read for position "7" finds none in this
        // scene.
        rt.scenes().add("Prueba", [](engine::Scene& s) { s.create("slot1").add<partePrueba>(); });
    }

    // Replies by script; a queue gives its replies in turn and repeats its last.
    net::HttpReply contestar(const net::HttpRequest& r) {
        // Keeps what follows the last slash as the key into colas. With no slash in the url, rfind
        // gives npos, npos + 1 wraps to 0, and the whole url becomes the key.
        const std::string script = r.url.substr(r.url.rfind('/') + 1);
        auto it = colas.find(script);
        // A script with nothing queued answers 200 with an empty list. Tests therefore set up just
        // the replies they care about, and the other requests of a scene read as "no records"
        // rather than as a failed connection.
        if (it == colas.end() || it->second.empty()) return {"", 200, R"({"list":[]})"};
        net::HttpReply rep = it->second.front();
        // The last reply stays in the queue. With replies A, B and C, the first request gets A,
        // the second B, and the third and later ones C, so a poll that reads more often than
        // planned still gets an answer.
        if (it->second.size() > 1) it->second.erase(it->second.begin());
        return rep;
    }
    // Replaces whatever was queued for the script with a single reply, which then answers all its
    // requests until the queue is set again.
    void responder(const std::string& script, std::string cuerpo) { colas[script] = {{"", 200, std::move(cuerpo)}}; }
    void encolar(const std::string& script, std::vector<std::string> cuerpos) {
        colas[script].clear();
        for (std::string& c : cuerpos) colas[script].push_back({"", 200, std::move(c)});
    }
    // Status 0 with an error text stands for a request that got no HTTP answer at all. rehusar
    // stands for the other kind of failure, a server that did answer, with an error status. The
    // close of a won match treats the two differently.
    void caido(const std::string& script) { colas[script] = {{"Couldn't connect to server", 0, ""}}; }
    void rehusar(const std::string& script, long status) {
        colas[script] = {{"HTTP " + std::to_string(status), status, R"({"error":"no"})"}};
    }
    // A field that is absent becomes "<missing>", so it fails a comparison visibly and is not
    // mistaken for a field sent empty.
    static std::string campo(const std::string& cuerpo, const std::string& nombre) {
        return testsupport::formField(cuerpo, nombre).value_or("<missing>");
    }
    // Loads the test scene on the first call and hands back the same component on later ones, as
    // long as that scene stays open. What the component was told remains on it between calls,
    // which is why the loops below reset a member before each case.
    partePrueba& parte() {
        if (rt.scene().name() != "Prueba") {
            rt.loadSceneNow("Prueba");
            rt.runFrame();
        }
        return rt.scene().find<partePrueba>("slot1");
    }
    // Runs the game clock until `segundos` after `desde`.
    void hasta(double desde, double segundos) {
        while (rt.time() < desde + segundos - 1e-9) rt.runFrame();
    }
    // The ASSERT returns from this helper alone, not from the test that called it. The extra frame
    // runs before the clock is advanced, so the scene has started by the time the seconds are
    // counted.
    void abrir(const char* escena, double segundos) {
        ASSERT_TRUE(rt.loadSceneNow(escena));
        rt.runFrame();
        rt.runFor(segundos);
    }

    // Queued replies by script name. Clearing the map puts all scripts back to the empty list.
    std::map<std::string, std::vector<net::HttpReply>> colas;
};

// ---- the manager's reads and sends ---------------------------------------------------------------

TEST_F(Partidas, AConfirmedChallengeCountsOnlyOnceItsRecordNamesThePlayerAsGuest) {
    // The three replies are a record with no guest yet, a page that is not JSON, and the record
    // with the player as guest. Neither of the first two may end the wait: the challenge is
    // confirmed by the third read, and a failed read costs one try, no more.
    partePrueba& p = parte();
    net::Desafioo ofrecida = unaPartida();
    ofrecida.jugador1solicita = kRival;
    ofrecida.jugador2recibe = "";
    net::Desafioo mia = ofrecida;
    mia.jugador2recibe = kYo;
    mia.nombre2 = "Ana";
    // Read before the server applied it, then read as the player's.
    encolar("RedObtenerDatosTorneo.php", {lista(std::vector{ofrecida}), "<html>", lista(std::vector{mia})});
    const double inicio = rt.time();
    p.startRoutine(m->redConfirmarPartida("41", "2", &p));
    // Checked before any frame has run, so the confirmation is sent as soon as the routine starts
    // and the reads follow it.
    EXPECT_EQ(cuerpos("RedConfirmarPartida.php"),
              std::vector<std::string>{"idDesafio=41&jugador2recibe=" + std::string(kYo) + "&avatar2=3&nombre2=Ana&posicion2=2"});
    // With reads 0.5 s apart the third falls at about 1.0 s. Looking at 0.95 s and again at 1.1 s
    // pins the spacing from both sides, and the small margins allow for the length of a frame.
    hasta(inicio, 0.95);
    EXPECT_FALSE(p.confirmado) << "reads 0.5 s apart in game time";
    hasta(inicio, 1.1);
    ASSERT_TRUE(p.confirmado);
    EXPECT_TRUE(*p.confirmado);
    // Three reads and no more: polling stops with the first record that names the player as guest.
    EXPECT_EQ(cuerpos("RedObtenerDatosTorneo.php").size(), 3u);
    EXPECT_EQ(m->partida.M_idTorneo, "41");
    EXPECT_EQ(m->partida.M_idPersona1, kRival);
    EXPECT_EQ(m->partida.M_idPersona2, kYo);
    EXPECT_EQ(m->partida.M_slot, "2");
    EXPECT_EQ(m->partida.slotActivo, "2");
    EXPECT_EQ(m->partida.M_anfitrion, "NO");
    EXPECT_TRUE(cuerpos("RedLiberarTorneo.php").empty());
}

// The record has a guest from the start, but it is somebody else. The manager does not give up on
// the first such read; it uses all ten, the last at about 4.5 s, and then releases the challenge
// once and clears the offer.
TEST_F(Partidas, AChallengeThatNeverBecomesThePlayersIsReleasedAfterTenReads) {
    partePrueba& p = parte();
    m->partida.posibleIdTorneo = "41";
    m->partida.posibleNombre = "Beto";
    net::Desafioo otra = unaPartida();
    otra.jugador1solicita = kRival;
    otra.jugador2recibe = "99999999999999999999999999999999";  // played by somebody else
    responder("RedObtenerDatosTorneo.php", lista(std::vector{otra}));
    const double inicio = rt.time();
    p.startRoutine(m->redConfirmarPartida("41", "1", &p));
    hasta(inicio, 5);
    ASSERT_TRUE(p.confirmado);
    EXPECT_FALSE(*p.confirmado);
    EXPECT_EQ(cuerpos("RedObtenerDatosTorneo.php").size(), 10u);
    EXPECT_EQ(cuerpos("RedLiberarTorneo.php"), std::vector<std::string>{"M_idTorneo=41"});
    EXPECT_EQ(m->partida.posibleIdTorneo, "");
    EXPECT_EQ(m->partida.posibleNombre, "");
    EXPECT_EQ(m->partida.M_idTorneo, "") << "nothing of that record was taken";
}

TEST_F(Partidas, TheRequestSentCheckCountsAnyNumberButZeroAndReadsNothingElseAsSent) {
    struct Caso {
        const char* respuesta;
        bool enviada;
        bool enElLog;
    };
    // The last case separates a real zero from text that is no number. Both give false, but "uno"
    // is also written to the log, while "0" is a normal answer and leaves no line there.
    const Caso casos[] = {{"2", true, false}, {"1", true, false}, {"0", false, false}, {"uno", false, true}};
    for (const Caso& c : casos) {
        partePrueba& p = parte();
        // parte() returns the same component in each pass, so the answer of the previous case has
        // to be dropped, or the ASSERT below could pass on the old value. The log is one shared
        // instance and is cleared for the same reason.
        p.enviada.reset();
        engine::DebugLog::instance().clear();
        responder("RedObtenerSolicitudEnviada.php", existe(c.respuesta));
        p.startRoutine(m->RedVerificarSolicitudesEnviadas("3", kYo, &p));
        rt.runFrame();
        ASSERT_TRUE(p.enviada) << c.respuesta;
        EXPECT_EQ(*p.enviada, c.enviada) << c.respuesta;
        EXPECT_EQ(enLog("no se pudo leer la solicitud enviada") == 1, c.enElLog) << c.respuesta;
    }
    responder("RedObtenerSolicitudEnviada.php", "<html>");
    partePrueba& p = parte();
    p.startRoutine(m->RedVerificarSolicitudesEnviadas("3", kYo, &p));
    rt.runFrame();
    EXPECT_FALSE(*p.enviada) << "an unreadable reply";
    EXPECT_EQ(cuerpos("RedObtenerSolicitudEnviada.php").back(), "jugador1solicita=" + std::string(kYo) + "&posicion1=3");
}

TEST_F(Partidas, TheWhoseTurnReplyHandsTheTurnOverOnlyOnAZero) {
    // "1" and "x" must both leave the counter at 0: an answer that is not a number does not give
    // the player the turn. The position passed to the call picks the slot on the screen and is not
    // part of the request, which holds just the player and the match id.
    const std::pair<const char*, int> casos[] = {{"0", 1}, {"1", 0}, {"x", 0}};
    for (const auto& [respuesta, turnos] : casos) {
        partePrueba& p = parte();
        p.turnos = 0;
        responder("RedDevolverSiYaJugo.php", existe(respuesta));
        p.startRoutine(m->RedLeTocaONoLeTocaJugarFuncion("41", "1"));
        rt.runFrame();
        EXPECT_EQ(p.turnos, turnos) << respuesta;
    }
    EXPECT_EQ(cuerpos("RedDevolverSiYaJugo.php").back(), "quienjugo=" + std::string(kYo) + "&id=41");
}

TEST_F(Partidas, ASlotsMatchGoesToItsSlotAsHostOrGuestAndNoRecordOrNoSlotIsLogged) {
    partePrueba& p = parte();
    responder("RedObtenerDatosJugador1.php", lista(std::vector{unaPartida()}));
    p.startRoutine(m->RedObtenerDatosJugador1(kYo, "1"));
    rt.runFrame();
    ASSERT_TRUE(p.partida);
    EXPECT_EQ(p.partida->id, "41");
    EXPECT_TRUE(p.anfitrion);
    p.partida.reset();
    // Nothing is queued for the second side's script, so it answers with an empty list. The read
    // after it does get a record but has no slot to give it to. Both cases end in the same kind of
    // log line, numbered by side, and neither may touch slot1.
    p.startRoutine(m->RedObtenerDatosJugador2(kYo, "1"));  // no record on that side
    p.startRoutine(m->RedObtenerDatosJugador1(kYo, "7"));  // no slot 7 on the screen
    rt.runFrame();
    EXPECT_FALSE(p.partida);
    EXPECT_EQ(enLog("no hay registros 2"), 1);
    EXPECT_EQ(enLog("no hay registros 1"), 1);
}

TEST_F(Partidas, TheListQueriesReplaceTheirListsAndTheThreeDayListStartsEmpty) {
    partePrueba& p = parte();
    // The manager keeps these lists flat, 16 entries to a record: three rows give 48 entries, one
    // gives 16 and two give 32. VistaPartida turns a record's number back into its fields. A
    // change to the number of fields in net::Partida would change all these sizes.
    const net::Partida una = comoPartida(unaPartida());
    responder("redMisPartidasMenos3DiasJugando.php", lista(std::vector{una, una, una}));
    p.startRoutine(m->RedMisPartidasMenos3DiasJugandoFuncion());
    rt.runFrame();
    EXPECT_EQ(m->listas.listaDeMisPartidasJugando.size(), 48u);
    EXPECT_EQ(game::VistaPartida(m->listas.listaDeMisPartidasJugando, 2).partida().nombre2, "Beto");
    responder("redMisPartidasMenos3DiasJugando.php", lista(std::vector{una}));
    p.startRoutine(m->RedMisPartidasMenos3DiasJugandoFuncion());
    rt.runFrame();
    EXPECT_EQ(m->listas.listaDeMisPartidasJugando.size(), 16u) << "replaced, not added to";
    // The two queries differ when a reply cannot be read. The three-day list is emptied before its
    // answer is known and so stays empty, while the pending-rival list is replaced only by a
    // readable answer and keeps its 32 entries.
    responder("redMisPartidasMenos3DiasJugando.php", "<html>");
    p.startRoutine(m->RedMisPartidasMenos3DiasJugandoFuncion());
    rt.runFrame();
    EXPECT_TRUE(m->listas.listaDeMisPartidasJugando.empty());

    responder("redConsultarContrincantePendienteMenos2Min.php", lista(std::vector{una, una}));
    p.startRoutine(m->RedConsultarContrincantePendienteMenos2MinFuncion());
    rt.runFrame();
    EXPECT_EQ(m->listas.listaContrincantePendiente.size(), 32u);
    responder("redConsultarContrincantePendienteMenos2Min.php", "<html>");
    p.startRoutine(m->RedConsultarContrincantePendienteMenos2MinFuncion());
    rt.runFrame();
    EXPECT_EQ(m->listas.listaContrincantePendiente.size(), 32u) << "an unreadable reply leaves it as it was";
}

TEST_F(Partidas, AFailedSearchClearsTheOfferAndANewSearchReleasesTheHoldOfTheLastOne) {
    partePrueba& p = parte();
    responder("RedBuscarContrincante.php",
              lista(std::vector<net::Oponente>{{.id = "41", .jugador1solicita = kRival, .avatar1 = "7", .nombre1 = "Beto"}}));
    // The first search finds challenge 41, stores it as the offer and places a hold on it at the
    // server. That hold has to be given back, which the second search does before it has any offer
    // of its own.
    p.startRoutine(m->buscarOponentes(&p));
    rt.runFrame();
    EXPECT_EQ(m->partida.posibleIdTorneo, "41");
    EXPECT_EQ(m->partida.posibleOponente, kRival);
    EXPECT_EQ(m->partida.posibleAvatar, "7");
    EXPECT_EQ(m->partida.posibleNombre, "Beto");
    EXPECT_EQ(cuerpos("RedBloquearTorneo.php"), std::vector<std::string>{"id=41"});

    responder("RedBuscarContrincante.php", R"({"list":[]})");
    p.startRoutine(m->buscarOponentes(&p));
    rt.runFrame();
    // The id released is the one from the first search. The second one found nobody, so the offer
    // is left empty, the caller hears noHuboOponentes once, and no second hold is placed.
    EXPECT_EQ(cuerpos("RedLiberarTorneo.php"), std::vector<std::string>{"M_idTorneo=41"});
    EXPECT_EQ(m->partida.posibleIdTorneo, "");
    EXPECT_EQ(m->partida.posibleNombre, "");
    EXPECT_EQ(p.sinOponentes, 1);
    EXPECT_EQ(enLog("A1 - No hubo oponentes"), 1);
    EXPECT_EQ(cuerpos("RedBloquearTorneo.php").size(), 1u) << "no hold without a challenge";
}

TEST_F(Partidas, ASquarePastTheBoardGoesToTheServerAsTheLastSquare) {
    m->partida.M_idTorneo = "41";
    // The board ends at square 76. Levels up to 76 go out unchanged and 80 goes out as 76. Both
    // sides are sent in each pass because host and guest have separate calls, each reading its own
    // level field.
    const std::pair<const char*, const char*> casos[] = {{"13", "13"}, {"76", "76"}, {"80", "76"}};
    for (const auto& [nivel, enviado] : casos) {
        m->partida.M_nivel2 = nivel;
        m->partida.M_cantidadJugadas2 = "5";
        m->redActualizarJugada2();
        m->partida.M_nivel1 = nivel;
        m->redActualizarJugada1();
        rt.runFrame();
        EXPECT_EQ(campo(cuerpos("RedActualizarJugada2.php").back(), "M_nivel2"), enviado) << nivel;
        EXPECT_EQ(campo(cuerpos("RedactualizarJugada1.php").back(), "M_nivel1"), enviado) << nivel;
    }
    EXPECT_EQ(cuerpos("RedActualizarJugada2.php").back(),
              "M_nivel2=76&M_cantidadJugadas2=5&M_quienjugo=" + std::string(kYo) + "&M_idTorneo=41");
}

TEST_F(Partidas, AWonMatchsCloseIsTriedThreeTimesAndWaitsInThePreferencesUntilTheServerAnswers) {
    m->partida.M_idTorneo = "41";
    caido("RedCerrarTorneoYPonerGanador.php");
    // The tries fall at about 0, 1 and 2 s. One request at 0.9 s and two at 1.05 s show the
    // spacing, and three at 6 s show that the tries stop there. The match id is in the preferences
    // from the first frame on, so the close is not lost if all three fail.
    const double inicio = rt.time();
    m->RedCerrarJuegoYPonerGanador();
    rt.runFrame();
    EXPECT_EQ(rt.prefs().getString(game::pref::cierrePendienteP), "41");
    hasta(inicio, 0.9);
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php").size(), 1u);
    hasta(inicio, 1.05);
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php").size(), 2u) << "1 s apart";
    hasta(inicio, 6);
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php").size(), 3u);
    EXPECT_EQ(rt.prefs().getString(game::pref::cierrePendienteP), "41") << "kept for later";

    // The list sends it when it opens: an answer ends it.
    responder("RedCerrarTorneoYPonerGanador.php", "");
    // The current match id is emptied so that the 41 in the next request can come from nowhere but
    // the preferences. An empty body with status 200 is enough of an answer to remove the stored
    // id.
    m->partida.M_idTorneo = "";
    m->enviarCierrePendiente();
    rt.runFrame();
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php").back(), "M_idTorneo=41&idganador=" + std::string(kYo));
    EXPECT_EQ(rt.prefs().getString(game::pref::cierrePendienteP), "");

    // A refusal (the match is no longer in play) ends the tries at once.
    m->partida.M_idTorneo = "42";
    rehusar("RedCerrarTorneoYPonerGanador.php", 409);
    // The bodies of earlier tries are still in the record, so the new ones are counted from here.
    // Four seconds would have room for all three tries; exactly one more request shows that a 409
    // is taken as final, unlike a connection that fails.
    const std::size_t antes = cuerpos("RedCerrarTorneoYPonerGanador.php").size();
    m->RedCerrarJuegoYPonerGanador();
    rt.runFor(4);
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php").size(), antes + 1);
    EXPECT_EQ(rt.prefs().getString(game::pref::cierrePendienteP), "");
}

TEST_F(Partidas, TheMatchAnswersWithoutARowAreAFailedRead) {
    responder("mostrarPregunta.php", R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})");
    // The question itself reads well and just its answers come back empty. An empty list is
    // treated like an unreadable reply and asked for again, ten times in all, because a board
    // without answers could not be won.
    responder("recuperarLetras.php", R"({"list":[]})");
    m->partida.M_nivel2 = "9";
    abrir(game::escena::RedJuego, 6.5);
    EXPECT_EQ(cuerpos("recuperarLetras.php").size(), 10u);
    EXPECT_EQ(d("active avisoPreguntaRed"), "yes") << "no board: the notice";
    EXPECT_EQ(d("active Perdedor1"), "no") << "and no strike";
    rt.runFor(2.5);
    EXPECT_EQ(rt.scene().name(), game::escena::RedBuscarOponente);
}

// ---- the match list ------------------------------------------------------------------------------

class Lista : public Partidas {
protected:
    void abrirLista(double segundos = 1) { abrir(game::escena::RedBuscarOponente, segundos); }
    // Finds the slot by its object name, so n is the number in the name and starts at 1.
    game::cuadroOponenteScript& slot(int n) {
        return rt.scene().find<game::cuadroOponenteScript>("slot" + std::to_string(n));
    }
};

// quienjugo is either a literal server value or one of the words yo and rival, which the test
// turns into the matching id. estado and play are what the slot must show for it.
struct CasoSlot {
    const char* nombre;
    bool anfitrion;  // the player hosts the match (else he is its guest)
    const char* quienjugo;
    const char* estado;
    bool play;
};

class SlotDisplay : public Lista, public ::testing::WithParamInterface<CasoSlot> {};

// Only the two ids are swapped for the guest cases, not names, scores or plays. The player then
// sits on side 2: his score is 80, his plays are 3, and the opponent shown is the host, with Ana's
// name and avatar 3. Each role is read through its own script, and the other script answers with
// an empty list.
TEST_P(SlotDisplay, TheMatchBoxTakesTheSlotWithTheOpponentAndWhoseTurnItIs) {
    const CasoSlot& c = GetParam();
    net::Desafioo p = unaPartida();
    if (!c.anfitrion) std::swap(p.jugador1solicita, p.jugador2recibe);
    p.quienjugo = std::string(c.quienjugo) == "yo" ? kYo : std::string(c.quienjugo) == "rival" ? kRival : c.quienjugo;
    responder(c.anfitrion ? "RedObtenerDatosJugador1.php" : "RedObtenerDatosJugador2.php", lista(std::vector{p}));
    abrirLista();
    EXPECT_EQ(d("active cuadroOponente1"), "yes");
    EXPECT_EQ(d("active botonAgregar1"), "no") << "the box replaces the add button";
    EXPECT_EQ(d("active solicitudEnviada1"), "no") << "and the marker";
    EXPECT_EQ(d("text nombreOponente1"), c.anfitrion ? "Beto" : "Ana");
    EXPECT_EQ(d("text tuPuntaje1"), std::string("Tu Puntaje: ") + (c.anfitrion ? "120" : "80"));
    EXPECT_EQ(d("text puntajeOponente1"), std::string("Puntaje Oponente: ") + (c.anfitrion ? "80" : "120"));
    EXPECT_EQ(d("text jugadasMias1"), c.anfitrion ? "2" : "3");
    EXPECT_EQ(d("text jugadasDelOponente1"), c.anfitrion ? "3" : "2");
    EXPECT_EQ(d("text estado1"), c.estado);
    EXPECT_EQ(d("active botonPlay1"), c.play ? "yes" : "no");
    EXPECT_EQ(rt.scene().find<engine::Image>("imagenOponente1").picture, c.anfitrion ? "avatar_numerado_7" : "avatar_numerado_3");
    EXPECT_FALSE(slot(1).VerificarSiEstaLibre());
}

// "NADIE" gives the turn to either role, so a match in which nobody has played can be started by
// both sides. After that, the player waits while the last play is his own and may play once it is
// the rival's.
INSTANTIATE_TEST_SUITE_P(Turns, SlotDisplay,
                         ::testing::Values(CasoSlot{"HostNobodyPlayed", true, "NADIE", "TU TURNO", true},
                                           CasoSlot{"GuestNobodyPlayed", false, "NADIE", "TU TURNO", true},
                                           CasoSlot{"HostPlayedLast", true, "yo", "TURNO DEL OPONENTE", false},
                                           CasoSlot{"GuestPlayedLast", false, "yo", "TURNO DEL OPONENTE", false},
                                           CasoSlot{"RivalPlayedLast", true, "rival", "TU TURNO", true}),
                         [](const ::testing::TestParamInfo<CasoSlot>& i) { return std::string(i.param.nombre); });

TEST_F(Lista, ASlotWhoseRecordNamesOtherPlayersKeepsItsBoxHiddenAndAnOfferShowsTheMarker) {
    // A record does come back for the slot, but with the player on neither side. It must count as
    // no match: the box stays hidden and the add button remains usable for the offer that follows.
    net::Desafioo ajena = unaPartida();
    ajena.jugador1solicita = kRival;
    ajena.jugador2recibe = "99999999999999999999999999999999";
    responder("RedObtenerDatosJugador1.php", lista(std::vector{ajena}));
    abrirLista();
    EXPECT_EQ(d("active cuadroOponente1"), "no");
    EXPECT_EQ(d("active botonAgregar1"), "yes");

    EXPECT_EQ(d("press botonAgregar1"), "");
    EXPECT_EQ(d("active solicitudEnviada1"), "yes");
    EXPECT_EQ(d("press botonCancelar1"), "");
    EXPECT_EQ(d("active botonAgregar1"), "yes");
    EXPECT_FALSE(slot(1).VerificarSiEstaLibre()) << "withdrawn, it counts as held until the list opens again";
    rt.runFrame();
    EXPECT_EQ(cuerpos("RedGrabarRegistro.php"), std::vector<std::string>{"jugador1solicita=" + std::string(kYo) +
                                                                         "&posicion1=1&avatar1=3&nombre1=Ana"});
    EXPECT_EQ(cuerpos("RedCancelarMiSolicitud.php"),
              std::vector<std::string>{"jugador1solicita=" + std::string(kYo) + "&posicion1=1"});
}

TEST_F(Lista, OpeningTheListReleasesAHeldChallengeAndSendsAPendingClose) {
    // State left behind by an earlier visit: an offer still held and a close still unsent. The ids
    // 41 and 40 differ so that the two requests cannot be taken for each other.
    m->partida.posibleIdTorneo = "41";
    m->partida.posibleNombre = "Beto";
    rt.prefs().setString(game::pref::cierrePendienteP, "40");
    abrirLista();
    EXPECT_EQ(cuerpos("RedLiberarTorneo.php"), std::vector<std::string>{"M_idTorneo=41"});
    EXPECT_EQ(m->partida.posibleIdTorneo, "");
    EXPECT_EQ(d("active nuevoDesafio"), "no");
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php"), std::vector<std::string>{"M_idTorneo=40&idganador=" + std::string(kYo)});
    EXPECT_EQ(d("get activarRivalidad"), "true");
}

TEST_F(Lista, WithEverySlotUsedTheSearchAndThePanelsPlayShowTheNoSlotNotice) {
    // The same answer goes to the sent-request check of each slot, so all of them count as taken
    // before the search is pressed.
    responder("RedObtenerSolicitudEnviada.php", existe("1"));
    abrirLista();
    EXPECT_EQ(d("press btnBuscar"), "");
    EXPECT_EQ(d("active mensajeNoHaySlotLibres"), "yes");
    EXPECT_TRUE(cuerpos("RedBuscarContrincante.php").empty()) << "no request without a free slot";
    EXPECT_EQ(d("press btnCerrarNoHaySlot"), "");

    // A challenge on offer meets a list that filled up meanwhile: no confirmation into slot 0.
    m->partida.posibleIdTorneo = "41";
    m->partida.posibleNombre = "Beto";
    rt.runFrame();
    EXPECT_EQ(d("text txtNombreDesafio"), "Beto");
    EXPECT_EQ(d("interactable btnBuscar"), "no") << "no search while the panel shows";
    EXPECT_EQ(d("press btnJugarDesafio"), "");
    rt.runFrame();
    EXPECT_TRUE(cuerpos("RedConfirmarPartida.php").empty());
    EXPECT_EQ(cuerpos("RedLiberarTorneo.php"), std::vector<std::string>{"M_idTorneo=41"});
    EXPECT_EQ(m->partida.posibleIdTorneo, "");
    EXPECT_EQ(d("active nuevoDesafio"), "no");
    EXPECT_EQ(d("active mensajeNoHaySlotLibres"), "yes");
}

struct CasoListas {
    // Five matches are the limit that decides whether the pending-rival query runs at all. The
    // cases step over it: with 4 records the query runs and adds its button, with 5 it does not.
    std::size_t partidas;    // records of the three-day list
    std::size_t filas;       // rows laid out
    bool consultaPendientes;  // the two-minute query runs
};

class AutomaticLists : public Lista, public ::testing::WithParamInterface<CasoListas> {};

TEST_P(AutomaticLists, RowsAreLaidOutAndFiveMatchesLeaveNoRoomForAPendingRival) {
    const CasoListas& c = GetParam();
    const net::Partida una = comoPartida(unaPartida());
    responder("redMisPartidasMenos3DiasJugando.php", lista(std::vector<net::Partida>(c.partidas, una)));
    net::Partida pendiente = una;
    // The pending match is hosted by the rival, so the profile lookup further down must ask for
    // kRival and not for the player.
    pendiente.jugador1solicita = kRival;
    responder("redConsultarContrincantePendienteMenos2Min.php", lista(std::vector{pendiente}));
    responder("consultarDatosDeUnPlayer.php",
              lista(std::vector<net::DatoPlayer>{{.id = "7", .usuario = kRival, .nombre = "Beto", .estrellas = "3",
                                                  .puntaje = "350", .fechaVideo = "", .level = "4"}}));
    // The two parts of the screen fill at different times. The rows are in place by 3.3 s, and the
    // pending rival, with its profile, is looked for over the following 3.5 s.
    abrirLista(3.3);
    EXPECT_EQ(d("count btnPartidaRed"), std::to_string(c.filas));
    EXPECT_EQ(d("active btnAgregarPartida"), "yes") << "no pending match of the player's own";
    if (c.filas > 0) {
        EXPECT_EQ(d("text txt_nombre1"), "Ana");
        EXPECT_EQ(d("text txt_nivel2"), "9");
        EXPECT_EQ(d("text txt_estado"), "abierto");
        EXPECT_EQ(d("text txt_ganador"), "");
    }
    rt.runFor(3.5);
    EXPECT_EQ(cuerpos("redConsultarContrincantePendienteMenos2Min.php").size(), c.consultaPendientes ? 1u : 0u);
    EXPECT_EQ(d("count btnNuevaPartida"), c.consultaPendientes ? "1" : "0");
    if (c.consultaPendientes) {
        EXPECT_EQ(cuerpos("consultarDatosDeUnPlayer.php"), std::vector<std::string>{"idplayer=" + std::string(kRival)});
        EXPECT_EQ(d("text txtMonedasNuevoOponente"), "350");
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, AutomaticLists,
                         ::testing::Values(CasoListas{0, 0, true}, CasoListas{1, 1, true}, CasoListas{4, 4, true},
                                           CasoListas{5, 5, false}),
                         [](const ::testing::TestParamInfo<CasoListas>& i) {
                             // Names each case by the size of the flat list, 16 entries a record:
                             // 0Entries, 16Entries, 64Entries and 80Entries.
                             return std::to_string(i.param.partidas * 16) + "Entries";
                         });

TEST_F(Lista, TheAddMatchButtonWaitsForThePlayersOwnPendingMatchAndOffersInTheFirstFreeSlot) {
    responder("RedObtenerSolicitudEnviada.php", existe("0"));
    encolar("redConsultarMiRegistroPendiente.php", {lista(std::vector{comoPartida(unaPartida())})});
    abrirLista(3.1);
    EXPECT_EQ(d("active btnAgregarPartida"), "no") << "the player has a pending match";

    // All scripts go back to the empty list, so the player no longer has a pending match. The
    // button still stays hidden at 2.9 s and can be pressed just after 3.1 s: its delay of about 3
    // s does not depend on the answer.
    colas.clear();
    abrirLista(2.9);
    EXPECT_EQ(d("active btnAgregarPartida"), "no") << "the wait is fixed";
    rt.runFor(0.2);
    EXPECT_EQ(d("press btnAgregarPartida"), "");
    EXPECT_EQ(d("active solicitudEnviada1"), "yes");
    rt.runFrame();
    EXPECT_EQ(campo(cuerpos("RedGrabarRegistro.php").back(), "posicion1"), "1");
}

TEST_F(Lista, TheStripShowsFiveOtherPlayersAtMostSkipsEmptyIdsAndThePlayerLast) {
    // Seven people for five places. The third has no id and gets the name SinId below, so it would
    // be noticed if it were shown. Ids are one letter repeated 32 times, chosen by the length of
    // the name: Uno and Dos share theirs and both must still appear. Seis is the sixth valid one
    // and falls off the end.
    std::vector<net::AmigoYEnemigo> gente;
    for (const char* n : {"Uno", "Dos", "", "Tres", "Cuatro", "Cinco", "Seis"})
        gente.push_back({.usuario = *n ? std::string(32, 'a' + static_cast<char>(std::string(n).size())) : "", .nombre = n});
    gente[2].nombre = "SinId";
    responder("obtenerAmigosyContrincantes.php", lista(gente));
    abrirLista(0.5);
    const std::vector<std::string> esperados = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Ana"};
    for (std::size_t i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(d("text txtPersona" + std::to_string(i)), esperados[i]) << i;
    EXPECT_EQ(cuerpos("obtenerAmigosyContrincantes.php"), std::vector<std::string>{"idplayer=" + std::string(kYo)});
    // Avatars are fetched just for the people shown: five others and the player, whose request
    // comes last. SinId and Seis cause none.
    EXPECT_EQ(cuerpos("leerAvatares2.php").size(), 6u) << "five others and the player";
    EXPECT_EQ(cuerpos("leerAvatares2.php").back(), "idplayer1=" + std::string(kYo));
}

TEST_F(Lista, TheStripWaitsTenSecondsForItsFetchAndThenShowsThePlayerAlone) {
    // Replies held back, and frames that do not wait for them.
    red.wire->answerAtOnce = false;
    // The pump polls without blocking, so frames go on while the replies are held back. The
    // strip's own limit then decides: nothing at 9.8 s, and the player alone in the last place,
    // number 5, by 10.3 s.
    rt.setRequestPump(engine::RequestPump{[this] { red.client.poll(); }, nullptr, nullptr});
    ASSERT_TRUE(rt.loadSceneNow(game::escena::RedBuscarOponente));
    rt.runFrame();
    rt.runFor(9.8);
    EXPECT_EQ(d("text txtPersona5"), "") << "still waiting";
    rt.runFor(0.5);
    EXPECT_EQ(d("text txtPersona5"), "Ana");
    EXPECT_EQ(d("text txtPersona0"), "");
}

// ---- the board ---------------------------------------------------------------------------------

class Tablero : public Partidas {
protected:
    // The board of the player as guest on square `casilla`, the host on `rival`.
    void abrirTablero(int casilla, int rival = 5) {
        // Returns after a single frame, before the set-up has finished, so a test can look at the
        // board in that state or replace the reply first. Tests that want to roll run another 0.6
        // s. The plays start at 3, hence the 4 in the requests after one roll.
        m->partida.M_idTorneo = "41";
        m->partida.M_cantidadJugadas2 = "3";
        m->partida.M_nombre1 = "Beto";
        m->partida.M_nombre2 = "Ana";
        m->partida.activarRivalidad = false;
        net::Anfitrioon a{.jugador1solicita = kRival, .jugador2recibe = kYo, .jugador1nivel = std::to_string(rival),
                          .jugador2nivel = std::to_string(casilla)};
        responder("RedObtenerAnfitrion.php", lista(std::vector{a}));
        ASSERT_TRUE(rt.loadSceneNow(game::escena::Redindicadornivel));
        rt.runFrame();
    }
    game::dadoScript& dado() { return rt.scene().find<game::dadoScript>("Dado"); }
    // Gives null when there is no such square. The callers dereference it unchecked, so they must
    // stay within the board's numbering.
    game::contenedorLevelScript* casilla(int n) {
        return rt.scene().findOrNull<game::contenedorLevelScript>("Image" + std::to_string(n));
    }
    // The die stops now on face `cara`, as a spin would.
    void pararEn(int cara) {
        // The press goes through the button, so the roll is subject to the same checks as a
        // player's. Then the spin is ended by hand: the face must be set before frenaMuestra,
        // because that call works the new square out of ran.
        ASSERT_EQ(d("press TirarDadoBtn"), "");
        dado().tiraDados = false;
        dado().ran = cara;
        dado().frenaMuestra();
    }
};

TEST_F(Tablero, TheDieWaitsForTheSetUpAndTakesOneRollAVisit) {
    abrirTablero(10);
    EXPECT_EQ(d("interactable TirarDadoBtn"), "no");
    // Calls the handler directly, past the button's interactable state, to show that the method
    // itself refuses the roll. The same is done again after the first roll, where the single
    // request at the end proves that the second call had no effect.
    rt.scene().find<game::cuadro>("TirarDadoBtn").TiraDados();  // however it is pressed
    EXPECT_EQ(d("get Dado.tiraDados"), "false") << "a roll before the set-up could move the opponent's square";
    rt.runFor(0.6);
    EXPECT_EQ(d("interactable TirarDadoBtn"), "yes");
    EXPECT_EQ(d("get esAnfitrion"), "false");
    // The squares are open up to the player's own: on square 10 the cover of 10 is hidden and that
    // of 11 still shows.
    EXPECT_TRUE(casilla(10)->bloqued && !casilla(10)->bloqued->activeSelf());
    EXPECT_TRUE(casilla(11)->bloqued->activeSelf());
    EXPECT_EQ(d("press TirarDadoBtn"), "");
    EXPECT_EQ(d("press TirarDadoBtn"), "error: \"TirarDadoBtn\" is not interactable");
    EXPECT_EQ(d("interactable btnVolverLista"), "no") << "the way back is before the roll only";
    rt.scene().find<game::cuadro>("TirarDadoBtn").TiraDados();
    rt.runFor(2.1);
    EXPECT_EQ(d("active DadoGigante"), "yes");
    EXPECT_EQ(cuerpos("RedActualizarJugada2SinLevel.php").size(), 1u) << "one roll sent";
}

// One roll: desde and cara are the input, and llega is clipped at the last square while the sum is
// not. The cases sit around the two limits: 74 does not count as the end and 75 does; 73 + 3 lands
// exactly on 76, and 74 + 4 goes past it.
struct CasoTirada {
    int desde;
    int cara;
    int llega;       // the square the piece stops on
    bool alFinal;    // RedLlegoALaFinal
};

class Walk : public Tablero, public ::testing::WithParamInterface<CasoTirada> {};

TEST_P(Walk, ARollHopsSquareBySquareAndTheQuestionIsThatOfTheUnclippedSum) {
    const CasoTirada& c = GetParam();
    abrirTablero(c.desde);
    rt.runFor(0.6);
    pararEn(c.cara);
    // The stored level is the plain sum, even past the board: 74 + 4 gives 78. It is known as soon
    // as the die stops, before the piece moves. The request sent here leaves the level out; just
    // the play count and who played go to the server.
    EXPECT_EQ(d("get M_nivel2"), std::to_string(c.desde + c.cara));
    EXPECT_EQ(d("get M_cantidadJugadas2"), "4");
    EXPECT_EQ(d("get M_quienjugo"), kYo);
    rt.runFrame();
    EXPECT_EQ(cuerpos("RedActualizarJugada2SinLevel.php").back(),
              "M_cantidadJugadas2=4&M_quienjugo=" + std::string(kYo) + "&M_idTorneo=41");
    // 1.5 s of the large die, then one hop of 0.4 s a square.
    rt.runFor(1.5 + 0.42 * (std::min(c.desde + c.cara, game::kCasillasDelTablero) - c.desde) + 0.1);
    ASSERT_EQ(rt.scene().name(), game::escena::Redindicadornivel);
    // Checks each square from the start to the end of the board, so a mark left on a square the
    // piece merely passed over fails as well. The wait before it uses 0.42 s a hop to leave room
    // for frame rounding: from 74 by 4 there are 2 hops, 1.5 + 0.84 + 0.1 = 2.44 s.
    for (int n = c.desde; n <= game::kCasillasDelTablero; ++n)
        EXPECT_EQ(casilla(n)->BoolpersonajeCayoEnEsteCuadradito, n == c.llega) << n;
    EXPECT_EQ(d("get RedLlegoALaFinal"), c.alFinal ? "true" : "false");
    EXPECT_EQ(enLog("A Jugaar"), 1) << "the arrival is handled once";
    responder("mostrarPregunta.php", R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})");
    rt.runFor(2.1);
    EXPECT_EQ(rt.scene().name(), game::escena::RedJuego);
    EXPECT_EQ(enLog("A Jugaar"), 1);
    // The question is asked for the sum, not for the square the piece stands on: from 74 by 4 the
    // piece stops on 76 and the request says levell=78.
    EXPECT_EQ(cuerpos("mostrarPregunta.php"), std::vector<std::string>{"levell=" + std::to_string(c.desde + c.cara)});
}

INSTANTIATE_TEST_SUITE_P(Squares, Walk,
                         ::testing::Values(CasoTirada{10, 3, 13, false}, CasoTirada{68, 6, 74, false},
                                           CasoTirada{69, 6, 75, true}, CasoTirada{73, 3, 76, true},
                                           CasoTirada{74, 4, 76, true}),
                         [](const ::testing::TestParamInfo<CasoTirada>& i) {
                             return "From" + std::to_string(i.param.desde) + "By" + std::to_string(i.param.cara);
                         });

TEST_F(Tablero, AMatchThatCannotBeReadShowsTheNoticeAndGoesBackToTheList) {
    abrirTablero(10);
    // The helper has queued a good record, and this replaces it before the set-up reads it. Three
    // unreadable answers then lead to the notice, the die stays locked, and the list opens by
    // itself within the next 3 s.
    responder("RedObtenerAnfitrion.php", "<html>");
    rt.runFor(2);
    EXPECT_EQ(cuerpos("RedObtenerAnfitrion.php").size(), 3u);
    EXPECT_EQ(d("active avisoTablero"), "yes");
    EXPECT_EQ(d("interactable TirarDadoBtn"), "no");
    rt.runFor(3);
    EXPECT_EQ(rt.scene().name(), game::escena::RedBuscarOponente);

    // A record that names the player on neither side is no match of his either.
    abrirTablero(10);
    // This reply is perfectly readable, but both sides are the rival. The board must not fall back
    // to treating the player as guest, so it ends in the same notice.
    net::Anfitrioon ajena{.jugador1solicita = kRival, .jugador2recibe = kRival, .jugador1nivel = "3", .jugador2nivel = "4"};
    responder("RedObtenerAnfitrion.php", lista(std::vector{ajena}));
    rt.runFor(2);
    EXPECT_EQ(d("active avisoTablero"), "yes");
    EXPECT_EQ(d("interactable TirarDadoBtn"), "no");
}

// ---- the match question -----------------------------------------------------------------------

class PreguntaRed : public Partidas {
protected:
    // The match question of square 9 with its answers; the keyboard takes words once it opens.
    void abrirPregunta(const std::string& respuestas, bool alFinal = false) {
        // Sets the state a roll would have left behind, without going through the board. The 100
        // points are the base for the sums in the tests, and the 1.6 s are enough for the question
        // and its answers to arrive and the keyboard to open.
        m->partida.M_idTorneo = "41";
        m->partida.M_nivel2 = "9";
        m->partida.M_cantidadJugadas2 = "4";
        m->partida.RedLlegoALaFinal = alFinal;
        m->jugador.puntaje = 100;
        responder("mostrarPregunta.php", R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})");
        responder("recuperarLetras.php", respuestas);
        abrir(game::escena::RedJuego, 1.6);
        ASSERT_EQ(d("interactable TeclaA"), "yes");
    }
    // Types the word on the keyboard and sends it. Both steps must report no error, so this helper
    // is for words the keyboard should accept; a locked key is tested with the type command
    // itself.
    void enviar(const std::string& palabra) {
        ASSERT_EQ(d("type " + palabra), "");
        ASSERT_EQ(d("press btnEnviarRed"), "");
    }
};

// palabra1 is a second spelling that also counts. NILO is both the second answer and the other
// spelling of the third, so one word reveals two answers. The values 40, 25 and 10 add up to 75.
constexpr const char* kTresRios =
    R"({"list":[{"palabra":"AMAZONAS","palabra1":"AMAZONA","valor":"40"},{"palabra":"NILO","valor":"25"},)"
    R"({"palabra":"PARANA","palabra1":"NILO","valor":"10"}]})";

TEST_F(PreguntaRed, AWordOfTwoAnswersRevealsBothAndTheWinStopsTheKeyboard) {
    abrirPregunta(kTresRios);
    EXPECT_EQ(d("count objetoPalabra"), "3") << "the slots past the answers are hidden";
    // NILO pays 25 + 10 on top of the 100 at the start, hence 135. AMAZONA then matches the first
    // answer through its second spelling and adds 40, giving 175 and the win with two accepted
    // words for three answers.
    enviar("NILO");
    EXPECT_EQ(d("get conteoCorrecto"), "2");
    EXPECT_EQ(d("text TxtDinero"), "135") << "both answers' points";
    EXPECT_EQ(d("active Perdedor1"), "no");
    enviar("NILO");
    EXPECT_EQ(d("active Perdedor1"), "yes") << "an answer already revealed is a strike";
    enviar("AMAZONA");
    EXPECT_EQ(d("get level"), "1") << "a won match question raises the level";
    EXPECT_EQ(d("get puntaje"), "175");
    EXPECT_EQ(d("interactable TeclaA"), "no");
    EXPECT_EQ(d("interactable btnEnviarRed"), "no");
    EXPECT_EQ(d("type QWE"), "error: key \"TeclaQ\" is not interactable");
    rt.runFor(2.1);
    EXPECT_EQ(d("active PanelGanador"), "yes");
    EXPECT_EQ(d("text txtPuntajeGanado"), "75") << "the coins shown, not paid twice";
    EXPECT_EQ(d("get puntaje"), "175");
    EXPECT_EQ(d("active GanadorDeTorneo"), "no");
    EXPECT_TRUE(cuerpos("RedCerrarTorneoYPonerGanador.php").empty()) << "the match stays open";

    // The play is sent to the server on leaving the winner's panel, with square 9 and play count 4
    // as they were set when the question opened. The player's own record is updated once at the
    // same time.
    EXPECT_EQ(d("press btnContinuarGanador"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), game::escena::Redindicadornivel);
    EXPECT_EQ(cuerpos("RedActualizarJugada2.php"),
              std::vector<std::string>{"M_nivel2=9&M_cantidadJugadas2=4&M_quienjugo=" + std::string(kYo) + "&M_idTorneo=41"});
    EXPECT_EQ(cuerpos("RedActualizarNormal.php").size(), 1u);
}

TEST_F(PreguntaRed, AWinOnTheLastSquaresClosesTheMatchWithThePlayerAsWinner) {
    // The flag for the last squares is on, so the same win now also closes the match. It is
    // cleared again afterwards, so that it does not carry over into the next match.
    abrirPregunta(kTresRios, true);
    enviar("AMAZONAS");
    enviar("NILO");
    rt.runFor(2.1);
    EXPECT_EQ(d("active PanelGanador"), "yes");
    EXPECT_EQ(d("active GanadorDeTorneo"), "yes");
    EXPECT_EQ(d("get RedLlegoALaFinal"), "false");
    EXPECT_EQ(cuerpos("RedCerrarTorneoYPonerGanador.php"), std::vector<std::string>{"M_idTorneo=41&idganador=" + std::string(kYo)});
    EXPECT_EQ(d("press btnVolverMenu"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), game::escena::yaExisteNombre);
}

TEST_F(PreguntaRed, TheThirdStrikeLosesTheTurnAndNothingIsSent) {
    // The last-square flag is set so that the loss can be seen to clear it. Without that, a later
    // win elsewhere could close a match by mistake.
    abrirPregunta(kTresRios, true);
    enviar("RIN");
    // Sent between the first and second wrong words. RIN, VOLGA and EBRO make the three strikes,
    // and the empty word leaves the count where it was.
    enviar("");
    EXPECT_EQ(d("active Perdedor2"), "no") << "an empty word is no strike";
    enviar("VOLGA");
    EXPECT_EQ(d("active PanelPerdedorRed"), "no");
    enviar("EBRO");
    EXPECT_EQ(d("active Perdedor3"), "yes");
    EXPECT_EQ(d("active PanelPerdedorRed"), "yes");
    EXPECT_EQ(d("get RedLlegoALaFinal"), "false");
    EXPECT_EQ(d("interactable TeclaA"), "no") << "the keyboard stops at the loss";
    EXPECT_EQ(d("interactable btnRepetirConVideo"), "no") << "no video to replay with";
    EXPECT_EQ(d("press btnVolverRed"), "");
    rt.runFrame();
    EXPECT_EQ(rt.scene().name(), game::escena::RedBuscarOponente);
    EXPECT_TRUE(cuerpos("RedActualizarJugada2.php").empty());
    EXPECT_TRUE(cuerpos("RedCerrarTorneoYPonerGanador.php").empty());
    EXPECT_TRUE(cuerpos("guardarPalabraIncorrecta.php").empty());
}

TEST_F(PreguntaRed, AReplayVideoWatchedToItsEndAsksTheSameSquareAgain) {
    // Gives the ad network settings under which a video is available: it loads after half a second
    // and runs for five. They are set before the question opens, so a video is ready by the time
    // the player loses.
    game::AjustesDeAnuncios anuncios;
    anuncios.relleno = 1;
    anuncios.latencia = 0.5;
    anuncios.video = 5;
    game::configurarAnuncios(anuncios);
    abrirPregunta(kTresRios, true);
    for (const char* mala : {"RIN", "VOLGA", "EBRO"}) enviar(mala);
    ASSERT_EQ(d("active PanelPerdedorRed"), "yes");
    rt.runFrame();
    EXPECT_EQ(d("interactable btnRepetirConVideo"), "yes") << "a video has loaded";

    // A video closed early pays nothing.
    EXPECT_EQ(d("press btnRepetirConVideo"), "");
    // Two seconds into a five-second video, closing it must not count as watching it. The question
    // request count stays at one, and the loss panel's offer can be used again once another video
    // has loaded, which the 0.6 s below allow for.
    rt.runFor(2);
    EXPECT_EQ(d("press btnCerrarAnuncio"), "");
    rt.runFor(1);
    EXPECT_EQ(rt.scene().name(), game::escena::RedJuego);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 1u);

    // Watched to its end: the replay, half a second later, asks the same square anew.
    rt.runFor(0.6);
    ASSERT_EQ(d("press btnRepetirConVideo"), "");
    rt.runFor(5.7);
    // The strikes are already back at 0 when the video has ended, and the new request for the
    // question follows within the next 1.2 s. It asks for level 9 again, since no play was sent
    // and the square has not changed.
    EXPECT_EQ(d("get conteoIncorrecto"), "0");
    rt.runFor(1.2);
    EXPECT_EQ(cuerpos("mostrarPregunta.php"), (std::vector<std::string>{"levell=9", "levell=9"}));
    EXPECT_EQ(d("active PanelPerdedorRed"), "no");
    EXPECT_EQ(d("active Perdedor1"), "no");
    EXPECT_TRUE(cuerpos("RedActualizarJugada2.php").empty()) << "a replay sends nothing either";
    // The ad settings live outside the fixture, so they are put back to their defaults and the
    // network is dropped here. Otherwise the tests run after this one would find a video on offer.
    game::configurarAnuncios({});
    game::usarRedDeAnuncios(nullptr);
}

}  // namespace
}  // namespace juegotest
