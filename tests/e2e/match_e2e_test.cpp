// End to end: online matches between three headless games A, B and C (each registered by the
// game in its own data folder) and one real server on loopback: the match list and the search,
// the board with its die, the match question, turns handed over, a whole match to its winner,
// declined and withdrawn challenges, and a list with every slot used.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/alphabet.h"
#include "data/bank.h"
#include "net/reply.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {

// The level tag of a question of the bank ("" when it has none of that id).
std::string etiquetaDe(const std::string& id) {
    for (const bank::Question& q : banco().questions)
        if (std::to_string(q.id) == id) return q.level;
    return {};
}

int entero(const std::string& s) {
    auto n = net::parseInt(s);
    return n ? *n : -1;
}

// A number for a `wait` command: frames are 1/60 s, and `wait S` runs ⌈S × 60⌉ of them, so the
// text stays a hair under S (1/60 must stay one frame).
std::string segundos(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", s - 1e-6);
    return b;
}

constexpr double kCuadro = 1.0 / 60;  // one frame
constexpr std::size_t kLetrasMax = 16;   // the match keyboard's word limit (bytes: typeable forms are ASCII)

// One player: a live headless game and the words the match tests drive it with.
class Jugador {
public:
    Jugador(const std::string& servidor, const Carpeta& datos, int semilla) : juego(servidor, datos.ruta(), semilla) {}

    // A command that prints nothing; anything printed is a failure.
    void orden(const std::string& linea) {
        const std::vector<std::string> out = juego.orden(linea);
        EXPECT_TRUE(out.empty()) << nombre << ": " << linea << " → " << (out.empty() ? "" : out.front());
    }
    std::string q(const std::string& linea) { return juego.uno(linea); }
    void esperar(double s) { orden("wait " + segundos(s)); }
    // Game seconds until `pregunta` prints `valor`, asked every `paso` seconds; -1 when it has
    // not by `maximo`.
    double hasta(const std::string& pregunta, const std::string& valor, double maximo, double paso = 0.1) {
        for (double t = 0;; t += paso) {
            if (q(pregunta) == valor) return t;
            if (t >= maximo - 1e-9) return -1;
            esperar(paso);
        }
    }
    bool enElLog(const std::string& linea) {
        for (const std::string& l : juego.log())
            if (l == linea) return true;
        return false;
    }

    std::string nombre;
    std::string id;
    JuegoEnVivo juego;
};

class Partidas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        registrar(A, "Ana");
        registrar(B, "Beto");
        registrar(C, "Caro");
    }

    static void registrar(Jugador& j, const std::string& nombre) {
        ASSERT_TRUE(j.juego.vivo());
        j.nombre = nombre;
        for (const std::string& l : registro(nombre)) j.orden(l);
        ASSERT_EQ(j.q("scene"), "indicadornivel2");
        j.id = j.q("get idPlayer");
        ASSERT_EQ(j.id.size(), 32u);
    }

    // From anywhere to the match list by the menu's button; the slots have read the server.
    static void alaLista(Jugador& j) {
        j.orden("load yaExisteNombre");
        j.esperar(0.5);
        EXPECT_EQ(j.q("interactable btnMultijugador"), "yes");
        j.orden("press btnMultijugador");
        j.esperar(1);
        EXPECT_EQ(j.q("scene"), "RedBuscarOponente");
    }

    // The match record as the server keeps it.
    net::Desafioo partida(const std::string& id) {
        net::Request r = servidor.api().RedObtenerDatosTorneo(id);
        servidor.esperar(r);
        auto d = net::firstRow<net::ListadoDesafios>(r.text());
        EXPECT_TRUE(d) << r.text();
        return d ? *d : net::Desafioo{};
    }
    // The state and the winner the store holds for a match.
    std::pair<std::string, std::string> enElAlmacen(const std::string& id) {
        std::pair<std::string, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(servidor.almacen().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT state, COALESCE(ganador, '') FROM matches WHERE id = ?", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_int64(st, 1, std::stoll(id));
                if (sqlite3_step(st) == SQLITE_ROW)
                    out = {reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 1))};
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    // The player's match in play in a slot of his list, as the list's reads find it.
    bool enSuSlot(const Jugador& j, int lado, int slot) {
        net::Request r = lado == 1 ? servidor.api().RedObtenerDatosJugador1(j.id, std::to_string(slot))
                                   : servidor.api().RedObtenerDatosJugador2(j.id, std::to_string(slot));
        servidor.esperar(r);
        auto d = net::firstRow<net::ListadoDesafios>(r.text());
        return d.ok();
    }

    // On the board: the roll once the die takes it; the face; then the question screen with its
    // keyboard open.
    int tirar(Jugador& j) {
        EXPECT_EQ(j.q("scene"), "Redindicadornivel");
        EXPECT_GE(j.hasta("interactable TirarDadoBtn", "yes", 5), 0);
        j.orden("press TirarDadoBtn");
        EXPECT_GE(j.hasta("active DadoGigante", "yes", 2.2, kCuadro), 0);
        const int cara = entero(j.q("get Dado.ran"));
        EXPECT_GE(j.hasta("scene", "RedJuego", 6), 0);
        EXPECT_GE(j.hasta("interactable TeclaA", "yes", 8), 0);
        return cara;
    }
    // The answers of the question shown, a form of each that the keyboard can spell, typed and
    // sent; the points they are worth. The win panel shows 2 s after the last.
    int ganarPregunta(Jugador& j) {
        net::Request r = servidor.api().recuperarLetras(j.q("get idPregunta"));
        auto filas = net::read<net::ListadoRespuesta>(r.text());
        EXPECT_TRUE(filas) << r.text();
        if (!filas) return 0;
        int puntos = 0;
        for (const net::Respuestas& a : filas->list) {
            std::string palabra;
            for (const std::string* f : {&a.palabra, &a.palabra1, &a.palabra2, &a.palabra3, &a.palabra4, &a.palabra5,
                                         &a.palabra6, &a.palabra7, &a.palabra8, &a.palabra9, &a.palabra10})
                if (palabra.empty() && !f->empty() && alphabet::isTypeable(*f) && f->size() <= kLetrasMax) palabra = *f;
            EXPECT_FALSE(palabra.empty()) << a.palabra;
            j.orden("type " + palabra);
            j.orden("press btnEnviarRed");
            puntos += entero(a.valor);
        }
        EXPECT_EQ(j.q("interactable TeclaA"), "no") << "the keyboard stops at the win; " << j.q("get palabraManejador")
                                                    << " " << j.q("get conteoCorrecto") << "/" << j.q("get conteoPalabras");
        j.esperar(2.1);
        EXPECT_EQ(j.q("active PanelGanador"), "yes");
        return puntos;
    }
    // Three words that are no answer: the lose panel.
    static void perderPregunta(Jugador& j) {
        for (const char* mala : {"QWXZ", "ZZKQ", "XQWZ"}) {
            j.orden(std::string("type ") + mala);
            j.orden("press btnEnviarRed");
        }
        EXPECT_EQ(j.q("active PanelPerdedorRed"), "yes");
        EXPECT_EQ(j.q("interactable TeclaA"), "no") << "the keyboard stops at the loss";
    }
    // A's offer in a slot of his list, B's search showing it in the challenge panel.
    void ofrecerYEncontrar(Jugador& anfitrion, int slot, Jugador& buscador) {
        anfitrion.orden("press botonAgregar" + std::to_string(slot));
        anfitrion.esperar(0.1);  // a frame waits for the offer to reach the server
        EXPECT_EQ(anfitrion.q("active solicitudEnviada" + std::to_string(slot)), "yes");
        buscador.orden("press btnBuscar");
        EXPECT_GE(buscador.hasta("active nuevoDesafio", "yes", 2), 0);
        EXPECT_EQ(buscador.q("text txtNombreDesafio"), anfitrion.nombre);
    }
    // From both lists: A offers in his first slot, B finds the offer and plays it; the match's id,
    // read 0.1 s later.
    std::string empezarPartida() {
        alaLista(A);
        alaLista(B);
        ofrecerYEncontrar(A, 1, B);
        B.orden("press btnJugarDesafio");
        B.esperar(0.1);
        return B.q("get M_idTorneo");
    }

    ServidorReal servidor;
    Carpeta datosA, datosB, datosC;
    Jugador A{servidor.url(), datosA, 3};
    Jugador B{servidor.url(), datosB, 5};
    Jugador C{servidor.url(), datosC, 7};
};

TEST_F(Partidas, ASearchFindsNobodyUntilAnOfferWhichGoesToOneSearcherAtATime) {
    alaLista(A);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(A.q("active slot" + std::to_string(n)), "yes");
        EXPECT_EQ(A.q("active botonAgregar" + std::to_string(n)), "yes") << n;
        EXPECT_EQ(A.q("active cuadroOponente" + std::to_string(n)), "no") << n;
    }

    // Nothing offered yet.
    alaLista(B);
    B.juego.log();
    B.orden("press btnBuscar");
    EXPECT_GE(B.hasta("active noHayOponentes", "yes", 2), 0);
    EXPECT_EQ(B.q("get posibleIdTorneo"), "");
    EXPECT_TRUE(B.enElLog("A1 - No hubo oponentes"));
    B.orden("press btnCerrarNoHayOponentes");
    EXPECT_EQ(B.q("active noHayOponentes"), "no");

    // A's offer: B's search holds it, so C's search meanwhile finds nobody.
    alaLista(C);
    ofrecerYEncontrar(A, 1, B);
    EXPECT_EQ(B.q("interactable btnBuscar"), "no") << "no second search while the panel shows";
    EXPECT_NE(B.q("get posibleIdTorneo"), "");
    C.orden("press btnBuscar");
    EXPECT_GE(C.hasta("active noHayOponentes", "yes", 2), 0);
    EXPECT_EQ(C.q("active nuevoDesafio"), "no");
}

TEST_F(Partidas, TheGuestRollsOnceWalksThatManySquaresAndWinsTheQuestionOfItsSquare) {
    alaLista(A);
    alaLista(B);
    ofrecerYEncontrar(A, 1, B);

    B.orden("press btnJugarDesafio");
    EXPECT_GE(B.hasta("scene", "Redindicadornivel", 1, kCuadro), 0);
    const std::string idPartida = B.q("get M_idTorneo");
    EXPECT_EQ(B.q("interactable TirarDadoBtn"), "no") << "off until the board is set up";
    B.esperar(1);
    EXPECT_EQ(B.q("interactable TirarDadoBtn"), "yes");
    EXPECT_EQ(B.q("get esAnfitrion"), "false");
    EXPECT_EQ(B.q("get M_nivel2"), "1");
    // The two-player intro for 5 s, then the board music.
    B.esperar(3.8);
    EXPECT_EQ(B.q("active logoJugadores"), "yes");
    B.esperar(0.4);
    EXPECT_EQ(B.q("active logoJugadores"), "no");
    EXPECT_EQ(B.q("sound RedSonidos"), "musicaNivel1");

    // One roll a visit.
    B.orden("press TirarDadoBtn");
    EXPECT_EQ(B.juego.orden("press TirarDadoBtn"), std::vector<std::string>{"error: \"TirarDadoBtn\" is not interactable"});
    const double giro = B.hasta("active DadoGigante", "yes", 2.1, kCuadro);
    EXPECT_GE(giro, 1.0 - kCuadro);
    EXPECT_LE(giro, 2.0 + 2 * kCuadro);
    const int cara = entero(B.q("get Dado.ran"));
    ASSERT_GE(cara, 1);
    ASSERT_LE(cara, 6);
    EXPECT_EQ(B.q("get M_nivel2"), std::to_string(1 + cara));
    const double camino = B.hasta("scene", "RedJuego", 6, 0.05);
    EXPECT_NEAR(camino, 2.5 + 0.4 * cara, 0.5);
    // The roll went to the server; the square waits for a won question.
    net::Desafioo d = partida(idPartida);
    EXPECT_EQ(d.cantidadjugadas2, "1");
    EXPECT_EQ(d.quienjugo, B.id);
    EXPECT_EQ(d.jugador2nivel, "1");

    // The question of the square reached, every answer on the board.
    EXPECT_GE(B.hasta("interactable TeclaA", "yes", 8), 0);
    const std::string idPregunta = B.q("get idPregunta");
    EXPECT_EQ(etiquetaDe(idPregunta), B.q("get M_nivel2"));
    net::Request r = servidor.api().recuperarLetras(idPregunta);
    auto filas = net::read<net::ListadoRespuesta>(r.text());
    ASSERT_TRUE(filas);
    EXPECT_EQ(B.q("count objetoPalabra"), std::to_string(filas->list.size()));
    const int antes = entero(B.q("get puntaje"));
    const std::string estrellas = B.q("get estrellas");
    const int puntos = ganarPregunta(B);
    EXPECT_EQ(entero(B.q("get puntaje")), antes + puntos) << "a match win pays its coins once";
    EXPECT_EQ(B.q("get estrellas"), estrellas) << "and no stars";
    EXPECT_EQ(B.q("active GanadorDeTorneo"), "no");

    B.orden("press btnContinuarGanador");
    B.esperar(0.1);
    EXPECT_EQ(B.q("scene"), "Redindicadornivel");
    d = partida(idPartida);
    EXPECT_EQ(d.jugador2nivel, std::to_string(1 + cara));
    EXPECT_EQ(d.cantidadjugadas2, "1");
}

TEST_F(Partidas, ALostQuestionKeepsTheSquareAndTheListsHandTheTurnOver) {
    const std::string idPartida = empezarPartida();
    tirar(B);
    ganarPregunta(B);
    B.orden("press btnContinuarGanador");
    B.esperar(0.1);
    const std::string casilla = partida(idPartida).jugador2nivel;

    // A lost question: the strikes, the lose panel, back to the list.
    tirar(B);
    perderPregunta(B);
    for (const char* marca : {"Perdedor1", "Perdedor2", "Perdedor3"}) EXPECT_EQ(B.q(std::string("active ") + marca), "yes");
    B.orden("press btnVolverRed");
    B.esperar(1.5);
    EXPECT_EQ(B.q("scene"), "RedBuscarOponente");
    net::Desafioo d = partida(idPartida);
    EXPECT_EQ(d.jugador2nivel, casilla) << "the square from before the roll";
    EXPECT_EQ(d.cantidadjugadas2, "2");
    EXPECT_EQ(B.q("text estado1"), "TURNO DEL OPONENTE");
    EXPECT_EQ(B.q("active botonPlay1"), "no");

    // A's list, open all along, takes the match at its refresh.
    EXPECT_GE(A.hasta("text estado1", "TU TURNO", 8), 0);
    EXPECT_EQ(A.q("text nombreOponente1"), B.nombre);
    EXPECT_EQ(A.q("active botonPlay1"), "yes");
    EXPECT_EQ(A.q("active botonAgregar1"), "no");
    EXPECT_EQ(A.q("active solicitudEnviada1"), "no");

    // A loses his turn; B's open list sees it at its next turn check.
    A.orden("press botonPlay1");
    A.esperar(0.1);
    EXPECT_EQ(A.q("get esAnfitrion"), "true");
    tirar(A);
    perderPregunta(A);
    A.orden("press btnVolverRed");
    EXPECT_GE(B.hasta("text estado1", "TU TURNO", 8), 0);
    EXPECT_EQ(B.q("active botonPlay1"), "yes");

    // B wins a question but leaves by the back button: the square of that roll is not kept.
    B.orden("press botonPlay1");
    B.esperar(0.1);
    tirar(B);
    ganarPregunta(B);
    B.orden("press btnVolverGanador");
    B.esperar(0.5);
    EXPECT_EQ(B.q("scene"), "RedBuscarOponente");
    d = partida(idPartida);
    EXPECT_EQ(d.jugador2nivel, casilla);
    EXPECT_EQ(d.cantidadjugadas2, "3");
}

TEST_F(Partidas, AWholeMatchInGameTimeEndsAtTheFirstWinOnTheLastSquaresAndTheWinnerKeepsIt) {
    const auto reloj = std::chrono::steady_clock::now();
    const std::string idPartida = empezarPartida();

    // A plays two turns and loses them; B wins every question until the match is his.
    int turnosDeA = 0;
    int tiradas = 0;
    bool ganada = false;
    for (; tiradas < 40 && !ganada; ++tiradas) {
        const int cara = tirar(B);
        ASSERT_GE(cara, 1);
        const int casilla = entero(B.q("get M_nivel2"));
        EXPECT_EQ(etiquetaDe(B.q("get idPregunta")), std::to_string(casilla)) << "the question of the unclipped square";
        ganarPregunta(B);
        ganada = B.q("active GanadorDeTorneo") == "yes";
        EXPECT_EQ(ganada, casilla >= 75) << "square " << casilla;
        if (ganada) {
            ++tiradas;
            break;
        }
        if (turnosDeA < 2 && casilla > 20 * (turnosDeA + 1)) {
            // B leaves for the list; A plays his turn and loses it; B comes back.
            B.orden("press btnContinuarGanador");
            B.esperar(0.1);
            B.orden("press btnVolverLista");
            B.esperar(1);
            EXPECT_GE(A.hasta("text estado1", "TU TURNO", 8), 0);
            A.orden("press botonPlay1");
            A.esperar(0.1);
            tirar(A);
            perderPregunta(A);
            A.orden("press btnVolverRed");
            A.esperar(1);
            ++turnosDeA;
            EXPECT_GE(B.hasta("text estado1", "TU TURNO", 8), 0);
            B.orden("press botonPlay1");
            B.esperar(0.1);
            continue;
        }
        B.orden("press btnContinuarGanador");
        B.esperar(0.1);
    }
    ASSERT_TRUE(ganada);
    EXPECT_EQ(turnosDeA, 2);
    B.esperar(0.5);
    EXPECT_EQ(enElAlmacen(idPartida), (std::pair<std::string, std::string>{"won", B.id}));

    // The won match leaves the slots, the three-day lists and the screens.
    EXPECT_FALSE(enSuSlot(A, 1, 1));
    EXPECT_FALSE(enSuSlot(B, 2, 1));
    for (Jugador* j : {&A, &B}) {
        net::Request r = servidor.api().redMisPartidasMenos3DiasJugando(j->id);
        servidor.esperar(r);
        auto lista = net::read<net::ListadoPartidas>(r.text());
        ASSERT_TRUE(lista) << r.text();
        EXPECT_TRUE(lista->list.empty()) << j->nombre;
    }
    B.orden("press btnVolverMenu");
    B.esperar(0.5);
    EXPECT_EQ(B.q("scene"), "yaExisteNombre");
    alaLista(B);
    B.esperar(3.5);
    EXPECT_EQ(B.q("active botonAgregar1"), "yes");
    EXPECT_EQ(B.q("count btnPartidaRed"), "0");
    A.orden("load RedBuscarOponente");
    A.esperar(1);
    EXPECT_EQ(A.q("active botonAgregar1"), "yes");
    EXPECT_EQ(A.q("active cuadroOponente1"), "no");

    const double pared = std::chrono::duration<double>(std::chrono::steady_clock::now() - reloj).count();
    RecordProperty("wall_seconds", std::to_string(pared));
    std::printf("[ match ] a whole match of %d rolls of B and %d of A took %.1f s of wall-clock time\n", tiradas,
                turnosDeA, pared);
}

TEST_F(Partidas, ADeclinedChallengeGoesToTheNextSearcherWhoMayPlayItAndAWithdrawnOneCannotBePlayed) {
    alaLista(A);
    alaLista(B);
    alaLista(C);
    ofrecerYEncontrar(A, 2, B);
    B.orden("press btnCerrarDesafio");
    B.esperar(0.1);
    EXPECT_EQ(B.q("active nuevoDesafio"), "no");
    EXPECT_EQ(B.q("get posibleIdTorneo"), "");
    C.orden("press btnBuscar");
    EXPECT_GE(C.hasta("active nuevoDesafio", "yes", 2), 0);
    EXPECT_EQ(C.q("text txtNombreDesafio"), A.nombre);
    C.orden("press btnJugarDesafio");
    EXPECT_GE(C.hasta("scene", "Redindicadornivel", 1, kCuadro), 0);

    // Withdrawn while B looks at it: B's play finds no match of his, and B stays on the list.
    ofrecerYEncontrar(A, 3, B);
    A.orden("press botonCancelar3");
    A.esperar(0.1);
    EXPECT_EQ(A.q("active botonAgregar3"), "yes");
    B.orden("press btnJugarDesafio");
    EXPECT_GE(B.hasta("active noHayOponentes", "yes", 8), 0);
    EXPECT_EQ(B.q("scene"), "RedBuscarOponente");
    EXPECT_EQ(B.q("active nuevoDesafio"), "no");
    EXPECT_EQ(B.q("get posibleIdTorneo"), "");
}

TEST_F(Partidas, BackFromTheBoardBeforeTheRollLeavesTheTurnToBothAndAFullListRefusesASearch) {
    alaLista(A);
    alaLista(C);
    A.orden("press botonAgregar2");
    A.esperar(0.1);
    C.orden("press btnBuscar");
    EXPECT_GE(C.hasta("active nuevoDesafio", "yes", 2), 0);
    C.orden("press btnJugarDesafio");
    EXPECT_GE(C.hasta("scene", "Redindicadornivel", 1, kCuadro), 0);
    C.esperar(1);
    C.orden("press btnVolverLista");
    C.esperar(1.5);
    EXPECT_EQ(C.q("scene"), "RedBuscarOponente");
    EXPECT_EQ(C.q("text estado1"), "TU TURNO");
    EXPECT_EQ(C.q("text nombreOponente1"), A.nombre);
    EXPECT_GE(A.hasta("text estado2", "TU TURNO", 8), 0);
    EXPECT_EQ(A.q("text nombreOponente2"), C.nombre);

    // C fills his other four slots with offers: no slot is left for a challenge.
    for (int n = 2; n <= 5; ++n) C.orden("press botonAgregar" + std::to_string(n));
    C.orden("press btnBuscar");
    EXPECT_EQ(C.q("active mensajeNoHaySlotLibres"), "yes");
    EXPECT_EQ(C.q("active nuevoDesafio"), "no");
    C.orden("press btnCerrarNoHaySlot");
    EXPECT_EQ(C.q("active mensajeNoHaySlotLibres"), "no");
}

}  // namespace
}  // namespace e2e
