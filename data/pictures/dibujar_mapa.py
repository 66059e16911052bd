#!/usr/bin/env python3
"""Writes the pictures of the level map, its world panels, its square board and the sixty-level
prize panel (SVG).

The road of each section is not in its picture: the map lays it along the section's own path,
so the road and the level buttons always agree. Run from this folder: python3 dibujar_mapa.py
"""
import math
import os

from dibujar_ui import escribir

HERE = os.path.dirname(os.path.abspath(__file__))


def azar(semilla):
    """A small deterministic generator, so every run writes the same pictures."""
    s = semilla
    while True:
        s = (s * 1103515245 + 12345) % 2147483648
        yield s / 2147483648


def fondo_mapa():
    # Tiles seamlessly both ways: the map scrolls it. Digits on an 8 x 6 grid, each inside its cell.
    r = azar(11)
    cifras = []
    for fila in range(6):
        for col in range(8):
            x = col * 160 + 30 + next(r) * 100
            y = fila * 120 + 50 + next(r) * 50
            tam = 30 + next(r) * 34
            giro = (next(r) - 0.5) * 50
            d = int(next(r) * 10)
            cifras.append(f'<text x="{x:.0f}" y="{y:.0f}" font-family="DejaVu Sans" font-weight="bold" '
                          f'font-size="{tam:.0f}" fill="#FFFFFF" opacity="0.09" '
                          f'transform="rotate({giro:.0f} {x:.0f} {y:.0f})">{d}</text>')
            cifras.append(f'<circle cx="{col * 160 + 130:.0f}" cy="{fila * 120 + 100:.0f}" r="4" fill="#FFFFFF" opacity="0.07"/>')
    escribir("fondo_mapa.svg", 1280, 720, f'<rect width="1280" height="720" fill="#1F4F7A"/>{"".join(cifras)}')


def seccion(nombre, base, borde, motivo):
    """One map section: a rounded board in its world's colours with faint motifs at the edges."""
    w, h = 1180, 430
    escribir(nombre, w, h, f'''
<rect x="6" y="14" width="{w - 12}" height="{h - 20}" rx="48" fill="#000000" opacity="0.25"/>
<rect x="6" y="6" width="{w - 12}" height="{h - 20}" rx="48" fill="{base}" stroke="{borde}" stroke-width="8"/>
<rect x="26" y="24" width="{w - 52}" height="{h - 56}" rx="34" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.25"/>
{motivo}''', estirable=True)


def motivos(dibujar, semilla, n=16):
    """`n` motifs scattered along the edges of the section, where the road seldom runs."""
    r = azar(semilla)
    out = []
    for i in range(n):
        lado = i % 4
        t = next(r)
        if lado == 0:
            x, y = 60 + t * 1060, 40 + next(r) * 20
        elif lado == 1:
            x, y = 60 + t * 1060, 375 + next(r) * 15
        elif lado == 2:
            x, y = 40 + next(r) * 15, 70 + t * 280
        else:
            x, y = 1140 - next(r) * 15, 70 + t * 280
        out.append(dibujar(x, y, next(r)))
    return ''.join(out)


def hoja(x, y, k):
    a = k * 180
    return (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="16" ry="7" fill="#2E7D32" opacity="0.35" '
            f'transform="rotate({a:.0f} {x:.0f} {y:.0f})"/>')


def tomate(x, y, k):
    return (f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{9 + k * 5:.0f}" fill="#E53935" opacity="0.35"/>'
            f'<path d="M{x - 5:.0f},{y - 9:.0f} L{x:.0f},{y - 4:.0f} L{x + 5:.0f},{y - 9:.0f}" stroke="#2E7D32" '
            f'stroke-width="3" fill="none" opacity="0.4"/>')


def azulejo(x, y, k):
    return (f'<rect x="{x - 14:.0f}" y="{y - 14:.0f}" width="28" height="28" rx="4" fill="#FFFFFF" opacity="0.25" '
            f'transform="rotate({k * 30:.0f} {x:.0f} {y:.0f})"/>')


def cuchara(x, y, k):
    a = k * 360
    return (f'<g transform="rotate({a:.0f} {x:.0f} {y:.0f})" opacity="0.3"><ellipse cx="{x:.0f}" cy="{y - 10:.0f}" '
            f'rx="7" ry="10" fill="#8D6E63"/><rect x="{x - 2:.0f}" y="{y:.0f}" width="4" height="22" rx="2" fill="#8D6E63"/></g>')


def grana(x, y, k):
    colores = ["#FFFFFF", "#FFEB3B", "#4FC3F7", "#81C784"]
    c = colores[int(k * 4) % 4]
    return (f'<rect x="{x - 8:.0f}" y="{y - 3:.0f}" width="16" height="6" rx="3" fill="{c}" opacity="0.5" '
            f'transform="rotate({k * 180:.0f} {x:.0f} {y:.0f})"/>')


def galleta(x, y, k):
    return (f'<circle cx="{x:.0f}" cy="{y:.0f}" r="14" fill="#D7A86E" opacity="0.35"/>'
            f'<circle cx="{x - 4:.0f}" cy="{y - 3:.0f}" r="2.5" fill="#4E342E" opacity="0.5"/>'
            f'<circle cx="{x + 5:.0f}" cy="{y + 4:.0f}" r="2.5" fill="#4E342E" opacity="0.5"/>')


def estrellita(x, y, k):
    pts = []
    for i in range(10):
        rad = 12 if i % 2 == 0 else 5
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f'{x + rad * math.cos(a):.1f},{y + rad * math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="#FFF59D" opacity="{0.3 + k * 0.25:.2f}"/>'


def secciones():
    seccion("seccion_1.svg", "#8BC97E", "#4E8F43", motivos(hoja, 3) + motivos(tomate, 5, 10))
    seccion("seccion_2.svg", "#F2C48D", "#B7824A", motivos(azulejo, 7) + motivos(cuchara, 9, 10))
    seccion("seccion_3.svg", "#F4A7C3", "#C25C86", motivos(grana, 13, 28))
    seccion("seccion_4.svg", "#A7795A", "#6D4631", motivos(galleta, 17, 18))
    seccion("seccion_5.svg", "#A993D6", "#6B55A3", motivos(estrellita, 19, 22))


def botones():
    # The face is white with a soft shade: the map tints it (passed, current, ahead).
    escribir("nivel_boton.svg", 200, 200, '''
<defs><radialGradient id="c" cx="0.4" cy="0.35" r="0.7">
<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#D9D9D9"/></radialGradient></defs>
<circle cx="100" cy="100" r="86" fill="url(#c)"/>''')
    escribir("nivel_aro.svg", 200, 200, '''
<circle cx="100" cy="106" r="90" fill="none" stroke="#000000" stroke-width="12" opacity="0.25"/>
<circle cx="100" cy="100" r="90" fill="none" stroke="#F6C343" stroke-width="14"/>
<circle cx="100" cy="100" r="82" fill="none" stroke="#FFF3C4" stroke-width="3" opacity="0.8"/>''')
    escribir("candado.svg", 100, 100, '''
<path d="M30,46 L30,32 A20,20 0 0 1 70,32 L70,46" fill="none" stroke="#5D6D7E" stroke-width="9"/>
<rect x="18" y="44" width="64" height="48" rx="10" fill="#F6C343" stroke="#B8860B" stroke-width="4"/>
<circle cx="50" cy="64" r="7" fill="#7A5A00"/><rect x="47" y="66" width="6" height="14" rx="3" fill="#7A5A00"/>''')
    escribir("punto_camino.svg", 64, 64, '<circle cx="32" cy="32" r="30" fill="#FFFFFF"/>')
    escribir("bolita.svg", 100, 100, '''
<defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.35" stop-color="#FFF59D"/>
<stop offset="0.7" stop-color="#FFC107" stop-opacity="0.8"/><stop offset="1" stop-color="#FF9800" stop-opacity="0"/></radialGradient></defs>
<circle cx="50" cy="50" r="50" fill="url(#b)"/>''')
    escribir("barra_fondo.svg", 200, 24, '''
<rect x="1" y="1" width="198" height="22" rx="11" fill="#0D1B3E" opacity="0.55" stroke="#FFFFFF" stroke-width="2"/>''',
             estirable=True)
    escribir("barra_relleno.svg", 200, 24, '''
<defs><linearGradient id="r" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#FFE082"/><stop offset="1" stop-color="#F9A825"/></linearGradient></defs>
<rect x="0" y="0" width="200" height="24" rx="12" fill="url(#r)"/>''', estirable=True)


def iconos():
    escribir("sombrero_cocinero.svg", 100, 100, '''
<path d="M26,62 C10,58 10,30 30,30 C32,14 52,8 62,20 C76,10 94,24 86,40 C98,46 92,64 76,62 Z" fill="#FFFFFF" stroke="#9E9E9E" stroke-width="3"/>
<rect x="28" y="60" width="46" height="24" rx="4" fill="#FFFFFF" stroke="#9E9E9E" stroke-width="3"/>
<line x1="40" y1="64" x2="40" y2="80" stroke="#BDBDBD" stroke-width="3"/>
<line x1="52" y1="64" x2="52" y2="80" stroke="#BDBDBD" stroke-width="3"/>
<line x1="64" y1="64" x2="64" y2="80" stroke="#BDBDBD" stroke-width="3"/>''')
    torta = '''
<ellipse cx="50" cy="84" rx="40" ry="8" fill="#000000" opacity="0.2"/>
<rect x="14" y="46" width="72" height="36" rx="8" fill="#8D5524"/>
<rect x="14" y="58" width="72" height="8" fill="#F8BBD0"/>
<path d="M14,50 C20,40 80,40 86,50 L86,54 C80,60 74,52 68,58 C62,52 56,60 50,54 C44,60 38,52 32,58 C26,52 20,60 14,54 Z" fill="#FFFFFF"/>
<circle cx="50" cy="38" r="7" fill="#E53935"/><path d="M50,31 C52,24 58,22 60,24" stroke="#2E7D32" stroke-width="3" fill="none"/>'''
    escribir("torta.svg", 100, 100, torta)
    escribir("torta_comida.svg", 100, 100, '''
<ellipse cx="50" cy="84" rx="40" ry="8" fill="#000000" opacity="0.2"/>
<path d="M14,54 L50,54 L50,82 L14,82 Z" fill="#8D5524"/>
<rect x="14" y="62" width="36" height="8" fill="#F8BBD0"/>
<path d="M14,54 C20,46 44,46 50,50 L50,58 C44,62 38,54 32,60 C26,54 20,62 14,58 Z" fill="#FFFFFF"/>
<circle cx="64" cy="78" r="3" fill="#8D5524"/><circle cx="74" cy="74" r="2" fill="#8D5524"/><circle cx="80" cy="80" r="2.5" fill="#8D5524"/>''')
    rayos = ''.join(
        f'<polygon points="{50 + 30 * math.cos(a - 0.14):.1f},{50 + 30 * math.sin(a - 0.14):.1f} '
        f'{50 + 48 * math.cos(a):.1f},{50 + 48 * math.sin(a):.1f} '
        f'{50 + 30 * math.cos(a + 0.14):.1f},{50 + 30 * math.sin(a + 0.14):.1f}" fill="#FFB300"/>'
        for a in [i * math.pi / 6 for i in range(12)])
    escribir("solcito.svg", 100, 100, f'''{rayos}
<circle cx="50" cy="50" r="27" fill="#FFD54F" stroke="#FFA000" stroke-width="3"/>
<circle cx="41" cy="46" r="3" fill="#5D4037"/><circle cx="59" cy="46" r="3" fill="#5D4037"/>
<path d="M40,57 Q50,66 60,57" stroke="#5D4037" stroke-width="3" fill="none" stroke-linecap="round"/>''')
    haz = ''.join(
        f'<polygon points="100,100 {100 + 100 * math.cos(a - 0.1):.1f},{100 + 100 * math.sin(a - 0.1):.1f} '
        f'{100 + 100 * math.cos(a + 0.1):.1f},{100 + 100 * math.sin(a + 0.1):.1f}" fill="#FFF59D" opacity="0.55"/>'
        for a in [i * math.pi / 8 for i in range(16)])
    escribir("rayos_premio.svg", 200, 200, haz)


def premio():
    colores = ["#FF5252", "#FFD740", "#69F0AE", "#40C4FF", "#E040FB", "#FFAB40"]
    lineas = []
    for i in range(16):
        a = i * math.pi / 8
        c = colores[i % len(colores)]
        lineas.append(f'<line x1="{100 + 22 * math.cos(a):.1f}" y1="{100 + 22 * math.sin(a):.1f}" '
                      f'x2="{100 + 88 * math.cos(a):.1f}" y2="{100 + 88 * math.sin(a):.1f}" stroke="{c}" '
                      f'stroke-width="6" stroke-linecap="round"/>')
        lineas.append(f'<circle cx="{100 + 94 * math.cos(a):.1f}" cy="{100 + 94 * math.sin(a):.1f}" r="5" fill="{c}"/>')
    escribir("fuego_artificial.svg", 200, 200, ''.join(lineas) + '<circle cx="100" cy="100" r="12" fill="#FFFFFF"/>')
    escribir("premio_bomba.svg", 100, 100, '''
<circle cx="46" cy="58" r="32" fill="#263238"/>
<circle cx="36" cy="48" r="8" fill="#FFFFFF" opacity="0.3"/>
<rect x="56" y="20" width="16" height="14" rx="3" fill="#546E7A" transform="rotate(35 64 27)"/>
<path d="M70,20 Q78,8 88,12" stroke="#8D6E63" stroke-width="4" fill="none"/>
<circle cx="89" cy="11" r="6" fill="#FFB300"/><circle cx="89" cy="11" r="3" fill="#FFF59D"/>''')
    escribir("premio_tijeras.svg", 100, 100, '''
<line x1="30" y1="74" x2="82" y2="20" stroke="#B0BEC5" stroke-width="9" stroke-linecap="round"/>
<line x1="70" y1="74" x2="18" y2="20" stroke="#CFD8DC" stroke-width="9" stroke-linecap="round"/>
<circle cx="50" cy="52" r="5" fill="#455A64"/>
<circle cx="26" cy="80" r="13" fill="none" stroke="#E53935" stroke-width="7"/>
<circle cx="74" cy="80" r="13" fill="none" stroke="#E53935" stroke-width="7"/>''')


def tablero():
    escribir("cuadro_nivel.svg", 100, 100, '''
<rect x="4" y="8" width="92" height="88" rx="16" fill="#000000" opacity="0.25"/>
<rect x="4" y="4" width="92" height="88" rx="16" fill="#FFFFFF"/>''', estirable=True)
    # The square board's background and frame, at the size the map shows them.
    escribir("tablero_mundos.svg", 900, 560, '''
<rect x="4" y="12" width="892" height="544" rx="40" fill="#000000" opacity="0.3"/>
<rect x="4" y="4" width="892" height="544" rx="40" fill="#FFFFFF"/>''')
    escribir("marco_mundos.svg", 860, 420, '''
<rect x="5" y="5" width="850" height="410" rx="28" fill="none" stroke="#FFFFFF" stroke-width="9"/>''')
    escribir("hielo.svg", 100, 100, '''
<rect x="18" y="18" width="64" height="64" rx="12" fill="#B3E5FC" stroke="#4FC3F7" stroke-width="4" opacity="0.9" transform="rotate(12 50 50)"/>
<path d="M32,34 L48,30" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>''')
    escribir("flacido.svg", 100, 100, '''
<path d="M14,70 C10,40 30,22 50,24 C72,22 92,40 86,70 C82,86 70,80 62,86 C54,92 46,84 38,88 C26,92 16,86 14,70 Z" fill="#F48FB1" stroke="#C2185B" stroke-width="3"/>
<ellipse cx="38" cy="44" rx="8" ry="5" fill="#FFFFFF" opacity="0.5"/>''')
    escribir("roto.svg", 100, 100, '''
<path d="M8,14 L34,42 L22,58 L52,70 L46,92 M34,42 L62,34 L90,50 M52,70 L80,76" stroke="#3E2723" stroke-width="5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>''')


def main():
    fondo_mapa()
    secciones()
    botones()
    iconos()
    premio()
    tablero()


if __name__ == "__main__":
    main()
