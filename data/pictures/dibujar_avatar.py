#!/usr/bin/env python3
"""Writes the avatar part pictures (SVG) of the avatar editor.

Every part is drawn on the same 100 x 100 canvas, so the avatar view stacks its images at one
place and size. Eyes and ears are drawn once, on the left; the view shows the right one as a
mirror image. Eyes, noses and ears come in pairs of tones: even index light skin, odd index dark
skin. Hair and mouths are shared by both tones.

The part buttons of the editor zoom into these canvases at fixed points, so the parts sit at:
left eye (29, 36), nose (50, 44), mouth (50, 60), left ear (8, 44.5).

Run from this folder: python3 dibujar_avatar.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

TONOS = [
    # light, dark: base skin, shade, outline, brows
    dict(piel="#F4C7A1", sombra="#E2A07C", nariz="#E8987A", linea="#9A6A4E", ceja="#5A3A28", iris=["#6B4A2F", "#3F8F5F", "#3D7FC4", "#6B4A2F"]),
    dict(piel="#8C5632", sombra="#6C3D20", nariz="#A96C45", linea="#3A2113", ceja="#1C120B", iris=["#2E1B10", "#4A2E1A", "#2E1B10", "#2E1B10"]),
]
LABIO = "#8E2F36"
BOCA_DENTRO = "#6A1F2A"
LENGUA = "#E4707A"


def svg(cuerpo):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">\n'
            + cuerpo + '\n</svg>\n')


def escribir(nombre, cuerpo):
    with open(os.path.join(HERE, nombre), "w", encoding="utf-8") as f:
        f.write(svg(cuerpo))


# ---- face (skin) ------------------------------------------------------------------------------
def cara(t):
    return f'''
<path d="M12,100 C14,88 28,83 40,82 L60,82 C72,83 86,88 88,100 Z" fill="#3A86C8" stroke="#25608F" stroke-width="1.2"/>
<path d="M40,82 L50,92 L60,82 Z" fill="#F7F3EA"/>
<rect x="41" y="68" width="18" height="17" rx="4" fill="{t['sombra']}"/>
<ellipse cx="50" cy="45" rx="33" ry="34" fill="{t['piel']}" stroke="{t['linea']}" stroke-width="1.2"/>
<ellipse cx="30" cy="54" rx="5" ry="3.2" fill="#E8686B" opacity="0.28"/>
<ellipse cx="70" cy="54" rx="5" ry="3.2" fill="#E8686B" opacity="0.28"/>'''


# ---- eyes (left eye only) ---------------------------------------------------------------------
def ojo(estilo, t):
    iris = t["iris"][estilo]
    ceja = f'<path d="M21,28 Q29,23.5 37,27.5" fill="none" stroke="{t["ceja"]}" stroke-width="2.2" stroke-linecap="round"/>'
    if estilo == 0:  # round and open
        return ceja + f'''
<ellipse cx="29" cy="36" rx="5.6" ry="6.2" fill="#FFFFFF" stroke="{t['linea']}" stroke-width="0.9"/>
<circle cx="29.5" cy="36.6" r="3.3" fill="{iris}"/>
<circle cx="29.5" cy="36.6" r="1.6" fill="#111111"/>
<circle cx="30.8" cy="35.2" r="0.9" fill="#FFFFFF"/>'''
    if estilo == 1:  # almond with lashes
        return ceja + f'''
<path d="M22,36.5 Q29,29.5 36.5,36 Q29,42 22,36.5 Z" fill="#FFFFFF" stroke="#222222" stroke-width="1.1"/>
<circle cx="29.3" cy="36.2" r="3" fill="{iris}"/>
<circle cx="29.3" cy="36.2" r="1.4" fill="#111111"/>
<circle cx="30.4" cy="35.1" r="0.8" fill="#FFFFFF"/>
<path d="M23.5,33.8 L21.6,31.6 M26.5,32 L25.6,29.4 M30,31.4 L30,28.8 M33.4,32.2 L34.6,29.8" stroke="#222222" stroke-width="0.9" stroke-linecap="round"/>'''
    if estilo == 2:  # sleepy, half lid
        return ceja.replace("Q29,23.5", "Q29,25.5") + f'''
<ellipse cx="29" cy="37" rx="5.8" ry="5" fill="#FFFFFF" stroke="{t['linea']}" stroke-width="0.9"/>
<circle cx="29.2" cy="38" r="3" fill="{iris}"/>
<circle cx="29.2" cy="38" r="1.4" fill="#111111"/>
<path d="M23.2,37 A5.8,5 0 0 1 34.8,37 Z" fill="{t['sombra']}" stroke="{t['linea']}" stroke-width="0.9"/>'''
    # happy, closed
    return ceja + f'''
<path d="M22.5,38 Q29,30.5 35.5,38" fill="none" stroke="#222222" stroke-width="2.2" stroke-linecap="round"/>
<path d="M23.5,35.2 L21.8,33.6 M25.8,33.1 L24.9,31.1" stroke="#222222" stroke-width="0.9" stroke-linecap="round"/>'''


# ---- noses ------------------------------------------------------------------------------------
def nariz(estilo, t):
    # Every nose is filled and outlined, so it shows on the face and on the editor's buttons.
    n, l = t["nariz"], t["linea"]
    if estilo == 0:  # small button
        return (f'<ellipse cx="50" cy="46.5" rx="3.8" ry="3" fill="{n}" stroke="{l}" stroke-width="0.8"/>'
                f'<circle cx="48.9" cy="45.6" r="0.9" fill="#FFFFFF" opacity="0.5"/>')
    if estilo == 1:  # pointed
        return (f'<path d="M50.5,37 L45.5,48.5 Q50,51.5 54.5,48 Z" fill="{n}" stroke="{l}" stroke-width="1.2" '
                f'stroke-linejoin="round"/>')
    if estilo == 2:  # long
        return f'<path d="M49,34 C49.5,41 44.5,46 46.5,49.5 Q51,52.5 55.5,49 C54,44 52,40 51.5,34 Z" fill="{n}" stroke="{l}" stroke-width="1"/>'
    return (f'<circle cx="50" cy="46" r="5.4" fill="{n}" stroke="{l}" stroke-width="1"/>'
            f'<circle cx="47.8" cy="48.6" r="1" fill="{l}"/><circle cx="52.2" cy="48.6" r="1" fill="{l}"/>')


# ---- ears (left ear only; drawn under the face) -----------------------------------------------
# Ears are drawn 5 units further out than they sit on the face, near where the editor's zoom
# looks for them (5, 44.5) and still inside the canvas; the avatar view moves its ear images
# 5 units back in.
def oreja(estilo, t):
    # Shrunk about the ear's place on the face, so the editor's strong zoom keeps it in its button.
    return ('<g transform="translate(-5,0) translate(13,45) scale(0.78) translate(-13,-45)">'
            + _oreja(estilo, t) + '</g>')


def _oreja(estilo, t):
    p, s, l = t["piel"], t["sombra"], t["linea"]
    interior = f'<path d="M12,39 Q7.5,44.5 12,51" fill="none" stroke="{s}" stroke-width="1.8" stroke-linecap="round"/>'
    if estilo == 0:  # round
        return f'<ellipse cx="13" cy="45" rx="7.2" ry="9.5" fill="{p}" stroke="{l}" stroke-width="1.1"/>' + interior
    if estilo == 1:  # pointed
        return (f'<path d="M21,38 C15,37 8,33 5.8,31 C7,39 9.5,51 20,54 Z" fill="{p}" stroke="{l}" stroke-width="1.1" stroke-linejoin="round"/>'
                f'<path d="M12,38 Q7,43 11.5,50" fill="none" stroke="{s}" stroke-width="1.8" stroke-linecap="round"/>')
    if estilo == 2:  # big
        return (f'<ellipse cx="13.8" cy="45" rx="8.6" ry="12" fill="{p}" stroke="{l}" stroke-width="1.1"/>'
                f'<path d="M13,37 Q7,45 13,53" fill="none" stroke="{s}" stroke-width="2" stroke-linecap="round"/>')
    # round with a gold ring
    return (f'<ellipse cx="13" cy="45" rx="7.2" ry="9.5" fill="{p}" stroke="{l}" stroke-width="1.1"/>' + interior
            + '<circle cx="11.5" cy="56" r="2.4" fill="none" stroke="#E3B23C" stroke-width="1.3"/>')


# ---- mouths (shared) --------------------------------------------------------------------------
BOCAS = [
    # smile
    f'<path d="M40,57.5 Q50,67 60,57.5" fill="none" stroke="{LABIO}" stroke-width="2.3" stroke-linecap="round"/>',
    # grin with teeth
    f'<path d="M39,56.5 Q50,71 61,56.5 Z" fill="{BOCA_DENTRO}" stroke="{LABIO}" stroke-width="1.2" stroke-linejoin="round"/>'
    '<path d="M41,57.3 L59,57.3 Q58,60 56.5,60.6 L43.5,60.6 Q42,60 41,57.3 Z" fill="#FFFFFF"/>'
    f'<ellipse cx="50" cy="64.3" rx="4.6" ry="1.8" fill="{LENGUA}"/>',
    # open laugh
    f'<path d="M38.5,55.5 L61.5,55.5 Q61.5,70.5 50,70.5 Q38.5,70.5 38.5,55.5 Z" fill="{BOCA_DENTRO}" stroke="{LABIO}" stroke-width="1.2" stroke-linejoin="round"/>'
    '<rect x="40" y="55.6" width="20" height="2.8" rx="1" fill="#FFFFFF"/>'
    f'<path d="M43,70 Q50,62 57,70 Z" fill="{LENGUA}"/>',
    # surprised "o"
    f'<ellipse cx="50" cy="61" rx="3.8" ry="4.8" fill="{BOCA_DENTRO}" stroke="{LABIO}" stroke-width="1.3"/>',
    # smirk
    f'<path d="M42,60.5 Q52,63 59.5,56" fill="none" stroke="{LABIO}" stroke-width="2.3" stroke-linecap="round"/>',
    # tongue out
    f'<path d="M53,61.5 L59,61.5 Q59,68 56,68 Q53,68 53,61.5 Z" fill="{LENGUA}" stroke="{LABIO}" stroke-width="0.9"/>'
    f'<path d="M40,57.5 Q50,65.5 60,57.5" fill="none" stroke="{LABIO}" stroke-width="2.3" stroke-linecap="round"/>',
    # neutral
    f'<path d="M43,60 L57,60" fill="none" stroke="{LABIO}" stroke-width="2.3" stroke-linecap="round"/>',
]


# ---- hair (shared) ----------------------------------------------------------------------------
def pelo_afro():
    c = "#2A1B12"
    bolas = []
    import math
    for i in range(15):
        a = math.pi * (0.02 + 0.96 * i / 14)
        x = 50 - 40 * math.cos(a)
        y = 40 - 34 * math.sin(a)
        bolas.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="10" fill="{c}"/>')
    return ''.join(bolas) + f'<path d="M20,36 C22,22 34,18 50,18 C66,18 78,22 80,36 C70,26 30,26 20,36 Z" fill="{c}"/>'


PELOS = [
    # 0 short crop
    '<path d="M17,41 C14,17 30,6 50,6 C70,6 86,17 83,41 C79,31 73,25 63,23 C56,27 42,27 35,22 C27,26 21,32 17,41 Z" fill="#6B4226" stroke="#432815" stroke-width="1"/>',
    # 1 spiky
    '<path d="M17,40 C14,28 17,20 20,16 L22,8 L29,13 L33,3 L40,10 L46,1 L52,9 L59,2 L63,11 L71,5 L72,14 L80,11 L79,20 C85,26 86,34 83,40 C79,30 72,26 64,25 C56,28 44,28 36,25 C28,26 21,30 17,40 Z" fill="#1F1A17" stroke="#000000" stroke-width="0.8" stroke-linejoin="round"/>',
    # 2 long straight
    '<path d="M13,84 C8,52 10,13 50,7 C90,13 92,52 87,84 L78,84 C80,62 80,42 76,29 C66,22 40,19 27,27 C21,40 20,62 22,84 Z" fill="#E6BF57" stroke="#B08A2E" stroke-width="1"/>'
    '<path d="M30,26 C38,20 58,19 70,24" fill="none" stroke="#F6DC8C" stroke-width="2" stroke-linecap="round"/>',
    # 3 afro
    pelo_afro(),
    # 4 bob with a straight fringe
    '<path d="M14,64 C9,34 18,7 50,7 C82,7 91,34 86,64 L77,64 C79,50 79,36 77,26 L23,26 C21,36 21,50 23,64 Z" fill="#B5432C" stroke="#7E2A19" stroke-width="1"/>',
    # 5 bun on top
    '<circle cx="50" cy="7" r="8" fill="#4B2E1A" stroke="#2E1B0E" stroke-width="1"/>'
    '<path d="M17,40 C15,20 30,11 50,11 C70,11 85,20 83,40 C78,28 66,22 50,22 C34,22 22,28 17,40 Z" fill="#4B2E1A" stroke="#2E1B0E" stroke-width="1"/>'
    '<path d="M43,13 Q50,16 57,13" fill="none" stroke="#C23B6C" stroke-width="2.2" stroke-linecap="round"/>',
    # 6 mohawk
    '<path d="M42,30 C40,20 41,8 46,0 L50,4 L54,0 C59,8 60,20 58,30 Q50,26 42,30 Z" fill="#7B3FA0" stroke="#4E2366" stroke-width="1"/>'
    '<path d="M22,33 Q30,22 40,20 M78,33 Q70,22 60,20" fill="none" stroke="#5E4A54" stroke-width="1.4" stroke-dasharray="1.6 1.8" opacity="0.7"/>',
    # 7 side sweep
    '<path d="M17,42 C13,18 30,6 52,6 C73,6 87,18 83,42 C80,32 76,27 71,24 C60,30 38,34 22,30 C19,34 18,38 17,42 Z" fill="#D27D2D" stroke="#8F4F14" stroke-width="1"/>'
    '<path d="M30,22 C45,22 60,18 70,12" fill="none" stroke="#EAA35A" stroke-width="2" stroke-linecap="round"/>',
    # 8 pigtails
    '<circle cx="9" cy="52" r="8.5" fill="#5A3420" stroke="#36200F" stroke-width="1"/>'
    '<circle cx="91" cy="52" r="8.5" fill="#5A3420" stroke="#36200F" stroke-width="1"/>'
    '<rect x="13" y="47" width="4" height="8" rx="1.5" fill="#3FB5A5"/><rect x="83" y="47" width="4" height="8" rx="1.5" fill="#3FB5A5"/>'
    '<path d="M16,44 C13,18 30,7 50,7 C70,7 87,18 84,44 C80,32 72,26 60,25 L50,18 L40,25 C28,26 20,32 16,44 Z" fill="#5A3420" stroke="#36200F" stroke-width="1"/>',
]

FONDOS = [
    '<circle cx="50" cy="50" r="49" fill="#CFE6F5" stroke="#9CC6E4" stroke-width="1.5"/>',
    '<circle cx="50" cy="50" r="49" fill="#FCE7B2" stroke="#F0C965" stroke-width="1.5"/>',
]
SOMBREROS = [
    '',
    '<path d="M18,22 C18,6 82,6 82,22 Z" fill="#D9453B" stroke="#8E231C" stroke-width="1"/>'
    '<path d="M16,22 L92,22 Q92,27 84,27 L16,27 Z" fill="#B5362D"/>',
]
AMULETOS = [
    '',
    '<path d="M38,83 Q50,96 62,83" fill="none" stroke="#E3B23C" stroke-width="1.2"/>'
    '<circle cx="50" cy="92" r="4" fill="#F2C94C" stroke="#B8860B" stroke-width="1"/>',
]


def main():
    for i, t in enumerate(TONOS):
        escribir(f"cara_{i}.svg", cara(t))
    for estilo in range(4):
        for tono, t in enumerate(TONOS):
            n = estilo * 2 + tono  # even light, odd dark
            escribir(f"ojos_{n}.svg", ojo(estilo, t))
            escribir(f"nariz_{n}.svg", nariz(estilo, t))
            escribir(f"orejas_{n}.svg", oreja(estilo, t))
    for i, b in enumerate(BOCAS):
        escribir(f"boca_{i}.svg", b)
    for i, p in enumerate(PELOS):
        escribir(f"pelo_{i}.svg", p)
    for nombre, lista in (("fondo", FONDOS), ("sombrero", SOMBREROS), ("amuleto", AMULETOS)):
        for i, c in enumerate(lista):
            escribir(f"{nombre}_{i}.svg", c)


if __name__ == "__main__":
    main()
