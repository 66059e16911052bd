// End to end: against a real server, every active label on the menu while its word swarm runs, on
// the question screen with a three-word answer opened and on the level map with its panels lies
// inside its rectangle (`fit` of every label `tree` lists answers `yes`).
#include <gtest/gtest.h>

#include <sstream>

#include "data/alphabet.h"
#include "data/bank.h"
#include "tests/e2e/partida.h"
#include "tests/e2e/support.h"

namespace e2e {
namespace {

std::size_t palabrasDe(const std::string& s) {
    std::istringstream in(s);
    std::size_t n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
}

// The first n characters of a UTF-8 text.
std::string primeras(const std::string& s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t vistos = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && vistos++ == n) break;
    return s.substr(0, i);
}

const bank::Answer& masLarga(const bank::Question& q) {
    const bank::Answer* best = &q.answers.front();
    for (const bank::Answer& a : q.answers)
        if (bank::characterCount(a.word) > bank::characterCount(best->word)) best = &a;
    return *best;
}

class EtiquetasEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(servidor.listo()) << servidor.error();
        ASSERT_NO_FATAL_FAILURE(registrar(juego));
    }

    // The names of the labels `tree` shows on active objects (an object is active when it and
    // every ancestor are), each once.
    std::vector<std::string> etiquetasActivas() {
        std::vector<std::string> nombres;
        std::vector<bool> activos;  // by depth
        for (const std::string& linea : juego.orden("tree")) {
            const std::size_t sangria = linea.find_first_not_of(' ');
            const std::size_t nivel = sangria / 2;
            const std::size_t finNombre = linea.find(" tag=");
            if (finNombre == std::string::npos) continue;
            const std::string nombre = linea.substr(sangria, finNombre - sangria);
            const std::size_t estado = linea.find(' ', linea.find(" tag=") + 1);
            activos.resize(nivel);
            activos.push_back(linea.compare(estado + 1, 6, "active") == 0);
            const bool activo = std::all_of(activos.begin(), activos.end(), [](bool a) { return a; });
            if (activo && linea.find(" text=\"") != std::string::npos &&
                std::find(nombres.begin(), nombres.end(), nombre) == nombres.end())
                nombres.push_back(nombre);
        }
        return nombres;
    }
    // The labels whose `fit` is not `yes`, with what it said.
    std::vector<std::string> queNoCaben() {
        std::vector<std::string> out;
        for (const std::string& n : etiquetasActivas()) {
            const std::string r = juego.uno("fit " + n);
            if (r.rfind("yes ", 0) != 0) out.push_back(n + ": " + r);
        }
        return out;
    }

    ServidorReal servidor;
    Carpeta datos;
    JuegoEnVivo juego{servidor.url(), datos.ruta(), 5};
};

TEST_F(EtiquetasEndToEnd, EveryLabelOnTheMenuWithItsSwarmFitsItsRectangle) {
    ASSERT_TRUE(juego.orden("load yaExisteNombre").empty());
    ASSERT_TRUE(juego.orden("wait 1.6").empty());  // words still coming out
    ASSERT_NE(juego.uno("count objPalabra"), "0");
    EXPECT_GT(etiquetasActivas().size(), 5u);
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});
    ASSERT_TRUE(juego.orden("wait 2").empty());  // all out, flying to the play button
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});
}

TEST_F(EtiquetasEndToEnd, EveryLabelOnABoardWithAThreeWordAnswerOpenedFitsItsRectangle) {
    // The bank's question whose longest answer is the longest of those with three words.
    const bank::Question* elegida = nullptr;
    for (const bank::Question& q : banco().questions)
        if (palabrasDe(masLarga(q).word) == 3 && alphabet::isTypeable(masLarga(q).word) &&
            (!elegida || bank::characterCount(masLarga(q).word) > bank::characterCount(masLarga(*elegida).word)))
            elegida = &q;
    ASSERT_NE(elegida, nullptr);
    ASSERT_TRUE(juego.orden("set listaDePreguntas " + std::to_string(elegida->id) + "|" + elegida->text + "|" +
                            elegida->level).empty());
    ASSERT_TRUE(juego.orden("press NextLevelBtn").empty());
    ASSERT_TRUE(juego.orden("wait 3.5").empty());
    ASSERT_EQ(juego.uno("scene"), "juego3");
    ASSERT_EQ(juego.uno("text PreguntaTxt"), elegida->text);
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});

    // Open the answers of more than one word, then leave suggestions showing.
    for (const bank::Answer& a : elegida->answers)
        if (palabrasDe(a.word) > 1 && alphabet::isTypeable(a.word)) {
            EXPECT_TRUE(juego.orden("type " + a.word).empty()) << a.word;
            EXPECT_TRUE(juego.orden("press btnEnviar").empty()) << a.word;
        }
    ASSERT_TRUE(juego.orden("wait 1").empty());
    const std::string larga = masLarga(*elegida).word;
    EXPECT_TRUE(juego.orden("type " + primeras(larga, 3)).empty());
    EXPECT_NE(juego.uno("count btnAutoCompletado"), "0");
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});
}

TEST_F(EtiquetasEndToEnd, EveryLabelOnTheMapWithItsCelebrationPrizeAndSquareBoardFitsItsRectangle) {
    for (const char* l : {"set level 120", "set pasoNivel true", "set monedasGanadas 12345", "load indicadornivel2",
                          "wait 1.6"})
        ASSERT_TRUE(juego.orden(l).empty()) << l;
    ASSERT_EQ(juego.uno("active panel60Niveles"), "yes");
    ASSERT_EQ(juego.uno("active txtCantMonedas"), "yes");
    EXPECT_GT(etiquetasActivas().size(), 12u);
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});
    ASSERT_TRUE(juego.orden("press btnCerrarPanel60").empty());
    ASSERT_TRUE(juego.orden("press btnMundos").empty());
    ASSERT_TRUE(juego.orden("wait 0.1").empty());
    ASSERT_EQ(juego.uno("active PanelMundos"), "yes");
    EXPECT_EQ(queNoCaben(), std::vector<std::string>{});
}

}  // namespace
}  // namespace e2e
