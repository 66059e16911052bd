// End to end: the simulated opponent against a real server. O is the only other named player,
// so the server draws O for P; the wrong words of every question tagged "1" are stored through
// the wrong-word script, W0 the newest of each, so P's own W0 (a strike that hands the turn over)
// changes no pool. Every run of P starts alike, with one seed, at level 1: the same question.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/bank.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"
#include "tests/support/http_client.h"

namespace e2e {
namespace {

constexpr int kSemilla = 5;
constexpr double kCuadro = 1.0 / 60;
// P's wrong word: no form of any answer of the questions tagged "1".
const std::string kW0 = "TRAPECIO";
// Other players' words to fill the pools with, W0 first; those that are a form of the
// question's answers are skipped.
const std::vector<std::string> kOtras = {
    kW0,     "ABANICO", "BALDE",   "CAMINO", "DEDAL",  "ESPEJO",    "FAROL", "HILO",  "IMAN",    "JARRA",
    "KAYAK", "MOLINO",  "NUBE",    "OLLA",   "PALA",   "RELOJ",     "SILLA", "TAMBOR", "UNICORNIO", "YOYO",
    "ZAPATO", "BRUJULA", "CANOA",  "DIANA",  "ESCOBA", "FLAUTA",    "GRILLO", "HAMACA"};
// Words the pool refuses: a digit, a sign, 31 letters.
const std::vector<std::string> kRechazadas = {"CASA2", "PERRO!", std::string(31, 'M')};

bool esForma(const bank::Question& q, const std::string& w) {
    for (const bank::Answer& a : q.answers)
        if (a.word == w || std::find(a.forms.begin(), a.forms.end(), w) != a.forms.end()) return true;
    return false;
}

// The label frame by frame after P's W0, until the opponent's word is judged.
struct Jugada {
    std::vector<std::string> textos;  // one per frame, from the frame of the strike
    int primera = -1;                 // first frame with a letter
    int vaciada = -1;                 // frame where it emptied again (the guess judged)
    bool tecladoCerrado = true;       // TeclaA refused at every frame until then
    std::string palabra;              // the word typed: the last text before it emptied
    std::string desenlace;            // "marca" (an answer found) or "fallo" (its strike)
    bool operator==(const Jugada&) const = default;
};

class OpponentEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        ASSERT_TRUE(banco().questions.size() > 0);
        const std::vector<std::string> o = jugar(servidor.url(), datosO.ruta(), guionDeRegistro("Oriana") + "get idPlayer\n");
        ASSERT_FALSE(o.empty());
        ASSERT_EQ(o.back().size(), 32u);
        ASSERT_EQ(jugar(servidor.url(), datosP.ruta(), guionDeRegistro("Ana") + "scene\n"),
                  std::vector<std::string>{"indicadornivel2"});
        for (const bank::Question& q : banco().questions)
            if (q.level == "1") {
                ASSERT_FALSE(esForma(q, kW0)) << q.text;
            }
    }

    // Stores the pools: for every question tagged "1", the refused words, two repeats, then
    // `distintas` − (its answers) distinct words, W0 the newest.
    void sembrar(std::size_t distintas) {
        const std::string url = servidor.url();
        testsupport::Client http("127.0.0.1", static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
        const std::string sembrador(32, 'a');
        const std::string secreto(32, 'b');
        for (const bank::Question& q : banco().questions) {
            if (q.level != "1") continue;
            std::vector<std::string> propias;
            for (const std::string& w : kOtras)
                if (propias.size() + q.answers.size() < distintas && !esForma(q, w)) propias.push_back(w);
            ASSERT_EQ(propias.size() + q.answers.size(), distintas) << q.text;
            ASSERT_EQ(propias.front(), kW0);
            sembradas[q.id] = propias;
            std::vector<std::string> orden = kRechazadas;
            orden.push_back(propias[1]);
            orden.push_back(propias[2]);
            // Oldest first: W0, first of the list, goes last.
            orden.insert(orden.end(), propias.rbegin(), propias.rend());
            for (const std::string& w : orden) {
                testsupport::Reply r = http.post("guardarPalabraIncorrecta.php",
                                                 {{"idpregunta", std::to_string(q.id)}, {"incorrecta", w}, {"idplayer", sembrador}},
                                                 secreto);
                ASSERT_EQ(r.status, 200) << w << ": " << r.body;
            }
        }
    }

    // A run of P: back on the map, level 1, the question screen `segundos` in.
    void abrir(JuegoEnVivo& juego, bool conOponente = true, double segundos = 3) {
        ASSERT_TRUE(juego.vivo());
        for (const std::string l : {"press btnJugar", "wait 2", "set level 1"}) ASSERT_TRUE(juego.orden(l).empty()) << l;
        ASSERT_EQ(juego.uno("scene"), "indicadornivel2");
        if (!conOponente) {
            ASSERT_TRUE(juego.orden("set jugamosConOponente false").empty());
        }
        ASSERT_EQ(juego.uno("get jugamosConOponente"), conOponente ? "true" : "false");
        ASSERT_TRUE(juego.orden("load juego3").empty());
        ASSERT_TRUE(juego.orden("wait " + std::to_string(segundos)).empty());
        const std::string texto = juego.uno("text PreguntaTxt");
        if (const bank::Question* q = preguntaDelBanco(texto)) pregunta = *q;
        ASSERT_EQ(pregunta.text, texto) << "not a question of the bank";
        ASSERT_EQ(pregunta.level, "1");
    }
    // P sends W0: a strike, which hands the turn to the opponent.
    void enviarW0(JuegoEnVivo& juego) {
        ASSERT_TRUE(juego.orden("type " + kW0).empty());
        ASSERT_TRUE(juego.orden("press btnEnviar").empty());
        ASSERT_EQ(juego.uno("get btnEnviar.palabrasIncorrectas"), "1");
    }
    // True when the label shows nothing at any frame for `segundos`.
    static bool nadaEscrito(JuegoEnVivo& juego, double segundos) {
        for (int f = 0; f < static_cast<int>(segundos * 60); ++f)
            if (!juego.orden("text txtArmadoContenido\nwait 0.016").front().empty()) return false;
        return true;
    }
    // Follows the opponent's turn from the strike, frame by frame (at most `segundos`).
    Jugada seguir(JuegoEnVivo& juego, double segundos = 70) {
        Jugada j;
        for (int f = 0; f < static_cast<int>(segundos * 60); ++f) {
            const std::vector<std::string> l = juego.orden("text txtArmadoContenido\ninteractable TeclaA\nwait 0.016");
            if (l.size() != 2) break;
            j.textos.push_back(l[0]);
            if (j.primera < 0 && !l[0].empty()) j.primera = f;
            if (j.primera >= 0 && l[0].empty()) {
                j.vaciada = f;
                break;
            }
            if (j.primera >= 0) j.palabra = l[0];
            j.tecladoCerrado = j.tecladoCerrado && l[1] == "no";
        }
        if (j.vaciada >= 0) {
            j.desenlace = juego.uno("count marcaOponente") == "1" ? "marca"
                          : juego.uno("active PerdedorOponente1") == "yes" ? "fallo"
                                                                          : "ninguno";
        }
        return j;
    }
    // Every text the label showed is a beginning of `w`, or that and one capital more.
    static bool soloComienzosDe(const Jugada& j, const std::string& w) {
        for (const std::string& s : j.textos) {
            if (s.empty() || w.starts_with(s)) continue;
            if (s.size() < 2 || s.back() < 'A' || s.back() > 'Z' || !w.starts_with(s.substr(0, s.size() - 1))) return false;
        }
        return true;
    }
    // A word of the question's pool: the stored words or an answer's main word.
    bool esPalabraDelPozo(const std::string& w) const {
        const std::vector<std::string>& propias = sembradas.at(pregunta.id);
        if (std::find(propias.begin(), propias.end(), w) != propias.end()) return true;
        for (const bank::Answer& a : pregunta.answers)
            if (a.word == w) return true;
        return false;
    }
    // Checks a turn as the screen showed it, and that the outcome matches the word.
    void comprobar(JuegoEnVivo& juego, const Jugada& j) {
        ASSERT_GE(j.primera, 0) << "nothing typed";
        EXPECT_LE(j.primera * kCuadro, 2.0);
        ASSERT_GE(j.vaciada, 0) << "never judged";
        EXPECT_TRUE(j.tecladoCerrado);
        EXPECT_TRUE(esPalabraDelPozo(j.palabra)) << j.palabra;
        EXPECT_TRUE(soloComienzosDe(j, j.palabra)) << j.palabra;
        const double n = bank::characterCount(j.palabra);
        const double t = j.vaciada * kCuadro;
        EXPECT_GE(t, 1.5 + 0.14 * n + 1) << j.palabra;
        EXPECT_LE(t, 1.5 + 1.8 * n + 2) << j.palabra;
        EXPECT_EQ(j.desenlace, esForma(pregunta, j.palabra) ? "marca" : "fallo") << j.palabra;
        EXPECT_EQ(juego.uno("interactable TeclaA"), "yes");
    }

    ServidorReal servidor;
    Carpeta datosO;
    Carpeta datosP;
    bank::Question pregunta;
    std::map<int, std::vector<std::string>> sembradas;  // by question id
};

TEST_F(OpponentEndToEnd, OnAFreshServerTheDrawnPlayerShowsAndNeverTypes) {
    JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
    abrir(juego);
    EXPECT_EQ(juego.uno("active AvatarOponente"), "yes");
    EXPECT_EQ(juego.uno("count avatar"), "1");
    EXPECT_EQ(juego.uno("text txtNombreOponente"), "Oriana");
    ASSERT_TRUE(juego.orden("wait 3").empty());
    enviarW0(juego);
    EXPECT_TRUE(nadaEscrito(juego, 10));
    EXPECT_EQ(juego.uno("interactable TeclaA"), "yes");
}

TEST_F(OpponentEndToEnd, APoolOfTwentyOnceFilteredNeverTypes) {
    sembrar(20);
    JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
    abrir(juego, true, 6);
    const std::string pozo = juego.uno("get Multiplayer.posiblesRespuestas");
    EXPECT_EQ(std::count(pozo.begin(), pozo.end(), '|'), 19) << pozo;
    enviarW0(juego);
    EXPECT_TRUE(nadaEscrito(juego, 10));
}

TEST_F(OpponentEndToEnd, OneWordMoreAndTheOpponentTypesAWordOfItsPoolWithTheKeysShutTheSameInEveryRun) {
    sembrar(21);
    Jugada primera;
    {
        JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
        abrir(juego, true, 6);
        const std::string pozo = juego.uno("get Multiplayer.posiblesRespuestas");
        EXPECT_EQ(std::count(pozo.begin(), pozo.end(), '|'), 20) << pozo;
        enviarW0(juego);
        primera = seguir(juego);
        comprobar(juego, primera);
    }
    {
        JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
        abrir(juego, true, 6);
        enviarW0(juego);
        const Jugada otra = seguir(juego);
        EXPECT_EQ(otra, primera) << primera.palabra << " then " << otra.palabra;
    }
    {
        JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
        abrir(juego, false, 6);
        enviarW0(juego);
        EXPECT_TRUE(nadaEscrito(juego, 10));
    }
}

TEST_F(OpponentEndToEnd, ABombThatWinsDuringTheOpponentsTurnEndsItUnjudged) {
    sembrar(21);
    JuegoEnVivo juego(servidor.url(), datosP.ruta(), kSemilla);
    abrir(juego, true, 3.5);
    for (std::size_t i = 0; i + 1 < pregunta.answers.size(); ++i) {
        const bank::Answer& a = pregunta.answers[i];
        const std::string palabra = tecleable(a);
        ASSERT_FALSE(palabra.empty()) << a.word;
        ASSERT_TRUE(juego.orden("type " + palabra + "\npress btnEnviar").empty()) << palabra;
    }
    ASSERT_EQ(juego.uno("get leerPregunta.CantidadDeRespuestas"), "1");
    ASSERT_TRUE(juego.orden("wait 2.5").empty());  // the pool is fixed
    juego.orden("log");
    enviarW0(juego);
    ASSERT_TRUE(juego.orden("press BombaBtn").empty());
    bool ganado = false;
    for (int f = 0; f <= 3.5 * 60 && !ganado; ++f) ganado = juego.orden("active PanelGanador\nwait 0.016").front() == "yes";
    EXPECT_TRUE(ganado);
    for (int i = 0; i < 600; ++i) {
        const std::vector<std::string> l = juego.orden(
            "text txtArmadoContenido\ncount marcaOponente\nactive PerdedorOponente1\nactive PanelPerdedor\nwait 0.1");
        ASSERT_EQ(l, (std::vector<std::string>{"", "0", "no", "no"})) << "at " << i * 0.1 << " s";
    }
    const std::vector<std::string> log = juego.orden("log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Gana oponente!!!"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Perdio El Oponente!"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);
}

}  // namespace
}  // namespace e2e
