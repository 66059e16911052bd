// The letter keyboard of "juego3": typing, deleting, the physical keys, suggestions, judging a
// guess and reporting wrong words; the manager's counted typing.
#include "juego_fixture.h"

#include "game/question/btnAutoComScript.h"

namespace juegotest {
namespace {

// These tests type on the "juego3" board through the driver or the runtime's key events, then
// check three results: the word in txtArmadoContenido, the slots marked usada and the bodies sent
// to the fake server. SetUp fills the manager's lists before the scene is loaded, so the board is
// built from them. The tests open it with abrirJuego, except the first, which loads the scene
// itself to reach the keys early.
class KeyboardTest : public JuegoTest {
protected:
    void SetUp() override {
        m->jugador.idPlayer = "jugador1";
        m->listas.listaDePreguntas = {"7", "Fruta", "1"};
        // The slots follow this order, so casillas()[0] is MANGO and casillas()[1] is PERA. A
        // change in the order of the rows of question 7 breaks the tests that index the slots.
        m->listas.listaDeRespuestas = respuestas({{"1", "7", "MANGO", {"MANGOS"}, "30"},
                                           {"2", "7", "PERA", {}, "20"},
                                           {"3", "7", "LIMA", {"LIMON"}, "10"},
                                           // Another question's answers: suggestions come from every answer.
                                           {"4", "8", "MANZANA", {"MANI", "MANTA"}, "9"},
                                           {"5", "8", "MANDARINA", {}, "9"}});
    }
    // The driver wrapper strips one newline and nothing else, so a trailing space in the word
    // survives and can be compared.
    std::string etiqueta() { return d("text txtArmadoContenido"); }
};

TEST_F(KeyboardTest, TheKeysWaitForTheBoardToBeComplete) {
    rt.loadSceneNow(game::escena::juego3);
    rt.runFor(1.6);  // the question is up, the slots are still arriving
    EXPECT_EQ(d("type A"), "error: key \"TeclaA\" is not interactable");
    EXPECT_EQ(d("interactable btnEnviar"), "no");
    // The physical key has to be dropped, not kept for later: if it were kept, the final label
    // would read "AA" instead of "A".
    rt.keyPressed({engine::KeyPress::Character, "a"});
    rt.runFor(0.1);
    EXPECT_EQ(etiqueta(), "");
    rt.runFor(1);
    EXPECT_EQ(d("type A"), "");
    EXPECT_EQ(etiqueta(), "A");
}

TEST_F(KeyboardTest, TypingAndDeletingBuildTheWord) {
    abrirJuego();
    // In a driver line, backslash and b stand for one backspace: PERA followed by it leaves PER,
    // and on an empty word it changes nothing.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"  A", "A"},      // a word never starts with a space
        {"A B", "A B"},
        {"Ñ", "Ñ"},
        {"PERA\\b", "PER"},
        {"\\b", ""},
    };
    // Each case first deletes what the one before it left, so the expected words do not depend on
    // the order of the table.
    for (const auto& [teclas, esperado] : casos) {
        while (!etiqueta().empty()) d("type \\b");
        EXPECT_EQ(d("type " + teclas), "") << teclas;
        EXPECT_EQ(etiqueta(), esperado) << teclas;
    }
    // After a letter a space stays, also at the end (the driver's lines cannot end in one).
    while (!etiqueta().empty()) d("type \\b");
    d("type A");
    d("press TeclaEspacio");
    rt.runFrame();
    EXPECT_EQ(etiqueta(), "A ");
}

TEST_F(KeyboardTest, ThePhysicalKeyboardPressesTheSameKeys) {
    abrirJuego();
    // The characters arrive in lower case and the label shows capitals. A frame runs after each
    // key so that it is handled before the next; the extra "s" gives the backspace something to
    // remove.
    for (const char* c : {"p", "e", "r", "a", "s"}) {
        rt.keyPressed({engine::KeyPress::Character, c});
        rt.runFrame();
    }
    rt.keyPressed({engine::KeyPress::Backspace, ""});
    rt.runFrame();
    EXPECT_EQ(etiqueta(), "PERA");
    // Enter has to do what btnEnviar does: judge PERA, which fills slot 1, and empty the label.
    rt.keyPressed({engine::KeyPress::Enter, ""});
    rt.runFrame();
    EXPECT_EQ(etiqueta(), "");
    EXPECT_TRUE(casillas()[1]->usada);
}

TEST_F(KeyboardTest, SuggestionsShowPastTwoCharacters) {
    abrirJuego();
    d("type MA");
    EXPECT_EQ(d("count btnAutoCompletado"), "0");
    d("type N");
    auto botones = rt.scene().findAllWithTag("btnAutoCompletado");
    ASSERT_EQ(botones.size(), 5u);
    // Six words begin with MAN, but five buttons appear: they follow list order and MANDARINA, the
    // sixth match, is left out.
    const std::vector<std::string> esperado = {"MANGO", "MANGOS", "MANZANA", "MANI", "MANTA"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(botones[k]->get<game::btnAutoComScript>().textito->text, esperado[k]);
        // The buttons stack upwards from zero in steps of 55, so the fifth sits at 220.
        EXPECT_FLOAT_EQ(botones[k]->localPosition.y, 55.0f * k);
    }
    // Going back to two characters removes the buttons. Typing the N again must give five and not
    // ten, so old buttons may not pile up under new ones.
    d("type \\b");
    rt.runFrame();
    EXPECT_EQ(d("count btnAutoCompletado"), "0");
    EXPECT_EQ(etiqueta(), "MA");
    d("type N");
    rt.runFrame();
    EXPECT_EQ(d("count btnAutoCompletado"), "5");
}

TEST_F(KeyboardTest, PressingASuggestionSendsIt) {
    abrirJuego();
    d("type MANG");
    auto botones = rt.scene().findAllWithTag("btnAutoCompletado");
    ASSERT_EQ(botones.size(), 2u);
    // MANG matches MANGO and MANGOS. The second is another form of the first answer, so it fills
    // slot 0, and the press both enters the word and sends it.
    botones[1]->get<engine::Button>().press();  // "MANGOS"
    rt.runFrame();
    EXPECT_TRUE(casillas()[0]->usada);
    EXPECT_EQ(etiqueta(), "");
    EXPECT_EQ(d("count btnAutoCompletado"), "0");

    // A suggestion that is no answer here is a wrong word like a typed one.
    d("type MAND");
    // MAND matches just MANDARINA, which belongs to question 8 while question 7 is on the board.
    // It is the first strike here, because MANGOS was right.
    rt.scene().findWithTag("btnAutoCompletado").get<engine::Button>().press();
    rt.runFrame();
    EXPECT_EQ(teclado().palabrasIncorrectas, 1);
    EXPECT_EQ(cuerpos("guardarPalabraIncorrecta.php"),
              std::vector<std::string>{"idpregunta=7&incorrecta=MANDARINA&idplayer=jugador1"});
}

TEST_F(KeyboardTest, AWrongWordIsReportedAndIsAStrike) {
    abrirJuego();
    // PERAS is neither PERA nor one of its listed forms, so a word that merely begins with an
    // answer is wrong. One strike lights the first mark and leaves the second off.
    enviar("PERAS");
    EXPECT_EQ(teclado().palabrasIncorrectas, 1);
    EXPECT_EQ(d("active Perdedor1"), "yes");
    EXPECT_EQ(d("active Perdedor2"), "no");
    EXPECT_EQ(cuerpos("guardarPalabraIncorrecta.php"),
              std::vector<std::string>{"idpregunta=7&incorrecta=PERAS&idplayer=jugador1"});
    EXPECT_EQ(etiqueta(), "");
    EXPECT_EQ(d("interactable btnEnviar"), "yes");
}

TEST_F(KeyboardTest, AnAnswerFoundBeforeCostsAStrikeButIsNotReported) {
    abrirJuego();
    enviar("LIMA");
    EXPECT_EQ(leer().CantidadDeRespuestas, 2);
    // The answer row of LIMA is already used, so its form LIMON leaves the count at 2. It costs a
    // strike, but it is a real answer and must not reach the list of wrong words.
    enviar("LIMON");  // another form of the same answer
    EXPECT_EQ(teclado().palabrasIncorrectas, 1);
    EXPECT_EQ(leer().CantidadDeRespuestas, 2);
    EXPECT_TRUE(cuerpos("guardarPalabraIncorrecta.php").empty());
}

TEST_F(KeyboardTest, SendingNothingOnlyClearsTheSuggestions) {
    abrirJuego();
    EXPECT_EQ(d("press btnEnviar"), "");
    EXPECT_EQ(teclado().palabrasIncorrectas, 0);
    EXPECT_TRUE(cuerpos("guardarPalabraIncorrecta.php").empty());
}

TEST_F(KeyboardTest, TheManagersCountedTypingKeepsToTheLimit) {
    abrirJuego();
    m->pregunta.cantidadMaxLetra = 3;
    m->pregunta.contadorLetra = 0;
    // The limit counts letters, not bytes: "ÑAB" takes four bytes in UTF-8 but three places, so
    // the C is refused.
    for (const char* l : {"Ñ", "A", "B", "C"}) game::escribirLetraContada(teclado(), l);
    EXPECT_EQ(etiqueta(), "ÑAB");
    EXPECT_EQ(m->pregunta.contadorLetra, 3);
    // One deletion more than there are letters: the counter has to stop at 0 and not fall to -1,
    // which would allow an extra letter afterwards.
    for (int i = 0; i < 4; ++i) game::borrarLetraContada(teclado());
    EXPECT_EQ(etiqueta(), "");
    EXPECT_EQ(m->pregunta.contadorLetra, 0);
}

}  // namespace
}  // namespace juegotest

namespace juegotest {
namespace {

TEST(SuggestionIndex, GivesWhatReadingTheWholeListGives) {
    // The list mixes the cases an index could get wrong: a repeated MANGO, an empty entry,
    // numbers, a word of two letters, accented letters and words with spaces.
    const std::vector<std::string> lista = {"12", "7", "MANGO", "MANGOS", "", "MA", "MAÑANA", "MAÑA", "MANGO",
                                            "MANI", "PERA", "MANTA", "MANZANA", "ÑAME", "ÑANDÚ", "123", "1234",
                                            "MAN", "LIMA", "MANGUERA", "TRAJE DE BAÑO", "TRAJE", "MANÍ"};
    const game::IndiceDeSugerencias indice(lista);
    // An index answers for the list it was built from. The longer copy below has to be refused, or
    // suggestions would come from old words.
    EXPECT_TRUE(indice.de(lista));
    // The plain scan is the reference, order included. Nine entries begin with MAN, the repeated
    // MANGO among them; MAÑ must not mix with MAN, XYZ matches nothing and MANGOSS is longer than
    // the word it resembles.
    for (const char* p : {"MAN", "MANG", "MAÑ", "MAÑA", "ÑAN", "123", "TRAJE ", "TRAJE DE B", "XYZ", "MANGOS",
                          "MANGOSS", "MANÍ"})
        EXPECT_EQ(indice.buscar(p), game::sugerencias(lista, p)) << p;
    std::vector<std::string> otra = lista;
    otra.push_back("MANO");
    EXPECT_FALSE(indice.de(otra));
}

}  // namespace
}  // namespace juegotest
