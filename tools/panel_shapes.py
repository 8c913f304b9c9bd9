"""Shared pieces of the panel templates (the meta room's HUD, settings, upgrades and tutorial hint,
the colouring's offers, the result screen, the shop and the temporary reward): the house palette,
rect transforms, rounded images, texts, cards with a shadow, coins and the writer that lays one
object per line. Same house style as tools/ui/make_popup_templates.py: a 1080 x 1920 portrait
canvas, content inside the safe area, big legible text.

A generator in a folder under tools/ takes them with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from panel_shapes import *
"""

import json
import os

INK = "#3B2F63"
PURPLE, PURPLE_DARK = "#7B5CFF", "#5A3FD6"
GREEN, GREEN_DARK = "#34C759", "#23964A"
GOLD, GOLD_DARK, GOLD_LIGHT = "#FFC83D", "#C8811A", "#FFE08A"
SHADOW = "#1B103F55"


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, radius=0, raycast=False):
    return {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align="MiddleCenter", key=None):
    components = [{"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align,
                   "m_raycastTarget": False, "m_bestFit": True, "m_minFontSize": size // 2,
                   "m_maxFontSize": size}]
    if key:
        components.append({"type": "LocalizedText", "m_key": key})
    return components


def obj(id_, name, parent, components, active=True):
    o = {"id": id_, "name": name}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o["components"] = components
    return o


def card(objects, id_, name, parent, r, color, radius, shadow=SHADOW, drop=10, active=True):
    """A rounded card with a darker copy under it; its children go under `id_`."""
    holder = id_ + "_holder"
    objects.append(obj(holder, name, parent, [r], active))
    objects.append(obj(id_ + "_shadow", "Shadow", holder,
                       [rect((0, 0), (1, 1), (0, 0), (0, -drop)), image(shadow, radius)]))
    objects.append(obj(id_, "Card", holder, [stretch(), image(color, radius)]))
    return holder


def coin(objects, id_, parent, r, size):
    objects.append(obj(id_, "Coin", parent, [r, image("#F5A623", size / 2)]))
    objects.append(obj(id_ + "_face", "Face", id_, [rect(size=(size * 0.82, size * 0.82), pos=(0, 3)),
                                                    image(GOLD, size * 0.41)]))
    objects.append(obj(id_ + "_mark", "Mark", id_ + "_face", [stretch()] + text("$", int(size * 0.5), GOLD_DARK)))


def write(path, objects, comment):
    lines = ['{', '  "$comment": ' + json.dumps(comment) + ',', '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o, separators=(", ", ": "), ensure_ascii=False) for o in objects))
    lines += ['  ]', '}']
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
