#!/usr/bin/env python3
"""Writes the pictures of the leaderboard, the question form and the numbered avatars (SVG):
the eleven whole-picture avatars, the padlock of a locked tile, a leaderboard row, the strip
behind the player's own row and the separators' ribbon.

Run from this folder: python3 dibujar_posiciones.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def escribir(nombre, w, h, cuerpo, estirable=False):
    ajuste = ' preserveAspectRatio="none"' if estirable else ''
    with open(os.path.join(HERE, nombre), "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"{ajuste}>\n{cuerpo}\n</svg>\n')


TINTA = "#2D2A32"


def ojos(y, sep=26, r=9, color=TINTA, brillo=True):
    b = ''
    if brillo:
        b = (f'<circle cx="{100 - sep + 3}" cy="{y - 3}" r="{r * 0.35:.1f}" fill="#FFFFFF"/>'
             f'<circle cx="{100 + sep + 3}" cy="{y - 3}" r="{r * 0.35:.1f}" fill="#FFFFFF"/>')
    return (f'<circle cx="{100 - sep}" cy="{y}" r="{r}" fill="{color}"/>'
            f'<circle cx="{100 + sep}" cy="{y}" r="{r}" fill="{color}"/>' + b)


def sonrisa(y, ancho=18, color=TINTA):
    return f'<path d="M{100 - ancho},{y} Q100,{y + ancho * 0.9:.0f} {100 + ancho},{y}" fill="none" stroke="{color}" stroke-width="5" stroke-linecap="round"/>'


def insignia(fondo, borde, cara):
    # Every avatar sits on the same rounded badge, so a row of them reads as one set.
    return (f'<rect x="6" y="6" width="188" height="188" rx="44" fill="{fondo}" stroke="{borde}" stroke-width="8"/>'
            f'<ellipse cx="100" cy="178" rx="62" ry="10" fill="#000000" opacity="0.12"/>' + cara)


def gato():
    return insignia("#FFE2B8", "#E08A2E", f'''
<path d="M52,78 L60,28 L92,58 Z" fill="#F29B38" stroke="#B3661A" stroke-width="4" stroke-linejoin="round"/>
<path d="M148,78 L140,28 L108,58 Z" fill="#F29B38" stroke="#B3661A" stroke-width="4" stroke-linejoin="round"/>
<circle cx="100" cy="104" r="58" fill="#F29B38" stroke="#B3661A" stroke-width="4"/>
<path d="M84,62 L90,78 M100,58 L100,78 M116,62 L110,78" stroke="#B3661A" stroke-width="5" stroke-linecap="round"/>
{ojos(98, 24, 8)}
<path d="M93,116 L107,116 L100,124 Z" fill="#E05252"/>
<path d="M100,124 Q92,134 84,128 M100,124 Q108,134 116,128" fill="none" stroke="{TINTA}" stroke-width="4" stroke-linecap="round"/>
<path d="M70,118 L40,112 M70,126 L40,130 M130,118 L160,112 M130,126 L160,130" stroke="{TINTA}" stroke-width="3" stroke-linecap="round"/>''')


def perro():
    return insignia("#E6F2FF", "#3A86C8", f'''
<circle cx="100" cy="104" r="58" fill="#C8955C" stroke="#7A5230" stroke-width="4"/>
<path d="M48,60 Q30,70 36,122 Q50,128 60,108 Z" fill="#7A5230"/>
<path d="M152,60 Q170,70 164,122 Q150,128 140,108 Z" fill="#7A5230"/>
<ellipse cx="100" cy="126" rx="30" ry="22" fill="#F3DEC2"/>
{ojos(94, 24, 8)}
<ellipse cx="100" cy="114" rx="11" ry="8" fill="{TINTA}"/>
{sonrisa(128, 12)}
<path d="M94,138 Q100,152 106,138" fill="#E05252"/>''')


def oso():
    return insignia("#E9F7E4", "#3CB371", f'''
<circle cx="56" cy="56" r="20" fill="#8B5A34" stroke="#5A3A1E" stroke-width="4"/>
<circle cx="144" cy="56" r="20" fill="#8B5A34" stroke="#5A3A1E" stroke-width="4"/>
<circle cx="56" cy="56" r="9" fill="#D9A57A"/><circle cx="144" cy="56" r="9" fill="#D9A57A"/>
<circle cx="100" cy="106" r="60" fill="#8B5A34" stroke="#5A3A1E" stroke-width="4"/>
<ellipse cx="100" cy="128" rx="28" ry="22" fill="#D9A57A"/>
{ojos(96, 24, 8)}
<ellipse cx="100" cy="118" rx="10" ry="7" fill="{TINTA}"/>
{sonrisa(132, 10)}''')


def conejo():
    return insignia("#FCE8F3", "#D46BA8", f'''
<ellipse cx="74" cy="44" rx="15" ry="40" fill="#FFFFFF" stroke="#C9A9BC" stroke-width="4"/>
<ellipse cx="126" cy="44" rx="15" ry="40" fill="#FFFFFF" stroke="#C9A9BC" stroke-width="4"/>
<ellipse cx="74" cy="46" rx="7" ry="28" fill="#F7B6D2"/><ellipse cx="126" cy="46" rx="7" ry="28" fill="#F7B6D2"/>
<circle cx="100" cy="114" r="54" fill="#FFFFFF" stroke="#C9A9BC" stroke-width="4"/>
{ojos(106, 22, 8)}
<circle cx="72" cy="126" r="9" fill="#F7B6D2" opacity="0.8"/><circle cx="128" cy="126" r="9" fill="#F7B6D2" opacity="0.8"/>
<path d="M94,120 L106,120 L100,127 Z" fill="#E06C9F"/>
<rect x="93" y="132" width="6" height="10" rx="2" fill="#FFFFFF" stroke="#C9A9BC" stroke-width="2"/>
<rect x="101" y="132" width="6" height="10" rx="2" fill="#FFFFFF" stroke="#C9A9BC" stroke-width="2"/>''')


def rana():
    return insignia("#E0F7F5", "#2BA59A", f'''
<circle cx="66" cy="66" r="26" fill="#6FCF57" stroke="#2E8B2E" stroke-width="4"/>
<circle cx="134" cy="66" r="26" fill="#6FCF57" stroke="#2E8B2E" stroke-width="4"/>
<ellipse cx="100" cy="118" rx="70" ry="52" fill="#6FCF57" stroke="#2E8B2E" stroke-width="4"/>
<circle cx="66" cy="66" r="14" fill="#FFFFFF"/><circle cx="134" cy="66" r="14" fill="#FFFFFF"/>
<circle cx="68" cy="68" r="8" fill="{TINTA}"/><circle cx="136" cy="68" r="8" fill="{TINTA}"/>
<path d="M56,122 Q100,168 144,122" fill="#E05252" stroke="#2E8B2E" stroke-width="4"/>
<circle cx="60" cy="104" r="6" fill="#F7B6D2" opacity="0.8"/><circle cx="140" cy="104" r="6" fill="#F7B6D2" opacity="0.8"/>''')


def buho():
    return insignia("#EFE6FB", "#8E5BD0", f'''
<path d="M46,60 L58,30 L80,54 Z" fill="#8A6A4A"/><path d="M154,60 L142,30 L120,54 Z" fill="#8A6A4A"/>
<ellipse cx="100" cy="108" rx="60" ry="66" fill="#A47D55" stroke="#6A4C30" stroke-width="4"/>
<ellipse cx="100" cy="134" rx="34" ry="34" fill="#E8D2B4"/>
<circle cx="74" cy="88" r="24" fill="#FFFFFF" stroke="#6A4C30" stroke-width="4"/>
<circle cx="126" cy="88" r="24" fill="#FFFFFF" stroke="#6A4C30" stroke-width="4"/>
<circle cx="76" cy="90" r="12" fill="#F2C94C"/><circle cx="124" cy="90" r="12" fill="#F2C94C"/>
<circle cx="76" cy="90" r="6" fill="{TINTA}"/><circle cx="124" cy="90" r="6" fill="{TINTA}"/>
<path d="M92,108 L108,108 L100,124 Z" fill="#F29B38" stroke="#B3661A" stroke-width="3" stroke-linejoin="round"/>
<path d="M84,140 l6,6 6,-6 M104,140 l6,6 6,-6 M94,154 l6,6 6,-6" fill="none" stroke="#A47D55" stroke-width="3"/>''')


def pinguino():
    return insignia("#E3F4FC", "#2D9CDB", f'''
<ellipse cx="100" cy="108" rx="62" ry="68" fill="#2F3640" stroke="#15191E" stroke-width="4"/>
<path d="M58,116 Q56,64 100,62 Q144,64 142,116 Q140,166 100,168 Q60,166 58,116 Z" fill="#FFFFFF"/>
<path d="M66,80 Q100,104 134,80 Q130,58 100,56 Q70,58 66,80 Z" fill="#2F3640"/>
{ojos(96, 22, 8)}
<path d="M88,112 L112,112 L100,126 Z" fill="#F29B38" stroke="#B3661A" stroke-width="3" stroke-linejoin="round"/>
<circle cx="68" cy="120" r="8" fill="#F7B6D2" opacity="0.7"/><circle cx="132" cy="120" r="8" fill="#F7B6D2" opacity="0.7"/>''')


def zorro():
    return insignia("#FFF1DE", "#EB5757", f'''
<path d="M40,96 L52,26 L92,64 Z" fill="#E8743B" stroke="#A34A1E" stroke-width="4" stroke-linejoin="round"/>
<path d="M160,96 L148,26 L108,64 Z" fill="#E8743B" stroke="#A34A1E" stroke-width="4" stroke-linejoin="round"/>
<path d="M55,48 L62,70 L78,62 Z" fill="{TINTA}"/><path d="M145,48 L138,70 L122,62 Z" fill="{TINTA}"/>
<path d="M36,92 Q40,56 100,58 Q160,56 164,92 Q150,150 100,166 Q50,150 36,92 Z" fill="#E8743B" stroke="#A34A1E" stroke-width="4"/>
<path d="M42,100 Q70,112 100,150 Q130,112 158,100 Q150,150 100,166 Q50,150 42,100 Z" fill="#FFFFFF"/>
{ojos(98, 28, 8)}
<ellipse cx="100" cy="146" rx="10" ry="7" fill="{TINTA}"/>''')


def panda():
    return insignia("#EAF7EA", "#4F9D69", f'''
<circle cx="54" cy="56" r="22" fill="#2F3640"/><circle cx="146" cy="56" r="22" fill="#2F3640"/>
<circle cx="100" cy="108" r="62" fill="#FFFFFF" stroke="#A0A7B0" stroke-width="4"/>
<ellipse cx="72" cy="100" rx="18" ry="22" fill="#2F3640" transform="rotate(-25 72 100)"/>
<ellipse cx="128" cy="100" rx="18" ry="22" fill="#2F3640" transform="rotate(25 128 100)"/>
<circle cx="74" cy="98" r="7" fill="#FFFFFF"/><circle cx="126" cy="98" r="7" fill="#FFFFFF"/>
<circle cx="75" cy="99" r="4" fill="{TINTA}"/><circle cx="125" cy="99" r="4" fill="{TINTA}"/>
<ellipse cx="100" cy="124" rx="10" ry="7" fill="{TINTA}"/>
{sonrisa(136, 10)}''')


def leon():
    melena = ''.join(
        f'<circle cx="{100 + 66 * c:.1f}" cy="{104 + 66 * s:.1f}" r="22" fill="#C26A1E"/>'
        for c, s in [(1, 0), (0.866, 0.5), (0.5, 0.866), (0, 1), (-0.5, 0.866), (-0.866, 0.5), (-1, 0),
                     (-0.866, -0.5), (-0.5, -0.866), (0, -1), (0.5, -0.866), (0.866, -0.5)])
    return insignia("#FFF7D6", "#D4A017", f'''
<circle cx="100" cy="104" r="70" fill="#C26A1E"/>{melena}
<circle cx="100" cy="106" r="52" fill="#F2C14E" stroke="#B07A12" stroke-width="4"/>
<circle cx="62" cy="66" r="12" fill="#F2C14E" stroke="#B07A12" stroke-width="3"/>
<circle cx="138" cy="66" r="12" fill="#F2C14E" stroke="#B07A12" stroke-width="3"/>
{ojos(98, 20, 7)}
<path d="M90,114 L110,114 L100,124 Z" fill="#7A4A1A"/>
<path d="M100,124 Q92,136 84,130 M100,124 Q108,136 116,130" fill="none" stroke="{TINTA}" stroke-width="4" stroke-linecap="round"/>''')


def robot():
    return insignia("#EEF1F5", "#6C7A89", f'''
<line x1="100" y1="22" x2="100" y2="48" stroke="#6C7A89" stroke-width="6"/>
<circle cx="100" cy="22" r="10" fill="#EB5757"/>
<rect x="36" y="82" width="14" height="40" rx="6" fill="#9AA5B1"/><rect x="150" y="82" width="14" height="40" rx="6" fill="#9AA5B1"/>
<rect x="46" y="48" width="108" height="112" rx="24" fill="#C4CDD6" stroke="#6C7A89" stroke-width="5"/>
<rect x="60" y="74" width="80" height="42" rx="14" fill="#2F3640"/>
<circle cx="82" cy="95" r="10" fill="#56CCF2"/><circle cx="118" cy="95" r="10" fill="#56CCF2"/>
<rect x="74" y="130" width="52" height="14" rx="5" fill="#2F3640"/>
<path d="M84,130 V144 M96,130 V144 M108,130 V144 M120,130 V144" stroke="#C4CDD6" stroke-width="3"/>''')


AVATARES = [gato, perro, oso, conejo, rana, buho, pinguino, zorro, panda, leon, robot]


def main():
    for n, dibujo in enumerate(AVATARES, start=1):
        escribir(f"avatar_numerado_{n}.svg", 200, 200, dibujo())
    # A badge with no avatar on it: what shows until a numbered avatar is chosen.
    escribir("avatar_sin_numero.svg", 200, 200, insignia("#F1F3F6", "#B8C0CA", '''
<circle cx="100" cy="96" r="50" fill="#DDE2E8"/>
<text x="100" y="122" font-family="DejaVu Sans" font-size="78" font-weight="bold" fill="#A0A9B4" text-anchor="middle">?</text>'''))
    escribir("candado_avatar.svg", 100, 100, '''
<path d="M30,46 V32 Q30,12 50,12 Q70,12 70,32 V46" fill="none" stroke="#6C7A89" stroke-width="10" stroke-linecap="round"/>
<rect x="18" y="42" width="64" height="50" rx="10" fill="#F2C94C" stroke="#B8860B" stroke-width="5"/>
<circle cx="50" cy="62" r="7" fill="#7A5A00"/><rect x="47" y="64" width="6" height="14" rx="2" fill="#7A5A00"/>''')
    escribir("tapa_candado.svg", 150, 150, '''
<rect x="2" y="2" width="146" height="146" rx="26" fill="#1A1A29" opacity="0.62"/>''', estirable=True)
    escribir("fila_posicion.svg", 800, 90, '''
<rect x="3" y="6" width="794" height="82" rx="26" fill="#000000" opacity="0.18"/>
<rect x="3" y="3" width="794" height="80" rx="26" fill="#FFFFFF" stroke="#D9C89E" stroke-width="4"/>''', estirable=True)
    # Diagonal bands that meet across the edges, so a scrolled strip has no seam.
    bandas = ''.join(f'<path d="M{x},0 L{x + 20},0 L{x - 20},80 L{x - 40},80 Z" fill="#FFD23F" opacity="0.55"/>'
                     for x in range(0, 281, 40))
    escribir("unitos.svg", 240, 80, bandas, estirable=True)
    escribir("cinta_separador.svg", 620, 76, '''
<path d="M0,14 L40,14 L40,70 L0,70 L14,42 Z" fill="#5B338F"/>
<path d="M620,14 L580,14 L580,70 L620,70 L606,42 Z" fill="#5B338F"/>
<rect x="30" y="4" width="560" height="60" rx="12" fill="#8E5BD0" stroke="#5B338F" stroke-width="4"/>''', estirable=True)


if __name__ == "__main__":
    main()
