#!/usr/bin/env python3
"""Writes the popup, layer and manager templates under assets/ui/ (run from the repository
root). The templates are plain JSON that a designer may also edit by hand; this script is
the record of how they were laid out: a 1080 x 1920 portrait canvas, content inside the
safe area, rounded cards, strong colours and big buttons."""

import json
import os

ANIMATOR = "3c0e99cc444d405c61fe229b560248e7"   # assets/ui/panel_animator.json
LAYER = "26d7d077871c116c8688a1bcc1435d8c"      # assets/ui/panel_layer.json

INK = "#3B2F63"
PURPLE = "#7B5CFF"
GREEN, GREEN_DARK = "#34C759", "#23964A"
RED, RED_DARK = "#FF5A6E", "#C9384D"
SHADOW = "#1B103F55"


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size), "m_anchoredPosition": list(pos)}


def stretch(inset=(0, 0, 0, 0)):
    """Covers the parent, `inset` (left, bottom, right, top) in from its edges."""
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), (-(left + right), -(bottom + top)), ((left - right) / 2, (bottom - top) / 2))


def image(color, radius=0, raycast=False):
    return {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align="MiddleCenter", key=None, best_fit=None):
    t = {"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align,
         "m_raycastTarget": False}
    if best_fit:
        t.update({"m_bestFit": True, "m_minFontSize": best_fit[0], "m_maxFontSize": best_fit[1]})
    components = [t]
    if key:
        components.append({"type": "LocalizedText", "m_key": key})
    return components


def animated(config_show, config_hide):
    return [{"type": "CanvasGroup"}, {"type": "Animator", "m_timeMode": "Unscaled"}], \
        {"m_animator": None, "m_showConfig": config_show, "m_hideConfig": config_hide}


def obj(id_, name, parent, components, active=True):
    o = {"id": id_, "name": name}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o["components"] = components
    return o


def dim_and_window(window_size):
    """The dark veil over the game and the popup's card, each animated on its own."""
    objects = []
    dim_parts, dim_anim = animated({"m_speed": 1.0}, {"m_speed": 1.0})
    dim_anim["m_animator"] = {"ref": "dim"}
    objects.append(obj("dim", "Dim", "root", [stretch(), image("#140A33A6", raycast=True)] + dim_parts))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))
    win_parts, win_anim = animated({"m_useScale": True, "m_delay": 0.05}, {"m_useScale": True})
    win_anim["m_animator"] = {"ref": "window"}
    objects.append(obj("window", "Window", "safe", [stretch()] + win_parts))
    objects.append(obj("shadow", "Shadow", "window", [rect(size=window_size, pos=(0, -20)), image(SHADOW, 64)]))
    objects.append(obj("card", "Card", "window", [rect(size=window_size), image("#FFFFFF", 64, raycast=True)]))
    return objects, [dim_anim, win_anim]


def header(title, key):
    return [obj("header", "Header", "card", [rect((0.5, 1), (0.5, 1), (820, 150), (0, -44), (0.5, 1)),
                                              image(PURPLE, 44)]),
            obj("title", "Title", "header", [stretch((20, 8, 20, 0))] + text(title, 66, key=key))]


def message(bottom, top):
    return obj("message", "Message", "card",
               [stretch((70, bottom, 70, top))] + text("", 56, INK, best_fit=(34, 60)))


def button(id_, label_id, x, width, color, dark, label, key):
    return [obj(id_ + "_shadow", id_.capitalize() + "ButtonShadow", "card",
                [rect((0.5, 0), (0.5, 0), (width, 170), (x, 48), (0.5, 0)), image(dark, 46)]),
            obj(id_, id_.capitalize() + "Button", "card",
                [rect((0.5, 0), (0.5, 0), (width, 170), (x, 62), (0.5, 0)), image(color, 46, raycast=True),
                 {"type": "Button", "m_colors": {"pressedColor": "#D0D0D0", "fadeDuration": 0.05}}]),
            obj(label_id, "Label", id_, [stretch((10, 6, 10, 0))] + text(label, 74, key=key))]


def confirm():
    objects, anims = dim_and_window((920, 820))
    objects += header("Heads up!", "popup_confirm_title")
    objects.append(message(260, 210))
    objects += button("ok", "ok_label", 0, 560, GREEN, GREEN_DARK, "Ok", "popup_button_ok")
    root = obj("root", "ConfirmPopupPanel", None, [stretch(), {
        "type": "ConfirmPopupPanel", "m_layerOrder": 10, "m_animators": anims,
        "m_message": {"ref": "message"}, "m_buttonName": {"ref": "ok_label"}, "m_button": {"ref": "ok"}}])
    return [root] + objects


def dialogue():
    objects, anims = dim_and_window((920, 860))
    objects += header("Are you sure?", "popup_dialogue_title")
    objects.append(message(260, 210))
    objects += button("decline", "decline_label", -215, 380, RED, RED_DARK, "No", "popup_button_no")
    objects += button("confirm", "confirm_label", 215, 380, GREEN, GREEN_DARK, "Yes", "popup_button_yes")
    root = obj("root", "DialoguePopupPanel", None, [stretch(), {
        "type": "DialoguePopupPanel", "m_layerOrder": 10, "m_animators": anims,
        "m_message": {"ref": "message"},
        "m_confirmButtonName": {"ref": "confirm_label"}, "m_declineButtonName": {"ref": "decline_label"},
        "m_confirmButton": {"ref": "confirm"}, "m_declineButton": {"ref": "decline"}}])
    return [root] + objects


def notification():
    parts, anim = animated({"m_verticalAlign": "Top"}, {"m_verticalAlign": "Top", "m_delay": 0.0})
    anim["m_animator"] = {"ref": "toast"}
    objects = [
        obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]),
        obj("toast", "Toast", "safe", [stretch()] + parts),
        obj("shadow", "Shadow", "toast", [rect((0.5, 1), (0.5, 1), (940, 210), (0, -250), (0.5, 1)),
                                          image(SHADOW, 70)]),
        obj("card", "Card", "toast", [rect((0.5, 1), (0.5, 1), (940, 210), (0, -234), (0.5, 1)),
                                      image("#2B1D5CF0", 70)]),
        obj("icon", "Icon", "card", [rect((0, 0.5), (0, 0.5), (130, 130), (40, 0), (0, 0.5)),
                                     image("#FFC83D", 65)]),
        obj("mark", "Mark", "icon", [stretch()] + text("!", 92, "#2B1D5C")),
        obj("message", "Message", "card", [stretch((200, 16, 50, 16))] +
            text("", 54, "#FFFFFF", align="MiddleLeft", best_fit=(32, 56))),
    ]
    root = obj("root", "NotificationPopupPanel", None, [stretch(), {
        "type": "NotificationPopupPanel", "m_layerOrder": 11, "m_animators": [anim],
        "m_message": {"ref": "message"}}])
    return [root] + objects


def layer():
    return [obj("root", "PanelLayer", None, [
        {"type": "Canvas"}, {"type": "CanvasScaler"},
        {"type": "PanelLayer", "m_canvas": {"ref": "root"}, "m_canvasScaler": {"ref": "root"}}], active=False)]


def manager():
    return [obj("root", "UIManager", None, [{
        "type": "UIManager", "m_layersRoot": {"ref": "layers"}, "m_startPanels": [],
        "m_panelLayerTemplate": LAYER, "m_panelAnimatorController": ANIMATOR}]),
            obj("layers", "Layers", "root", [])]


def write(name, objects, comment):
    lines = ['{', '  "$comment": ' + json.dumps(comment) + ',', '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o, separators=(", ", ": ")) for o in objects))
    lines += ['  ]', '}']
    with open(os.path.join("assets", "ui", name), "w") as f:
        f.write("\n".join(lines) + "\n")


write("confirm_popup_panel.json", confirm(), "A message with one big button (tools/ui/make_popup_templates.py).")
write("dialogue_popup_panel.json", dialogue(), "A question with a decline and a confirm button (tools/ui/make_popup_templates.py).")
write("notification_popup_panel.json", notification(), "A toast under the top of the screen that hides itself (tools/ui/make_popup_templates.py).")
write("panel_layer.json", layer(), "One drawing layer of the panel manager; SetLayer names and activates it.")
write("ui_manager.json", manager(), "The panel manager with its layer template and default panel animator.")
