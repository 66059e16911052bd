#!/usr/bin/env python3
"""Writes the pictures of the start screen, the menu and the editor (SVG).

Run from this folder: python3 dibujar_ui.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def escribir(nombre, w, h, cuerpo, estirable=False):
    # Buttons, panels and fields stretch to whatever rectangle a screen gives them.
    ajuste = ' preserveAspectRatio="none"' if estirable else ''
    with open(os.path.join(HERE, nombre), "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"{ajuste}>\n{cuerpo}\n</svg>\n')


def fondo_escenario(nombre, arriba, abajo, focos):
    rayos = []
    for i in range(14):
        a0 = -math.pi / 2 + (i - 6.5) * 0.16
        a1 = a0 + 0.07
        x0, y0 = 640, 900
        r = 1400
        rayos.append(f'<path d="M{x0},{y0} L{x0 + r * math.cos(a0):.0f},{y0 + r * math.sin(a0):.0f} '
                     f'L{x0 + r * math.cos(a1):.0f},{y0 + r * math.sin(a1):.0f} Z" fill="#FFFFFF" opacity="0.06"/>')
    confeti = []
    colores = ["#F2C94C", "#EB5757", "#6FCF97", "#56CCF2", "#BB6BD9"]
    s = 7
    for i in range(60):
        s = (s * 1103515245 + 12345) % 2147483648
        x = s % 1280
        s = (s * 1103515245 + 12345) % 2147483648
        y = s % 720
        c = colores[i % 5]
        confeti.append(f'<rect x="{x}" y="{y}" width="9" height="4" rx="1.5" fill="{c}" opacity="0.55" transform="rotate({(i * 37) % 180} {x} {y})"/>')
    luz = ''.join(f'<ellipse cx="{x}" cy="700" rx="260" ry="60" fill="#FFFFFF" opacity="0.07"/>' for x in focos)
    escribir(nombre, 1280, 720, f'''
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{arriba}"/><stop offset="1" stop-color="{abajo}"/></linearGradient></defs>
<rect width="1280" height="720" fill="url(#g)"/>
{''.join(rayos)}{luz}{''.join(confeti)}''')


def boton(nombre, color, borde):
    escribir(nombre, 400, 110, f'''
<rect x="4" y="10" width="392" height="96" rx="30" fill="#000000" opacity="0.22"/>
<rect x="4" y="4" width="392" height="96" rx="30" fill="{color}" stroke="{borde}" stroke-width="4"/>
<rect x="22" y="12" width="356" height="34" rx="17" fill="#FFFFFF" opacity="0.22"/>''', estirable=True)


def main():
    fondo_escenario("fondo_login.svg", "#3B1C6E", "#0E7490", [320, 960])
    fondo_escenario("fondo_menu.svg", "#14365C", "#2E8B57", [640])
    escribir("fondo_editor.svg", 1280, 720, '''
<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#FFE9C7"/><stop offset="1" stop-color="#F6C38B"/></linearGradient></defs>
<rect width="1280" height="720" fill="url(#g)"/>
<circle cx="70" cy="650" r="160" fill="#FFFFFF" opacity="0.18"/>
<circle cx="1220" cy="80" r="120" fill="#FFFFFF" opacity="0.18"/>''')
    boton("boton_verde.svg", "#3CB371", "#1F7A47")
    boton("boton_azul.svg", "#3A86C8", "#215A8C")
    boton("boton_naranja.svg", "#F29B38", "#B3661A")
    boton("boton_morado.svg", "#8E5BD0", "#5B338F")
    boton("boton_rojo.svg", "#E05252", "#9C2B2B")
    escribir("panel.svg", 600, 400, '''
<rect x="8" y="14" width="584" height="380" rx="36" fill="#000000" opacity="0.25"/>
<rect x="8" y="8" width="584" height="380" rx="36" fill="#FFFDF7" stroke="#E2C98F" stroke-width="5"/>''', estirable=True)
    escribir("campo_texto.svg", 500, 90, '''
<rect x="3" y="3" width="494" height="84" rx="18" fill="#FFFFFF" stroke="#8AA7C2" stroke-width="4"/>''', estirable=True)
    escribir("tecla_cuadro.svg", 150, 130, '''
<rect x="3" y="3" width="144" height="124" rx="20" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" opacity="0.95"/>''', estirable=True)
    escribir("pestana.svg", 200, 80, '''
<rect x="3" y="3" width="194" height="74" rx="20" fill="#FFFFFF" stroke="#C58A3E" stroke-width="4"/>''', estirable=True)
    escribir("sonido.svg", 100, 100, '''
<circle cx="50" cy="50" r="46" fill="#FFFFFF" opacity="0.9"/>
<path d="M24,40 L38,40 L56,24 L56,76 L38,60 L24,60 Z" fill="#2D3A4A"/>
<path d="M64,36 Q74,50 64,64 M70,28 Q86,50 70,72" fill="none" stroke="#2D3A4A" stroke-width="5" stroke-linecap="round"/>''')
    escribir("cruz.svg", 100, 100, '''
<path d="M18,18 L82,82 M82,18 L18,82" stroke="#E03A3A" stroke-width="12" stroke-linecap="round"/>''')
    puntos = ''.join(
        f'<circle cx="{50 + 34 * math.cos(i * math.pi / 4):.1f}" cy="{50 + 34 * math.sin(i * math.pi / 4):.1f}" r="{4 + i * 0.9:.1f}" fill="#FFFFFF" opacity="{0.25 + i * 0.1:.2f}"/>'
        for i in range(8))
    escribir("cargando.svg", 100, 100, puntos)
    escribir("piel_clara.svg", 100, 100, '<circle cx="50" cy="50" r="44" fill="#F4C7A1" stroke="#9A6A4E" stroke-width="5"/>')
    escribir("piel_oscura.svg", 100, 100, '<circle cx="50" cy="50" r="44" fill="#8C5632" stroke="#3A2113" stroke-width="5"/>')


if __name__ == "__main__":
    main()
