// The game manager: one survivor across scene loads, its saves, its counters and its fields
// for the driver.
#include "tests/game/fixture.h"

#include "engine/fields.h"

namespace gametest {
namespace {

class ManagerTest : public GameTest {};

// Matches by object name and does not look at destroyed(), so the caller lets a frame pass after a
// load before it counts.
int manejadoresVivos(engine::Scene& s) {
    int n = 0;
    for (engine::GameObject* o : s.objects())
        if (o->name() == "Manejador") ++n;
    return n;
}

TEST_F(ManagerTest, LoadingLoginAgainKeepsTheFirstManagerAndItsState) {
    cargar("Login");
    game::manejadorScript* primero = game::manejadorScript::objeto;
    ASSERT_NE(primero, nullptr);
    // Both values are set before the second load, so a manager that had been replaced would show
    // itself by losing them.
    primero->jugador.estrellas = 17;
    primero->listas.listaDePreguntas = {"1", "texto", "1"};

    cargar("nombre");
    EXPECT_EQ(game::manejadorScript::objeto, primero) << "the manager survives a scene change";
    cargar("Login");
    frames(1);

    EXPECT_EQ(game::manejadorScript::objeto, primero);
    EXPECT_EQ(manejadoresVivos(escena()), 1) << "the newcomer destroyed its own object";
    EXPECT_EQ(&escena().find<game::manejadorScript>("Manejador"), primero);
    EXPECT_EQ(primero->jugador.estrellas, 17);
    EXPECT_EQ(primero->listas.listaDePreguntas.size(), 3u);
    // The driver still reads the first manager's fields.
    EXPECT_EQ(rt.fields().get("estrellas"), "17");
}

TEST_F(ManagerTest, TheMatchCountersCountThreeWrongWordsAndAllFound) {
    cargar("Login");
    game::manejadorScript& g = m();
    // The call adds one and then compares, so from 0 the four calls see 1, 2, 3 and 4, and just
    // the step to 3 answers true.
    g.pregunta.conteoIncorrecto = 0;
    EXPECT_FALSE(g.SumarConteoIncorrecto());
    EXPECT_FALSE(g.SumarConteoIncorrecto());
    EXPECT_TRUE(g.SumarConteoIncorrecto()) << "the third wrong word";
    EXPECT_FALSE(g.SumarConteoIncorrecto()) << "exactly 3, not 3 or more";

    // The check is plain equality of words to find and words found: 0 and 0 agree, 2 and 1 do not,
    // 2 and 2 do. A question with no words is therefore complete at once.
    g.pregunta.conteoPalabras = 0;
    g.pregunta.conteoCorrecto = 0;
    EXPECT_TRUE(g.verificarConteo()) << "both counters 0";
    g.pregunta.conteoPalabras = 2;
    g.SumarConteoCorrecto();
    EXPECT_FALSE(g.verificarConteo());
    g.SumarConteoCorrecto();
    EXPECT_TRUE(g.verificarConteo());
}

TEST_F(ManagerTest, SavingSendsTheWholeStateAndWritesThePreferencesEvenWithoutTheServer) {
    // The endpoint stays down for the whole test, so what the preferences hold below cannot depend
    // on a good reply. The requests are still recorded.
    servidor->caido("actualizarDatosUsuario.php");
    cargar("Login");
    game::manejadorScript& g = m();
    g.jugador.idPlayer = "0123456789abcdef0123456789abcdef";
    g.jugador.nombreUsuario = "Ñandú";
    g.jugador.estrellas = 0;
    g.jugador.puntaje = -2;
    g.jugador.level = 12;
    g.jugador.tijeras = 4;
    g.jugador.bombas = 5;
    g.jugador.avatar = "7";
    g.actualizarDatosUsuario();
    frames(2);

    auto saves = servidor->a("actualizarDatosUsuario.php");
    ASSERT_EQ(saves.size(), 1u);
    // The whole body is compared, so the order of the fields counts too. The name goes out as
    // percent-encoded UTF-8: Ñ is C3 91 and ú is C3 BA, while "and" stays as it is.
    EXPECT_EQ(saves[0]->request.body,
              "usuario=0123456789abcdef0123456789abcdef&nombre=%C3%91and%C3%BA&estrellas=0&puntaje=-2&avatar=7"
              "&level=12&tijeras=4&bombas=5")
        << "integers go as decimal text";

    engine::Preferences& p = rt.prefs();
    EXPECT_EQ(p.getString("nombreP"), "Ñandú");
    EXPECT_EQ(p.getInt("estrellasP"), 0);
    EXPECT_EQ(p.getInt("puntajeP"), -2);
    EXPECT_EQ(p.getInt("levelP"), 12);
    EXPECT_EQ(p.getInt("tijerasP"), 4);
    EXPECT_EQ(p.getInt("bombasP"), 5);
    EXPECT_EQ(p.getString("avatarP"), "7");
    EXPECT_FALSE(p.dirty()) << "committed at the end of the frame";
    EXPECT_TRUE(p.getString("name").empty()) << "\"name\" is written only at registration";

    // No numbered avatar chosen: the server gets "0", the device keeps nothing.
    g.jugador.avatar.clear();
    g.actualizarDatosUsuario();
    frames(2);
    // The earlier list was taken after the first save, so it has to be asked for again to see the
    // second.
    saves = servidor->a("actualizarDatosUsuario.php");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1]->field("avatar"), "0");
    EXPECT_EQ(p.getString("avatarP"), "");
}

TEST_F(ManagerTest, TheSmallSendsCarryOnlyTheirFields) {
    cargar("Login");
    game::manejadorScript& g = m();
    g.jugador.idPlayer = "abc";
    g.jugador.estrellas = 9;
    g.jugador.puntaje = 120;
    // The first call sends the stars alone and the second adds the score; neither includes the
    // name, level or tools that a full save carries.
    g.actualizaEstrellas();
    g.RedactualizarModoNormal();
    frames(2);
    ASSERT_EQ(servidor->a("actualizarEstrellas.php").size(), 1u);
    EXPECT_EQ(servidor->a("actualizarEstrellas.php")[0]->request.body, "usuario=abc&estrellas=9");
    ASSERT_EQ(servidor->a("RedActualizarNormal.php").size(), 1u);
    EXPECT_EQ(servidor->a("RedActualizarNormal.php")[0]->request.body, "usuario=abc&estrellas=9&puntaje=120");
    EXPECT_FALSE(rt.prefs().hasKey("estrellasP")) << "preferences untouched";
}

TEST_F(ManagerTest, TheDriverReadsAndSetsFieldsAsText) {
    cargar("Login");
    // set answers with an empty string on success and with an error text otherwise. A list is
    // written and read as one text with "|" between its items.
    EXPECT_EQ(rt.fields().set("level", "41"), "");
    EXPECT_EQ(m().jugador.level, 41);
    EXPECT_EQ(rt.fields().set("listaDePreguntas", "1|¿Qué?|1"), "");
    EXPECT_EQ(m().listas.listaDePreguntas, (std::vector<std::string>{"1", "¿Qué?", "1"}));
    EXPECT_EQ(rt.fields().get("listaDePreguntas"), "1|¿Qué?|1");
    EXPECT_EQ(rt.fields().get("Silencio"), "false");
    EXPECT_EQ(rt.fields().get("slotActivo"), "");
    EXPECT_NE(rt.fields().set("level", "muchos"), "") << "a bad number is refused";
    // The refused text leaves the 41 from the first set in place, so a bad number is not stored as
    // 0.
    EXPECT_EQ(m().jugador.level, 41);
}

}  // namespace
}  // namespace gametest
