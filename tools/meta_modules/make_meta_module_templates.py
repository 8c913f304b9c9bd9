#!/usr/bin/env python3
"""Writes the templates of the shop and temporary-reward modules and the plain menu panel
(run from the repository root): assets/meta_modules/shop/{shop_module,shop_panel}.json,
assets/meta_modules/temporary_reward/{temporary_reward_module,temporary_reward_panel}.json and
assets/game_flow/menu_panel.json. House style of tools/ui/make_popup_templates.py: a 1080 x 1920
portrait canvas, content inside the safe area, rounded cards with a shadow, big legible text."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from panel_shapes import *  # noqa: E402,F401,F403

INK = "#3B2F63"
PURPLE, PURPLE_DARK = "#7B5CFF", "#5A3FD6"
GREEN, GREEN_DARK = "#34C759", "#23964A"
GOLD, GOLD_DARK = "#FFC83D", "#C8811A"
RED, RED_DARK = "#FF5A6E", "#C9384D"
LILAC = "#ECE7FA"
SHADOW = "#1B103F55"




def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), (-(left + right), -(bottom + top)), ((left - right) / 2, (bottom - top) / 2))


def image(color, radius=0, raycast=False, preserve=False):
    i = {"type": "Image", "m_color": color, "m_cornerRadius": radius, "m_raycastTarget": raycast}
    if preserve:
        i["m_preserveAspect"] = True
    return i


def text(value, size, color="#FFFFFF", align="MiddleCenter", key=None):
    components = [{"type": "Text", "m_text": value, "m_fontSize": size, "m_color": color, "m_alignment": align,
                   "m_raycastTarget": False, "m_bestFit": True, "m_minFontSize": size * 2 // 3,
                   "m_maxFontSize": size}]
    if key:
        components.append({"type": "LocalizedText", "m_key": key})
    return components




def animated(show, hide, target):
    return [{"type": "CanvasGroup"}, {"type": "Animator", "m_timeMode": "Unscaled"}], \
        {"m_animator": {"ref": target}, "m_showConfig": show, "m_hideConfig": hide}


def button(objects, id_, name, parent, r, color, dark, label, size, key=None, radius=48, active=True):
    """An Image + Button with a darker copy under it as a shadow, and its label."""
    holder = id_ + "_holder"
    objects.append(obj(holder, name, parent, [r], active))
    objects.append(obj(id_ + "_shadow", "Shadow", holder, [rect((0, 0), (1, 1), (0, 0), (0, -12)), image(dark, radius)]))
    objects.append(obj(id_, "Button", holder, [stretch(), image(color, radius, raycast=True),
                                               {"type": "Button", "m_targetGraphic": {"ref": id_}}]))
    objects.append(obj(id_ + "_label", "Label", id_, [stretch((24, 8, 24, 8))] + text(label, size, key=key)))
    return id_


def pill(objects, id_, name, parent, r, color, label, size, key=None, active=True, text_color="#FFFFFF"):
    objects.append(obj(id_, name, parent, [r, image(color, 34)], active))
    objects.append(obj(id_ + "_label", "Label", id_, [stretch((12, 0, 12, 0))] + text(label, size, text_color, key=key)))
    return id_




# ---- the shop ----

TILE_W, TILE_H = 300, 340
SHEET_H = 960


def shop_tile(objects, parent):
    """The tile template (inactive): the panel copies it once per style."""
    objects.append(obj("tile", "ShopItem", parent, [
        rect(size=(TILE_W, TILE_H)), image("#00000000", 40, raycast=True),
        {"type": "Button", "m_targetGraphic": {"ref": "tile_enabled"}},
        {"type": "ShopItem", "m_icon": {"ref": "tile_icon"}, "m_lockedIcon": {"ref": "tile_lock_body"},
         "m_button": {"ref": "tile"}, "m_equiped": {"ref": "tile_equiped"}, "m_try": {"ref": "tile_try"},
         "m_ads": {"ref": "tile_ads"}, "m_free": {"ref": "tile_free"}, "m_price": {"ref": "tile_price"},
         "m_locked": {"ref": "tile_locked"}, "m_costValue": {"ref": "tile_cost"},
         "m_unlockLevel": {"ref": "tile_level"}, "m_enableBackground": {"ref": "tile_enabled"},
         "m_lockedBackground": {"ref": "tile_locked_bg"}}], active=False))
    objects.append(obj("tile_shadow", "Shadow", "tile", [rect((0, 0), (1, 1), (0, 0), (0, -10)), image(SHADOW, 40)]))
    objects.append(obj("tile_locked_bg", "LockedBackground", "tile", [stretch(), image(LILAC, 40)]))
    objects.append(obj("tile_enabled", "Background", "tile", [stretch(), image("#FFF7DE", 40)]))
    objects.append(obj("tile_icon", "Icon", "tile", [rect((0.5, 1), (0.5, 1), (230, 230), (0, -24), (0.5, 1)),
                                                     image("#FFFFFF00", preserve=True)]))
    # The acquisition badges share the tile's foot.
    foot = rect((0.5, 0), (0.5, 0), (260, 72), (0, 20), (0.5, 0))
    objects.append(obj("tile_price", "Price", "tile", [foot, image(GREEN, 34)], active=False))
    objects.append(obj("tile_coin", "Coin", "tile_price", [rect((0, 0.5), (0, 0.5), (52, 52), (40, 0)),
                                                           image(GOLD, 26)]))
    objects.append(obj("tile_coin_mark", "Mark", "tile_coin", [stretch((12, 12, 12, 12)), image(GOLD_DARK, 14)]))
    objects.append(obj("tile_cost", "Cost", "tile_price", [stretch((76, 0, 12, 0))] + text("150", 46)))
    pill(objects, "tile_ads", "Ads", "tile", foot, PURPLE, "Watch", 44, key="shop_watch", active=False)
    objects.append(obj("tile_play", "Play", "tile_ads", [rect((0, 0.5), (0, 0.5), (40, 40), (34, 0)),
                                                         image("#FFFFFF", 8)]))
    pill(objects, "tile_free", "Free", "tile", foot, GREEN, "FREE", 46, key="shop_free", active=False)
    pill(objects, "tile_equiped", "Equipped", "tile", foot, GOLD, "In use", 44, key="shop_equipped",
         active=False, text_color=INK)
    pill(objects, "tile_try", "Try", "tile", rect((0, 1), (0, 1), (120, 56), (14, -14), (0, 1)), PURPLE, "TRY", 36,
         key="shop_try", active=False)
    objects.append(obj("tile_locked", "Locked", "tile", [stretch(), image("#3B2F6399", 40)], active=False))
    objects.append(obj("tile_lock_shackle", "Shackle", "tile_locked",
                       [rect(size=(78, 90), pos=(0, 56)), image("#FFFFFF", 39)]))
    objects.append(obj("tile_lock_hole", "Hole", "tile_lock_shackle",
                       [rect(size=(42, 60), pos=(0, -4)), image("#6F6396", 21)]))
    objects.append(obj("tile_lock_body", "Lock", "tile_locked",
                       [rect(size=(116, 92), pos=(0, 6)), image("#FFFFFF", 20)]))
    objects.append(obj("tile_level", "UnlockLevel", "tile_locked",
                       [rect((0.5, 0), (0.5, 0), (280, 72), (0, 24), (0.5, 0))] + text("Level 3", 48)))


def shop_panel():
    objects = []
    sheet_parts, sheet_anim = animated({"m_verticalAlign": "Bottom"}, {"m_verticalAlign": "Bottom"}, "sheet")
    objects.append(obj("root", "ShopPanel", None, [stretch(), {
        "type": "ShopPanel", "m_layerOrder": 2, "m_content": {"ref": "content"}, "m_shopItem": {"ref": "tile"},
        "m_closeButton": {"ref": "close"}, "m_title": {"ref": "title"}, "m_sheet": {"ref": "sheet"},
        "m_sheetChrome": 170, "m_animators": [sheet_anim]}]))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea", "m_upSide": False}]))
    objects.append(obj("sheet", "Sheet", "safe", [rect((0, 0), (1, 0), (0, SHEET_H), (0, 0), (0.5, 0))] + sheet_parts))
    objects.append(obj("sheet_shadow", "Shadow", "sheet", [rect((0, 0), (1, 1), (0, 0), (0, 14)), image(SHADOW, 64)]))
    objects.append(obj("card", "Card", "sheet", [rect((0, 0), (1, 1), (0, 60), (0, 0)), image("#FFFFFF", 64, raycast=True)]))
    objects.append(obj("header", "Header", "card", [rect((0, 1), (1, 1), (0, 150), (0, 0), (0.5, 1))]))
    objects.append(obj("title", "Title", "header", [stretch((60, 0, 220, 0))] + text("Frames", 72, INK, "MiddleLeft")))
    button(objects, "close", "Close", "header", rect((1, 0.5), (1, 0.5), (120, 120), (-100, 0)), RED, RED_DARK,
           "X", 60, radius=60)
    objects.append(obj("content", "Content", "card", [
        rect((0, 0), (1, 1), (-60, -190), (0, -75)),
        {"type": "GridLayoutGroup", "m_cellSize": [TILE_W, TILE_H], "m_spacing": [36, 40],
         "m_constraint": "FixedColumnCount", "m_constraintCount": 3, "m_childAlignment": "UpperCenter"}]))
    shop_tile(objects, "content")
    return objects


def shop_module():
    return [obj("root", "ShopModule", None, [{"type": "PrefabModuleInstaller"}, {"type": "ShopModule"},
                                             {"type": "ShopModuleUi"}])]


# ---- the temporary reward ----

def pencil(objects, parent):
    objects.append(obj("pencil", "Pencil", parent, [rect(size=(170, 760)),
                                                    {"type": "RewardPencilView", "m_body": {"ref": "pencil_body"},
                                                     "m_stripe": {"ref": "pencil_stripe"},
                                                     "m_cap": {"ref": "pencil_cap"},
                                                     "m_lead": {"ref": "pencil_lead"}}]))
    objects.append(obj("pencil_cap", "Cap", "pencil", [rect((0.5, 1), (0.5, 1), (150, 110), (0, 0), (0.5, 1)),
                                                       image("#F27FA6", 40)]))
    objects.append(obj("pencil_band", "Band", "pencil", [rect((0.5, 1), (0.5, 1), (160, 56), (0, -96), (0.5, 1)),
                                                         image("#C9CCD6", 10)]))
    objects.append(obj("pencil_body", "Body", "pencil", [rect((0.5, 1), (0.5, 1), (150, 430), (0, -148), (0.5, 1)),
                                                         image("#E53935", 12)]))
    objects.append(obj("pencil_stripe", "Stripe", "pencil_body", [rect((0.5, 0), (0.5, 1), (44, 0), (0, 0)),
                                                                  image("#FFD54F", 8)]))
    objects.append(obj("pencil_shine", "Shine", "pencil_body", [rect((0, 0), (0, 1), (16, -40), (22, 0)),
                                                                image("#FFFFFF55", 8)]))
    objects.append(obj("pencil_wood", "Wood", "pencil", [rect((0.5, 0), (0.5, 0), (150, 190), (0, 36), (0.5, 0)),
                                                         image("#F2C48D", 75)]))
    objects.append(obj("pencil_lead", "Lead", "pencil", [rect((0.5, 0), (0.5, 0), (56, 76), (0, 12), (0.5, 0)),
                                                         image("#A31512", 28)]))


def temporary_reward_panel():
    objects = []
    dim_parts, dim_anim = animated({"m_speed": 1.0}, {"m_speed": 1.0}, "dim")
    win_parts, win_anim = animated({"m_useScale": True, "m_delay": 0.05}, {"m_useScale": True}, "window")
    objects.append(obj("root", "TemporaryRewardPanel", None, [stretch(), {
        "type": "TemporaryRewardPanel", "m_layerOrder": 7, "m_root": {"ref": "content"},
        "m_reward3DObjectNew": {"ref": "pencil"}, "m_openButton": {"ref": "open"}, "m_closeButton": {"ref": "close"},
        "m_3dViewRoot": {"ref": "view"}, "m_hideWindowDelay": 0.75, "m_closeBtnShowDelay": 1.5,
        "m_animators": [dim_anim, win_anim]}]))
    objects.append(obj("dim", "Dim", "root", [stretch(), image("#140A33E8", raycast=True)] + dim_parts))
    objects.append(obj("content", "Content", "root", [stretch()], active=False))
    objects.append(obj("safe", "SafeArea", "content", [stretch(), {"type": "SafeArea"}]))
    objects.append(obj("window", "Window", "safe", [stretch()] + win_parts))
    objects.append(obj("ribbon", "Ribbon", "window", [rect((0.5, 1), (0.5, 1), (860, 150), (0, -150), (0.5, 1)),
                                                      image(PURPLE, 48)]))
    objects.append(obj("title", "Title", "ribbon", [stretch((20, 0, 20, 0))] + text("Epic skin!", 80, key="temporary_reward_title")))
    objects.append(obj("subtitle", "Subtitle", "window", [rect((0.5, 1), (0.5, 1), (900, 110), (0, -320), (0.5, 1))] +
                       text("You played with it this level. Keep it for good?", 50, key="temporary_reward_subtitle")))
    objects.append(obj("view", "View", "window", [rect(size=(820, 820), pos=(0, 60))]))
    objects.append(obj("glow", "Glow", "view", [rect(size=(760, 760)), image("#FFE08A33", 380)]))
    objects.append(obj("glow_inner", "GlowInner", "view", [rect(size=(520, 520)), image("#FFE08A55", 260)]))
    pencil(objects, "view")
    button(objects, "open", "Open", "window", rect((0.5, 0), (0.5, 0), (700, 180), (0, 330), (0.5, 0)), GREEN,
           GREEN_DARK, "Get it", 72, key="temporary_reward_open", radius=60)
    objects.append(obj("open_ad", "AdMark", "open", [rect((0, 0.5), (0, 0.5), (96, 64), (76, 0)),
                                                     image("#FFFFFF", 16)]))
    objects.append(obj("open_ad_label", "Label", "open_ad", [stretch()] + text("AD", 40, GREEN_DARK)))
    objects.append(obj("close", "Close", "window", [rect((0.5, 0), (0.5, 0), (600, 120), (0, 170), (0.5, 0)),
                                                    image("#FFFFFF00", 40, raycast=True),
                                                    {"type": "Button", "m_targetGraphic": {"ref": "close"}}],
                       active=False))
    objects.append(obj("close_label", "Label", "close", [stretch()] + text("No, thanks", 56, "#FFFFFFCC",
                                                                         key="temporary_reward_close")))
    return objects


def temporary_reward_module():
    return [obj("root", "TemporaryRewardModule", None, [{"type": "PrefabModuleInstaller"},
                                                        {"type": "TemporaryRewardModule"},
                                                        {"type": "TemporaryRewardModuleUi"}])]


# ---- the plain menu ----

def menu_panel():
    objects = []
    parts, anim = animated({"m_verticalAlign": "Bottom"}, {"m_verticalAlign": "Bottom"}, "bottom")
    objects.append(obj("root", "MenuPanel", None, [stretch(), {"type": "MenuPanel", "m_layerOrder": 2,
                                                               "m_startButton": {"ref": "start"},
                                                               "m_animators": [anim]}]))
    objects.append(obj("safe", "SafeArea", "root", [stretch(), {"type": "SafeArea"}]))
    objects.append(obj("bottom", "Bottom", "safe", [stretch()] + parts))
    button(objects, "start", "Start", "bottom", rect((0.5, 0), (0.5, 0), (720, 200), (0, 260), (0.5, 0)), GREEN,
           GREEN_DARK, "PLAY", 96, key="menu_play", radius=64)
    return objects


write("assets/meta_modules/shop/shop_panel.json", shop_panel(),
      "The shop's bottom sheet: a grid of style tiles over the room (tools/meta_modules/make_meta_module_templates.py).")
write("assets/meta_modules/shop/shop_module.json", shop_module(), "The shop module: installer, module, interface.")
write("assets/meta_modules/temporary_reward/temporary_reward_panel.json", temporary_reward_panel(),
      "The epic-skin offer after a level with a bonus pencil (tools/meta_modules/make_meta_module_templates.py).")
write("assets/meta_modules/temporary_reward/temporary_reward_module.json", temporary_reward_module(),
      "The temporary-reward module: installer, module, interface.")
write("assets/game_flow/menu_panel.json", menu_panel(),
      "The framework menu's start button (tools/meta_modules/make_meta_module_templates.py).")
