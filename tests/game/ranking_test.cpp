// The leaderboard: the scrolling list from the three fetches (its separators, the player's row,
// the cover and the scroll), fetches that fail, never answer or answer a visit that is over,
// and the fixed-row table.
#include "tests/game/fixture.h"

#include "engine/sound.h"
#include "engine/ui.h"
#include "game/ranking/listaPosicionesScript.h"
#include "game/ranking/posicionScript.h"

namespace gametest {
namespace {

// The same text as id(3). A table entry made with n = 3 is therefore the player's own, and it is
// recognised by this id, not by the name.
constexpr const char* kYo = "00000000000000000000000000000003";

std::string id(int n) { return std::string(31, '0') + std::to_string(n); }

// A scrolling-list reply: each player as "name:score:n" (n makes the id).
std::string tabla(std::initializer_list<std::tuple<const char*, int, int>> jugadores) {
    // Scores go out as quoted text, like every other field of the reply. Names are pasted in
    // unescaped, so a name with a quote or a backslash would break the JSON.
    std::string s = R"({"list":[)";
    bool primero = true;
    for (const auto& [nombre, puntaje, n] : jugadores) {
        if (!primero) s += ",";
        primero = false;
        s += R"({"nombre":")" + std::string(nombre) + R"(","puntaje":")" + std::to_string(puntaje) +
             R"(","usuario":")" + id(n) + R"("})";
    }
    return s + "]}";
}

class RankingTest : public GameTest {
protected:
    // The player's state is set once Login has loaded, and before the ranking scene opens. The
    // score of 300 is what the requests for the players above and below must carry.
    void SetUp() override {
        cargar("Login");
        m().jugador.idPlayer = kYo;
        m().jugador.nombreUsuario = "Carla";
        m().jugador.puntaje = 300;
    }
    // The rows in list order: a separator's text, or a player's name.
    std::vector<std::string> filas() {
        std::vector<std::string> out;
        // Separators and players carry the same tag and component, and only an active separador
        // tells them apart. Brackets keep a separator from being mistaken for a player in the
        // expected lists.
        for (engine::GameObject* o : escena().findAllWithTag("posicionT")) {
            auto& r = o->get<game::miPosicionScript>();
            out.push_back(r.separador->activeSelf() ? "[" + r.descripcionTxt->text + "]" : r.nombre->text);
        }
        return out;
    }
    bool cubierta() { return escena().findOrNull("loadingPosiciones") != nullptr; }
    engine::ScrollView& scroll() { return obj("ListaPosiciones").get<engine::ScrollView>(); }
    // An object may hold several sources, and the last one that has started a clip gives the
    // answer. A missing object returns a "<no ...>" text rather than "", so a check that nothing
    // has sounded cannot pass just because the object is absent.
    std::string sonido(const char* nombre) {
        engine::GameObject* o = escena().findAnyOrNull(nombre);
        if (!o) return "<no " + std::string(nombre) + ">";
        std::string clip;
        for (auto* s : o->getAll<engine::SoundSource>())
            if (!s->lastStarted().empty()) clip = s->lastStarted();
        return clip;
    }
    void mejores(std::string r) { servidor->responder("buscarMejoresPosiciones.php", std::move(r)); }
    void arriba(std::string r) { servidor->responder("buscarPosicionesArriba11042022.php", std::move(r)); }
    void abajo(std::string r) { servidor->responder("buscarPosicionesAbajo11042022.php", std::move(r)); }
};

// ---- the scrolling list -------------------------------------------------------------------

TEST_F(RankingTest, TheListShowsTheBestThenThePlayersAroundThePlayerUnderTheirSeparators) {
    // None of the three replies contains the player. The screen adds Carla from its own data,
    // between the players above and those below.
    mejores(tabla({{"Ana", 900, 1}, {"Beto", 800, 2}, {"Dani", 700, 4}, {"Eva", 600, 5}}));
    arriba(tabla({{"Fede", 500, 6}, {"Gabi", 400, 7}}));
    abajo(tabla({{"Hugo", 200, 8}, {"Inés", 100, 9}, {"Juan", 50, 10}}));
    cargar("tablaPosiciones");
    EXPECT_TRUE(cubierta());
    correr(0.5);

    EXPECT_EQ(filas(), (std::vector<std::string>{"[Las Mejores 4 posiciones]", "Ana", "Beto", "Dani", "Eva",
                                                 "[Los Flácidos]", "Fede", "Gabi", "Carla", "Hugo", "Inés", "Juan"}));
    // Above and below are found by score: the request carries the player's 300 and is made once
    // per visit.
    auto pedidos = servidor->a("buscarPosicionesArriba11042022.php");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0]->field("puntaje"), "300");
    EXPECT_EQ(servidor->a("buscarPosicionesAbajo11042022.php").at(0)->field("puntaje"), "300");

    engine::GameObject& mia = obj("miPosicion");
    auto& r = mia.get<game::miPosicionScript>();
    EXPECT_TRUE(r.esMiRegistro);
    EXPECT_EQ(r.nombre->text, "Carla");
    EXPECT_EQ(r.monedas->text, "300");
    EXPECT_EQ(r.fondo->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(r.unitos->enabled) << "the strip shows behind the player's own row only";
    for (engine::GameObject* o : escena().findAllWithTag("posicionT"))
        if (o != &mia && !o->get<game::miPosicionScript>().separador->activeSelf()) {
            EXPECT_FALSE(o->get<game::miPosicionScript>().unitos->enabled) << o->get<game::miPosicionScript>().nombre->text;
        }
    // Every player's avatar is asked for by the row's player id, and sits in the row.
    EXPECT_EQ(servidor->a("leerAvatares2.php").size(), 10u);
    // An empty parent gives null, so the assertion below reports the missing avatar instead of
    // front() being called on an empty list.
    engine::GameObject* cara = r.parent->children().empty() ? nullptr : r.parent->children().front();
    ASSERT_NE(cara, nullptr);
    EXPECT_EQ(cara->tag(), "avatar");
    EXPECT_EQ(cara->localPosition, (engine::Vec3{0, -8.5f, 0}));
    EXPECT_EQ(cara->localScale, (engine::Vec3{0.2244375f, 0.1856531f, 1}));

    // The cover lifts 2 s after the last row; the music starts a second before; the scroll
    // ends on the player's place, the 7th of 10 rows walked: 1 - 7/10.
    const engine::Vec2 antes = r.unitos->textureOffset;
    // The rows are in place by 0.5 s. At 1.7 s the music plays under a cover that is still up, and
    // at 2.7 s the cover is gone.
    correr(1.2);
    EXPECT_EQ(sonido("musicaFondo"), "fondo");
    EXPECT_TRUE(cubierta());
    correr(1.0);
    EXPECT_FALSE(cubierta());
    EXPECT_EQ(sonido("miPosicion"), "") << "the coins sound once the scroll has ended";
    // The scroll's end is not tied to a fixed time here, so the test steps one frame at a time
    // until the coins sound, for 120 frames at most. The position is then read on the very frame
    // where the scroll has ended.
    for (int i = 0; i < 120 && sonido("miPosicion").empty(); ++i) frames(1);
    EXPECT_NEAR(scroll().normalizedPosition.y, 0.3f, 1e-4);
    EXPECT_EQ(sonido("miPosicion"), "moneditas");
    EXPECT_EQ(mia.get<engine::Animator>().currentState(), "mueveDinero");
    EXPECT_NE(r.unitos->textureOffset, antes) << "the strip moves for as long as the row lives";
}

// Carla is in the best list with the player's id and is added again under the second separator.
// Only the first of the two rows becomes "miPosicion"; marking both would leave the scroll with
// two targets.
TEST_F(RankingTest, ThePlayerAmongTheBestIsMarkedOnceAndTheScrollAimsAtThatRow) {
    mejores(tabla({{"Ana", 900, 1}, {"Carla", 300, 3}, {"Beto", 200, 2}, {"Dani", 100, 4}}));
    cargar("tablaPosiciones");
    correr(5);
    EXPECT_EQ(filas(), (std::vector<std::string>{"[Las Mejores 4 posiciones]", "Ana", "Carla", "Beto", "Dani",
                                                 "[Los Flácidos]", "Carla"}));
    int marcadas = 0;
    // esMiRegistro is a bool, so adding it up counts the marked rows.
    for (engine::GameObject* o : escena().findAllWithTag("posicionT")) marcadas += o->get<game::miPosicionScript>().esMiRegistro;
    EXPECT_EQ(marcadas, 1);
    const auto todas = escena().findAllWithTag("posicionT");
    // Index 0 is the separator and 1 is Ana, so 2 is Carla.
    EXPECT_EQ(todas[2]->name(), "miPosicion") << "the first occurrence, in the best part";
    // Separators are left out of the scroll's sum. Five player rows are walked, four best and the
    // player again, and the mark is on the second: 1 - 2/5 = 0.6.
    EXPECT_NEAR(scroll().normalizedPosition.y, 1 - 2.0f / 5, 1e-4);
}

// However each list ends, the builder goes on and the cover lifts: nobody above the leader,
// nobody below the last, replies that cannot be read.
TEST_F(RankingTest, EmptyOrUnreadableListsNeverKeepTheCoverUp) {
    struct Caso {
        const char* que;
        std::string mejores, arriba, abajo;
        std::vector<std::string> filas;
    };
    const std::string cuatro = tabla({{"Carla", 300, 3}, {"Ana", 200, 1}, {"Beto", 150, 2}, {"Dani", 100, 4}});
    // A best list that cannot be read loses its separator along with its rows, while the second
    // separator and the player's row appear in every case. Nothing removes repeats: a player who
    // is both among the best and above shows twice. The separator says 4 even when a single player
    // came.
    const Caso casos[] = {
        {"the leader", cuatro, R"({"list":[]})", tabla({{"Ana", 200, 1}}),
         {"[Las Mejores 4 posiciones]", "Carla", "Ana", "Beto", "Dani", "[Los Flácidos]", "Carla", "Ana"}},
        {"the last player", tabla({{"Ana", 900, 1}}), tabla({{"Ana", 900, 1}}), R"({"list":[]})",
         {"[Las Mejores 4 posiciones]", "Ana", "[Los Flácidos]", "Ana", "Carla"}},
        {"a best list that cannot be read", "<html>oops</html>", tabla({{"Ana", 900, 1}}), R"({"list":[]})",
         {"[Los Flácidos]", "Ana", "Carla"}},
        {"above and below that cannot be read", cuatro, "{", "not json",
         {"[Las Mejores 4 posiciones]", "Carla", "Ana", "Beto", "Dani", "[Los Flácidos]", "Carla"}},
    };
    for (const Caso& c : casos) {
        // The replies are replaced before the scene loads, since its fetches start on opening. All
        // the cases share one fixture, and each load begins a new list.
        mejores(c.mejores);
        arriba(c.arriba);
        abajo(c.abajo);
        cargar("tablaPosiciones");
        // Four seconds cover the replies and the 2 s that the cover stays after the last row.
        correr(4);
        EXPECT_FALSE(cubierta()) << c.que;
        EXPECT_EQ(filas(), c.filas) << c.que;
        EXPECT_EQ(escena().findOrNull("miPosicion") != nullptr, true) << c.que;
    }
}

TEST_F(RankingTest, AFetchWithoutAReplyEndsAfterTenSecondsAndTheOthersStillShow) {
    // Only the best list is held back. The list above can answer at once, but its rows must come
    // after the best ones, so nothing is shown until the first fetch is over.
    servidor->retenidos = {"buscarMejoresPosiciones.php"};
    arriba(tabla({{"Ana", 900, 1}}));
    cargar("tablaPosiciones");
    correr(9.9);
    EXPECT_TRUE(cubierta());
    EXPECT_EQ(filas(), std::vector<std::string>{}) << "the list waits for the best players";
    // At 12.4 s the fetch has been given up. It is treated like a list that cannot be read: no
    // separator and no rows for it, and the rest follows in the usual order.
    correr(2.5);
    EXPECT_EQ(filas(), (std::vector<std::string>{"[Los Flácidos]", "Ana", "Carla"}));
    correr(2);
    EXPECT_FALSE(cubierta());
    EXPECT_GE(lineasDeLog("no se pudo leer la lista de los mejores"), 1);
}

// The fetches are the manager's and outlive the screen: the reply to an earlier visit, coming
// while the next visit waits, is not taken as the next visit's.
TEST_F(RankingTest, ALateReplyOfAnEarlierVisitIsNeverReadByTheNextOne) {
    servidor->retenidos = {"buscarMejoresPosiciones.php", "buscarPosicionesArriba11042022.php",
                           "buscarPosicionesAbajo11042022.php"};
    // The first visit leaves three requests waiting. Passing through another scene destroys its
    // screen but not the requests, so the second visit adds three more to the same addresses.
    cargar("tablaPosiciones");
    correr(0.5);
    cargar("yaExisteNombre");
    cargar("tablaPosiciones");
    correr(0.5);
    // Both visits must have a request waiting here. With only one, the replies below would belong
    // to the current visit and the test would prove nothing.
    ASSERT_EQ(servidor->a("buscarMejoresPosiciones.php").size(), 2u);

    // The first visit's replies arrive now, with other players.
    mejores(tabla({{"Viejo", 999, 11}}));
    // "Viejo" is in none of the second visit's replies, so that name in the list would mean a
    // reply was taken by the wrong visit.
    arriba(tabla({{"Viejo", 999, 11}}));
    abajo(tabla({{"Viejo", 1, 11}}));
    for (const char* s : {"buscarMejoresPosiciones.php", "buscarPosicionesArriba11042022.php",
                          "buscarPosicionesAbajo11042022.php"})
        servidor->answer(static_cast<std::size_t>(servidor->indice(s)));
    correr(1);
    EXPECT_TRUE(cubierta());
    EXPECT_EQ(filas(), std::vector<std::string>{}) << "still waiting for its own replies";

    mejores(tabla({{"Ana", 900, 1}}));
    arriba(tabla({{"Ana", 900, 1}}));
    abajo(tabla({{"Beto", 10, 2}}));
    // The hold is lifted before the rest is answered, so the avatar requests made by the new rows
    // and any later fetch are not kept waiting.
    servidor->retenidos.clear();
    servidor->answerAll();
    correr(4);
    EXPECT_EQ(filas(), (std::vector<std::string>{"[Las Mejores 4 posiciones]", "Ana", "[Los Flácidos]", "Ana", "Carla",
                                                 "Beto"}));
    EXPECT_FALSE(cubierta());
}

// The limit counts characters, not bytes: each Ñ, ñ or í takes two bytes in UTF-8 but one of the
// twenty places. The third name keeps 7 + 7 + 6 characters. A line break or a tab becomes one
// space, and markup stays as visible text.
TEST(RankingNames, AnotherPlayersNameShowsAsPlainTextCutToTwentyCharacters) {
    struct Caso {
        const char* nombre;
        const char* visto;
    };
    const Caso casos[] = {
        {"Ana", "Ana"},
        {"Abcdefghijabcdefghijabcdefghij", "Abcdefghijabcdefghij"},
        {"ÑañeríaÑañeríaÑañeríaÑ", "ÑañeríaÑañeríaÑañerí"},
        {"Dos\nlíneas\tTab", "Dos líneas Tab"},
        {"<b>negrita</b>", "<b>negrita</b>"},
    };
    for (const Caso& c : casos) EXPECT_EQ(game::textoDeOtroJugador(c.nombre), c.visto) << c.nombre;
}

// Pressed on the frame after loading, with no wait for any reply. The button must not depend on
// the list, or a slow server would hold the player on this screen.
TEST_F(RankingTest, TheBackButtonGoesToTheLevelMap) {
    cargar("tablaPosiciones");
    ASSERT_TRUE(presionar("btnVolverPosiciones")) << "it works while the list loads";
    frames(1);
    EXPECT_EQ(escena().name(), "indicadornivel2");
}

// ---- the fixed table ----------------------------------------------------------------------

std::string filaFija(const std::string& posicion, const std::string& nombre, const std::string& puntaje,
                     const std::string& avatar) {
    // Every value is text, the rank included, which lets a test send "" or "3.5" as a rank.
    return R"({"list":[{"posicion":")" + posicion + R"(","nombre":")" + nombre + R"(","puntaje":")" + puntaje +
           R"(","avatar":")" + avatar + R"("}]})";
}

// The order given here is the order of the reply. For the players above, that means the nearest
// one first, as the rank ten test sends them.
std::string vecinos(std::initializer_list<std::tuple<const char*, int, int>> v) {
    std::string s = R"({"list":[)";
    bool primero = true;
    for (const auto& [nombre, puntaje, avatar] : v) {
        if (!primero) s += ",";
        primero = false;
        s += R"({"nombre":")" + std::string(nombre) + R"(","puntaje":")" + std::to_string(puntaje) + R"(","avatar":")" +
             std::to_string(avatar) + R"("})";
    }
    return s + "]}";
}

// Takes the player and the Login start from RankingTest. The fixed table lives in the same scene
// as the scrolling list, in a panel with its own button and its own reads.
class FixedTableTest : public RankingTest {
protected:
    // The table opened and read; each row as "rank name score".
    std::vector<std::string> abrirTabla() {
        cargar("tablaPosiciones");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, so it only compiles in
        // a function that returns void.
        EXPECT_TRUE(presionar("btnTablaFija"));
        correr(0.5);
        std::vector<std::string> out;
        for (int n = 1; n <= 10; ++n) {
            const std::string k = std::to_string(n);
            // An untouched row has three empty texts and comes out as two spaces, which is the "
            // " that the tests compare with. Rows count from 1 and the vector from 0.
            out.push_back(texto("txtRango" + k) + " " + texto("txtNombre" + k) + " " + texto("txtPuntaje" + k));
        }
        return out;
    }
    std::string texto(const std::string& nombre) { return obj(nombre.c_str()).get<engine::Text>().text; }
    game::posicionScript& fila(int n) { return obj(("posicion" + std::to_string(n)).c_str()).get<game::posicionScript>(); }
};

// One player above a rank of 2 puts Ana on row 1, so the ranks run 1, 2, 3, 4 from the top. The
// best three are also sent, but they take no rows of their own: Ana, Carla and Beto appear once
// each.
TEST_F(FixedTableTest, AtRankTwoItStartsAtRowOneWithThePlayerInBlue) {
    servidor->responder("posicionPersonaje.php", filaFija("2", "Carla", "300", "3"));
    servidor->responder("posicionesPersonajesDeArriba.php", vecinos({{"Ana", 900, 1}}));
    servidor->responder("posicionesPersonajeDeAbajo.php", vecinos({{"Beto", 200, 2}, {"Dani", 100, 0}}));
    servidor->responder("posicionesLasMejores.php",
                        R"({"list":[{"nombre":"Ana","puntaje":"900"},{"nombre":"Carla","puntaje":"300"},{"nombre":"Beto","puntaje":"200"}]})");
    const std::vector<std::string> t = abrirTabla();
    EXPECT_EQ(t[0], "1 Ana 900");
    EXPECT_EQ(t[1], "2 Carla 300");
    EXPECT_EQ(t[2], "3 Beto 200");
    EXPECT_EQ(t[3], "4 Dani 100");
    for (int n = 5; n <= 10; ++n) EXPECT_EQ(t[n - 1], "  ") << "row " << n;
    EXPECT_EQ(obj("txtNombre2").get<engine::Text>().color, game::posicionScript::kAzul);
    EXPECT_NE(obj("txtNombre1").get<engine::Text>().color, game::posicionScript::kAzul);
    EXPECT_EQ(servidor->a("posicionesPersonajesDeArriba.php").at(0)->field("puntaje"), "300");
    EXPECT_EQ(servidor->a("posicionPersonaje.php").at(0)->field("usuario"), kYo);
    // Whole-picture avatars: 1 and 2 shown, 0 hidden.
    EXPECT_TRUE(obj("posicion1").child("todoAvatar1").activeSelf());
    EXPECT_EQ(obj("imgAvatar1").get<engine::Image>().picture, "avatar_numerado_1");
    EXPECT_EQ(obj("imgAvatar3").get<engine::Image>().picture, "avatar_numerado_2");
    EXPECT_FALSE(obj("posicion4").child("todoAvatar4").activeSelf());
    EXPECT_EQ(m().tabla.copiaPosicion, "2");
}

// The reply lists the nearest player first (Gabi 330, Fede 340, Eva 350), and the table turns it
// round so that scores fall from top to bottom. Three best, three above and the player fill seven
// rows, which leaves three for the five players below; Kike and Luz get none.
TEST_F(FixedTableTest, AtRankTenItStartsAtRowFourBelowTheBestThreeAndLeavesOutRowsPastTen) {
    servidor->responder("posicionPersonaje.php", filaFija("10", "Carla", "300", "0"));
    servidor->responder("posicionesPersonajesDeArriba.php", vecinos({{"Gabi", 330, 0}, {"Fede", 340, 0}, {"Eva", 350, 0}}));
    servidor->responder("posicionesPersonajeDeAbajo.php",
                        vecinos({{"Hugo", 290, 0}, {"Inés", 280, 0}, {"Juan", 270, 0}, {"Kike", 260, 0}, {"Luz", 250, 0}}));
    servidor->responder("posicionesLasMejores.php",
                        R"({"list":[{"nombre":"Ana","puntaje":"900"},{"nombre":"Beto","puntaje":"800"},{"nombre":"Dani","puntaje":"700"}]})");
    const std::vector<std::string> t = abrirTabla();
    EXPECT_EQ(t, (std::vector<std::string>{"1 Ana 900", "2 Beto 800", "3 Dani 700", "7 Eva 350", "8 Fede 340", "9 Gabi 330",
                                           "10 Carla 300", "11 Hugo 290", "12 Inés 280", "13 Juan 270"}));
    // The numbering starts at 10 - 3 = 7 and covers all nine players around the rank, 7 to 15. The
    // two without a row keep their numbers here, so this list may be longer than what is shown.
    EXPECT_EQ(m().tabla.posiNumero, (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13", "14", "15"}));
}

// The other reads depend on the rank. When it is not a whole number the chain stops there: the
// players above are never requested and all ten rows stay empty.
TEST_F(FixedTableTest, ARankThatIsNotANumberLeavesTheTableUnfilled) {
    for (const char* rango : {"", "diez", "3.5"}) {
        servidor->responder("posicionPersonaje.php", filaFija(rango, "Carla", "300", "0"));
        const std::vector<std::string> t = abrirTabla();
        for (const std::string& f : t) EXPECT_EQ(f, "  ") << rango;
        EXPECT_TRUE(servidor->a("posicionesPersonajesDeArriba.php").empty()) << rango;
    }
}

// The panel is closed while the rank is still awaited and the reply comes in with it closed. Three
// openings in all must produce a single request for the rank.
TEST_F(FixedTableTest, ItsReadsAreAwaitedAndItIsFilledOnlyOnce) {
    servidor->retenidos = {"posicionPersonaje.php"};
    servidor->responder("posicionPersonaje.php", filaFija("1", "Carla", "300", "0"));
    cargar("tablaPosiciones");
    ASSERT_TRUE(presionar("btnTablaFija"));
    correr(1);  // frames go on while the read is out
    ASSERT_TRUE(presionar("btnCerrarTablaFija"));
    servidor->retenidos.clear();
    servidor->answerAll();
    correr(0.5);
    ASSERT_TRUE(presionar("btnTablaFija"));
    // One frame is too short for a new round of reads, so the name must have been written while
    // the panel was closed.
    frames(1);
    EXPECT_EQ(texto("txtNombre1"), "Carla") << "closing the panel does not stop the reads";
    ASSERT_TRUE(presionar("btnCerrarTablaFija"));
    ASSERT_TRUE(presionar("btnTablaFija"));
    // Time for a second read to show up, if reopening had started one, before the requests are
    // counted.
    correr(0.5);
    EXPECT_EQ(servidor->a("posicionPersonaje.php").size(), 1u);
}

TEST_F(FixedTableTest, AWholePictureAvatarOutsideOneToSixLeavesThePictureAsItWas) {
    cargar("tablaPosiciones");
    ASSERT_TRUE(presionar("btnTablaFija"));
    frames(1);
    game::posicionScript& f = fila(1);
    // A known picture is set first. Without it, a number that changes nothing could not be told
    // from one that was never tried.
    f.colocarAvatar(4);
    EXPECT_EQ(obj("imgAvatar1").get<engine::Image>().picture, "avatar_numerado_4");
    // 7 is the first number past the last picture. These numbers neither change the picture nor
    // hide the avatar, while 0 means no whole-picture avatar and hides it.
    for (int otro : {7, -1, 12}) {
        f.colocarAvatar(otro);
        EXPECT_EQ(obj("imgAvatar1").get<engine::Image>().picture, "avatar_numerado_4") << otro;
        EXPECT_TRUE(obj("posicion1").child("todoAvatar1").activeSelf()) << otro;
    }
    f.colocarAvatar(0);
    EXPECT_FALSE(obj("posicion1").child("todoAvatar1").activeSelf());
}

}  // namespace
}  // namespace gametest
