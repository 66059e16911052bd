// The demo scene: a button that starts a timed greeting, labels, a flying star that shuttles
// with the step rule, a counter driven by a routine, a small letter keyboard that the physical
// keyboard presses too, and an input field. Its scripts live here because nothing else uses them.
#include <cmath>
#include <memory>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sound.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Greets the name typed in "InputNombre" one second after the button is pressed.
class demoSaludoScript : public engine::Behaviour {
public:
    // The names are what the scene binds to: the button's press runs "saludar", and the "Pulsado"
    // animation's event runs "alPulsar". A renamed operation must be renamed in buildDemo too.
    void registerOperations(engine::Operations& ops) override {
        ops.add("saludar", &demoSaludoScript::saludar);
        ops.add("alPulsar", &demoSaludoScript::alPulsar);
    }
    // These pointers are filled by buildDemo after the script is added. The operations use them
    // without a null check, so all five must be set before the button can be pressed.
    engine::Text* saludo = nullptr;
    engine::Text* contador = nullptr;
    engine::InputField* nombre = nullptr;
    engine::SoundSource* sonido = nullptr;
    engine::Animator* animacion = nullptr;
    int saludos = 0;

    void start() override {
        exposeField("saludos", saludos);
        startRoutine(contar());
    }
    // Shows a first text at once, waits one second, then completes the greeting. The counter goes
    // up before the wait and is read again for the log after it, so the log shows its value at
    // that later moment.
    engine::Routine saludar() {
        ++saludos;
        saludo->text = "Hola…";
        sonido->play("boton");
        animacion->play("Pulsado");
        co_await engine::wait(1.0);
        // Read after the wait, so a name typed during that second still counts. An empty field
        // greets "mundo".
        std::string quien = nombre->text().empty() ? std::string("mundo") : nombre->text();
        saludo->text = "¡Hola, " + quien + "!";
        engine::debugLog("saludo " + std::to_string(saludos) + " a " + quien);
    }
    void alPulsar() { engine::debugLog("animación: botón pulsado"); }

private:
    // The timed sequence: the counter goes up every half second.
    engine::Routine contar() {
        // The loop has no end of its own; the wait inside it hands control back on each turn. The
        // label reads 1 after half a second and 4 after two seconds.
        for (int n = 1;; ++n) {
            co_await engine::wait(0.5);
            contador->text = std::to_string(n);
        }
    }
};

// Shuttles between two points at a fixed speed with the step rule.
class demoVoladorScript : public engine::Behaviour {
public:
    // The two ends of the track. The object should start at a, because haciaB_ starts true and the
    // first leg heads for b.
    Vec3 a, b;
    float rapidez = 300;
    void update() override {
        GameObject& o = gameObject();
        // The step is speed times frame time: at 300 units per second and 1/60 s it is 5 units, so
        // the 400-unit track takes 80 steps.
        o.localPosition = engine::stepTowards(o.localPosition, haciaB_ ? b : a, rapidez * deltaTime());
        // The turn needs exact equality, so it relies on stepTowards landing on the target itself
        // and not merely near it.
        if (o.localPosition == (haciaB_ ? b : a)) haciaB_ = !haciaB_;
    }

private:
    using GameObject = engine::GameObject;
    bool haciaB_ = true;
};

// Fills the ring clockwise once every `vuelta` seconds.
class demoAnilloScript : public engine::Behaviour {
public:
    // Must not be zero, as the update takes a remainder by it and divides by it.
    float vuelta = 3;
    void update() override {
        // The remainder restarts the ring on each lap: at 7.5 s with a lap of 3 s it is 1.5, which
        // gives a fill of 0.5.
        gameObject().get<engine::Image>().fillAmount = static_cast<float>(std::fmod(time(), vuelta) / vuelta);
    }
};

// One key of the demo keyboard: appends its letter to the word ("" deletes).
class demoTeclaScript : public engine::Behaviour {
public:
    void registerOperations(engine::Operations& ops) override { ops.add("presionar", &demoTeclaScript::presionar); }
    std::string letra;  // "" = delete key
    engine::Text* palabra = nullptr;
    void presionar() {
        // Deleting goes through the utf8 helper because a letter such as "Ñ" takes two bytes, and
        // dropping one byte would leave a broken character.
        if (letra.empty()) engine::utf8::popBack(palabra->text);
        else palabra->text += letra;
    }
};

// The keyboard presses its own keys when the physical keys are typed.
class demoTecladoScript : public engine::Behaviour {
public:
    engine::Text* palabra = nullptr;
    // Dereferences palabra, so it has to be set before the script starts; buildDemo does so in the
    // statement that adds the script.
    void start() override {
        exposeField("palabra", palabra->text);
        onKeyPressed([this](const engine::KeyPress& k) {
            // Keys meant for the input field are left out, so typing a name does not also spell it
            // on the demo keyboard.
            if (k.toInputField) return;
            std::string name;
            if (k.kind == engine::KeyPress::Backspace) name = "TeclaBorrar";
            else if (k.kind == engine::KeyPress::Character)
                name = k.text == " " ? "TeclaEspacio" : "Tecla" + engine::utf8::upperSpanish(k.text);
            // The typed character is turned into a key's object name, so "ñ" looks for "TeclaÑ". A
            // character without a key, such as "z", finds no button and is ignored. Pressing the
            // button runs the same operation as a click.
            if (auto* b = findOrNull<engine::Button>(name)) b->press();
        });
    }
};

engine::GameObject& label(engine::Scene& scene, std::string name, std::string text, Vec3 pos, Vec2 size,
                          float fontSize, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.create(std::move(name), parent);
    o.localPosition = pos;
    o.size = size;
    o.add<engine::Text>(std::move(text), fontSize);
    return o;
}

}  // namespace

// Creates each object first and then hands its parts to the scripts as pointers, so the labels and
// the input field must exist before the greeting script is wired.
void buildDemo(engine::Scene& scene) {
    // Layout in canvas units: origin at the centre, y up.
    constexpr Color kCrema{0.96f, 0.93f, 0.84f, 1};
    constexpr Color kNaranja{0.93f, 0.45f, 0.16f, 1};
    constexpr Color kAzul{0.16f, 0.38f, 0.70f, 1};
    constexpr float kRapidezEstrella = 300;  // crosses its 400-unit track in about 1.3 s

    engine::GameObject& fondo = scene.create("Fondo");
    fondo.size = {1280, 720};
    fondo.add<engine::Image>("", kCrema);

    label(scene, "txtTitulo", "Sondeo: demostración del motor (¿y la Ñ? ¡ahí está!)", {40, 300, 0}, {1100, 60}, 36);

    engine::GameObject& saludo = label(scene, "txtSaludo", "Pulsa «Saludar»", {-330, 20, 0}, {560, 60}, 34);
    engine::GameObject& contador = label(scene, "txtContador", "0", {-330, -50, 0}, {200, 50}, 30);

    engine::GameObject& nombre = scene.create("InputNombre");
    nombre.localPosition = {-330, -150, 0};
    nombre.size = {420, 60};
    nombre.add<engine::Image>("", Color{1, 1, 1, 1});
    auto& campo = nombre.add<engine::InputField>();
    campo.characterLimit = 12;
    campo.placeholder = "Tu nombre";

    engine::GameObject& boton = scene.create("btnSaludar");
    boton.localPosition = {-330, 130, 0};
    boton.size = {300, 90};
    boton.add<engine::Image>("", kNaranja);
    auto anim = std::make_shared<engine::AnimatorController>();
    anim->state("Quieto", 1.0f).looping();
    // The button swells to 1.15 at the middle of its 0.3 s and returns to its size before "Quieto"
    // takes over. The event fires at that peak.
    anim->state("Pulsado", 0.3f)
        .then("Quieto")
        .scaleKeys({{0, {1, 1, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}})
        .event(0.15f, "alPulsar");
    auto& animator = boton.add<engine::Animator>(anim);
    auto& sonido = boton.add<engine::SoundSource>();
    auto& guion = boton.add<demoSaludoScript>();
    boton.add<engine::Button>().onPress(guion, "saludar");
    label(scene, "txtBoton", "Saludar", {}, {300, 90}, 36, &boton).get<engine::Text>().color = {1, 1, 1, 1};
    guion.saludo = &saludo.get<engine::Text>();
    guion.contador = &contador.get<engine::Text>();
    guion.nombre = &campo;
    guion.sonido = &sonido;
    guion.animacion = &animator;

    engine::GameObject& estrella = scene.create("Estrellita");
    estrella.setTag("volador");
    estrella.size = {72, 72};
    estrella.localPosition = {150, 130, 0};
    estrella.add<engine::Image>("estrella");
    auto& vuelo = estrella.add<demoVoladorScript>();
    // The same point as the star's starting position, so the first leg covers the whole track.
    vuelo.a = {150, 130, 0};
    vuelo.b = {550, 130, 0};
    vuelo.rapidez = kRapidezEstrella;

    engine::GameObject& anillo = scene.create("anilloReloj");
    anillo.localPosition = {-560, 250, 0};
    anillo.size = {90, 90};
    auto& aro = anillo.add<engine::Image>("anillo");
    aro.fillMethod = engine::FillMethod::Radial;
    anillo.add<demoAnilloScript>();

    engine::GameObject& armado = label(scene, "txtArmado", "", {300, -60, 0}, {560, 60}, 40);
    engine::GameObject& teclado = scene.create("Teclado");
    teclado.localPosition = {300, -190, 0};  // keys span ±304 around it
    teclado.size = {620, 90};
    teclado.add<demoTecladoScript>().palabra = &armado.get<engine::Text>();
    // Each pair is the key's name and the text it appends. The names become "TeclaEspacio",
    // "TeclaBorrar" and so on, which demoTecladoScript looks up, so the two must agree.
    const std::pair<const char*, const char*> teclas[] = {
        {"H", "H"}, {"O", "O"}, {"L", "L"}, {"A", "A"}, {"Ñ", "Ñ"}, {"Espacio", " "}, {"Borrar", ""}};
    // The left edge of the next key. Five keys of 64 and two of 120 with six gaps of 8 make 608,
    // so the row runs from -304 to 304.
    float x = -304;
    for (auto [nombreTecla, letra] : teclas) {
        // The size is in bytes and "Ñ" has two, hence the test for more than 2: only "Espacio" and
        // "Borrar" get the wide key.
        bool ancha = std::string(nombreTecla).size() > 2;
        engine::GameObject& t = scene.create(std::string("Tecla") + nombreTecla, &teclado);
        t.size = {ancha ? 120.0f : 64.0f, 70};
        t.localPosition = {x + t.size.x / 2, 0, 0};
        x += t.size.x + 8;
        t.add<engine::Image>("", kAzul);
        auto& tecla = t.add<demoTeclaScript>();
        tecla.letra = letra;
        tecla.palabra = &armado.get<engine::Text>();
        t.add<engine::Button>().onPress(tecla, "presionar");
        std::string caption = ancha ? (std::string(letra).empty() ? "⌫" : "espacio") : nombreTecla;
        label(scene, "txt" + std::string(nombreTecla), caption, {}, {t.size.x - 12, t.size.y}, 30, &t).get<engine::Text>().color = {1, 1, 1, 1};
    }
}

}  // namespace scenes
