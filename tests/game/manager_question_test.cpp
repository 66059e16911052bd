// The manager's loaders for the match question and for other players' wrong words, over the
// fake server: what reaches the screen, and retries that wait in game time.
#include "juego_fixture.h"

#include <chrono>

#include "game/manager/pantallas.h"

namespace juegotest {
namespace {

// The part of a match screen the loaders serve: it starts them as its own routines and shows
// what they read the way the match screen does.
class pantallaDePrueba : public engine::Behaviour, public game::pantallaDePartida {
public:
    // The routine is the manager's but is started on this behaviour, so it ends when the scene is
    // unloaded. The manager gets this object as the screen to call back with the question and then
    // its answers.
    void leer() { startRoutine(game::elManejador(*this).RedleerPregunta(this)); }
    void mostrarPreguntaDePartida(const std::string& pregunta) override {
        game::escribirPreguntaDePartida(*this, pregunta);
    }
    void colocarRespuestasDePartida(const std::vector<net::Respuestas>& respuestas) override {
        game::llenarCasillasDePartida(*this, respuestas);
    }
};

constexpr const char* kPregunta = R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})";

// Each test sets the server's replies with responder, starts the reads with leer, moves game time
// on with hasta and counts the bodies sent per script. The scene holds just the objects that the
// loaders' results are written to.
class MatchLoaders : public JuegoTest {
protected:
    void SetUp() override {
        rt.scenes().add("Partida", [](engine::Scene& s) {
            s.create("PreguntaTxt").add<engine::Text>("");
            s.create("txtArmadoContenido").add<engine::Text>("");
            // Three slots against the two answers served below, so one is left to show that spare
            // slots stay unused.
            for (int r = 0; r < 3; ++r) s.create("texto" + std::to_string(r)).add<game::valorPalabraScript>();
            s.create("RedLeerPregunta").add<pantallaDePrueba>();
        });
        rt.loadSceneNow("Partida");
        rt.runFrame();
        // The two levels differ so that the request body tells which side's level was asked for.
        m->partida.M_nivel1 = "4";
        m->partida.M_nivel2 = "9";
    }
    void responder(std::map<std::string, std::string> porScript) {
        // The lambda keeps its own copy of the map, because it is called long after this function
        // has returned.
        red.wire->responder = [porScript](const net::HttpRequest& r) {
            // The script is what follows the last slash of the address. One that is not in the map
            // still gets status 200 with an empty list, so a failed read in these tests is a reply
            // without usable rows, not a broken connection.
            const std::string script = r.url.substr(r.url.rfind('/') + 1);
            auto it = porScript.find(script);
            return net::HttpReply{"", 200, it == porScript.end() ? R"({"list":[]})" : it->second};
        };
    }
    void leer() { rt.scene().find<pantallaDePrueba>("RedLeerPregunta").leer(); }
    game::valorPalabraScript& texto(int r) {
        return rt.scene().find<game::valorPalabraScript>("texto" + std::to_string(r));
    }
    // Runs the game clock until `segundos` after `desde`.
    void hasta(double desde, double segundos) {
        while (rt.time() < desde + segundos - 1e-9) rt.runFrame();
    }
};

TEST_F(MatchLoaders, TheMatchQuestionAndItsAnswersReachTheScreen) {
    responder({{"mostrarPregunta.php", kPregunta},
               {"recuperarLetras.php",
                R"({"list":[{"palabra":"AMAZONAS","palabra1":"AMAZONA","valor":"40"},{"palabra":"NILO","valor":"25"}]})"}});
    // The guest's side asks for M_nivel2, here 9; the host's side further down asks for M_nivel1,
    // here 4.
    m->partida.esAnfitrion = false;
    leer();  // reads that succeed finish in the routine's first step
    EXPECT_EQ(cuerpos("mostrarPregunta.php"), std::vector<std::string>{"levell=9"});
    // The id 31 from the first reply is what the second request asks for, so the two reads cannot
    // be swapped or run together.
    EXPECT_EQ(cuerpos("recuperarLetras.php"), std::vector<std::string>{"pregunta=31"});
    EXPECT_EQ(m->pregunta.pregunta01, "Nombra un río");
    EXPECT_EQ(m->pregunta.idPregunta, "31");
    EXPECT_EQ(d("text PreguntaTxt"), "Nombra un río");
    EXPECT_EQ(m->pregunta.conteoPalabras, 2);
    EXPECT_EQ(m->pregunta.palabraManejador, (std::vector<std::string>{"AMAZONAS", "NILO"}));
    EXPECT_TRUE(texto(0).usada);
    EXPECT_EQ(texto(0).palabra1, "AMAZONA");
    EXPECT_EQ(texto(1).valor, "25");
    EXPECT_FALSE(texto(2).usada);
    EXPECT_EQ(enLog("no hay Datos"), 0);

    m->partida.esAnfitrion = true;
    leer();
    // The first request is still in the list, so the last body is the one to compare.
    EXPECT_EQ(cuerpos("mostrarPregunta.php").back(), "levell=4");
}

TEST_F(MatchLoaders, FailedReadsAreRetriedInGameTimeUpToTheirBound) {
    // A server answering an empty list: no question of that level.
    responder({});
    const auto reloj = std::chrono::steady_clock::now();
    // Taken before the first read, so the reads fall at 0, 0.5, 1.0 and so on: read n comes at (n
    // - 1) * 0.5 s, and the tenth at 4.5 s.
    const double inicio = rt.time();
    leer();
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 1u);
    EXPECT_EQ(enLog("no hay Datos"), 1);
    hasta(inicio, 0.45);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 1u) << "the pause is game time";
    hasta(inicio, 0.5);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 2u);
    // Just before 4.5 s the ninth read, made at 4.0 s, is the latest.
    hasta(inicio, 4.45);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 9u);
    hasta(inicio, 4.5);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 10u) << "ten reads, nine pauses of 0.5 s";
    hasta(inicio, 10);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 10u) << "and no more";
    // Each failed read logs one line, so the log has to agree with the number of requests.
    EXPECT_EQ(enLog("no hay Datos"), 10);
    // Without a question there is no id to ask with, so the answers are not requested at all.
    EXPECT_TRUE(cuerpos("recuperarLetras.php").empty());
    EXPECT_EQ(d("text PreguntaTxt"), "");
    // Ten seconds of game time have passed by now; a real sleep in the pauses would take 4.5 s and
    // break this limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - reloj).count(), 2.0)
        << "nothing waits on the wall clock";
}

TEST_F(MatchLoaders, TheAnswersHaveABoundOfTheirOwn) {
    // The reply is valid JSON, but its list is a string and not an array, which counts as a failed
    // read.
    responder({{"mostrarPregunta.php", kPregunta}, {"recuperarLetras.php", R"({"list":"no"})"}});
    const double inicio = rt.time();
    leer();
    EXPECT_EQ(d("text PreguntaTxt"), "Nombra un río") << "the question shows while its answers are retried";
    hasta(inicio, 4.5);
    // The question is read once however often its answers fail, and the answers get ten reads of
    // their own.
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 1u);
    EXPECT_EQ(cuerpos("recuperarLetras.php").size(), 10u);
    EXPECT_EQ(enLog("no hay Datos"), 10);
    EXPECT_FALSE(texto(0).usada);
}

TEST_F(MatchLoaders, TheRetriesEndWithTheScreenThatStartedThem) {
    responder({});
    const double inicio = rt.time();
    leer();
    hasta(inicio, 1.0);
    // Reads at 0, 0.5 and 1.0 s make three, so the retries are still under way when the scene
    // changes.
    ASSERT_EQ(cuerpos("mostrarPregunta.php").size(), 3u);
    rt.loadSceneNow(game::escena::yaExisteNombre);
    // Six seconds is past the 4.5 s at which the tenth read would have come, so a routine that
    // outlived its screen would show as extra requests.
    hasta(inicio, 6.0);
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 3u) << "the manager survives, the screen's reads do not";
}

TEST_F(MatchLoaders, TheWrongWordsOfAQuestionComeInOrder) {
    responder({{"traerRespuestasIncorrectas.php",
                R"({"list":[{"idpregunta":"7","incorrecta":"UVA"},{"incorrecta":"KIWI","fecha":"x"},{"idpregunta":"7"}]})"}});
    // A row without the word still yields an entry, an empty one, and the unknown member in the
    // second row is ignored. The call returns its result directly, with no frame run in between.
    EXPECT_EQ(m->traerRespuestasIncorrectas("7"), (std::vector<std::string>{"UVA", "KIWI", ""}));
    EXPECT_EQ(cuerpos("traerRespuestasIncorrectas.php"), std::vector<std::string>{"idpregunta=7"});
    // An empty body is no JSON at all; the caller gets an empty list.
    responder({{"traerRespuestasIncorrectas.php", ""}});
    EXPECT_TRUE(m->traerRespuestasIncorrectas("7").empty());
}

}  // namespace
}  // namespace juegotest
