// Choosing the question and building the board of "juego3"; the answer slot's matching and
// reveals; the word swarm of the menu.
#include "juego_fixture.h"

#include "game/manager/vistas.h"
#include "game/question/agreupadorScript.h"
#include "game/question/objPalabraScript.h"

namespace juegotest {
namespace {

class QuestionScreen : public JuegoTest {};
class Board : public JuegoTest {};
class WordSwarm : public JuegoTest {};

// The text the scene itself holds in PreguntaTxt. Finding it still there means that no question
// has been written yet, which is how the tests tell "not chosen" from "chosen".
constexpr const char* kSinPregunta = "Se perdio la conexión de internet.... reinicia tu celular";

// ---- choosing the question ------------------------------------------------------------------

struct CasoNivel {
    const char* nombre;
    int level;
    std::vector<std::string> preguntas;   // id, text, tag per question
    std::vector<std::string> candidatos;  // ids that may be drawn
};

// Each case feeds a flat question list and names the rows that may be drawn. The level and the
// tags decide the candidates, and a question without answers drops out whatever its tag.
class QuestionChoiceByLevel : public JuegoTest, public ::testing::WithParamInterface<CasoNivel> {};

TEST_P(QuestionChoiceByLevel, DrawsOnlyTheCandidates) {
    const CasoNivel& c = GetParam();
    m->jugador.level = c.level;
    m->listas.listaDePreguntas = c.preguntas;
    // Question 13 has no answers: it is never drawn.
    m->listas.listaDeRespuestas = respuestas({{"1", "10", "UNO", {}, "5"}, {"2", "11", "DOS", {}, "5"}, {"3", "12", "TRES", {}, "5"}});
    // TheOpeningShowsCoverQuestionAndHostInTheirOrder sees the question appear between 1.4 and
    // 1.55 s, so 1.6 s is enough for the choice without waiting for the board.
    abrirJuego(1.6);
    std::vector<std::string> ids;
    // The screen keeps row numbers, not question ids, so each one is turned into an id through a
    // view on the list. The comparison that follows also fixes the order: candidates stand in list
    // order.
    for (std::size_t fila : leer().ids) ids.push_back(game::VistaPregunta(m->listas.listaDePreguntas, fila).id());
    EXPECT_EQ(ids, c.candidatos);
    const std::string& elegida = leer().idPregunta;
    // Any candidate may come out, so the test checks membership and then that the text on screen
    // belongs to that same id. A fixed expected id would fail on some runs.
    ASSERT_NE(std::find(c.candidatos.begin(), c.candidatos.end(), elegida), c.candidatos.end());
    for (game::VistaPregunta p : game::filas<game::VistaPregunta>(m->listas.listaDePreguntas))
        if (p.id() == elegida) {
            EXPECT_EQ(d("text PreguntaTxt"), p.pregunta());
        }
}

// Three strings per question: id, text, tag. Questions 10, 12 and 13 carry tag 1, but 13 has no
// answers, so level 1 is left with 10 and 12, and level 2 adds 11.
const std::vector<std::string> kMezcla = {"10", "P10", "1", "11", "P11", "2", "12", "P12", "1", "13", "P13", "1"};
INSTANTIATE_TEST_SUITE_P(
    Juego3, QuestionChoiceByLevel,
    ::testing::Values(CasoNivel{"Level1DrawsOnlyTag1", 1, kMezcla, {"10", "12"}},
                      CasoNivel{"ANewPlayerAtLevel0DrawsOnlyTag1", 0, kMezcla, {"10", "12"}},
                      CasoNivel{"Level0WithoutTag1DrawsFromAll", 0, {"11", "P11", "2", "12", "P12", "3"}, {"11", "12"}},
                      CasoNivel{"Level2DrawsFromAllWithThoseTagged1", 2, kMezcla, {"10", "11", "12"}},
                      CasoNivel{"Level1WithoutTag1DrawsFromAll", 1, {"11", "P11", "2", "12", "P12", "3"}, {"11", "12"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The only question is 13 and the only answer row belongs to 99, so the candidate list ends up
// empty. The screen then logs it once, builds no slots and leaves the keys off.
TEST_F(QuestionScreen, WithoutAQuestionWithAnswersTheStartTextStaysAndNoBoardIsBuilt) {
    m->jugador.level = 3;
    m->listas.listaDePreguntas = {"13", "Sin respuestas", "3"};
    m->listas.listaDeRespuestas = respuestas({{"1", "99", "OTRA", {}, "5"}});
    abrirJuego();
    EXPECT_EQ(d("text PreguntaTxt"), kSinPregunta);
    EXPECT_EQ(d("count objetoPalabra"), "0");
    EXPECT_EQ(enLog("no hay preguntas con respuestas"), 1);
    EXPECT_EQ(d("interactable TeclaA"), "no");
}

// The waits add up from the scene load: no question at 1.4 s, question at 1.55, cover still up at
// 1.95 and gone at 2.05, no host at 2.95 and one at 3.05. Changing one delay of the opening moves
// the steps after it across these marks.
TEST_F(QuestionScreen, TheOpeningShowsCoverQuestionAndHostInTheirOrder) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}});
    rt.loadSceneNow(game::escena::juego3);
    rt.runFor(1.4);
    EXPECT_EQ(d("active loadingPantalla"), "yes");
    EXPECT_EQ(d("text PreguntaTxt"), kSinPregunta);
    EXPECT_EQ(d("sound Sonidos"), "musica1");
    rt.runFor(0.15);
    EXPECT_EQ(d("text PreguntaTxt"), "Fruta");
    rt.runFor(0.4);
    EXPECT_EQ(d("active loadingPantalla"), "yes");
    rt.runFor(0.1);
    EXPECT_EQ(d("active loadingPantalla"), "no");
    EXPECT_EQ(d("sound Sonidos"), "iniciaNivel");
    rt.runFor(0.9);
    EXPECT_EQ(d("count zorbani"), "0");
    rt.runFor(0.1);
    ASSERT_EQ(d("count zorbani"), "1");
    const engine::GameObject& anfitrion = rt.scene().findWithTag("zorbani");
    EXPECT_EQ(anfitrion.parent()->name(), "Canvas2");
    EXPECT_EQ(anfitrion.localPosition, (engine::Vec3{-300, -45, 0}));
}

// ---- the board --------------------------------------------------------------------------------

TEST_F(Board, TheBoardWaitsForCompleteAndPlacesTheRowsInListOrder) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    // The second field is the question id. The rows of question 8 stand between those of question
    // 7 to show that rows are picked by id, not taken as one block.
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "30"},
                                       {"2", "8", "ROJO", {}, "9"},
                                       {"3", "7", "UVA", {}, "020"},
                                       {"4", "8", "AZUL", {}, "9"},
                                       {"5", "7", "KIWI", {}, "5"}});
    rt.loadSceneNow(game::escena::juego3);
    // A board animation that never reaches "Completo" by itself.
    auto quieto = std::make_shared<engine::AnimatorController>();
    // Two states and no transition between them, so the animator stays where it is until the test
    // plays "Completo" itself. The controller is set before time runs, or the scene's own
    // animation could get there first.
    quieto->state("Cerrado", 1);
    quieto->state("Completo", 1);
    leer().animation->setController(quieto);
    rt.runFor(10);
    EXPECT_EQ(d("count objetoPalabra"), "0");
    EXPECT_EQ(d("text PreguntaTxt"), "Fruta");

    // Ten seconds passed without a slot, so what lets the board be built is this state and not a
    // delay.
    leer().animation->play("Completo");
    rt.runFor(0.5);
    auto c = casillas();
    ASSERT_EQ(c.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> esperado = {{"PERA", "30"}, {"UVA", "020"}, {"KIWI", "5"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i]->palabra, esperado[i].first);
        // The points show as the row gives them.
        EXPECT_EQ(c[i]->txtPuntaje->get<engine::Text>().text, esperado[i].second);
        EXPECT_EQ(c[i]->Palabras.size(), 11u);
        // Places are used up by placed answers, not by rows of the list: UVA is the third row but
        // the second answer of question 7, so it sits at bases[1].
        const engine::Vec3 lugar = leer().bases[i]->worldPosition();
        EXPECT_NEAR(c[i]->gameObject().worldPosition().x, lugar.x, 0.01);
        EXPECT_NEAR(c[i]->gameObject().worldPosition().y, lugar.y, 0.01);
    }
    EXPECT_EQ(leer().CantidadDeRespuestas, 3);
    EXPECT_EQ(d("interactable TeclaA"), "yes");
}

class UnreadablePoints : public JuegoTest, public ::testing::WithParamInterface<const char*> {};

// Points are read after the slot is made: PERA is counted, UVA gets its slot and shows its raw
// text but is not counted, and KIWI is never placed. That gives two slots and a count of 1.
TEST_P(UnreadablePoints, EndTheBoardAtTheirRow) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    m->listas.listaDeRespuestas =
        respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {}, GetParam()}, {"3", "7", "KIWI", {}, "5"}});
    abrirJuego();
    auto c = casillas();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1]->palabra, "UVA");
    EXPECT_EQ(c[1]->txtPuntaje->get<engine::Text>().text, GetParam());
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
    EXPECT_EQ(enLog("puntos ilegibles"), 1);
    // The uncounted slot can be found but is no answer to find: it cannot end the level.
    enviar("UVA");
    EXPECT_TRUE(c[1]->usada);
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
    rt.runFor(1.5);
    EXPECT_EQ(d("active PanelGanador"), "no");
}

// A sign, a space, a decimal point, a letter or no text at all each make the points unreadable. So
// does "1000", while "30" and "020" are read in the test above.
INSTANTIATE_TEST_SUITE_P(Juego3, UnreadablePoints, ::testing::Values("x", "", " 7", "1000", "-1", "12.5"));

TEST_F(Board, MoreAnswersThanPlacesPlacesThoseThatFit) {
    m->listas.listaDePreguntas = {"7", "Muchas", "1"};
    std::vector<std::string> lista;
    // Nine answers, RA to RI, for eight places. Each call returns the fields of one row, and
    // appending them keeps the flat layout that the screen reads.
    for (int i = 0; i < 9; ++i)
        for (const std::string& e : respuestas({{std::to_string(i), "7", "R" + std::string(1, char('A' + i)), {}, "1"}}))
            lista.push_back(e);
    m->listas.listaDeRespuestas = lista;
    abrirJuego(4);
    EXPECT_EQ(casillas().size(), 8u);
    EXPECT_EQ(leer().CantidadDeRespuestas, 8);
    EXPECT_EQ(enLog("más respuestas que lugares"), 1);
    EXPECT_EQ(d("interactable TeclaA"), "yes");
}

// ---- the answer slot --------------------------------------------------------------------------

TEST(AnswerSlot, MatchesExactlyWithoutChangingAnything) {
    // The slot stands alone, with no scene or game object: matching needs only the forms that
    // colocarPuntajeYPalabra stores.
    game::valorPalabraScript v;
    net::Respuestas r;
    r.palabra = "PLÁTANO";
    r.palabra1 = "PLATANO";
    // The trailing space belongs to the form. "BANANA " matches and "BANANA" does not, since
    // neither side is trimmed, and case and accents count in the same way.
    r.palabra2 = "BANANA ";
    r.palabra3 = "TRAJE DE BAÑO";
    r.valor = "38";
    v.colocarPuntajeYPalabra(r);
    const std::vector<std::pair<std::string, bool>> casos = {
        {"PLÁTANO", true},       {"PLATANO", true},  {"platano", false},       {"PLATANO ", false},
        {"BANANA", false},       {"BANANA ", true},  {"TRAJE DE BAÑO", true},  {"TRAJE DE BANO", false},
        {"TRAJE  DE BAÑO", false}, {"", true},  // an empty form matches only the empty word
    };
    for (const auto& [palabra, coincide] : casos)
        EXPECT_EQ(v.verificarSiExistePalabra(palabra), coincide) << '"' << palabra << '"';
}

// With two answers, finding PERA leaves 1. If the later bomb counted the same slot again, the
// count would reach 0 and the winner panel would open with UVA still hidden.
TEST_F(Board, ASlotCountsOnceEvenWhenOpenedTwice) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {}, "5"}});
    abrirJuego();
    auto c = casillas();
    enviar("PERA");
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
    // A bomb thrown at it before the word arrived.
    c[0]->startRoutine(c[0]->LoDanioBomba());
    rt.runFor(0.5);
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
    EXPECT_EQ(d("active PanelGanador"), "no");

    // A count that would fall below 0 stays and says so.
    leer().CantidadDeRespuestas = 0;
    // UVA is still closed, so this is a first opening that would normally subtract 1. With the
    // count already at 0 the slot is still marked as used, the count stays, and the log gets one
    // line.
    c[1]->acertadoyMostrarRespuestaDesdeAyuda();
    EXPECT_EQ(leer().CantidadDeRespuestas, 0);
    EXPECT_TRUE(c[1]->usada);
    EXPECT_EQ(enLog("bajaría de 0"), 1);
}

// The number in the cover picture counts down with the cuts: from 2, the first cut shows rota_1,
// the second rota_0, and the third opens the slot and takes it off the count.
TEST_F(Board, ScissorsShowTheCutsAndOpenOnTheThird) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {}, "5"}});
    abrirJuego();
    game::valorPalabraScript& v = *casillas()[0];
    ASSERT_EQ(v.danioConTijera, 2);
    auto& tapa = v.imagenGris->get<engine::Image>();
    v.LoDanioConTijeras();
    EXPECT_EQ(tapa.picture, "casilla_tapa_rota_1");
    v.LoDanioConTijeras();
    EXPECT_EQ(tapa.picture, "casilla_tapa_rota_0");
    EXPECT_FALSE(v.usada);
    v.LoDanioConTijeras();
    EXPECT_TRUE(v.usada);
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
}

TEST_F(Board, LettersOpenTheSlotOnceAndNeverReopenAnOpenedOne) {
    m->listas.listaDePreguntas = {"7", "Fruta", "1"};
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {}, "5"}, {"3", "7", "KIWI", {}, "1"}});
    abrirJuego();
    auto c = casillas();
    enviar("PERA");
    rt.runFor(2);
    // The log line stands for one opening by letters. PERA has four letters but the line appears
    // once, so the later hits do not open the slot again.
    EXPECT_EQ(enLog("se ejecuta animacioooon"), 1);
    EXPECT_TRUE(c[0]->gameObject().get<engine::Animator>().isInState("palabraRevelada"));
    EXPECT_FALSE(c[0]->imagenGris->activeSelf());
    EXPECT_EQ(d("count letritaDestructiva"), "0");

    // Opened by a help, then hit by letters: the hits play, the slot stays open.
    c[1]->acertadoyMostrarRespuestaDesdeAyuda();
    rt.runFor(0.5);
    // Two letter hits sent by hand to a slot that a help has opened. The log count stays at the 1
    // left by PERA and the animator stays in "palabraRevelada".
    c[1]->animationGo();
    c[1]->animationGo();
    rt.runFor(1);
    EXPECT_EQ(enLog("se ejecuta animacioooon"), 1);
    EXPECT_TRUE(c[1]->gameObject().get<engine::Animator>().isInState("palabraRevelada"));
}

// CASA is the main word of the first row and another form of HOGAR. One word takes the count from
// 3 to 1, and PISO remains so that the level does not end while the letters fly.
TEST_F(Board, AWordThatOpensTwoSlotsCountsTwoAndSendsAFlightToEach) {
    m->listas.listaDePreguntas = {"7", "Casa", "1"};
    m->listas.listaDeRespuestas =
        respuestas({{"1", "7", "CASA", {}, "10"}, {"2", "7", "HOGAR", {"CASA"}, "5"}, {"3", "7", "PISO", {}, "1"}});
    abrirJuego();
    auto c = casillas();
    enviar("CASA");
    EXPECT_TRUE(c[0]->usada);
    EXPECT_TRUE(c[1]->usada);
    EXPECT_EQ(leer().CantidadDeRespuestas, 1);
    // Read early, while the letters are still in flight; two seconds later both covers are gone.
    rt.runFor(0.1);
    EXPECT_EQ(d("count letritaDestructiva"), "8");  // two flights of four letters
    rt.runFor(2);
    EXPECT_EQ(enLog("se ejecuta animacioooon"), 2);
    EXPECT_FALSE(c[0]->imagenGris->activeSelf());
    EXPECT_FALSE(c[1]->imagenGris->activeSelf());
}

// ---- the word swarm ---------------------------------------------------------------------------

TEST_F(WordSwarm, TheMenusSwarmShowsOnlyWords) {
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "PERA", {}, "10"}, {"2", "7", "UVA", {"UVAS"}, "5"}});
    rt.loadSceneNow(game::escena::yaExisteNombre);
    rt.runFor(6);
    auto palabras = rt.scene().findAllWithTag("objPalabra");
    ASSERT_EQ(palabras.size(), 12u);
    for (engine::GameObject* p : palabras) {
        const std::string& t = p->get<game::objPalabraScript>().texto->text;
        EXPECT_TRUE(t == "PERA" || t == "UVA" || t == "UVAS") << t;
    }
}

// An empty string and "3X", which holds a digit, are not words. With nothing to draw the swarm
// must make no objects at all, instead of empty ones.
TEST_F(WordSwarm, WithoutWordsTheSwarmMakesNone) {
    m->listas.listaDeRespuestas = respuestas({{"1", "7", "", {}, "10"}, {"2", "7", "3X", {}, "5"}});
    rt.loadSceneNow(game::escena::yaExisteNombre);
    rt.runFor(4);
    EXPECT_EQ(d("count objPalabra"), "0");
}

}  // namespace
}  // namespace juegotest
