// Makes the game's sound clips at build time: every clip is synthesised here from a short recipe,
// so the game ships no recorded sound. The host's voice lines come from espeak-ng when the
// build found it (see data/sound/CMakeLists.txt); "--voz" writes the synthesised stand-in.
//
//   generar_sonidos DIR          writes every effect and music clip into DIR
//   generar_sonidos --voz FILE N writes a babble of N syllables to FILE (voice stand-in)
//
// Output: 22050 Hz, mono, 16-bit PCM WAV.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Pista = std::vector<double>;

// Deterministic noise, so two builds make the same bytes.
struct Ruido {
    std::uint32_t s = 0x1234567u;
    double next() {
        s ^= s << 13; s ^= s >> 17; s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

double nota(int semitonosDesdeLa4) { return 440.0 * std::pow(2.0, semitonosDesdeLa4 / 12.0); }

void asegurar(Pista& p, std::size_t n) { if (p.size() < n) p.resize(n, 0.0); }

// A bell or marimba tone: a few harmonics with exponential decay and a soft attack.
void campana(Pista& p, double t0, double frec, double dur, double vol, double brillo = 0.5) {
    const std::size_t a = static_cast<std::size_t>(t0 * kRate);
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    asegurar(p, a + n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double ataque = std::min(1.0, t / 0.004);
        const double caida = std::exp(-t * 5.0 / dur);
        const double s = std::sin(2 * kPi * frec * t)
                       + brillo * 0.5 * std::sin(2 * kPi * frec * 2.0 * t) * std::exp(-t * 9.0 / dur)
                       + brillo * 0.25 * std::sin(2 * kPi * frec * 3.01 * t) * std::exp(-t * 14.0 / dur);
        p[a + i] += vol * ataque * caida * s;
    }
}

// A sustained, slightly hollow tone (for melodies and chords), with attack and release.
void tono(Pista& p, double t0, double frec, double dur, double vol, double vibrato = 0.0, double filtro = 0.35) {
    const std::size_t a = static_cast<std::size_t>(t0 * kRate);
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    asegurar(p, a + n);
    double fase = 0.0, bajo = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = frec * (1.0 + vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25));
        fase += f / kRate;
        fase -= std::floor(fase);
        const double sierra = 2.0 * fase - 1.0;
        bajo += filtro * (sierra - bajo);  // one-pole low-pass softens the saw
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (dur - t) / 0.06);
        p[a + i] += vol * env * (0.6 * bajo + 0.4 * std::sin(2 * kPi * fase));
    }
}

// A tone whose pitch glides from f0 to f1 (exponentially), with a decaying envelope.
void barrido(Pista& p, double t0, double f0, double f1, double dur, double vol, double decay = 4.0) {
    const std::size_t a = static_cast<std::size_t>(t0 * kRate);
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    asegurar(p, a + n);
    double fase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / dur);
        fase += 2 * kPi * f / kRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay / dur);
        p[a + i] += vol * env * (std::sin(fase) + 0.2 * std::sin(2 * fase));
    }
}

// Filtered noise whose brightness rises (a whoosh) or a short tick when dur is tiny.
void soplido(Pista& p, double t0, double dur, double vol, double claroIni, double claroFin) {
    const std::size_t a = static_cast<std::size_t>(t0 * kRate);
    const std::size_t n = static_cast<std::size_t>(dur * kRate);
    asegurar(p, a + n);
    Ruido r;
    double y = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        const double k = claroIni + (claroFin - claroIni) * x;
        y += k * (r.next() - y);
        const double env = std::sin(kPi * x);
        p[a + i] += vol * env * y;
    }
}

void percusion(Pista& p, double t0, double vol) {  // a soft kick
    barrido(p, t0, 150, 45, 0.18, vol, 6.0);
}

void platillo(Pista& p, double t0, double vol) {  // a closed hi-hat
    const std::size_t a = static_cast<std::size_t>(t0 * kRate);
    const std::size_t n = static_cast<std::size_t>(0.05 * kRate);
    asegurar(p, a + n);
    Ruido r;
    r.s += static_cast<std::uint32_t>(a);
    double prev = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = r.next();
        const double alto = x - prev;  // high-pass
        prev = x;
        p[a + i] += vol * std::exp(-static_cast<double>(i) / n * 6.0) * alto * 0.5;
    }
}

void eco(Pista& p, double retardo, double cantidad) {
    const std::size_t d = static_cast<std::size_t>(retardo * kRate);
    asegurar(p, p.size() + d * 3);
    for (std::size_t i = d; i < p.size(); ++i) p[i] += cantidad * p[i - d];
}

void normalizar(Pista& p, double pico) {
    double m = 1e-9;
    for (double v : p) m = std::max(m, std::abs(v));
    for (double& v : p) v *= pico / m;
    // fade the last 10 ms so no clip ends with a click
    const std::size_t f = std::min<std::size_t>(p.size(), kRate / 100);
    for (std::size_t i = 0; i < f; ++i) p[p.size() - 1 - i] *= static_cast<double>(i) / f;
}

bool escribirWav(const std::string& ruta, const Pista& p) {
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) { std::perror(ruta.c_str()); return false; }
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const std::uint32_t datos = static_cast<std::uint32_t>(p.size() * 2);
    std::fwrite("RIFF", 1, 4, f); u32(36 + datos); std::fwrite("WAVE", 1, 4, f);
    std::fwrite("fmt ", 1, 4, f); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    std::fwrite("data", 1, 4, f); u32(datos);
    for (double v : p) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        std::fwrite(&s, 2, 1, f);
    }
    return std::fclose(f) == 0;
}

// ---- the clips --------------------------------------------------------------------------------

Pista burbujita() { Pista p; barrido(p, 0, 420, 1250, 0.09, 0.8, 3.0); return p; }

Pista boton() {
    Pista p;
    campana(p, 0, nota(15), 0.09, 0.7, 0.3);  // C6, short marimba
    soplido(p, 0, 0.006, 0.25, 0.9, 0.9);
    return p;
}

Pista acierto() {
    Pista p;
    campana(p, 0.00, nota(19), 0.35, 0.6);   // E6
    campana(p, 0.11, nota(24), 0.55, 0.6);   // A6
    eco(p, 0.09, 0.25);
    return p;
}

Pista error_() {
    Pista p;
    tono(p, 0.00, nota(-26), 0.20, 0.6, 0.0, 0.25);  // G2-ish
    tono(p, 0.20, nota(-29), 0.32, 0.6, 0.02, 0.25);
    return p;
}

Pista ganoPartida() {
    Pista p;
    const int arpegio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) tono(p, 0.11 * i, nota(arpegio[i]), 0.16, 0.45);
    for (int s : {3, 7, 10, 15}) tono(p, 0.46, nota(s), 0.8, 0.25, 0.006);
    campana(p, 0.46, nota(27), 0.9, 0.3);
    eco(p, 0.12, 0.2);
    return p;
}

Pista ganoPartida2() {  // a shower of sparkles
    Pista p;
    const int penta[] = {15, 17, 19, 22, 24, 27, 29, 31};
    Ruido r;
    double t = 0.0;
    for (int i = 0; i < 22; ++i) {
        const int k = static_cast<int>((r.next() * 0.5 + 0.5) * 7.99);
        campana(p, t, nota(penta[k]), 0.35, 0.25, 0.2);
        t += 0.035 + 0.03 * i / 22.0 + 0.02 * (r.next() * 0.5 + 0.5);
    }
    eco(p, 0.07, 0.3);
    return p;
}

Pista perdioPartida() {  // wah, wah, wah, waaah
    Pista p;
    const int notas[] = {-2, -3, -4};
    for (int i = 0; i < 3; ++i) tono(p, 0.42 * i, nota(notas[i]), 0.38, 0.55, 0.0, 0.2);
    tono(p, 1.26, nota(-5), 1.1, 0.55, 0.025, 0.2);
    return p;
}

Pista moneditas() {
    Pista p;
    const double ts[] = {0.0, 0.09, 0.2, 0.27, 0.4};
    for (double t : ts) {
        campana(p, t, nota(26), 0.08, 0.35, 0.6);        // B6
        campana(p, t + 0.05, nota(31), 0.3, 0.35, 0.6);  // E7
    }
    return p;
}

Pista ayudaBlop() { Pista p; barrido(p, 0, 650, 190, 0.16, 0.9, 3.5); return p; }

Pista iniciaNivel() {
    Pista p;
    soplido(p, 0, 0.55, 0.35, 0.02, 0.5);
    for (int s : {3, 7, 10}) campana(p, 0.5, nota(s + 12), 0.8, 0.3);
    eco(p, 0.1, 0.25);
    return p;
}

Pista gelatina() {  // a wobbly boing
    Pista p;
    const std::size_t n = static_cast<std::size_t>(0.7 * kRate);
    p.resize(n);
    double fase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 190 * (1 + 0.25 * std::exp(-t * 4) * std::sin(2 * kPi * 11 * t));
        fase += 2 * kPi * f / kRate;
        p[i] = std::exp(-t * 4.5) * std::min(1.0, t / 0.01) * (std::sin(fase) + 0.3 * std::sin(2 * fase));
    }
    return p;
}

Pista pensativo() {  // "hmm" with a rising then falling pitch
    Pista p;
    const std::size_t n = static_cast<std::size_t>(0.9 * kRate);
    p.resize(n);
    double fase = 0, y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 125 + 25 * std::sin(kPi * t / 0.9);
        fase += f / kRate;
        fase -= std::floor(fase);
        y += 0.12 * ((2 * fase - 1) - y);  // dark, nasal
        const double env = std::min(1.0, t / 0.08) * std::min(1.0, (0.9 - t) / 0.2);
        p[i] = env * y;
    }
    return p;
}

// The clock's warning: two short alarm beeps, high then higher.
Pista exclamacion() {
    Pista p;
    for (int i = 0; i < 2; ++i) {
        tono(p, 0.16 * i, nota(14 + 5 * i), 0.11, 0.5, 0.0, 0.6);
        campana(p, 0.16 * i, nota(26 + 5 * i), 0.12, 0.25, 0.2);
    }
    return p;
}

// A bomb leaves its button: a rising whoosh with the fuse's hiss.
Pista bombaSale() {
    Pista p;
    soplido(p, 0, 0.3, 0.5, 0.05, 0.6);
    barrido(p, 0, 300, 900, 0.25, 0.35, 2.0);
    return p;
}

// A bomb falls on its answer: a falling whistle.
Pista bombaCae() {
    Pista p;
    barrido(p, 0, 1800, 600, 0.4, 0.5, 1.0);
    return p;
}

// A bomb goes off: a low thump under a burst of noise that darkens as it fades.
Pista bombaExplota() {
    Pista p;
    barrido(p, 0, 120, 35, 0.5, 0.9, 4.0);
    const std::size_t n = static_cast<std::size_t>(0.6 * kRate);
    asegurar(p, n);
    Ruido r;
    double y = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = 0.5 * std::exp(-t * 6.0) + 0.03;
        y += k * (r.next() - y);
        p[i] += 0.9 * std::min(1.0, t / 0.003) * std::exp(-t * 5.0) * y;
    }
    return p;
}

// Melody lines for the music: {semitone from A4, start beat, length in beats}; -99 is a rest.
struct N { int s; double b; double l; };

Pista cancion(const std::vector<N>& melodia, const std::vector<int>& bajos, double bpm, int compases,
              double volMel, bool bateria, bool campanas) {
    Pista p;
    const double beat = 60.0 / bpm;
    for (const N& n : melodia) {
        if (n.s == -99) continue;
        if (campanas) campana(p, n.b * beat, nota(n.s), n.l * beat + 0.25, volMel, 0.4);
        else tono(p, n.b * beat, nota(n.s), n.l * beat * 0.95, volMel, 0.004);
    }
    for (int c = 0; c < compases; ++c) {
        const int raiz = bajos[c % bajos.size()];
        for (int k = 0; k < 4; ++k) {
            const double t = (c * 4 + k) * beat;
            tono(p, t, nota(raiz - 24 + (k % 2 ? 7 : 0)), beat * 0.8, 0.22, 0.0, 0.15);
            if (bateria) {
                if (k % 2 == 0) percusion(p, t, 0.5);
                platillo(p, t + beat * 0.5, 0.25);
            }
        }
        // a soft pad on the chord
        for (int s : {0, 4, 7}) tono(p, c * 4 * beat, nota(raiz + s - 12), 4 * beat, 0.05, 0.003, 0.1);
    }
    asegurar(p, static_cast<std::size_t>(compases * 4 * beat * kRate));
    p.resize(static_cast<std::size_t>(compases * 4 * beat * kRate));  // exact length, so it loops
    return p;
}

Pista musica1() {  // question screen: bright and busy, 8 bars at 120 bpm
    std::vector<N> m = {
        {3, 0, 0.5}, {7, 0.5, 0.5}, {10, 1, 1}, {7, 2, 0.5}, {10, 2.5, 0.5}, {15, 3, 1},
        {13, 4, 0.5}, {12, 4.5, 0.5}, {10, 5, 1}, {8, 6, 1}, {7, 7, 1},
        {5, 8, 0.5}, {8, 8.5, 0.5}, {12, 9, 1}, {10, 10, 0.5}, {8, 10.5, 0.5}, {7, 11, 1},
        {5, 12, 0.5}, {7, 12.5, 0.5}, {8, 13, 1}, {10, 14, 1}, {-99, 15, 1},
        {3, 16, 0.5}, {7, 16.5, 0.5}, {10, 17, 1}, {15, 18, 1}, {17, 19, 1},
        {15, 20, 0.5}, {13, 20.5, 0.5}, {12, 21, 1}, {10, 22, 1}, {8, 23, 1},
        {7, 24, 0.5}, {8, 24.5, 0.5}, {10, 25, 1}, {5, 26, 1}, {7, 27, 1},
        {3, 28, 2}, {-99, 30, 2},
    };
    return cancion(m, {3, 8, 5, 10, 3, 8, 10, 3}, 120, 8, 0.3, true, false);
}

Pista fondo() {  // leaderboard: calm, bells, 8 bars at 84 bpm
    std::vector<N> m = {
        {10, 0, 1.5}, {12, 1.5, 0.5}, {15, 2, 2}, {12, 4, 1}, {10, 5, 1}, {7, 6, 2},
        {8, 8, 1.5}, {10, 9.5, 0.5}, {12, 10, 2}, {10, 12, 2}, {-99, 14, 2},
        {10, 16, 1.5}, {12, 17.5, 0.5}, {15, 18, 2}, {17, 20, 1}, {15, 21, 1}, {12, 22, 2},
        {10, 24, 1}, {8, 25, 1}, {7, 26, 2}, {3, 28, 4},
    };
    return cancion(m, {3, 0, 8, 10, 3, 0, 8, 3}, 84, 8, 0.3, false, true);
}

Pista entrada() {  // a short jingle for a screen's entry
    std::vector<N> m = {
        {3, 0, 0.5}, {3, 0.5, 0.5}, {7, 1, 0.5}, {10, 1.5, 0.5}, {15, 2, 1}, {12, 3, 0.5}, {15, 3.5, 2.5},
    };
    Pista p = cancion(m, {3, 3}, 132, 2, 0.35, true, false);
    campana(p, 3.5 * 60 / 132.0, nota(27), 1.0, 0.25);
    return p;
}

// ---- the level map and its sixty-level prize ----------------------------------------------------

Pista monedasSalen() {  // coins jump out, one clink after another, rising
    Pista p;
    for (int i = 0; i < 7; ++i) campana(p, 0.05 * i, nota(24 + 2 * i), 0.18, 0.3, 0.7);
    soplido(p, 0, 0.35, 0.12, 0.2, 0.7);
    return p;
}

Pista monedasDepositan() {  // a shower of clinks into the shop, then a bright ding
    Pista p;
    Ruido r;
    for (int i = 0; i < 12; ++i) {
        const double t = 0.035 * i + 0.01 * (r.next() * 0.5 + 0.5);
        campana(p, t, nota(26 + static_cast<int>((r.next() * 0.5 + 0.5) * 6)), 0.12, 0.22, 0.8);
    }
    campana(p, 0.45, nota(31), 0.7, 0.4, 0.5);
    campana(p, 0.45, nota(38), 0.5, 0.2, 0.3);
    return p;
}

Pista brilloBolita() {  // a rising shimmer for the level ball
    Pista p;
    barrido(p, 0, 500, 1900, 0.45, 0.35, 2.0);
    for (int i = 0; i < 6; ++i) campana(p, 0.08 * i, nota(27 + 3 * i), 0.35, 0.18, 0.2);
    eco(p, 0.08, 0.3);
    return p;
}

Pista victoria() {  // a short fanfare
    Pista p;
    const int llamada[] = {3, 3, 3, 10};
    const double tiempos[] = {0.0, 0.14, 0.28, 0.42};
    for (int i = 0; i < 4; ++i) tono(p, tiempos[i], nota(llamada[i]), i == 3 ? 0.5 : 0.12, 0.45, 0.0, 0.5);
    for (int s : {7, 10, 15}) tono(p, 0.95, nota(s), 1.3, 0.3, 0.008, 0.5);
    tono(p, 0.95, nota(-9), 1.3, 0.3, 0.0, 0.3);
    for (int k = 0; k < 4; ++k) percusion(p, 0.95 + 0.3 * k, 0.4);
    campana(p, 0.95, nota(27), 1.4, 0.25);
    eco(p, 0.11, 0.2);
    return p;
}

Pista fuegosArtificiales() {  // whistles up and bangs, one after another
    Pista p;
    const double salidas[] = {0.0, 0.7, 1.2, 1.9};
    for (double t : salidas) {
        barrido(p, t, 900, 2600, 0.45, 0.12, 1.0);
        soplido(p, t + 0.45, 0.5, 0.8, 0.9, 0.05);
        percusion(p, t + 0.45, 0.6);
    }
    return p;
}

Pista aplausos() {  // a crowd clapping: many short bursts of noise
    Pista p;
    Ruido r;
    for (int i = 0; i < 140; ++i) {
        const double t = 2.6 * (r.next() * 0.5 + 0.5);
        const std::size_t a = static_cast<std::size_t>(t * kRate);
        const std::size_t n = static_cast<std::size_t>(0.025 * kRate);
        asegurar(p, a + n);
        const double brillo = 0.3 + 0.5 * (r.next() * 0.5 + 0.5);
        double y = 0;
        for (std::size_t k = 0; k < n; ++k) {
            y += brillo * (r.next() - y);
            p[a + k] += 0.5 * std::exp(-static_cast<double>(k) / n * 5.0) * y;
        }
    }
    return p;
}

Pista musicaMapa() {  // the level map: light and walking, 8 bars at 104 bpm, bells
    std::vector<N> m = {
        {7, 0, 1}, {10, 1, 0.5}, {12, 1.5, 0.5}, {14, 2, 1}, {12, 3, 1},
        {10, 4, 1}, {7, 5, 1}, {5, 6, 2},
        {7, 8, 1}, {10, 9, 0.5}, {12, 9.5, 0.5}, {14, 10, 1}, {17, 11, 1},
        {15, 12, 1.5}, {14, 13.5, 0.5}, {12, 14, 2},
        {10, 16, 1}, {12, 17, 0.5}, {14, 17.5, 0.5}, {15, 18, 1}, {14, 19, 1},
        {12, 20, 1}, {10, 21, 1}, {7, 22, 2},
        {5, 24, 1}, {7, 25, 1}, {10, 26, 1}, {12, 27, 1}, {10, 28, 4},
    };
    return cancion(m, {10, 3, 5, 10, 3, 8, 5, 10}, 104, 8, 0.28, true, true);
}

// ---- the online match screens -------------------------------------------------------------------

Pista Botoncito() {  // a light tap for the match screens' buttons
    Pista p;
    campana(p, 0, nota(22), 0.08, 0.6, 0.4);
    soplido(p, 0, 0.005, 0.2, 0.9, 0.9);
    return p;
}

Pista BotoncitoCAncelar() {  // the same tap, falling: something is taken back
    Pista p;
    campana(p, 0, nota(17), 0.07, 0.55, 0.4);
    campana(p, 0.06, nota(10), 0.12, 0.5, 0.3);
    return p;
}

Pista AgregarOponente() {  // an offer goes out: three rising notes and a sparkle
    Pista p;
    const int notas[] = {10, 14, 17};
    for (int i = 0; i < 3; ++i) campana(p, 0.07 * i, nota(notas[i] + 12), 0.3, 0.45, 0.5);
    campana(p, 0.24, nota(34), 0.5, 0.25, 0.2);
    eco(p, 0.08, 0.25);
    return p;
}

Pista empiezaBatalla() {  // the two-player intro: a drum roll that swells into a fanfare
    Pista p;
    for (int i = 0; i < 28; ++i) percusion(p, 0.06 * i, 0.15 + 0.3 * i / 28.0);
    soplido(p, 0, 1.7, 0.25, 0.05, 0.6);
    const int llamada[] = {-2, 3, 7, 10};
    for (int i = 0; i < 4; ++i) tono(p, 1.7 + 0.18 * i, nota(llamada[i]), 0.17, 0.45, 0.0, 0.5);
    for (int s : {3, 7, 10, 15}) tono(p, 2.45, nota(s), 1.6, 0.28, 0.008, 0.45);
    tono(p, 2.45, nota(-21), 1.6, 0.3, 0.0, 0.3);
    for (int k = 0; k < 5; ++k) percusion(p, 2.45 + 0.32 * k, 0.45);
    campana(p, 2.45, nota(27), 1.8, 0.25);
    eco(p, 0.12, 0.25);
    return p;
}

Pista musicaNivel1() {  // the match board: bouncy and eager, 8 bars at 126 bpm, looped
    std::vector<N> m = {
        {10, 0, 0.5}, {14, 0.5, 0.5}, {17, 1, 0.5}, {14, 1.5, 0.5}, {19, 2, 1}, {17, 3, 1},
        {15, 4, 0.5}, {14, 4.5, 0.5}, {12, 5, 1}, {10, 6, 1.5}, {-99, 7.5, 0.5},
        {12, 8, 0.5}, {15, 8.5, 0.5}, {19, 9, 0.5}, {15, 9.5, 0.5}, {22, 10, 1}, {19, 11, 1},
        {17, 12, 0.5}, {15, 12.5, 0.5}, {14, 13, 1}, {12, 14, 2},
        {10, 16, 0.5}, {14, 16.5, 0.5}, {17, 17, 0.5}, {22, 17.5, 0.5}, {21, 18, 1}, {19, 19, 1},
        {17, 20, 0.5}, {19, 20.5, 0.5}, {17, 21, 0.5}, {15, 21.5, 0.5}, {14, 22, 2},
        {12, 24, 1}, {15, 25, 1}, {14, 26, 1}, {12, 27, 1}, {10, 28, 3}, {-99, 31, 1},
    };
    return cancion(m, {10, 3, 5, 10, 8, 3, 5, 10}, 126, 8, 0.28, true, false);
}

Pista DadosSounds() {  // a die rattling in a cup, then rolling out
    Pista p;
    Ruido r;
    double t = 0;
    for (int i = 0; i < 26; ++i) {
        campana(p, t, 900 + 900 * (r.next() * 0.5 + 0.5), 0.035, 0.3 * (1.0 - i / 40.0), 0.9);
        soplido(p, t, 0.02, 0.15, 0.6, 0.4);
        t += 0.03 + 0.04 * (r.next() * 0.5 + 0.5) + (i > 18 ? 0.05 : 0.0);
    }
    return p;
}

Pista efecToDadoGiganteSound() {  // the large die lands: a whoosh and a wooden knock
    Pista p;
    soplido(p, 0, 0.3, 0.4, 0.1, 0.7);
    barrido(p, 0.0, 260, 900, 0.25, 0.2, 2.0);
    barrido(p, 0.28, 180, 60, 0.25, 0.8, 6.0);
    campana(p, 0.28, nota(-5), 0.3, 0.4, 0.2);
    return p;
}

Pista fichaSalta() {  // a piece hops one square: a short springy boing
    Pista p;
    barrido(p, 0, 260, 620, 0.14, 0.7, 3.0);
    campana(p, 0.1, nota(15), 0.1, 0.2, 0.2);
    return p;
}

// The voice stand-in: vowel-like syllables through two formants, with a speaking melody.
Pista balbuceo(int silabas) {
    Pista p;
    const double formantes[5][2] = {{800, 1200}, {400, 2000}, {300, 2300}, {500, 900}, {350, 800}};
    Ruido r;
    double t0 = 0;
    for (int k = 0; k < silabas; ++k) {
        const double dur = 0.13 + 0.05 * (r.next() * 0.5 + 0.5);
        const int v = static_cast<int>((r.next() * 0.5 + 0.5) * 4.99);
        const double f0 = 150 + 40 * std::sin(kPi * (k + 0.5) / silabas) - (k == silabas - 1 ? 20 : 0);
        const std::size_t a = static_cast<std::size_t>(t0 * kRate), n = static_cast<std::size_t>(dur * kRate);
        asegurar(p, a + n);
        double fase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            fase += f0 / kRate;
            fase -= std::floor(fase);
            double s = 0;
            for (int h = 1; h < 30; ++h) {  // harmonics weighted by how close they are to a formant
                const double fh = f0 * h;
                double w = 0;
                for (double fm : formantes[v]) w += std::exp(-std::pow((fh - fm) / 180.0, 2));
                s += w / h * std::sin(2 * kPi * h * fase);
            }
            const double env = std::sin(kPi * static_cast<double>(i) / n);
            p[a + i] += 0.8 * env * s;
            (void)t;
        }
        t0 += dur + 0.03;
    }
    return p;
}

struct Clip { const char* nombre; std::function<Pista()> hacer; double pico; };

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--voz") {
        Pista p = balbuceo(std::max(1, std::atoi(argv[3])));
        normalizar(p, 0.8);
        return escribirWav(argv[2], p) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR | --voz FILE SYLLABLES\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Clip clips[] = {
        {"burbujita", burbujita, 0.6},       {"boton", boton, 0.55},
        {"acierto", acierto, 0.7},           {"error", error_, 0.6},
        {"ganoPartida", ganoPartida, 0.7},   {"ganoPartida2", ganoPartida2, 0.55},
        {"perdioPartida", perdioPartida, 0.65}, {"moneditas", moneditas, 0.6},
        {"ayudaBlop", ayudaBlop, 0.65},      {"iniciaNivel", iniciaNivel, 0.6},
        {"musica1", musica1, 0.5},           {"fondo", fondo, 0.45},
        {"entrada", entrada, 0.55},          {"gelatina", gelatina, 0.65},
        {"pensativo", pensativo, 0.6},
        {"exclamacion", exclamacion, 0.6},   {"bombaSale", bombaSale, 0.5},
        {"bombaCae", bombaCae, 0.5},         {"bombaExplota", bombaExplota, 0.75},
        {"monedasSalen", monedasSalen, 0.55}, {"monedasDepositan", monedasDepositan, 0.6},
        {"brilloBolita", brilloBolita, 0.55},  {"victoria", victoria, 0.65},
        {"fuegosArtificiales", fuegosArtificiales, 0.6}, {"aplausos", aplausos, 0.5},
        {"musicaMapa", musicaMapa, 0.45},
        {"Botoncito", Botoncito, 0.55},      {"BotoncitoCAncelar", BotoncitoCAncelar, 0.55},
        {"AgregarOponente", AgregarOponente, 0.55}, {"empiezaBatalla", empiezaBatalla, 0.6},
        {"musicaNivel1", musicaNivel1, 0.45}, {"DadosSounds", DadosSounds, 0.6},
        {"efecToDadoGiganteSound", efecToDadoGiganteSound, 0.65}, {"fichaSalta", fichaSalta, 0.55},
    };
    for (const Clip& c : clips) {
        Pista p = c.hacer();
        normalizar(p, c.pico);
        if (!escribirWav(dir + "/" + c.nombre + ".wav", p)) return 1;
    }
    return 0;
}
