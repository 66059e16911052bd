#!/usr/bin/env python3
"""Writes the pictures of the online match screens (SVG): the match list with its slots and
challenge panel, and the match board with its squares, pieces and die. The players show their
numbered avatars (dibujar_posiciones.py).

Run from this folder: python3 dibujar_red.py
"""
import math

from dibujar_ui import escribir, fondo_escenario

# ---- the die ------------------------------------------------------------------------------------

PUNTOS = {1: [(50, 50)], 2: [(28, 28), (72, 72)], 3: [(28, 28), (50, 50), (72, 72)],
          4: [(28, 28), (72, 28), (28, 72), (72, 72)], 5: [(28, 28), (72, 28), (50, 50), (28, 72), (72, 72)],
          6: [(28, 26), (72, 26), (28, 50), (72, 50), (28, 74), (72, 74)]}


def dado(n):
    puntos = ''.join(f'<circle cx="{x}" cy="{y}" r="8.5" fill="#B71C1C"/>' for x, y in PUNTOS[n])
    escribir(f"dado_{n}.svg", 100, 100, f'''
<rect x="6" y="10" width="88" height="86" rx="18" fill="#000000" opacity="0.3"/>
<rect x="6" y="6" width="88" height="86" rx="18" fill="#FFFDF7" stroke="#C9B58A" stroke-width="3"/>
<rect x="14" y="12" width="72" height="18" rx="9" fill="#FFFFFF" opacity="0.7"/>{puntos}''')


# ---- the board ----------------------------------------------------------------------------------

def tablero():
    # Light greys and whites: the board tints the background with its own colour.
    nubes = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.45:.0f}" fill="#FFFFFF" opacity="0.35"/>'
                    for x, y, r in [(140, 120, 110), (1100, 90, 140), (980, 610, 120), (230, 640, 90), (640, 360, 60)])
    escribir("fondo_tablero_red.svg", 1280, 720, f'''
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#C9CFDA"/></linearGradient></defs>
<rect width="1280" height="720" fill="url(#g)"/>{nubes}''')
    escribir("marco_tablero_red.svg", 880, 600, '''
<rect x="4" y="4" width="872" height="592" rx="30" fill="#0D1B3E" opacity="0.35"/>
<rect x="4" y="4" width="872" height="592" rx="30" fill="none" stroke="#FFFFFF" stroke-width="6"/>''', estirable=True)
    escribir("cuadro_red.svg", 100, 100, '''
<rect x="4" y="9" width="92" height="87" rx="20" fill="#000000" opacity="0.25"/>
<rect x="4" y="4" width="92" height="87" rx="20" fill="#FFFFFF"/>
<rect x="12" y="10" width="76" height="20" rx="10" fill="#FFFFFF" opacity="0.35"/>''')
    escribir("disco_red.svg", 100, 100, '''
<circle cx="50" cy="50" r="46" fill="#FFFFFF" opacity="0.92"/>''')
    escribir("meta_red.svg", 100, 100, ''.join(
        f'<rect x="{10 + 20 * (i % 4)}" y="{10 + 20 * (i // 4)}" width="20" height="20" fill="{"#212121" if (i + i // 4) % 2 else "#FFFFFF"}"/>'
        for i in range(16)) + '<rect x="10" y="10" width="80" height="80" fill="none" stroke="#212121" stroke-width="3"/>')


def ficha(nombre, color, borde):
    escribir(nombre, 80, 110, f'''
<ellipse cx="40" cy="102" rx="30" ry="7" fill="#000000" opacity="0.3"/>
<path d="M14,100 C14,78 26,70 30,58 L50,58 C54,70 66,78 66,100 Z" fill="{color}" stroke="{borde}" stroke-width="3"/>
<rect x="22" y="52" width="36" height="10" rx="5" fill="{color}" stroke="{borde}" stroke-width="3"/>
<circle cx="40" cy="32" r="22" fill="{color}" stroke="{borde}" stroke-width="3"/>
<circle cx="33" cy="25" r="7" fill="#FFFFFF" opacity="0.55"/>''')


def intro():
    rayos = ''.join(
        f'<path d="M300,130 L{300 + 320 * math.cos(a):.0f},{130 + 320 * math.sin(a):.0f} '
        f'L{300 + 320 * math.cos(a + 0.14):.0f},{130 + 320 * math.sin(a + 0.14):.0f} Z" fill="#FFE082" opacity="0.35"/>'
        for a in [i * math.pi / 9 for i in range(18)])
    escribir("logo_jugadores.svg", 600, 260, f'''
<rect x="6" y="14" width="588" height="240" rx="40" fill="#000000" opacity="0.3"/>
<rect x="6" y="6" width="588" height="240" rx="40" fill="#3B1C6E" stroke="#F6D35B" stroke-width="6"/>
<clipPath id="c"><rect x="6" y="6" width="588" height="240" rx="40"/></clipPath>
<g clip-path="url(#c)">{rayos}</g>''', estirable=True)
    escribir("vs.svg", 160, 120, '''
<path d="M80,4 L96,40 L136,30 L112,62 L150,86 L104,88 L100,116 L80,94 L60,116 L56,88 L10,86 L48,62 L24,30 L64,40 Z" fill="#E53935" stroke="#FFFFFF" stroke-width="5"/>
<text x="80" y="76" font-family="DejaVu Sans" font-size="40" font-weight="bold" fill="#FFFFFF" text-anchor="middle">VS</text>''')


# ---- the match list -----------------------------------------------------------------------------

def lista():
    fondo_escenario("fondo_red.svg", "#102A5C", "#2B6B8F", [300, 980])
    escribir("tarjeta_partida.svg", 800, 100, '''
<rect x="4" y="10" width="792" height="86" rx="22" fill="#000000" opacity="0.25"/>
<rect x="4" y="4" width="792" height="86" rx="22" fill="#FFFDF7" stroke="#E2C98F" stroke-width="4"/>''', estirable=True)
    escribir("tarjeta_libre.svg", 800, 100, '''
<rect x="6" y="6" width="788" height="84" rx="22" fill="#FFFFFF" opacity="0.12" stroke="#FFFFFF" stroke-width="4" stroke-dasharray="18 12"/>''', estirable=True)
    escribir("tarjeta_espera.svg", 800, 100, '''
<rect x="4" y="10" width="792" height="86" rx="22" fill="#000000" opacity="0.2"/>
<rect x="4" y="4" width="792" height="86" rx="22" fill="#FFF3C4" stroke="#F6C343" stroke-width="4"/>''', estirable=True)
    escribir("reloj_arena.svg", 80, 100, '''
<rect x="10" y="4" width="60" height="10" rx="4" fill="#8D6E63"/><rect x="10" y="86" width="60" height="10" rx="4" fill="#8D6E63"/>
<path d="M16,14 L64,14 C64,38 46,44 46,50 C46,56 64,62 64,86 L16,86 C16,62 34,56 34,50 C34,44 16,38 16,14 Z" fill="#E3F2FD" stroke="#8D6E63" stroke-width="3"/>
<path d="M22,20 L58,20 C56,34 44,40 40,46 C36,40 24,34 22,20 Z" fill="#F6C343"/>
<path d="M28,82 L52,82 C50,74 44,70 40,66 C36,70 30,74 28,82 Z" fill="#F6C343"/>''')
    escribir("icono_dado.svg", 60, 60, '''
<rect x="6" y="6" width="48" height="48" rx="12" fill="#FFFFFF" stroke="#7A869A" stroke-width="3"/>
<circle cx="20" cy="20" r="5" fill="#B71C1C"/><circle cx="30" cy="30" r="5" fill="#B71C1C"/><circle cx="40" cy="40" r="5" fill="#B71C1C"/>''')
    escribir("lupa.svg", 80, 80, '''
<circle cx="34" cy="34" r="22" fill="#E3F2FD" stroke="#FFFFFF" stroke-width="7"/>
<line x1="51" y1="51" x2="72" y2="72" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>''')
    escribir("fila_partida.svg", 380, 56, '''
<rect x="2" y="4" width="376" height="50" rx="14" fill="#000000" opacity="0.2"/>
<rect x="2" y="2" width="376" height="50" rx="14" fill="#FFFFFF" opacity="0.92"/>''', estirable=True)
    escribir("panel_partida_red.svg", 560, 200, '''
<rect x="4" y="10" width="552" height="186" rx="28" fill="#000000" opacity="0.25"/>
<rect x="4" y="4" width="552" height="186" rx="28" fill="#FFFFFF" stroke="#F6D35B" stroke-width="5"/>
<rect x="20" y="18" width="150" height="158" rx="20" fill="#FFF3C4"/>''', estirable=True)
    escribir("panel_lista.svg", 400, 300, '''
<rect x="4" y="4" width="392" height="292" rx="24" fill="#0D1B3E" opacity="0.45" stroke="#FFFFFF" stroke-width="3"/>''', estirable=True)


def main():
    for n in range(1, 7):
        dado(n)
    tablero()
    ficha("ficha_tuya.svg", "#FB8C00", "#8D4A00")
    ficha("ficha_rival.svg", "#8E24AA", "#4A0E5C")
    intro()
    lista()


if __name__ == "__main__":
    main()
