// Every label of the landed screens fits its rectangle: each screen as it opens (its hidden panels
// included), and the labels that show answers, questions and names with every text the bundled
// bank (or the name field) can put there.
#include "data/bank.h"
#include "engine/text_layout.h"
#include "game/match/buscarAutomaticScript.h"
#include "game/ranking/listaPosicionesScript.h"
#include "game/startup/ponernombreScript.h"
#include "juego_fixture.h"

namespace juegotest {
namespace {

// The bank file is read on the first call and kept in a static, so the tests of one process share
// a single load. The reference stays valid until the process ends.
const bank::Bank& banco() {
    static const bank::LoadResult leido = bank::loadBankFile(SONDEO_QUESTIONS_FILE);
    return leido.bank;
}

// The checks work in two ways: desbordes walks a whole scene as it stands, and queNoCaben tries
// many texts on one label. Both return the texts that do not fit, and the tests compare that list
// with an empty one, so a failure names each offending text instead of stopping at the first.
class Etiquetas : public JuegoTest {
protected:
    // The manager holds the whole bank, as after the start screen's downloads.
    Etiquetas() {
        // An empty bank would make the loops over its words pass without measuring anything, so it
        // is ruled out first.
        EXPECT_FALSE(banco().questions.empty());
        // Answer ids are handed out here and run on across questions, so no two answers share one.
        int id = 1;
        for (const bank::Question& q : banco().questions) {
            m->listas.listaDePreguntas.insert(m->listas.listaDePreguntas.end(), {std::to_string(q.id), q.text, q.level});
            for (const bank::Answer& a : q.answers) {
                Fila f{std::to_string(id++), std::to_string(q.id), a.word, a.forms, std::to_string(a.points)};
                // Going through respuestas gives each answer the flat layout of fourteen entries,
                // with missing forms padded by empty strings, which keeps the rows aligned in the
                // manager's list.
                std::vector<std::string> fila = respuestas({f});
                m->listas.listaDeRespuestas.insert(m->listas.listaDeRespuestas.end(), fila.begin(), fila.end());
            }
        }
    }

    // "scene/object: text (size)" for every label on `o` or below it, active or not, that does not fit.
    void desbordes(const engine::GameObject& o, std::vector<std::string>& out) {
        engine::TextLayouter& l = rt.textLayout();
        // The note carries the scene, the object, the text and the size the layouter ended with,
        // enough to find the label from the failure alone.
        auto nota = [&](const engine::TextLayout& t, const std::string& texto) {
            if (!t.fits) out.push_back(rt.scene().name() + "/" + o.name() + ": \"" + texto + "\" (" + std::to_string(t.size) + ")");
        };
        if (auto* t = o.getOrNull<engine::Text>()) nota(l.layout(*t), t->text);
        // An empty field shows its placeholder, so that is the text the message has to name.
        if (auto* f = o.getOrNull<engine::InputField>()) nota(l.layout(*f), f->text().empty() ? f->placeholder : f->text());
        // The walk goes down through the children without asking whether they are active, which is
        // how closed panels are measured too.
        for (const engine::GameObject* c : o.children()) desbordes(*c, out);
    }
    std::vector<std::string> desbordesDeLaEscena() {
        std::vector<std::string> out;
        for (const engine::GameObject* r : rt.scene().roots()) desbordes(*r, out);
        return out;
    }
    // The texts among `textos` that do not fit `etiqueta`, put there one after the other.
    std::vector<std::string> queNoCaben(engine::Text& etiqueta, const std::vector<std::string>& textos) {
        std::vector<std::string> out;
        for (const std::string& t : textos) {
            // The label keeps the last text tried, since nothing puts the old one back. A
            // whole-scene check after this one needs a freshly loaded scene.
            etiqueta.text = t;
            const engine::TextLayout& l = rt.textLayout().layout(etiqueta);
            if (!l.fits) out.push_back(t + " (" + std::to_string(l.size) + ")");
        }
        return out;
    }
    // Slots and pills are tested with the main words alone; suggestions can also offer the other
    // forms, so their test passes true. Words that occur twice in the bank are simply measured
    // twice.
    static std::vector<std::string> palabras(bool conFormas) {
        std::vector<std::string> out;
        for (const bank::Question& q : banco().questions)
            for (const bank::Answer& a : q.answers) {
                out.push_back(a.word);
                if (conFormas) out.insert(out.end(), a.forms.begin(), a.forms.end());
            }
        return out;
    }
};

TEST_F(Etiquetas, EveryLabelOfEveryScreenFitsItsRectangle) {
    for (const std::string& nombre : rt.scenes().names()) {
        SCOPED_TRACE(nombre);
        // The scene names come from the registry, so a newly registered screen is covered without
        // a change here. A failed load ends the test, because the walk would otherwise measure the
        // scene before it.
        ASSERT_TRUE(rt.loadSceneNow(nombre));
        rt.runFor(4);  // the swarm is out, the board is placed
        EXPECT_EQ(desbordesDeLaEscena(), std::vector<std::string>{});
        if (nombre == game::escena::seleccionAvatar) {
            // The name panel is walked again once btnSalvar has opened it, since opening can
            // change what its labels show.
            ASSERT_EQ(d("press btnSalvar"), "");
            rt.runFor(1);  // the name panel
            EXPECT_EQ(d("active InputField"), "yes");
            EXPECT_EQ(desbordesDeLaEscena(), std::vector<std::string>{});
        }
    }
}

TEST_F(Etiquetas, EveryAnswerQuestionAndNameFitsWhereTheGameShowsIt) {
    abrirJuego();
    engine::GameObject& casilla = rt.scene().findWithTag("objetoPalabra");
    // One slot is measured with the main word of each answer in the bank, whichever question it
    // belongs to.
    EXPECT_EQ(queNoCaben(casilla.child("txtPalabra").get<engine::Text>(), palabras(false)), std::vector<std::string>{});
    std::vector<std::string> preguntas;
    for (const bank::Question& q : banco().questions) preguntas.push_back(q.text);
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("PreguntaTxt"), preguntas), std::vector<std::string>{});

    // Suggestions offer the answers' other forms too.
    ASSERT_EQ(d("type CAS"), "");
    // Three letters are typed because suggestions start past two characters. The bank must hold a
    // word or form beginning with CAS, or there is no button to measure.
    engine::GameObject& sugerencia = rt.scene().findWithTag("btnAutoCompletado");
    EXPECT_EQ(queNoCaben(sugerencia.child("txtSugerencia").get<engine::Text>(), palabras(true)),
              std::vector<std::string>{});

    // The swarm's pills, each at the size it was drawn with.
    rt.loadSceneNow(game::escena::yaExisteNombre);
    rt.runFor(4);
    const std::vector<engine::GameObject*> pildoras = rt.scene().findAllWithTag("objPalabra");
    // Without this check a scene with no pills would pass, as the loop below would not run.
    ASSERT_FALSE(pildoras.empty());
    for (engine::GameObject* p : pildoras) {
        // Pills differ in scale, so the same word can fit one and overflow another; the trace
        // tells which pill failed.
        SCOPED_TRACE("pill at scale " + std::to_string(p->localScale.x));
        EXPECT_EQ(queNoCaben(p->child("txtPalabraVoladora").get<engine::Text>(), palabras(false)),
                  std::vector<std::string>{});
    }
    // The greeting with the longest name the name field takes, in wide and narrow letters.
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("txtSaludo"),
                         {game::saludoPara(std::string(16, 'W')), game::saludoPara("Ñandú Ñandú Ñand")}),
              std::vector<std::string>{});
}

TEST_F(Etiquetas, EveryNameScoreSquareAndAnswerFitsWhereTheMatchScreensShowIt) {
    // The longest names the name field takes, in wide and narrow letters, and large numbers.
    const std::vector<std::string> nombres = {std::string(16, 'W'), "Ñandú Ñandú Ñand"};
    rt.loadSceneNow(game::escena::RedBuscarOponente);
    rt.runFor(1);
    engine::GameObject& caja = rt.scene().find("slot1").child("cuadroOponente1");
    EXPECT_EQ(queNoCaben(caja.child("nombreOponente1").get<engine::Text>(), nombres), std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(caja.child("estado1").get<engine::Text>(), {"TU TURNO", "TURNO DEL OPONENTE"}),
              std::vector<std::string>{});
    // 2147483647 is the largest signed 32-bit integer, so a score held in one cannot print wider.
    EXPECT_EQ(queNoCaben(caja.child("tuPuntaje1").get<engine::Text>(), {"Tu Puntaje: 2147483647"}), std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(caja.child("puntajeOponente1").get<engine::Text>(), {"Puntaje Oponente: 2147483647"}),
              std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(caja.child("jugadasMias1").get<engine::Text>(), {"999"}), std::vector<std::string>{});
    // Keep this order: the id goes into the manager, a frame runs, and then the button's label is
    // looked up.
    m->partida.posibleIdTorneo = "41";
    rt.runFrame();
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("txtNombreDesafio"), nombres), std::vector<std::string>{});

    // A match row and the pending rival's button.
    game::buscarAutomaticScript& listas = rt.scene().find<game::buscarAutomaticScript>("BuscarAutomatico");
    // The list is filled by hand and the rows are placed by a direct call, so no server reply is
    // needed. What the entries say does not matter, because the checks below overwrite the row's
    // labels.
    listas.listaPartidas.assign(16, "2147483647");
    listas.colocarPartidas();
    engine::GameObject& fila = rt.scene().findWithTag("btnPartidaRed");
    for (const char* etiqueta : {"txt_nombre1", "txt_nombre2"})
        EXPECT_EQ(queNoCaben(fila.child(etiqueta).get<engine::Text>(), nombres), std::vector<std::string>{}) << etiqueta;
    for (const char* etiqueta : {"txt_nivel1", "txt_nivel2"})
        EXPECT_EQ(queNoCaben(fila.child(etiqueta).get<engine::Text>(), {"76"}), std::vector<std::string>{}) << etiqueta;
    for (const char* etiqueta : {"txt_puntaje1", "txt_pntaje2"})
        EXPECT_EQ(queNoCaben(fila.child(etiqueta).get<engine::Text>(), {"999999"}), std::vector<std::string>{}) << etiqueta;

    // The board's players and intro.
    rt.loadSceneNow(game::escena::Redindicadornivel);
    // Labels are looked up again after each load: the references taken above belong to the scene
    // that was just left.
    rt.runFrame();
    for (const char* etiqueta : {"NombreJugador1", "NombreJugador2"})
        EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>(etiqueta), nombres), std::vector<std::string>{}) << etiqueta;
    engine::GameObject& intro = rt.scene().find("logoJugadores");
    EXPECT_EQ(queNoCaben(intro.child("personaje1").child("txtPersonaje1").get<engine::Text>(), nombres),
              std::vector<std::string>{});

    // The match question: every question, every answer on a slot, the highest square.
    rt.loadSceneNow(game::escena::RedJuego);
    rt.runFrame();
    std::vector<std::string> preguntas;
    // The question texts come from the bank again and not from the manager's flat list, where they
    // would have to be picked out from between ids and levels.
    for (const bank::Question& q : banco().questions) preguntas.push_back(q.text);
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("PreguntaTxt"), preguntas), std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(rt.scene().find("texto0").child("txtPalabra").get<engine::Text>(), palabras(false)),
              std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("txtCasilla"), {"Casilla 80"}), std::vector<std::string>{});
    // The word being typed is tried with sixteen of the widest letter, the same length as the
    // longest names.
    EXPECT_EQ(queNoCaben(rt.scene().find<engine::Text>("txtArmadoContenido"), {std::string(16, 'W')}),
              std::vector<std::string>{});
}

TEST_F(Etiquetas, LeaderboardNamesAndScoresAndTheQuestionFormsTextsFit) {
    // Leaderboard names are tried at 20 characters, longer than the 16 used for the other screens.
    const std::vector<std::string> nombres = {std::string(20, 'W'), "ÑañeríaÑañeríaÑañerí", "Abcdefghijabcdefghij"};
    // Both ends of the signed 32-bit range are tried; the negative one is the widest, at eleven
    // characters with its sign.
    const std::vector<std::string> puntajes = {"2147483647", "-2147483648", "0"};
    // The player's id and name are set before the scene loads, because the leaderboard adds a row
    // for the player.
    m->jugador.idPlayer = "yo";
    m->jugador.nombreUsuario = "Ana";
    rt.loadSceneNow(game::escena::tablaPosiciones);
    rt.runFor(4);  // the player's own row is there
    engine::GameObject& fila = rt.scene().findWithTag("posicionT");
    EXPECT_EQ(queNoCaben(fila.child("Boton").child("txtNombrePosicion").get<engine::Text>(), nombres),
              std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(fila.child("Boton").child("txtMonedas").get<engine::Text>(), puntajes), std::vector<std::string>{});
    // The separator's texts are taken from the script's own constants, so a new wording is
    // measured without a change here.
    EXPECT_EQ(queNoCaben(fila.child("separador").child("txtSeparador").get<engine::Text>(),
                         {game::listaPosicionesScript::kMejores, game::listaPosicionesScript::kFlacidos}),
              std::vector<std::string>{});
    engine::GameObject& fija = *rt.scene().findAnyOrNull("posicion10");
    EXPECT_EQ(queNoCaben(fija.child("txtNombre10").get<engine::Text>(), nombres), std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(fija.child("txtPuntaje10").get<engine::Text>(), puntajes), std::vector<std::string>{});
    EXPECT_EQ(queNoCaben(fija.child("txtRango10").get<engine::Text>(), {"1000000", "10"}), std::vector<std::string>{});

    rt.loadSceneNow(game::escena::hazTuPregunta);
    rt.runFor(0.5);
    // The misfits of the question field and the eight answer fields are gathered in one list, so a
    // single run reports them all.
    std::vector<std::string> fuera;
    engine::InputField& pregunta = rt.scene().find<engine::InputField>("InputPregunta");
    // The first text is one unbroken run of 150 wide letters, the second an ordinary sentence that
    // can wrap between words.
    for (const std::string& t : {std::string(150, 'W'), std::string("Nombra algo que llevas a la playa")}) {
        pregunta.setText(t);
        if (!rt.textLayout().layout(pregunta).fits) fuera.push_back("pregunta: " + t);
    }
    for (int i = 1; i <= 8; ++i) {
        engine::InputField& r = rt.scene().find<engine::InputField>("InputRespuesta" + std::to_string(i));
        // The second text is sixteen accented capitals, which strain the height of a line where
        // the W strains its width.
        for (const std::string& t : {std::string(16, 'W'), std::string("ÑÁÉÍÓÚÜÑÁÉÍÓÚÜÑÁ")}) {
            r.setText(t);
            if (!rt.textLayout().layout(r).fits) fuera.push_back("respuesta " + std::to_string(i) + ": " + t);
        }
    }
    EXPECT_EQ(fuera, std::vector<std::string>{});
}

}  // namespace
}  // namespace juegotest
