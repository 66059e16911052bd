// Player-written questions: what the form sends (its text rules), when it can send, the order
// of the stored steps, a failure at any step, and the way back.
#include "tests/game/fixture.h"

#include "engine/ui.h"
#include "engine/utf8.h"
#include "game/submission/GuardarPreguntaScri.h"

namespace gametest {
namespace {

// Drives the question form against a fake server that logs each request and can hold back its
// reply, so a test can stop a send between two steps and look at what has gone out. The table of
// text rules calls the two tidying functions directly. The other tests share a fixture that loads
// the form's scene, types into its fields, presses buttons and lets time run, then checks the
// request log, the notices and the fields.
constexpr const char* kYo = "00000000000000000000000000000003";

TEST(QuestionTextRules, AQuestionAndItsAnswersAreSentTidied) {
    struct Caso {
        const char* escrito;
        const char* respuesta;  // as an answer is sent (16 characters at most)
        const char* pregunta;   // as a question is sent
    };
    // Each row goes through both functions. Answers are put in capitals, accents included, and
    // lose whatever is not a letter or a space, while questions keep their signs and digits. The
    // tab shows the difference: it is dropped from the answer, giving "SOL YMAR", but becomes a
    // space in the question. Dropping "¿" leaves two spaces side by side, so runs of spaces must
    // be joined after the removal. A text with no accepted letter, such as "çà", ends up empty as
    // an answer.
    const Caso casos[] = {
        {"toalla", "TOALLA", "toalla"},
        {"  sandía   roja ", "SANDÍA ROJA", "sandía roja"},
        {"pingüino", "PINGÜINO", "pingüino"},
        {"ñandú Ñu", "ÑANDÚ ÑU", "ñandú Ñu"},
        {"sol!2 y\tmar", "SOL YMAR", "sol!2 y mar"},
        {"sol ¿ mar", "SOL MAR", "sol ¿ mar"},
        {"ÁÉÍÓÚ áéíóú", "ÁÉÍÓÚ ÁÉÍÓÚ", "ÁÉÍÓÚ áéíóú"},
        {"çà", "", "çà"},
        {"   ", "", ""},
        {"abcdefghijklmno pqrst", "ABCDEFGHIJKLMNO", "abcdefghijklmno pqrst"},  // cut on the space
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP", "abcdefghijklmnopqrst"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(game::textoDeRespuesta(c.escrito, 16), c.respuesta) << c.escrito;
        EXPECT_EQ(game::textoDePregunta(c.escrito), c.pregunta) << c.escrito;
    }
    // The order of the steps matters here. Trimming the front and joining the inner spaces gives
    // 149 letters, one space and "bc", 152 characters; the cut at 150 leaves the space last, and a
    // second trim gives 149. Cutting the raw text first would keep only 148 letters.
    const std::string larga = "  " + std::string(149, 'a') + "  bc";
    EXPECT_EQ(engine::utf8::length(game::textoDePregunta(larga)), 149u) << "150 characters, the last a space, trimmed";
    EXPECT_EQ(engine::utf8::length(game::textoDePregunta(std::string(200, 'x'))), 150u);
}

class SubmissionTest : public GameTest {
protected:
    // The reply with last id 41 is in place before the form loads, so a test that sends gets 42
    // for its new question unless it sets another reply.
    void SetUp() override {
        cargar("Login");
        m().jugador.idPlayer = kYo;
        servidor->responder("resLeeultimoIDPregunta.php", R"({"list":[{"id":"41"}]})");
        cargar("hazTuPregunta");
    }
    engine::InputField& campo(const std::string& nombre) { return obj(nombre.c_str()).get<engine::InputField>(); }
    // Text set this way still passes the field's own filter and limit, so what campo reads back
    // can be shorter than what was written.
    void escribir(const std::string& nombre, const std::string& texto) { campo(nombre).setText(texto); }
    bool okActivo() { return obj("btnOK").get<engine::Button>().interactable; }
    // Tells whether the scene finds an object by name; the tests count on a closed notice no
    // longer being found.
    bool activo(const char* nombre) { return escena().findOrNull(nombre) != nullptr; }
    // The scripts reached, in order.
    std::vector<std::string> pedidos() {
        std::vector<std::string> out;
        for (const Pedido& p : servidor->pedidos) out.push_back(p.script);
        return out;
    }
    // Answers 2 and 4 are left empty on purpose, so a send has to skip gaps and make three answer
    // requests. The three spaces in answer 5 tell the raw field text from the tidied text that is
    // sent.
    void llenar() {
        escribir("InputPregunta", "Nombra algo que llevas a la playa");
        escribir("InputRespuesta1", "toalla");
        escribir("InputRespuesta3", "sombrilla");
        escribir("InputRespuesta5", "sandía   roja");
    }
    bool camposVacios() {
        if (!campo("InputPregunta").text().empty()) return false;
        for (int i = 1; i <= 8; ++i)
            if (!campo("InputRespuesta" + std::to_string(i)).text().empty()) return false;
        return true;
    }
};

TEST_F(SubmissionTest, TheSendButtonTakesAPressExactlyWhenTheQuestionAndTheFirstAnswerHoldText) {
    EXPECT_FALSE(okActivo());
    escribir("InputPregunta", "Nombra algo que llevas a la playa");
    // Every other answer is filled, so only the empty first one can be what keeps the button off.
    for (int i = 2; i <= 8; ++i) escribir("InputRespuesta" + std::to_string(i), "arena");
    EXPECT_FALSE(okActivo()) << "answer 1 empty";
    EXPECT_FALSE(presionar("btnOK"));
    escribir("InputRespuesta1", "   ");
    EXPECT_FALSE(okActivo()) << "spaces are no answer";
    escribir("InputRespuesta1", "toalla");
    EXPECT_TRUE(okActivo()) << "at once, before the next frame";
    escribir("InputPregunta", "  ");
    frames(1);
    EXPECT_FALSE(okActivo());
    game::GuardarPreguntaScri& f = obj("Formulario").get<game::GuardarPreguntaScri>();
    // Calls the send directly, past the disabled button, so the method itself has to refuse an
    // empty question.
    f.guardarPreguntayRespuestas();
    frames(2);
    EXPECT_EQ(servidor->indice("resLeeultimoIDPregunta.php"), -1) << "nothing is sent";
}

TEST_F(SubmissionTest, AnswerFieldsTakeLettersAndSpacesOnlyUpToTheKeyboardsLimit) {
    escribir("InputRespuesta2", "sol!2 y mar");
    EXPECT_EQ(campo("InputRespuesta2").text(), "sol y mar");
    // The 21 letters from a to u are cut to the first 16, ending at p.
    escribir("InputRespuesta2", "abcdefghijklmnopqrstu");
    EXPECT_EQ(campo("InputRespuesta2").text(), "abcdefghijklmnop") << "cantidadMaxLetra is 16";
    EXPECT_EQ(campo("InputPregunta").characterLimit, 150);
}

TEST_F(SubmissionTest, LastId41StoresUnder42TheQuestionThenEachFilledAnswerInOrder) {
    // With the question's reply held, its request is already in the log but the send cannot go on,
    // which would expose any answer sent too early.
    servidor->retenidos = {"resGrabarNuevaPregunta.php"};
    llenar();
    ASSERT_TRUE(presionar("btnOK"));
    EXPECT_FALSE(okActivo()) << "one send at a time";
    correr(0.5);
    EXPECT_EQ(pedidos(), (std::vector<std::string>{"resLeeultimoIDPregunta.php", "resGrabarNuevaPregunta.php"}))
        << "no answer goes before its question is stored";
    servidor->retenidos.clear();
    servidor->answerAll();
    correr(0.5);

    EXPECT_EQ(pedidos(), (std::vector<std::string>{"resLeeultimoIDPregunta.php", "resGrabarNuevaPregunta.php",
                                                   "resGrabarRespuestas.php", "resGrabarRespuestas.php",
                                                   "resGrabarRespuestas.php"}));
    const Pedido& pregunta = *servidor->a("resGrabarNuevaPregunta.php").at(0);
    EXPECT_EQ(pregunta.field("id"), "42");
    EXPECT_EQ(pregunta.field("pregunta"), "Nombra algo que llevas a la playa");
    std::vector<std::string> palabras;
    // Each answer carries the new question's id, 41 + 1 = 42, in "pregu". The words must come out
    // in field order, 1, 3 and 5, in their tidied form.
    for (const Pedido* p : servidor->a("resGrabarRespuestas.php")) {
        EXPECT_EQ(p->field("pregu"), "42");
        const int valor = std::stoi(p->field("valor"));
        EXPECT_GE(valor, 1);
        EXPECT_LE(valor, 58);
        palabras.push_back(p->field("pala"));
    }
    EXPECT_EQ(palabras, (std::vector<std::string>{"TOALLA", "SOMBRILLA", "SANDÍA ROJA"}));
    EXPECT_TRUE(activo("mensajeEnviado"));
    EXPECT_EQ(obj("txtEnviado").get<engine::Text>().text,
              "¡Gracias! Tu pregunta fue enviada y la revisaremos antes de publicarla.");
    EXPECT_FALSE(activo("mensajeNoEnviado"));
    EXPECT_TRUE(camposVacios());
    ASSERT_TRUE(presionar("btnCerrarMensajeEnviado"));
    EXPECT_FALSE(activo("mensajeEnviado"));
}

// A failure at any step: the notice, the fields as they were, nothing sent after it.
TEST_F(SubmissionTest, AFailureAnywhereShowsTheNoticeKeepsTheFieldsAndStopsTheSend) {
    struct Caso {
        const char* que;
        std::function<void(FakeServer&)> preparar;
        // The count shows where the send stopped: 1 is the id read alone, 2 adds the question, and
        // 4 adds two answers, so the third answer never leaves.
        std::size_t pedidos;       // requests made in all
        std::size_t respuestasOk;  // answers answered before the failure
    };
    const Caso casos[] = {
        {"the last id cannot be read", [](FakeServer& s) { s.responder("resLeeultimoIDPregunta.php", "<html>"); }, 1, 0},
        {"no last id", [](FakeServer& s) { s.responder("resLeeultimoIDPregunta.php", R"({"list":[]})"); }, 1, 0},
        {"a last id that is no number", [](FakeServer& s) { s.responder("resLeeultimoIDPregunta.php", R"({"list":[{"id":"x"}]})"); }, 1, 0},
        {"the server is down", [](FakeServer& s) { s.caido("resLeeultimoIDPregunta.php"); }, 1, 0},
        {"the question is refused",
         [](FakeServer& s) { s.responder("resGrabarNuevaPregunta.php", R"({"list":[],"error":"no"})", "HTTP 403", 403); }, 2, 0},
        {"the second answer fails", [](FakeServer& s) { s.retenidos = {"resGrabarRespuestas.php"}; }, 4, 1},
    };
    for (const Caso& c : casos) {
        // The fake server outlives each pass of the loop, so its log, replies and holds are
        // emptied to keep one case from leaking into the next.
        servidor->pedidos.clear();
        servidor->respuestas.clear();
        servidor->retenidos.clear();
        servidor->responder("resLeeultimoIDPregunta.php", R"({"list":[{"id":"41"}]})");
        // Runs after the default reply is set, so a case can replace the 41 with its own failure.
        c.preparar(*servidor);
        cargar("hazTuPregunta");
        llenar();
        ASSERT_TRUE(presionar("btnOK")) << c.que;
        correr(0.3);
        // Only the last case holds a script, so the others have already failed by this point.
        if (!servidor->retenidos.empty()) {
            // The first answer is stored, the second is refused.
            servidor->answer(static_cast<std::size_t>(servidor->indice("resGrabarRespuestas.php")));
            correr(0.3);
            // The failing reply has to be set before the held request is released, since the
            // second answer is already waiting and must receive the 500.
            servidor->responder("resGrabarRespuestas.php", "", "HTTP 500", 500);
            servidor->retenidos.clear();
            servidor->answerAll();
            correr(0.3);
        }
        EXPECT_EQ(servidor->pedidos.size(), c.pedidos) << c.que;
        EXPECT_FALSE(activo("mensajeEnviado")) << c.que;
        EXPECT_TRUE(activo("mensajeNoEnviado")) << c.que;
        EXPECT_EQ(obj("txtNoEnviado").get<engine::Text>().text, "No pudimos enviar tu pregunta. Inténtalo de nuevo.");
        EXPECT_EQ(campo("InputPregunta").text(), "Nombra algo que llevas a la playa") << c.que;
        // The field still has its three spaces: a failed send leaves the text as typed, not as
        // tidied.
        EXPECT_EQ(campo("InputRespuesta5").text(), "sandía   roja") << c.que;
        EXPECT_TRUE(okActivo()) << c.que << ": it can be sent again";
        ASSERT_TRUE(presionar("btnCerrarMensajeNoEnviado"));
        EXPECT_FALSE(activo("mensajeNoEnviado"));
    }
}

TEST_F(SubmissionTest, ASendThatHasBegunEndsEvenWhenTheFormIsLeft) {
    servidor->retenidos = {"resGrabarNuevaPregunta.php"};
    llenar();
    ASSERT_TRUE(presionar("btnOK"));
    correr(0.2);
    // Leaves while the question's reply is still held, so the three answers can only go out after
    // the form's scene has been replaced.
    ASSERT_TRUE(presionar("btnVolver"));
    frames(1);
    EXPECT_EQ(escena().name(), "yaExisteNombre");
    servidor->retenidos.clear();
    servidor->answerAll();
    correr(0.5);
    EXPECT_EQ(servidor->a("resGrabarRespuestas.php").size(), 3u) << "no question is left half stored";
}

TEST_F(SubmissionTest, TheBackButtonLeadsWhereTheFormWasOpenedFrom) {
    cargar("yaExisteNombre");
    ASSERT_TRUE(presionar("btnCreaTuPregunta")) << "the menu's button takes a press once the form is registered";
    frames(1);
    ASSERT_EQ(escena().name(), "hazTuPregunta");
    ASSERT_TRUE(presionar("btnVolver"));
    frames(1);
    EXPECT_EQ(escena().name(), "yaExisteNombre");

    // This flag picks the other way back. Without it the scene changes within one frame; with it a
    // cover shows first.
    m().traspaso.preguntaDesdeMapa = true;
    cargar("hazTuPregunta");
    ASSERT_TRUE(presionar("btnVolver"));
    EXPECT_TRUE(activo("LoadingPregunta"));
    // The form is still there after 0.2 and gone after 0.4 in all, so the change must fall between
    // the two.
    correr(0.2);
    EXPECT_EQ(escena().name(), "hazTuPregunta") << "after the short cover";
    correr(0.2);
    EXPECT_EQ(escena().name(), "indicadornivel2");
}

}  // namespace
}  // namespace gametest
