#!/usr/bin/env python3
"""Writes the pictures of the question screen and its panels (SVG).

Run from this folder: python3 dibujar_juego.py
"""
import os

from dibujar_ui import escribir, fondo_escenario

HERE = os.path.dirname(os.path.abspath(__file__))


def tapa(nombre, grietas):
    """The blue cover of a hidden answer; `grietas` are the scissors cuts it shows."""
    cortes = ''.join(
        f'<path d="{d}" fill="none" stroke="#0B1F4A" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
        for d in grietas)
    escribir(nombre, 300, 84, f'''
<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#3F7FE0"/><stop offset="1" stop-color="#1B4BA8"/></linearGradient></defs>
<rect x="3" y="3" width="294" height="78" rx="14" fill="url(#t)" stroke="#F6D35B" stroke-width="4"/>
<rect x="14" y="9" width="272" height="24" rx="10" fill="#FFFFFF" opacity="0.18"/>{cortes}''')


def tecla(nombre, w, h, relleno, borde):
    escribir(nombre, w, h, f'''
<rect x="1" y="4" width="{w - 2}" height="{h - 5}" rx="9" fill="#000000" opacity="0.28"/>
<rect x="1" y="1" width="{w - 2}" height="{h - 5}" rx="9" fill="{relleno}" stroke="{borde}" stroke-width="1.5"/>''')


def main():
    fondo_escenario("fondo_juego.svg", "#1A1446", "#5B1E6E", [220, 640, 1060])
    # Stretched to the board's rectangle, which leaves the banner its strip below.
    escribir("tablero.svg", 620, 490, '''
<rect x="6" y="12" width="608" height="472" rx="26" fill="#000000" opacity="0.3"/>
<rect x="6" y="6" width="608" height="472" rx="26" fill="#0D1B3E" stroke="#F6D35B" stroke-width="6"/>
<rect x="18" y="18" width="584" height="448" rx="18" fill="none" stroke="#F6D35B" stroke-width="2" opacity="0.5"/>
<line x1="310" y1="30" x2="310" y2="454" stroke="#F6D35B" stroke-width="2" opacity="0.35"/>''', estirable=True)
    escribir("casilla.svg", 300, 84, '''
<rect x="3" y="3" width="294" height="78" rx="14" fill="#FFF8E1" stroke="#F6D35B" stroke-width="4"/>
<rect x="222" y="10" width="66" height="64" rx="10" fill="#1B4BA8"/>''')
    tapa("casilla_tapa.svg", [])
    tapa("casilla_tapa_rota_1.svg", ["M40,12 L62,40 L48,58 L70,76"])
    tapa("casilla_tapa_rota_0.svg", ["M40,12 L62,40 L48,58 L70,76", "M220,8 L200,34 L226,52 L206,78",
                                      "M130,80 L142,56 L124,40"])
    escribir("casilla_numero.svg", 60, 60, '''
<circle cx="30" cy="30" r="26" fill="#F6D35B" stroke="#B8860B" stroke-width="3"/>''')
    escribir("casilla_roja.svg", 300, 84, '''
<rect x="4" y="4" width="292" height="76" rx="14" fill="none" stroke="#E53935" stroke-width="8"/>''')
    escribir("banner_pregunta.svg", 1200, 86, '''
<rect x="4" y="10" width="1192" height="74" rx="28" fill="#000000" opacity="0.3"/>
<rect x="4" y="4" width="1192" height="74" rx="28" fill="#FFFFFF" stroke="#F6D35B" stroke-width="5"/>''')
    # Keys are drawn at the shape they are shown in (pictures keep their proportions).
    tecla("tecla.svg", 52, 60, "#FDFDFD", "#D0D4DC")
    tecla("tecla_borrar.svg", 132, 60, "#B8C0CC", "#8E98A8")
    tecla("tecla_espacio.svg", 388, 60, "#FDFDFD", "#D0D4DC")
    tecla("tecla_enviar.svg", 160, 60, "#3CB371", "#1F7A47")
    escribir("campo_palabra.svg", 560, 56, '''
<rect x="3" y="3" width="554" height="50" rx="16" fill="#FFFFFF" stroke="#F6D35B" stroke-width="4"/>''')
    escribir("sugerencia.svg", 500, 52, '''
<rect x="3" y="6" width="494" height="44" rx="22" fill="#000000" opacity="0.25"/>
<rect x="3" y="3" width="494" height="44" rx="22" fill="#FFF3C4" stroke="#E0A800" stroke-width="3"/>''')
    escribir("barra_dinero.svg", 260, 60, '''
<rect x="4" y="8" width="252" height="48" rx="24" fill="#000000" opacity="0.3"/>
<rect x="4" y="4" width="252" height="48" rx="24" fill="#2B2F45" stroke="#F6D35B" stroke-width="4"/>
<circle cx="30" cy="28" r="20" fill="#F6C343" stroke="#B8860B" stroke-width="3"/>
<text x="30" y="36" font-family="DejaVu Sans" font-size="22" font-weight="bold" fill="#8A5A00" text-anchor="middle">$</text>''')
    escribir("moneda.svg", 60, 60, '''
<circle cx="30" cy="30" r="27" fill="#F6C343" stroke="#B8860B" stroke-width="4"/>
<circle cx="30" cy="30" r="18" fill="none" stroke="#FFE9A0" stroke-width="3"/>
<text x="30" y="39" font-family="DejaVu Sans" font-size="26" font-weight="bold" fill="#8A5A00" text-anchor="middle">$</text>''')
    escribir("marca_vacia.svg", 60, 60, '''
<circle cx="30" cy="30" r="26" fill="#FFFFFF" opacity="0.15" stroke="#FFFFFF" stroke-width="3"/>''')
    escribir("marca_x.svg", 60, 60, '''
<circle cx="30" cy="30" r="27" fill="#E53935" stroke="#FFFFFF" stroke-width="4"/>
<path d="M18,18 L42,42 M42,18 L18,42" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>''')
    escribir("estrella_vacia.svg", 100, 100, '''
<polygon points="50,4 61,38 97,38 68,59 79,94 50,73 21,94 32,59 3,38 39,38"
 fill="#000000" opacity="0.25" stroke="#8A7A50" stroke-width="4" stroke-linejoin="round"/>''')
    escribir("burbuja_palabra.svg", 240, 64, '''
<rect x="3" y="3" width="234" height="58" rx="29" fill="#FFFFFF" opacity="0.85" stroke="#56CCF2" stroke-width="3"/>''')


if __name__ == "__main__":
    os.chdir(HERE)
    main()
