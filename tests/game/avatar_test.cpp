// The avatar: drawing it from the server record, the editor's offered pictures and button grid,
// skin tones, sub-panels and saving.
#include "tests/game/fixture.h"

#include "engine/animator.h"
#include "engine/ui.h"
#include "game/avatar/BtnselecCuerpoScript.h"
#include "game/avatar/avatarScript.h"
#include "game/avatar/botonMoviliza.h"
#include "game/avatar/botoneraScript.h"
#include "scenes/piezas.h"

namespace gametest {
namespace {

using game::botoneraScript;

// Pastes the six values unescaped between JSON quotes, so they must be plain text such as digits.
// Mind the order: ("3", "2", "4", "5", "7", "1") means eyes 3, mouth 2, hair 4, nose 5, ears 7,
// tone 1, whereas the save sends hair second and mouth fifth.
std::string filaAvatar(const std::string& ojos, const std::string& boca, const std::string& cabello,
                       const std::string& nariz, const std::string& oreja, const std::string& colorbody) {
    return R"({"list":[{"idplayer":"p","ojos":")" + ojos + R"(","boca":")" + boca + R"(","cabello":")" + cabello +
           R"(","nariz":")" + nariz + R"(","oreja":")" + oreja + R"(","colorbody":")" + colorbody +
           R"(","fondo":"0","sombrero":"0","amuleto":"0"}]})";
}

class AvatarTest : public GameTest {
protected:
    // Opens the editor for a player whose stored avatar is `fila`.
    void abrirEditor(const std::string& fila) {
        // The reply must be in place before the editor loads: the fake server answers a request as
        // it arrives, and a script without a reply of its own gets an empty list.
        servidor->responder("leerAvatares2.php", fila);
        // A scene has to be up before m() is used, because m() dereferences the manager, and the
        // player's id must be set before the editor opens.
        cargar("Login");
        m().jugador.idPlayer = "p";
        cargar("seleccionAvatar");
        // cargar runs a single frame; the reply still has to be drawn and the buttons laid out
        // before a test looks at them.
        correr(0.5);
    }
    game::avatarScript& vista() { return escena().findWithTag("avatar").get<game::avatarScript>(); }
    // Reads the live buttons afresh on each call, so after a change of tone the result shows the
    // refilled grid.
    std::vector<std::pair<std::string, int>> botones() {
        std::vector<std::pair<std::string, int>> out;
        for (engine::GameObject* b : escena().findAllWithTag("btnSelCuerpo")) {
            auto& s = b->get<game::BtnselecCuerpoScript>();
            out.emplace_back(s.parteCuerpo, s.position);
        }
        return out;
    }
    // Keeps the order in which the scene lists the buttons, so comparing the result with a vector
    // checks the order as well as the contents.
    std::vector<int> ofrecidos(const std::string& parte) {
        std::vector<int> out;
        for (auto& [p, i] : botones())
            if (p == parte) out.push_back(i);
        return out;
    }
};

// Calls the rule directly, without a scene. The tones here are 1 and 2, while the stored colorbody
// and NumCara use 0 and 1 for the same pair.
TEST(AvatarRules, TheOfferedPicturesFollowTheTone) {
    struct Caso {
        const char* parte;
        int tono;
        int total;
        std::vector<int> indices;
    };
    // On tone 2 hair and mouth start at 1, while eyes, nose and ears are split by parity: of seven
    // eyes tone 1 gets 0, 2, 4, 6 and tone 2 gets 1, 3, 5. With a single ear picture tone 2 is
    // left with nothing, since index 1 does not exist.
    const Caso casos[] = {
        {"pelo", 1, 5, {0, 1, 2, 3, 4}}, {"pelo", 2, 5, {1, 2, 3, 4}},  // hair never offers 0 on the dark tone
        {"boca", 2, 3, {1, 2}},          {"ojos", 1, 7, {0, 2, 4, 6}},
        {"ojos", 2, 7, {1, 3, 5}},       {"nariz", 2, 8, {1, 3, 5, 7}},
        {"orejas", 1, 1, {0}},           {"orejas", 2, 1, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(botoneraScript::indicesOfrecidos(c.parte, c.tono, c.total), c.indices) << c.parte << " tone " << c.tono;
}

TEST(AvatarRules, TheButtonGridHasRowsOfFive) {
    using V = engine::Vec3;
    const std::vector<V> siete = botoneraScript::posicionesDeBotones(7);
    // Columns are 158 apart starting at -315 and rows 139 apart going down from 310. Index 5 wraps
    // to the second row: x is -315 again and y is 310 - 139 = 171.
    const std::vector<V> esperado = {{-315, 310, 0}, {-157, 310, 0}, {1, 310, 0}, {159, 310, 0}, {317, 310, 0},
                                     {-315, 171, 0}, {-157, 171, 0}};
    EXPECT_EQ(siete, esperado) << "seven hair pictures: five, then two";
    const std::vector<V> cuatro = botoneraScript::posicionesDeBotones(4);
    // Index 3 is the fourth column: -315 + 3 * 158 = 159, still on the first row.
    EXPECT_EQ(cuatro.back(), (V{159, 310, 0})) << "four eyes in one row";
}

TEST_F(AvatarTest, TheEditorOpensOnTheStoredToneAndOffersItsPictures) {
    abrirEditor(filaAvatar("3", "2", "4", "5", "1", "1"));
    game::avatarScript& v = vista();
    EXPECT_EQ(v.NumCara, 1);
    EXPECT_EQ(v.NumPelo, 4);
    EXPECT_EQ(v.imgCara->picture, "cara_1");
    EXPECT_EQ(v.imgojos1->picture, "ojos_3");
    EXPECT_EQ(v.imgojos2->picture, "ojos_3") << "both eyes show one picture";
    EXPECT_EQ(v.imgoreja2->picture, v.imgoreja1->picture);
    // The stored dark tone: hair and mouths from 1, the others odd only; nothing reset.
    EXPECT_EQ(ofrecidos("pelo"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ofrecidos("boca"), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ofrecidos("ojos"), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(ofrecidos("nariz"), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(ofrecidos("orejas"), (std::vector<int>{1, 3, 5, 7}));
    // The dark tone button would have set the eyes to 1, so a 3 here shows that opening the editor
    // does not go through that reset.
    EXPECT_EQ(v.NumOjos, 3) << "opening on the stored tone changes nothing";
    engine::GameObject* boton = &escena().findWithTag("btnSelCuerpo");
    EXPECT_EQ(boton->get<engine::Image>().color, game::kColorBotonOscuro);
}

TEST_F(AvatarTest, TheDarkToneButtonResetsTheFaceAndKeepsTheHair) {
    // Starts on the light tone with no part at 1, so each 1 checked below must come from the
    // reset.
    abrirEditor(filaAvatar("2", "4", "6", "2", "4", "0"));
    ASSERT_TRUE(presionar("btnPielOscura"));
    correr(0.3);
    game::avatarScript& v = vista();
    EXPECT_EQ(v.NumCara, 1);
    EXPECT_EQ(v.NumOjos, 1);
    EXPECT_EQ(v.NumNariz, 1);
    EXPECT_EQ(v.NumOrejas, 1);
    EXPECT_EQ(v.NumBoca, 1);
    EXPECT_EQ(v.NumPelo, 6) << "the hair stays";
    EXPECT_EQ(v.imgboca->picture, "boca_1");
    EXPECT_EQ(v.imgpelo->picture, "pelo_6");
    EXPECT_EQ(ofrecidos("ojos"), (std::vector<int>{1, 3, 5, 7})) << "the earlier fill's buttons are gone";
}

TEST_F(AvatarTest, ChoosingPicturesAndSavingSendsZeroForBackgroundHatAndAmulet) {
    abrirEditor(filaAvatar("0", "0", "0", "0", "0", "0"));
    // Press the hair button for picture 5 and the mouth button for picture 3.
    for (engine::GameObject* b : escena().findAllWithTag("btnSelCuerpo")) {
        auto& s = b->get<game::BtnselecCuerpoScript>();
        if ((s.parteCuerpo == "pelo" && s.position == 5) || (s.parteCuerpo == "boca" && s.position == 3)) {
            ASSERT_TRUE(b->get<engine::Button>().press());
        }
    }
    // The view is given a hat and a background on purpose: the zeros in the body below must come
    // from the save, not from parts that happened to be empty.
    vista().setParteDelCuerpo("sombrero", 1);
    vista().setParteDelCuerpo("fondo", 1);
    ASSERT_TRUE(presionar("btnSalvar"));
    frames(2);
    auto envios = servidor->a("actualizarAvatar.php");
    ASSERT_EQ(envios.size(), 1u);
    // Comparing the whole body pins the names and order of the fields, not only their values.
    EXPECT_EQ(envios[0]->request.body,
              "idplayer=p&ojos=0&cabello=5&nariz=0&oreja=0&boca=3&colorbody=0&fondo=0&sombrero=0&amuleto=0");
    EXPECT_NE(escena().findOrNull("InputField"), nullptr) << "the name panel opens";
    EXPECT_EQ(escena().findOrNull("btnSalvar"), nullptr) << "the save button hides";
}

// Nothing is changed in the editor between load and save, so the body must carry the stored
// values, merely reordered: 3, 2, 4, 5, 7, 1 in the order of filaAvatar becomes 3, 4, 5, 7, 2, 1
// on the wire.
TEST_F(AvatarTest, EveryPartGoesFromTheStoredRecordThroughTheEditorToTheWireUnderItsOwnName) {
    // Six different indices: any two parts swapped anywhere on the way show.
    abrirEditor(filaAvatar("3", "2", "4", "5", "7", "1"));
    ASSERT_TRUE(presionar("btnSalvar"));
    frames(2);
    auto envios = servidor->a("actualizarAvatar.php");
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(envios[0]->request.body,
              "idplayer=p&ojos=3&cabello=4&nariz=5&oreja=7&boca=2&colorbody=1&fondo=0&sombrero=0&amuleto=0");
}

TEST_F(AvatarTest, TheEarsButtonOpensTheEarsAndTheOldBindingOpensTheEyes) {
    abrirEditor(filaAvatar("0", "0", "0", "0", "0", "0"));
    auto& panel = escena().find<botoneraScript>("Botonera");
    // Either state will do, because the panel may still be sliding in at this point; after the
    // half second waited below only the final state is accepted.
    EXPECT_TRUE(panel.PanelPelo->isInState(game::estadoPanel::entrar) || panel.PanelPelo->isInState(game::estadoPanel::adentro))
        << "hair is open first";
    ASSERT_TRUE(presionar("TabOrejas"));
    correr(0.5);
    EXPECT_TRUE(panel.PanelOrejas->isInState(game::estadoPanel::adentro));
    EXPECT_TRUE(panel.PanelPelo->isInState(game::estadoPanel::afuera));

    // The method is called by its name, not through a tab. Despite that name it brings in the
    // eyes, so renaming it or pointing it at the ears breaks this test.
    ASSERT_TRUE(panel.call("FuncionPanelOrejas"));
    correr(0.5);
    EXPECT_TRUE(panel.PanelOjos->isInState(game::estadoPanel::adentro));
    EXPECT_TRUE(panel.PanelOrejas->isInState(game::estadoPanel::afuera));
}

TEST_F(AvatarTest, AnEmptyOrUnreadableReplyBuildsTheDefaultFace) {
    // One reply is valid JSON without a record, the other is not JSON at all; both must end in the
    // same default face.
    for (const char* respuesta : {R"({"list":[]})", "<html>oops</html>"}) {
        abrirEditor(respuesta);
        game::avatarScript& v = vista();
        EXPECT_EQ(v.NumCara, 0) << respuesta;
        EXPECT_EQ(v.imgCara->picture, "cara_0");
        // Tone 0 offers all nine hair and seven mouth pictures, and the four even indices (0, 2,
        // 4, 6) of eyes, nose and ears: 28 buttons. Adding a picture to the data can change these
        // numbers.
        EXPECT_EQ(escena().countWithTag("btnSelCuerpo"), 9 + 7 + 4 + 4 + 4) << "the editor does not wait for ever";
    }
}

TEST_F(AvatarTest, AnIndexOutsideItsListShowsTheDefaultFaceButKeepsTheNumbers) {
    // Only the eyes are out of range. One bad index is enough to put the default picture on the
    // other parts too, yet the stored numbers stay, so hair remains 2 while pelo_0 shows.
    abrirEditor(filaAvatar("99", "1", "2", "2", "2", "0"));
    game::avatarScript& v = vista();
    EXPECT_EQ(v.imgojos1->picture, "ojos_0");
    EXPECT_EQ(v.imgboca->picture, "boca_0");
    EXPECT_EQ(v.imgpelo->picture, "pelo_0");
    EXPECT_EQ(v.NumOjos, 99);
    EXPECT_EQ(v.NumPelo, 2);
}

// A screen part that asks for an avatar and can go away before the answer.
class pideAvatar : public engine::Behaviour {
public:
    // The routine is started on this behaviour and not on the manager, so it ends with the object
    // that asked. The final false asks for the view without the editor's panel.
    void pedir(engine::GameObject& padre) {
        startRoutine(game::elManejador(*this).leerDatosDelAvatar("p", scenes::plantillaAvatar(), &padre, 0, 143.5f,
                                                                  0.1332953f, 0.1332953f, false));
    }
};

TEST_F(AvatarTest, TheFetchBelongsToTheScreenThatAsked) {
    cargar("Login");
    // Holding the reply back opens the gap in which the asker can be destroyed; otherwise the fake
    // would answer within the request itself.
    servidor->retenidos = {"leerAvatares2.php"};
    servidor->responder("leerAvatares2.php", filaAvatar("2", "1", "3", "2", "2", "0"));

    engine::GameObject& padre = escena().create("BotonNivel");
    engine::GameObject& quien = escena().create("Pide");
    quien.add<pideAvatar>().pedir(padre);
    engine::GameObject& otroPadre = escena().create("OtroBoton");
    engine::GameObject& otro = escena().create("PideOtro");
    otro.add<pideAvatar>().pedir(otroPadre);
    // Lets both requests go out before one of the askers disappears.
    frames(1);
    escena().destroy(quien);  // its screen part goes before the reply
    frames(1);
    // Clearing the list affects later requests only; the two already waiting are delivered by
    // answerAll.
    servidor->retenidos.clear();
    servidor->answerAll();
    frames(2);

    EXPECT_EQ(padre.children().size(), 0u) << "no view for a screen that is gone";
    // The second asker is the control: the same reply builds its view, so the empty first parent
    // cannot be put down to a bad reply.
    ASSERT_EQ(otroPadre.children().size(), 1u);
    engine::GameObject& vista = *otroPadre.children()[0];
    EXPECT_EQ(vista.localPosition, (engine::Vec3{0, 143.5f, 0}));
    EXPECT_FLOAT_EQ(vista.localScale.x, 0.1332953f);
    EXPECT_EQ(vista.get<game::avatarScript>().imgpelo->picture, "pelo_3");
    EXPECT_EQ(escena().findOrNull("Botonera"), nullptr) << "no editor panel when not asked";
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The die control's area stands in for the real one here.
class areaDePrueba : public engine::Component, public game::areaDeVagar {
public:
    // With the size below this spans x from 100 - 20 = 80 to 120 and y from 50 - 10 = 40 to 60,
    // the limits checked in the test.
    engine::Vec3 centroDelArea() const override { return {100, 50, 0}; }
    engine::Vec3 tamanoDelArea() const override { return {40, 20, 0}; }
};

class WanderingButton : public GameTest {};

TEST_F(WanderingButton, StepsTowardsPointsOfTheAreaAndNeverOvershoots) {
    cargar("Login");
    escena().create("CanvasGeneral").add<areaDePrueba>();
    engine::GameObject& b = escena().create("BotonVagando");
    auto& mov = b.add<game::botonMoviliza>();
    mov.speed = 90;  // 1.5 units per frame
    // The first frame lets the button pick its first target, which is then the reference for
    // counting changes.
    frames(1);
    int destinos = 0;
    engine::Vec3 destino = mov.targetPosition;
    for (int i = 0; i < 600; ++i) {
        const engine::Vec3 antes = b.localPosition;
        frames(1);
        const float paso = engine::distance(antes, b.localPosition);
        // The small margin absorbs float rounding in the measured distance.
        EXPECT_LE(paso, 1.5f + 1e-3f);
        if (mov.targetPosition != destino) {
            ++destinos;
            destino = mov.targetPosition;
        }
        EXPECT_GE(destino.x, 80.0f);
        EXPECT_LE(destino.x, 120.0f);
        EXPECT_GE(destino.y, 40.0f);
        EXPECT_LE(destino.y, 60.0f);
    }
    // 600 frames at 1.5 units allow 900 units of travel, while the area's diagonal is about 45, so
    // there is ample time for several arrivals.
    EXPECT_GE(destinos, 2) << "a new point once it arrives";
}

}  // namespace
}  // namespace gametest
