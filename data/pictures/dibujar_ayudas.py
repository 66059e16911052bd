#!/usr/bin/env python3
"""Writes the pictures of the question screen's helps (SVG): the tray and the four help buttons,
the flying bomb and scissors, the star jar and its bar, the clock, its hint and the
lost-connection notice.

Run from this folder: python3 dibujar_ayudas.py
"""
import math
import os

from dibujar_ui import escribir

HERE = os.path.dirname(os.path.abspath(__file__))

ORO = "#F6D35B"
AZUL_NOCHE = "#0D1B3E"


def estrella(cx, cy, r, relleno="#FFD23F", borde="#C98A00", ancho=2.5):
    puntos = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        puntos.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(puntos)}" fill="{relleno}" stroke="{borde}" '
            f'stroke-width="{ancho}" stroke-linejoin="round"/>')


def bomba(cx, cy, r):
    """A round black bomb with its fuse and a spark, centred on (cx, cy)."""
    return f'''
<circle cx="{cx}" cy="{cy + r * 0.12:.1f}" r="{r * 0.78:.1f}" fill="#22252E" stroke="#000000" stroke-width="{r * 0.08:.1f}"/>
<circle cx="{cx - r * 0.28:.1f}" cy="{cy - r * 0.12:.1f}" r="{r * 0.2:.1f}" fill="#FFFFFF" opacity="0.35"/>
<rect x="{cx + r * 0.18:.1f}" y="{cy - r * 0.78:.1f}" width="{r * 0.34:.1f}" height="{r * 0.26:.1f}" rx="{r * 0.06:.1f}"
 fill="#6B7080" transform="rotate(35 {cx + r * 0.35:.1f} {cy - r * 0.65:.1f})"/>
<path d="M{cx + r * 0.5:.1f},{cy - r * 0.8:.1f} Q{cx + r * 0.75:.1f},{cy - r * 1.05:.1f} {cx + r * 0.62:.1f},{cy - r * 1.2:.1f}"
 fill="none" stroke="#B98A4B" stroke-width="{r * 0.1:.1f}" stroke-linecap="round"/>
{estrella(cx + r * 0.62, cy - r * 1.22, r * 0.3, "#FFB020", "#E0502A", r * 0.05)}'''


def tijeras(cx, cy, r):
    """Open scissors, blades up, red handles below."""
    hojas = (f'<path d="M{cx - r * 0.1:.1f},{cy + r * 0.15:.1f} L{cx - r * 0.55:.1f},{cy - r * 0.95:.1f} '
             f'L{cx - r * 0.35:.1f},{cy - r * 0.98:.1f} L{cx + r * 0.08:.1f},{cy:.1f} Z" fill="#D7DCE4" stroke="#6B7380" stroke-width="{r * 0.06:.1f}"/>'
             f'<path d="M{cx + r * 0.1:.1f},{cy + r * 0.15:.1f} L{cx + r * 0.55:.1f},{cy - r * 0.95:.1f} '
             f'L{cx + r * 0.35:.1f},{cy - r * 0.98:.1f} L{cx - r * 0.08:.1f},{cy:.1f} Z" fill="#EEF1F5" stroke="#6B7380" stroke-width="{r * 0.06:.1f}"/>')
    mangos = ''.join(
        f'<ellipse cx="{cx + s * r * 0.42:.1f}" cy="{cy + r * 0.58:.1f}" rx="{r * 0.3:.1f}" ry="{r * 0.36:.1f}" '
        f'fill="none" stroke="#E23B3B" stroke-width="{r * 0.16:.1f}"/>' for s in (-1, 1))
    eje = f'<circle cx="{cx}" cy="{cy + r * 0.05:.1f}" r="{r * 0.09:.1f}" fill="#4A505C"/>'
    return hojas + mangos + eje


def bombilla(cx, cy, r):
    """The star help's bulb: a bright idea."""
    rayos = ''.join(
        f'<line x1="{cx + r * 0.95 * math.cos(a):.1f}" y1="{cy - r * 0.15 + r * 0.95 * math.sin(a):.1f}" '
        f'x2="{cx + r * 1.2 * math.cos(a):.1f}" y2="{cy - r * 0.15 + r * 1.2 * math.sin(a):.1f}" '
        f'stroke="#FFE680" stroke-width="{r * 0.12:.1f}" stroke-linecap="round"/>'
        for a in [math.radians(d) for d in (-160, -125, -90, -55, -20)])
    return f'''{rayos}
<circle cx="{cx}" cy="{cy - r * 0.15:.1f}" r="{r * 0.68:.1f}" fill="#FFE066" stroke="#E0A800" stroke-width="{r * 0.08:.1f}"/>
<circle cx="{cx - r * 0.22:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.18:.1f}" fill="#FFFFFF" opacity="0.7"/>
<rect x="{cx - r * 0.3:.1f}" y="{cy + r * 0.45:.1f}" width="{r * 0.6:.1f}" height="{r * 0.38:.1f}" rx="{r * 0.08:.1f}" fill="#9AA3B2" stroke="#5E6675" stroke-width="{r * 0.06:.1f}"/>'''


def boton_ayuda(nombre, icono, extra=""):
    """A help's button, 128 × 56: a night-blue pill with a gold rim, the icon on the left; the
    screen writes the count on the right."""
    escribir(nombre, 128, 56, f'''
<defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2F4690"/><stop offset="1" stop-color="#16265C"/></linearGradient></defs>
<rect x="2" y="5" width="124" height="49" rx="24" fill="#000000" opacity="0.3"/>
<rect x="2" y="2" width="124" height="49" rx="24" fill="url(#p)" stroke="{ORO}" stroke-width="3"/>
<rect x="12" y="6" width="104" height="14" rx="7" fill="#FFFFFF" opacity="0.15"/>
{icono}{extra}''')


def hueco(x, icono):
    """A help's place on the tray: a sunken pill with the help's icon engraved in grey, which
    shows through while the button is dark (an empty or unusable help)."""
    return (f'<rect x="{x - 62}" y="7" width="124" height="51" rx="25" fill="#000000" opacity="0.35" '
            f'stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="2"/>'
            f'<g opacity="0.22" transform="translate({x - 64},5)">{icono}</g>')


def main():
    # The four places match the buttons the screen puts on the tray (128 wide, 144 apart).
    huecos = ''.join(hueco(x, i) for x, i in [
        (80, bombilla(30, 29, 19)), (224, estrella(30, 28, 19, "#FFFFFF", "#FFFFFF")),
        (368, bomba(29, 30, 18)), (512, tijeras(30, 28, 20))])
    escribir("bandeja_ayudas.svg", 592, 66, f'''
<rect x="3" y="3" width="586" height="60" rx="30" fill="{AZUL_NOCHE}" opacity="0.75" stroke="{ORO}" stroke-width="3"/>
{huecos}''')
    escribir("brillo_ayuda.svg", 150, 78, '''
<defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5">
<stop offset="0.55" stop-color="#FFE680" stop-opacity="0.9"/><stop offset="1" stop-color="#FFE680" stop-opacity="0"/></radialGradient></defs>
<rect x="0" y="0" width="150" height="78" rx="39" fill="url(#b)"/>''', estirable=True)
    boton_ayuda("ayuda_adivinar.svg", bombilla(30, 29, 19), estrella(110, 27, 11))
    boton_ayuda("ayuda_estrellita.svg", estrella(30, 28, 19) + '''
<circle cx="43" cy="40" r="9" fill="#E53935" stroke="#FFFFFF" stroke-width="2"/>
<path d="M39,36 L47,44 M47,36 L39,44" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>''')
    boton_ayuda("ayuda_bomba.svg", bomba(29, 30, 18))
    boton_ayuda("ayuda_tijeras.svg", tijeras(30, 28, 20))
    escribir("ayuda_gris.svg", 128, 56, '''
<rect x="2" y="2" width="124" height="49" rx="24" fill="#5A5F6B" opacity="0.6"/>''')

    escribir("bomba.svg", 60, 60, bomba(28, 34, 22))
    escribir("tijeras.svg", 60, 60, tijeras(30, 30, 26))

    # The jar: its back, then (after the stars inside) its glass front.
    escribir("lata.svg", 110, 130, '''
<rect x="14" y="26" width="82" height="100" rx="22" fill="#BFE6FF" opacity="0.35" stroke="#E8F6FF" stroke-width="3"/>
<rect x="22" y="6" width="66" height="20" rx="6" fill="#E0A800" stroke="#9C6F00" stroke-width="3"/>''')
    escribir("lata_frente.svg", 110, 130, '''
<rect x="14" y="26" width="82" height="100" rx="22" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.9"/>
<path d="M26,42 Q22,76 28,108" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>
<rect x="18" y="22" width="74" height="8" rx="4" fill="#FFFFFF" opacity="0.6"/>''')
    escribir("barra_tarro.svg", 216, 26, f'''
<rect x="2" y="2" width="212" height="22" rx="11" fill="{AZUL_NOCHE}" stroke="{ORO}" stroke-width="3"/>''', estirable=True)
    escribir("barra_tarro_relleno.svg", 200, 14, '''
<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#FFE680"/><stop offset="1" stop-color="#E0A800"/></linearGradient></defs>
<rect x="0" y="0" width="200" height="14" rx="7" fill="url(#r)"/>''', estirable=True)

    # The clock: a white face with its ticks; the green ring that empties lies over it.
    ticks = ''.join(
        f'<line x1="{26 + 15 * math.sin(math.radians(a)):.1f}" y1="{26 - 15 * math.cos(math.radians(a)):.1f}" '
        f'x2="{26 + 17.5 * math.sin(math.radians(a)):.1f}" y2="{26 - 17.5 * math.cos(math.radians(a)):.1f}" '
        f'stroke="#9AA3B2" stroke-width="1.5"/>' for a in range(0, 360, 30))
    escribir("reloj_fondo.svg", 52, 52, f'''
<circle cx="26" cy="27.5" r="25" fill="#000000" opacity="0.3"/>
<circle cx="26" cy="26" r="25" fill="#FFFFFF" stroke="#2B2F45" stroke-width="2"/>{ticks}''')
    escribir("reloj_verde.svg", 52, 52, '''
<circle cx="26" cy="26" r="21.5" fill="none" stroke="#2FBF71" stroke-width="5"/>''')
    escribir("burbuja_reloj.svg", 390, 50, '''
<path d="M4,25 L22,14 L22,36 Z" fill="#FFF3C4" stroke="#E0A800" stroke-width="3" stroke-linejoin="round"/>
<rect x="20" y="3" width="366" height="44" rx="22" fill="#FFF3C4" stroke="#E0A800" stroke-width="3"/>
<rect x="21" y="15" width="6" height="20" fill="#FFF3C4"/>''')
    arcos = ''.join(
        f'<path d="M{90 - r * 0.75:.1f},{104 - r * 0.55:.1f} Q90,{104 - r * 1.25:.1f} {90 + r * 0.75:.1f},{104 - r * 0.55:.1f}" '
        f'fill="none" stroke="#6B7380" stroke-width="10" stroke-linecap="round"/>' for r in (30, 55, 80))
    escribir("sin_conexion.svg", 180, 180, f'''
<circle cx="90" cy="90" r="84" fill="#FFFFFF" stroke="#E53935" stroke-width="8"/>{arcos}
<circle cx="90" cy="116" r="9" fill="#6B7380"/>
<line x1="38" y1="142" x2="142" y2="38" stroke="#E53935" stroke-width="12" stroke-linecap="round"/>''')


if __name__ == "__main__":
    os.chdir(HERE)
    main()
