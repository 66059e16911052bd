#!/usr/bin/env python3
"""Writes the pictures of our own house ads and of what shows them (SVG): the four house ads, the
banner strip, the frame and badges of a full-screen ad, the video buttons of the question screen
and the map, and the shop's background, cards and prize box.

Run from this folder: python3 dibujar_anuncios.py
"""
import math
import os

from dibujar_ayudas import bomba, bombilla, estrella, tijeras
from dibujar_ui import escribir

HERE = os.path.dirname(os.path.abspath(__file__))

ORO = "#F6D35B"
TINTA = "#21293A"


def fondo_ad(a, b):
    return f'''<defs><linearGradient id="f" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient></defs>
<rect width="640" height="360" rx="28" fill="url(#f)"/>
<circle cx="560" cy="60" r="120" fill="#FFFFFF" opacity="0.08"/>
<circle cx="70" cy="320" r="150" fill="#FFFFFF" opacity="0.07"/>'''


def play(cx, cy, r, fondo="#FFFFFF", flecha="#E8590C"):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fondo}" stroke="{flecha}" stroke-width="{r * 0.12:.1f}"/>'
            f'<path d="M{cx - r * 0.32:.1f},{cy - r * 0.45:.1f} L{cx + r * 0.5:.1f},{cy} L{cx - r * 0.32:.1f},{cy + r * 0.45:.1f} Z" '
            f'fill="{flecha}"/>')


def anuncio_tienda():
    toldo = ''.join(
        f'<path d="M{120 + i * 50},70 L{170 + i * 50},70 L{170 + i * 50},112 Q{145 + i * 50},132 {120 + i * 50},112 Z" '
        f'fill="{"#E23B3B" if i % 2 == 0 else "#FFFFFF"}"/>' for i in range(8))
    escribir("anuncio_tienda.svg", 640, 360, f'''{fondo_ad("#FFB347", "#E8590C")}
<rect x="110" y="60" width="420" height="16" rx="8" fill="#7A3E12"/>{toldo}
<rect x="140" y="130" width="360" height="190" rx="18" fill="#FFF4DF" stroke="#7A3E12" stroke-width="6"/>
<g transform="translate(205 225) scale(2.1) translate(-30 -30)">{tijeras(30, 30, 28)}</g>
{bomba(320, 232, 58)}
{estrella(438, 226, 56)}''')


def anuncio_mundos():
    camino = "M70,300 C170,220 230,330 320,250 S470,160 570,120"
    escribir("anuncio_mundos.svg", 640, 360, f'''{fondo_ad("#6FCF97", "#1F7A47")}
<path d="{camino}" fill="none" stroke="#FFF4DF" stroke-width="34" stroke-linecap="round"/>
<path d="{camino}" fill="none" stroke="#C98A4B" stroke-width="5" stroke-dasharray="14 16" stroke-linecap="round"/>
<circle cx="110" cy="262" r="54" fill="#FFFFFF" stroke="{ORO}" stroke-width="7"/>
<path d="M78,262 Q78,225 110,230 Q142,225 142,262 Z" fill="#FFFFFF" stroke="#9AA3B2" stroke-width="4"/>
<rect x="84" y="262" width="52" height="18" rx="4" fill="#FFFFFF" stroke="#9AA3B2" stroke-width="4"/>
<circle cx="330" cy="240" r="54" fill="#FFFFFF" stroke="{ORO}" stroke-width="7"/>
<rect x="296" y="236" width="68" height="34" rx="6" fill="#F2A7C3" stroke="#B34D7A" stroke-width="4"/>
<rect x="306" y="214" width="48" height="24" rx="5" fill="#FFE3EE" stroke="#B34D7A" stroke-width="4"/>
<circle cx="330" cy="206" r="7" fill="#E23B3B"/>
<circle cx="545" cy="128" r="54" fill="#FFFFFF" stroke="{ORO}" stroke-width="7"/>
<path d="M512,140 L578,140 L566,162 L524,162 Z" fill="#C98A4B" stroke="#7A3E12" stroke-width="4"/>
<path d="M516,140 Q545,96 574,140 Z" fill="#F2A7C3" stroke="#B34D7A" stroke-width="4"/>
<path d="M548,100 L560,128 L536,128 Z" fill="#2FA36B"/>''')


def anuncio_pregunta():
    escribir("anuncio_pregunta.svg", 640, 360, f'''{fondo_ad("#56CCF2", "#2F5FB3")}
<path d="M120,60 L430,60 Q470,60 470,100 L470,210 Q470,250 430,250 L250,250 L180,310 L195,250 L120,250
 Q80,250 80,210 L80,100 Q80,60 120,60 Z" fill="#FFFFFF" stroke="{TINTA}" stroke-width="6"/>
<path d="M235,125 Q235,90 275,90 Q315,90 315,125 Q315,150 285,162 L285,185" fill="none" stroke="#2F5FB3"
 stroke-width="22" stroke-linecap="round"/>
<circle cx="285" cy="220" r="13" fill="#2F5FB3"/>
<g transform="rotate(35 520 200)">
<rect x="495" y="70" width="50" height="220" rx="10" fill="{ORO}" stroke="#8A5A00" stroke-width="5"/>
<rect x="495" y="70" width="50" height="36" rx="8" fill="#F2A7C3" stroke="#8A5A00" stroke-width="5"/>
<path d="M495,290 L545,290 L520,335 Z" fill="#FFE3B3" stroke="#8A5A00" stroke-width="5" stroke-linejoin="round"/>
<path d="M511,320 L529,320 L520,335 Z" fill="{TINTA}"/></g>''')


def cara(cx, cy, piel, pelo):
    return f'''<circle cx="{cx}" cy="{cy}" r="62" fill="{piel}" stroke="{TINTA}" stroke-width="5"/>
<path d="M{cx - 60},{cy - 12} Q{cx - 52},{cy - 78} {cx},{cy - 70} Q{cx + 52},{cy - 78} {cx + 60},{cy - 12}
 Q{cx + 30},{cy - 40} {cx},{cy - 38} Q{cx - 30},{cy - 40} {cx - 60},{cy - 12} Z" fill="{pelo}"/>
<circle cx="{cx - 22}" cy="{cy}" r="8" fill="{TINTA}"/><circle cx="{cx + 22}" cy="{cy}" r="8" fill="{TINTA}"/>
<path d="M{cx - 22},{cy + 26} Q{cx},{cy + 44} {cx + 22},{cy + 26}" fill="none" stroke="{TINTA}" stroke-width="6"
 stroke-linecap="round"/>'''


def anuncio_partida():
    puntos = ''.join(f'<circle cx="{x}" cy="{y}" r="7" fill="{TINTA}"/>' for x, y in ((300, 268), (320, 288), (340, 308)))
    escribir("anuncio_partida.svg", 640, 360, f'''{fondo_ad("#BB6BD9", "#5B338F")}
{cara(150, 170, "#F4C7A1", "#6B3E1E")}
{cara(490, 170, "#8C5632", "#22252E")}
<circle cx="320" cy="150" r="52" fill="{ORO}" stroke="#8A5A00" stroke-width="6"/>
<text x="320" y="168" font-family="DejaVu Sans" font-weight="bold" font-size="48" text-anchor="middle"
 fill="{TINTA}">VS</text>
<rect x="282" y="250" width="76" height="76" rx="14" fill="#FFFFFF" stroke="{TINTA}" stroke-width="5"
 transform="rotate(12 320 288)"/>{puntos}''')


def banner_y_marcos():
    escribir("franja_anuncio.svg", 1280, 44, f'''
<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#FFFDF7"/><stop offset="1" stop-color="#F3E6C8"/></linearGradient></defs>
<rect width="1280" height="44" fill="url(#b)"/>
<rect width="1280" height="3" fill="{ORO}"/>''', estirable=True)
    escribir("marco_anuncio.svg", 700, 420, f'''
<rect x="6" y="12" width="688" height="402" rx="34" fill="#000000" opacity="0.3"/>
<rect x="6" y="6" width="688" height="402" rx="34" fill="#FFFDF7" stroke="{ORO}" stroke-width="6"/>''', estirable=True)
    escribir("etiqueta_anuncio.svg", 160, 44, '''
<rect x="2" y="2" width="156" height="40" rx="20" fill="#21293A" opacity="0.85"/>''', estirable=True)
    escribir("cerrar_anuncio.svg", 80, 80, f'''
<circle cx="40" cy="42" r="36" fill="#000000" opacity="0.3"/>
<circle cx="40" cy="40" r="36" fill="#FFFFFF" stroke="{TINTA}" stroke-width="4"/>
<path d="M26,26 L54,54 M54,26 L26,54" stroke="{TINTA}" stroke-width="8" stroke-linecap="round"/>''')
    escribir("insignia_tiempo.svg", 90, 90, f'''
<circle cx="45" cy="47" r="40" fill="#000000" opacity="0.3"/>
<circle cx="45" cy="45" r="40" fill="#E8590C" stroke="#FFFFFF" stroke-width="5"/>''')


def botones_de_video():
    # The question screen's guess with a video: the help's bulb with a play badge.
    escribir("boton_adivina_video.svg", 100, 100, f'''
<circle cx="50" cy="53" r="46" fill="#000000" opacity="0.3"/>
<circle cx="50" cy="50" r="46" fill="#2F4690" stroke="{ORO}" stroke-width="5"/>
{bombilla(46, 52, 26)}
{play(74, 74, 17)}''')
    escribir("icono_video.svg", 60, 60, play(30, 30, 26))
    escribir("pastilla.svg", 200, 70, '''
<rect x="3" y="7" width="194" height="60" rx="30" fill="#000000" opacity="0.25"/>
<rect x="3" y="3" width="194" height="60" rx="30" fill="#FFFDF7" stroke="#E2C98F" stroke-width="4"/>''', estirable=True)


def tienda():
    rayas = ''.join(
        f'<path d="M{i * 80},0 L{i * 80 + 80},0 L{i * 80 + 80},70 Q{i * 80 + 40},100 {i * 80},70 Z" '
        f'fill="{"#E23B3B" if i % 2 == 0 else "#FFF4DF"}"/>' for i in range(16))
    tablas = ''.join(f'<rect x="0" y="{y}" width="1280" height="4" fill="#7A3E12" opacity="0.18"/>' for y in range(180, 720, 60))
    escribir("fondo_tienda.svg", 1280, 720, f'''
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#FFD79A"/><stop offset="1" stop-color="#E9A25A"/></linearGradient></defs>
<rect width="1280" height="720" fill="url(#g)"/>{tablas}{rayas}
<rect x="0" y="0" width="1280" height="12" fill="#7A3E12"/>''')
    escribir("tarjeta_tienda.svg", 270, 380, f'''
<rect x="6" y="14" width="258" height="360" rx="28" fill="#000000" opacity="0.25"/>
<rect x="6" y="6" width="258" height="360" rx="28" fill="#FFFDF7" stroke="#C58A3E" stroke-width="6"/>
<rect x="22" y="22" width="226" height="190" rx="20" fill="#FFF1D6"/>''', estirable=True)
    escribir("tarjeta_video.svg", 270, 380, f'''
<rect x="6" y="14" width="258" height="360" rx="28" fill="#000000" opacity="0.25"/>
<rect x="6" y="6" width="258" height="360" rx="28" fill="#FFFDF7" stroke="#8E5BD0" stroke-width="6"/>
<rect x="22" y="22" width="226" height="190" rx="20" fill="#EFE3FB"/>''', estirable=True)
    escribir("hueco_tienda.svg", 270, 380, '''
<rect x="8" y="8" width="254" height="356" rx="28" fill="#FFFFFF" opacity="0.18" stroke="#7A3E12"
 stroke-width="5" stroke-dasharray="18 14"/>''', estirable=True)
    escribir("precio_tienda.svg", 200, 60, '''
<rect x="3" y="3" width="194" height="54" rx="27" fill="#3CB371" stroke="#1F7A47" stroke-width="4"/>''', estirable=True)
    escribir("precio_video.svg", 200, 60, '''
<rect x="3" y="3" width="194" height="54" rx="27" fill="#8E5BD0" stroke="#5B338F" stroke-width="4"/>''', estirable=True)
    brillo = ''.join(
        f'<path d="M100,100 L{100 + 95 * math.cos(math.radians(a)):.1f},{100 + 95 * math.sin(math.radians(a)):.1f} '
        f'L{100 + 95 * math.cos(math.radians(a + 14)):.1f},{100 + 95 * math.sin(math.radians(a + 14)):.1f} Z" '
        f'fill="#FFE680" opacity="0.6"/>' for a in range(0, 360, 30))
    escribir("brillo_premio.svg", 200, 200, brillo)


def main():
    anuncio_tienda()
    anuncio_mundos()
    anuncio_pregunta()
    anuncio_partida()
    banner_y_marcos()
    botones_de_video()
    tienda()


if __name__ == "__main__":
    os.chdir(HERE)
    main()
