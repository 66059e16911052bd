#!/usr/bin/env python3
"""Writes the host's poses (SVG): one picture per animation state of the host.

All poses share one 200 x 300 canvas and one body; only the arms and the face change, so a
change of pose never makes the figure jump. Run from this folder: python3 dibujar_zorbani.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PIEL, SOMBRA, LINEA = "#F1C09A", "#D99B74", "#7A4A34"
SACO, SACO_OSC = "#C8283C", "#8E1526"
PELO = "#2B1D14"


def svg(cuerpo):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 300" width="200" height="300">\n'
            + cuerpo + '\n</svg>\n')


CUERPO = f'''
<ellipse cx="100" cy="292" rx="62" ry="7" fill="#000000" opacity="0.18"/>
<rect x="72" y="232" width="22" height="52" rx="6" fill="#22223A"/>
<rect x="106" y="232" width="22" height="52" rx="6" fill="#22223A"/>
<ellipse cx="80" cy="287" rx="17" ry="7" fill="#111111"/>
<ellipse cx="120" cy="287" rx="17" ry="7" fill="#111111"/>
<path d="M48,190 C44,140 66,118 100,118 C134,118 156,140 152,190 C150,226 130,244 100,244 C70,244 50,226 48,190 Z" fill="{SACO}" stroke="{SACO_OSC}" stroke-width="2.5"/>
<path d="M86,120 L100,178 L114,120 Z" fill="#FFFFFF"/>
<path d="M100,178 L100,242" stroke="{SACO_OSC}" stroke-width="2"/>
<circle cx="100" cy="196" r="3.2" fill="#F2C94C"/><circle cx="100" cy="216" r="3.2" fill="#F2C94C"/>
<path d="M86,124 L100,132 L114,124 L114,138 L100,131 L86,138 Z" fill="#1B1B2F"/>
<circle cx="100" cy="131" r="3" fill="#33335A"/>
<rect x="70" y="150" width="20" height="4" rx="2" fill="#F2C94C"/>
'''

CABEZA = f'''
<ellipse cx="57" cy="80" rx="9" ry="12" fill="{PIEL}" stroke="{LINEA}" stroke-width="2"/>
<ellipse cx="143" cy="80" rx="9" ry="12" fill="{PIEL}" stroke="{LINEA}" stroke-width="2"/>
<ellipse cx="100" cy="78" rx="44" ry="46" fill="{PIEL}" stroke="{LINEA}" stroke-width="2.2"/>
<path d="M56,66 C54,34 76,24 100,24 C126,24 148,34 144,66 C138,48 122,40 100,42 C80,40 62,48 56,66 Z" fill="{PELO}"/>
<path d="M74,36 C90,28 114,28 128,36" fill="none" stroke="#4E3A2C" stroke-width="3" stroke-linecap="round"/>
<ellipse cx="100" cy="86" rx="8" ry="7" fill="{SOMBRA}"/>
<path d="M76,100 C84,92 96,94 100,98 C104,94 116,92 124,100 C116,104 106,103 100,100 C94,103 84,104 76,100 Z" fill="{PELO}"/>
'''

# faces: eyes, brows and mouth per mood
CARAS = {
    "normal": f'''
<path d="M72,60 Q80,55 88,60 M112,60 Q120,55 128,60" fill="none" stroke="{PELO}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="80" cy="72" rx="6" ry="7" fill="#FFFFFF"/><circle cx="81" cy="73" r="3.6" fill="#2A1A10"/>
<ellipse cx="120" cy="72" rx="6" ry="7" fill="#FFFFFF"/><circle cx="119" cy="73" r="3.6" fill="#2A1A10"/>
<path d="M86,110 Q100,120 114,110" fill="none" stroke="#7A2630" stroke-width="3.5" stroke-linecap="round"/>''',
    "contento": f'''
<path d="M70,56 Q80,48 90,56 M110,56 Q120,48 130,56" fill="none" stroke="{PELO}" stroke-width="3.5" stroke-linecap="round"/>
<path d="M73,73 Q80,64 87,73 M113,73 Q120,64 127,73" fill="none" stroke="#2A1A10" stroke-width="3.5" stroke-linecap="round"/>
<path d="M82,106 L118,106 Q118,126 100,126 Q82,126 82,106 Z" fill="#6A1F2A" stroke="#7A2630" stroke-width="2"/>
<rect x="85" y="106" width="30" height="5" rx="2" fill="#FFFFFF"/>
<path d="M90,125 Q100,115 110,125 Z" fill="#E4707A"/>
<ellipse cx="70" cy="92" rx="7" ry="4" fill="#E8686B" opacity="0.35"/><ellipse cx="130" cy="92" rx="7" ry="4" fill="#E8686B" opacity="0.35"/>''',
    "triste": f'''
<path d="M72,64 Q80,60 88,56 M112,56 Q120,60 128,64" fill="none" stroke="{PELO}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="80" cy="74" rx="5.5" ry="6" fill="#FFFFFF"/><circle cx="80" cy="76" r="3.4" fill="#2A1A10"/>
<ellipse cx="120" cy="74" rx="5.5" ry="6" fill="#FFFFFF"/><circle cx="120" cy="76" r="3.4" fill="#2A1A10"/>
<path d="M74,84 Q71,92 74,96 Q78,92 74,84 Z" fill="#6EC3F0"/>
<path d="M86,118 Q100,106 114,118" fill="none" stroke="#7A2630" stroke-width="3.5" stroke-linecap="round"/>''',
    "arriba": f'''
<path d="M70,54 Q80,46 90,54 M110,54 Q120,46 130,54" fill="none" stroke="{PELO}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="80" cy="70" rx="6" ry="7" fill="#FFFFFF"/><circle cx="82" cy="66" r="3.6" fill="#2A1A10"/>
<ellipse cx="120" cy="70" rx="6" ry="7" fill="#FFFFFF"/><circle cx="122" cy="66" r="3.6" fill="#2A1A10"/>
<ellipse cx="100" cy="112" rx="6" ry="7" fill="#6A1F2A" stroke="#7A2630" stroke-width="2"/>''',
    "pensando": f'''
<path d="M72,58 Q80,54 88,58 M112,52 Q120,46 128,54" fill="none" stroke="{PELO}" stroke-width="3.5" stroke-linecap="round"/>
<ellipse cx="80" cy="72" rx="6" ry="7" fill="#FFFFFF"/><circle cx="83" cy="68" r="3.6" fill="#2A1A10"/>
<ellipse cx="120" cy="72" rx="6" ry="7" fill="#FFFFFF"/><circle cx="123" cy="68" r="3.6" fill="#2A1A10"/>
<path d="M90,112 Q102,108 112,114" fill="none" stroke="#7A2630" stroke-width="3.5" stroke-linecap="round"/>''',
}

MANO = lambda x, y: f'<circle cx="{x}" cy="{y}" r="11" fill="#FFFFFF" stroke="#B9B9C8" stroke-width="2"/>'


def brazo(d):
    return f'<path d="{d}" fill="none" stroke="{SACO}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'


BRAZOS = {
    "abajo": brazo("M56,150 C44,170 42,196 46,214") + brazo("M144,150 C156,170 158,196 154,214") + MANO(46, 220) + MANO(154, 220),
    "arriba_ambos": brazo("M56,148 C38,130 30,104 28,84") + brazo("M144,148 C162,130 170,104 172,84") + MANO(28, 76) + MANO(172, 76),
    "caidos": brazo("M58,152 C52,176 54,200 60,222") + brazo("M142,152 C148,176 146,200 140,222") + MANO(62, 228) + MANO(138, 228),
    "senala": brazo("M56,150 C44,170 42,196 46,214") + brazo("M144,148 C166,128 172,96 170,60") + MANO(46, 220) + MANO(170, 52)
              + '<rect x="165" y="22" width="9" height="26" rx="4.5" fill="#FFFFFF" stroke="#B9B9C8" stroke-width="2"/>',
    "panza": brazo("M56,150 C44,170 60,196 84,200") + brazo("M144,150 C156,170 158,196 154,214") + MANO(90, 200) + MANO(154, 220),
    "barbilla": brazo("M56,150 C44,170 42,196 46,214") + brazo("M144,150 C160,170 140,150 122,138") + MANO(46, 220) + MANO(116, 128),
}

POSES = {
    "zorbani_quieto": ("abajo", "normal"),
    "zorbani_contento": ("arriba_ambos", "contento"),
    "zorbani_triste": ("caidos", "triste"),
    "zorbani_arriba": ("senala", "arriba"),
    "zorbani_panza": ("panza", "contento"),
    "zorbani_pensando": ("barbilla", "pensando"),
}


def main():
    for nombre, (brazos, cara) in POSES.items():
        extra = ""
        if nombre == "zorbani_pensando":
            extra = '<circle cx="150" cy="30" r="5" fill="#FFFFFF" stroke="#B9B9C8" stroke-width="1.5"/><circle cx="164" cy="16" r="7" fill="#FFFFFF" stroke="#B9B9C8" stroke-width="1.5"/>'
        if nombre == "zorbani_panza":
            extra = '<path d="M70,214 Q76,208 82,214 M118,214 Q124,208 130,214" fill="none" stroke="#F6D7DB" stroke-width="2.5" stroke-linecap="round"/>'
        # the hand on the chin goes over the face, the others under it
        if brazos == "barbilla":
            cuerpo = CUERPO + CABEZA + CARAS[cara] + BRAZOS[brazos] + extra
        else:
            cuerpo = CUERPO + BRAZOS[brazos] + CABEZA + CARAS[cara] + extra
        with open(os.path.join(HERE, nombre + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(cuerpo))


if __name__ == "__main__":
    main()
