// The manager's loaders for the match question and for other players' wrong words, over the
// fake server.
#include "juego_fixture.h"

namespace juegotest {
namespace {

class MatchLoaders : public JuegoTest {
protected:
    void SetUp() override {
        // The part of a match screen the loaders write into.
        rt.scenes().add("Partida", [](engine::Scene& s) {
            s.create("PreguntaTxt").add<engine::Text>("");
            s.create("txtArmadoContenido").add<engine::Text>("");
            for (int r = 0; r < 3; ++r) s.create("texto" + std::to_string(r)).add<game::valorPalabraScript>();
        });
        rt.loadSceneNow("Partida");
        m->pausaEntreIntentos = 0;  // the tests do not wait out the pauses
        m->partida.M_nivel1 = "4";
        m->partida.M_nivel2 = "9";
    }
    void responder(std::map<std::string, std::string> porScript) {
        red.wire->responder = [porScript](const net::HttpRequest& r) {
            const std::string script = r.url.substr(r.url.rfind('/') + 1);
            auto it = porScript.find(script);
            return net::HttpReply{"", 200, it == porScript.end() ? R"({"list":[]})" : it->second};
        };
    }
    game::valorPalabraScript& texto(int r) {
        return rt.scene().find<game::valorPalabraScript>("texto" + std::to_string(r));
    }
};

TEST_F(MatchLoaders, TheMatchQuestionAndItsAnswersReachTheScreen) {
    responder({{"mostrarPregunta.php", R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})"},
               {"recuperarLetras.php",
                R"({"list":[{"palabra":"AMAZONAS","palabra1":"AMAZONA","valor":"40"},{"palabra":"NILO","valor":"25"}]})"}});
    m->partida.esAnfitrion = false;
    m->RedleerPregunta();
    EXPECT_EQ(cuerpos("mostrarPregunta.php"), std::vector<std::string>{"levell=9"});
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
    m->RedleerPregunta();
    EXPECT_EQ(cuerpos("mostrarPregunta.php").back(), "levell=4");
}

TEST_F(MatchLoaders, TheRetriesAreBounded) {
    responder({{"mostrarPregunta.php", "<html>error</html>"}});
    m->RedleerPregunta();
    EXPECT_EQ(cuerpos("mostrarPregunta.php").size(), 10u);
    EXPECT_EQ(enLog("no hay Datos"), 10);
    EXPECT_TRUE(cuerpos("recuperarLetras.php").empty());

    // The answers have their own bound; an empty list of questions fails like a broken reply.
    engine::DebugLog::instance().clear();
    responder({{"mostrarPregunta.php", R"({"list":[{"id":"31","pregunta":"Nombra un río"}]})"},
               {"recuperarLetras.php", R"({"list":"no"})"}});
    m->RedleerPregunta();
    EXPECT_EQ(cuerpos("recuperarLetras.php").size(), 10u);
    EXPECT_EQ(enLog("no hay Datos"), 10);
}

TEST_F(MatchLoaders, TheWrongWordsOfAQuestionComeInOrder) {
    responder({{"traerRespuestasIncorrectas.php",
                R"({"list":[{"idpregunta":"7","incorrecta":"UVA"},{"incorrecta":"KIWI","fecha":"x"},{"idpregunta":"7"}]})"}});
    EXPECT_EQ(m->traerRespuestasIncorrectas("7"), (std::vector<std::string>{"UVA", "KIWI", ""}));
    EXPECT_EQ(cuerpos("traerRespuestasIncorrectas.php"), std::vector<std::string>{"idpregunta=7"});
    responder({{"traerRespuestasIncorrectas.php", ""}});
    EXPECT_TRUE(m->traerRespuestasIncorrectas("7").empty());
}

}  // namespace
}  // namespace juegotest
