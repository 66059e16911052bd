#!/usr/bin/env python3
"""Writes the pictures of the simulated opponent on the question screen (SVG): its card beside
the board, the ring behind its face, the word field while it types and the sign that it types.

Run from this folder: python3 dibujar_rival.py
"""
import os

from dibujar_ui import escribir

HERE = os.path.dirname(os.path.abspath(__file__))

# The rival's colours: crimson, far from the board's blue and the player's gold.
OSCURO = "#5A0E1C"
CLARO = "#8E1B30"
BORDE = "#FF8A80"
ROJO = "#E53935"


def main():
    escribir("tarjeta_rival.svg", 124, 250, f'''
<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="{CLARO}"/><stop offset="1" stop-color="{OSCURO}"/></linearGradient></defs>
<rect x="3" y="8" width="118" height="239" rx="18" fill="#000000" opacity="0.3"/>
<rect x="3" y="3" width="118" height="239" rx="18" fill="url(#r)" stroke="{BORDE}" stroke-width="4"/>
<rect x="12" y="10" width="100" height="20" rx="9" fill="#FFFFFF" opacity="0.12"/>''')
    escribir("marco_avatar_rival.svg", 100, 100, f'''
<circle cx="50" cy="50" r="46" fill="#FFE3E0" stroke="{BORDE}" stroke-width="5"/>''')
    escribir("campo_palabra_rival.svg", 560, 56, f'''
<rect x="3" y="3" width="554" height="50" rx="16" fill="#FFEDEC" stroke="{ROJO}" stroke-width="5"/>
<rect x="10" y="10" width="10" height="36" rx="5" fill="{ROJO}"/>''')
    escribir("pildora_rival.svg", 112, 30, f'''
<rect x="2" y="2" width="108" height="26" rx="13" fill="#FFFFFF" stroke="{ROJO}" stroke-width="3"/>''')


if __name__ == "__main__":
    os.chdir(HERE)
    main()
