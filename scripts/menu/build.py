#!/usr/bin/env python3
"""Writes the front end's scenes: the start-up scene (assets/scenes/startup.json) and the
menu scene (assets/scenes/menu.json).

    scripts/menu/build.py            # from the repository root

The menu is one canvas ("Menu Canvas") holding the painted backdrop, the page container
("Pages", id menuContainer, slid by the menu controller) and the overlays above it. The
pages sit side by side in the container: Home at rest, Levels one container width to the
right, Store one container height above. Other parts of the menu come from optional page
modules beside this script; each is placed when its file exists:

    store.py     store_page(), currency_bar(), currency_panels()
    energy.py    energy_widget()                 top left of Home
    rank.py      rank_widget()                   under the energy widget
    options.py   options_panel(), options_button()  overlay; small button on Home
    showcase.py  backdrop() (world entities), showcase_controls() (on the Store page)
    promo.py     promo_page()                    overlay; "More Games" on Home
    ads.py       banner(), make_room(), free_cash_video()  the menu's ad triggers

A widget goes into a slot node that gives its place and size on the page; the widget's
root should fill its parent (widgets.fill()). Ids used across modules: menu (the menu
controller's entity), menuContainer, weaponPanel, weaponUpgradePanel, suppliesPanel,
optionsButton.
"""
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from skyline import backdrop as painted_backdrop  # noqa: E402
from widgets import (ACCENT, BODY_SIZE, BUTTON, CONTROL, CREAM, DANGER, GOLD, GOOD, INK, MUTED,  # noqa: E402
                     PANEL_EDGE, PANEL_SOLID, SHADE, SMALL_SIZE, TITLE_SIZE, button, call, canvas, dialog,
                     dialog_buttons, fill, icon_button, image, label, node, page, panel, portrait, primary_button,
                     rect, sprite_image, text)


def optional(name):
    """The page module `name`, or None while its owner has not written it."""
    if not os.path.exists(os.path.join(HERE, name + ".py")):
        return None
    return importlib.import_module(name)


MODULES = {name: optional(name) for name in ("store", "energy", "rank", "options", "showcase", "promo", "ads")}


MAP_SPRITES = "sprites/catalogues/maps/"
KINDS = [  # the four mission kinds: entity name, caption, menu operation, LevelManager image field
    ("Campaign", "CAMPAIGN", "CompainLevel", "compaignButtonImage"),
    ("Weapon Trial", "WEAPON TRIAL", "WeaponTrailLevel", "weaponTrailButtonImage"),
    ("Extra Mission", "EXTRA MISSION", "ExtraMissionLevel", "extraMissionButtonImage"),
    ("Super Zombie", "SUPER ZOMBIE", "SuperMissionLevel", "superZombieButtonImage"),
]
LEVEL_COLUMNS = 3
SPANKY_BARS = "SpankyBars"  # the supply that also fills energy: where the energy top-ups lead
# Portrait screens: the home page's middle and the dialogs grow by PORTRAIT_SCALE, the corner
# widgets by PORTRAIT_SLOT_SCALE; the level page stacks its two panels.
PORTRAIT_SCALE = 1.8
PORTRAIT_SLOT_SCALE = 1.6
PORTRAIT_CURRENCY_SCALE = 1.2  # and 8 units higher: clear of the store's grown tabs
# The level page's two panels (560 units tall) stacked: the canvas is 1280 units wide and
# from 2133 (3:5) to 2844 (9:20) high; the heading takes the top 240 units.
PORTRAIT_PANEL_SCALE = 1.6
PORTRAIT_STACK_GAP = 40
PORTRAIT_STACK_MIDDLE = -105  # from the canvas' middle: the middle of the band under the heading


def catalogue_maps():
    """(title, level count, campaign picture) of each map, in catalogue order."""
    with open(os.path.join(ROOT, "assets", "catalogues", "maps.json")) as f:
        listed = json.load(f)["SoMaps"]
    maps = []
    for path in listed:
        with open(os.path.join(ROOT, "assets", path)) as f:
            m = json.load(f)
        maps.append((m["mapTitle"], len(m["mapLevels"]), m["compaignButtonSprite"]))
    return maps


MAPS = catalogue_maps()


def menu(operation, argument=None):
    return call("menu", "MenuManager", operation, argument)


def slot(name, anchor, pos, size, pivot, widget, tall=None):
    """A place on a page for another module's widget; `tall` = (anchor, pos, pivot) in portrait,
    where slots grow by PORTRAIT_SLOT_SCALE."""
    held = node(name, [rect(anchor, anchor, pos, size, pivot)], [widget])
    if tall:
        portrait(held, PORTRAIT_SLOT_SCALE, anchorMin=list(tall[0]), anchorMax=list(tall[0]),
                 anchoredPosition=list(tall[1]), pivot=list(tall[2]))
    return held


def ref(entity_id):
    return {"ref": entity_id} if entity_id else None


# --- home ---------------------------------------------------------------------------------

def home_widgets():
    m = MODULES
    widgets = []
    if m["energy"]:
        supplies = m["store"].open_supplies(SPANKY_BARS) if m["store"] else []
        widgets.append(slot("Energy Slot", (0, 1), (24, -20), (380, 96), (0, 1), m["energy"].energy_widget(supplies),
                            ((0, 1), (24, -150), (0, 1))))
    if m["rank"]:
        widgets.append(slot("Rank Slot", (0, 1), (24, -126), (380, 64), (0, 1), m["rank"].rank_widget(),
                            ((0, 1), (24, -320), (0, 1))))
    if m["options"]:
        widgets.append(slot("Options Slot", (0, 0), (24, 24), (72, 72), (0, 0), m["options"].options_button(),
                            ((0, 0), (24, 24), (0, 0))))
    return widgets


def link_buttons():
    """Small text buttons along the bottom right (centred along the bottom in portrait): the outside links."""
    links = [("Rate Us", "RATE US", [menu("RateUs")]),
             ("More Games", "MORE GAMES", [MODULES["promo"].show_page_listener() if MODULES["promo"] else menu("MoreGames")]),
             ("Privacy", "PRIVACY", [menu("PrivacyPolicy")])]
    return [portrait(button(name, caption, (1, 0), (-100 - i * 180, 40), (164, 44), on_click, SMALL_SIZE, CONTROL,
                            MUTED), PORTRAIT_SLOT_SCALE, anchorMin=[0.5, 0], anchorMax=[0.5, 0],
                     anchoredPosition=[(1 - i) * 290, 60])
            for i, (name, caption, on_click) in enumerate(links)]


def grown(n):
    """Portrait: the element grows about the page's centre, keeping its place relative to it."""
    placed = next(c for c in n["components"] if c["type"] == "RectTransform")
    x, y = placed["anchoredPosition"]
    return portrait(n, PORTRAIT_SCALE, anchoredPosition=[x * PORTRAIT_SCALE, y * PORTRAIT_SCALE])


def clear_of_banner(widget, entity_id, squeeze=False):
    """A widget near the bottom edge that slides up clear of the menu's bottom banner; a panel
    with no room above it to move into squeezes up instead."""
    return MODULES["ads"].make_room(widget, entity_id, squeeze) if MODULES["ads"] else widget


def squeeze_panels(root, ids):
    """The panels under `root` with these ids squeeze clear of the banner."""
    if root.get("id") in ids:
        clear_of_banner(root, root["id"], squeeze=True)
    for child in root.get("children", []):
        squeeze_panels(child, ids)


def banner_room(widgets):
    """What sits along the bottom of Home slides up clear of the menu's bottom banner."""
    if not MODULES["ads"]:
        return widgets
    bottom = {"Rate Us", "More Games", "Privacy", "Quit Hint", "Options Slot"}
    for w in widgets:
        if w["name"] in bottom:
            clear_of_banner(w, "bannerRoom" + w["name"].replace(" ", ""))
    return widgets


def home():
    row = [("Maps", "MAPS", [menu("BackToLevelPanel"), menu("LevelsMenu")]),
           ("Upgrades", "UPGRADES", [menu("UpgradeMenu")] + (MODULES["store"].open_upgrades() if MODULES["store"] else
                                                              [])),
           ("Store", "STORE", [menu("StoreMenu")])]
    middle = [
        label("Title Shadow", "DUSK RIDGE", TITLE_SIZE + 8, (0.5, 0.5), (0.5, 0.5), (4, 186), (700, 100), SHADE),
        label("Title", "DUSK RIDGE", TITLE_SIZE + 8, (0.5, 0.5), (0.5, 0.5), (0, 190), (700, 100), ACCENT),
        node("Subtitle Band", [rect((0.5, 0.5), (0.5, 0.5), (0, 128), (560, 36)), image(SHADE, raycastTarget=False)]),
        label("Subtitle", "Hold the ridge until the sun comes back.", BODY_SIZE + 2, (0.5, 0.5), (0.5, 0.5),
              (0, 128), (700, 36), CREAM),
        primary_button("Play", "PLAY", (0.5, 0.5), (0, 30), (340, 84), [menu("LevelsMenu")]),
    ] + [button(name, caption, (0.5, 0.5), ((i - 1) * 236, -70), (212, 60), on_click)
         for i, (name, caption, on_click) in enumerate(row)] + [
        button("Free Reward", "FREE REWARD", (0.5, 0.5), (0, -150), (260, 52), [menu("ShowVideoPanel")],
               BODY_SIZE, CONTROL, GOLD),
    ]
    hint = portrait(label("Quit Hint", "Esc  quit", SMALL_SIZE, (0.5, 0), (0.5, 0), (0, 28), (160, 24), MUTED),
                    PORTRAIT_SLOT_SCALE, anchoredPosition=[0, 170])
    return page("Home", (0, 0), (1, 1), [grown(n) for n in middle] + banner_room([hint] + link_buttons() + home_widgets()))


# --- levels ---------------------------------------------------------------------------------

def kind_button(i, name, caption, operation):
    """A mission-kind button: its picture is the button's own image (the menu swaps it)."""
    x = (i - 1.5) * 134
    return node(name, [rect((0.5, 0), (0.5, 0), (x, 150), (104, 104)),
                       sprite_image(MAP_SPRITES + "locked_button.json"),
                       {"type": "Button", "onClick": [menu(operation)]}],
                [label("Caption", caption, SMALL_SIZE - 2, (0.5, 0), (0.5, 0), (0, -20), (130, 24), CREAM)],
                id="kind" + name.replace(" ", ""))


def browser():
    """One map at a time: arrows, title, lock banner, level counter, rewards, description, kinds."""
    return panel("Browser", "", (590, 560), color=PANEL_SOLID, children=[
        icon_button("Previous", "<", (0, 1), (52, -50), [menu("PreviousMap")], id="previousMap"),
        icon_button("Next", ">", (1, 1), (-52, -50), [menu("NextMap")], id="nextMap"),
        label("Map Title", "", 36, (0.5, 1), (0.5, 1), (0, -50), (380, 56), ACCENT, id="mapTitle"),
        node("Lock", [rect((0.5, 1), (0.5, 1), (0, -100), (240, 30)), image(DANGER + "d0", raycastTarget=False)],
             [label("Text", "MAP LOCKED", SMALL_SIZE, (0, 0), (1, 1), color=CREAM)], id="levelLock"),
        label("Level Caption", "LEVEL", SMALL_SIZE, (0, 1), (0, 1), (30, -128), (200, 24), MUTED, "MiddleLeft", (0, 1)),
        label("Level Counter", "", 30, (0, 1), (0, 1), (30, -150), (200, 40), CREAM, "MiddleLeft", (0, 1),
              id="levelCounter"),
        label("Reward Caption", "REWARD", SMALL_SIZE, (1, 1), (1, 1), (-30, -128), (240, 24), MUTED, "MiddleRight",
              (1, 1)),
        label("Gold Reward", "", 26, (1, 1), (1, 1), (-196, -152), (70, 36), GOLD, "MiddleRight", (1, 1),
              id="goldReward"),
        label("Gold Caption", "gold", SMALL_SIZE, (1, 1), (1, 1), (-140, -152), (50, 36), MUTED, "MiddleLeft", (1, 1)),
        label("Cash Reward", "", 26, (1, 1), (1, 1), (-80, -152), (90, 36), GOOD, "MiddleRight", (1, 1),
              id="cashReward"),
        label("Cash Caption", "cash", SMALL_SIZE, (1, 1), (1, 1), (-24, -152), (50, 36), MUTED, "MiddleLeft", (1, 1)),
        node("Level Info", [rect((0.5, 1), (0.5, 1), (0, -206), (530, 140), (0.5, 1)),
                            text("", BODY_SIZE - 1, CREAM, "UpperLeft", raycastTarget=False)], id="levelInfo"),
    ] + [kind_button(i, name, caption, op) for i, (name, caption, op, _) in enumerate(KINDS)] + [
        label("Trial Counter", "", SMALL_SIZE, (0.5, 0), (0.5, 0), (0, 40), (540, 26), MUTED, id="trailCounter"),
    ], anchor=(0.5, 0.5), pos=(-310, -34))


def map_button(k, title, levels, picture):
    return node("Map %d" % k, [rect((0.5, 1), (0.5, 1), (0, -44 - k * 118), (520, 104), (0.5, 1)), image(BUTTON),
                               {"type": "Button"}],
                [node("Picture", [rect((0, 0.5), (0, 0.5), (56, 0), (72, 72)), sprite_image(picture, raycastTarget=False)]),
                 label("Title", title, 30, (0, 0.5), (1, 1), (110, 0), (-130, 0), CREAM, "MiddleLeft", (0, 0.5)),
                 label("Levels", "%d levels" % levels, SMALL_SIZE, (0, 0), (1, 0.5), (110, 0), (-130, 0), MUTED,
                       "MiddleLeft", (0, 0.5)),
                 node("Edge", [rect((0, 0), (0, 1), (0, 0), (5, 0), (0, 0.5)), image(PANEL_EDGE, raycastTarget=False)])])


def level_button(i):
    column, row = i % LEVEL_COLUMNS, i // LEVEL_COLUMNS
    return node("Level %d" % i, [rect((0.5, 1), (0.5, 1), ((column - 1) * 150, -16 - row * 150), (118, 118), (0.5, 1)),
                                 sprite_image(MAP_SPRITES + "level_button.json"), {"type": "Button"}],
                [node("Badge", [rect((0, 0), (1, 0), (0, 7), (-14, 30), (0.5, 0)), image(SHADE, raycastTarget=False)],
                      [label("Number", str(i + 1), 24, (0, 0), (1, 1), color=CREAM)])])


def level_panel(k, title, levels):
    rows = (levels + LEVEL_COLUMNS - 1) // LEVEL_COLUMNS
    return node("Level Panel %d" % k, [fill()], [
        button("Maps", "<  MAPS", (0, 1), (82, -40), (132, 46), [menu("BackToLevelPanel")], SMALL_SIZE),
        label("Title", title.upper(), 30, (0.5, 1), (0.5, 1), (40, -40), (380, 46), ACCENT),
        node("Level Buttons", [rect((0.5, 1), (0.5, 1), (0, -86), (450, rows * 150), (0.5, 1))],
             [level_button(i) for i in range(levels)], id="levelButtons%d" % k),
    ], id="levelPanel%d" % k, active=False)


def chooser():
    """The map panel (one button per map) and each map's level panel, with Play under them."""
    return panel("Chooser", "", (590, 560), color=PANEL_SOLID, children=[
        node("Map Panel", [fill()], [
            label("Title", "MAPS", 30, (0.5, 1), (0.5, 1), (0, -40), (380, 46), ACCENT),
            node("Map Buttons", [rect((0, 1), (1, 1), (0, -30), (0, 380), (0.5, 1))],
                 [map_button(k, *m) for k, m in enumerate(MAPS)], id="mapButtons"),
        ], id="mapPanel"),
    ] + [level_panel(k, title, levels) for k, (title, levels, _) in enumerate(MAPS)] + [
        primary_button("Play", "PLAY", (0.5, 0), (0, 64), (300, 76), [menu("Play")], id="playButton"),
    ], anchor=(0.5, 0.5), pos=(310, -34))


def levels():
    return page("Levels", (1, 0), (2, 1), [
        portrait(button("Back", "<  HOME", (0, 1), (110, -50), (180, 60), [menu("BackToHome")]),
                 PORTRAIT_SLOT_SCALE, anchoredPosition=[168, -72]),
        portrait(label("Heading", "CHOOSE YOUR GROUND", 36, (0, 1), (0, 1), (230, -50), (560, 60), ACCENT,
                       "MiddleLeft", (0, 0.5)),
                 PORTRAIT_SLOT_SCALE, anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0.5],
                 anchoredPosition=[0, -170], sizeDelta=[440, 60]),  # about the text's width: centred
        # Portrait: the two panels stack about the middle of the band between the heading and
        # the bottom edge, so every portrait shape from 3:5 to 9:20 holds them.
        portrait(clear_of_banner(browser(), "levelBrowser", squeeze=True), PORTRAIT_PANEL_SCALE,
                 anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0],
                 anchoredPosition=[0, PORTRAIT_STACK_MIDDLE + PORTRAIT_STACK_GAP / 2]),
        portrait(clear_of_banner(chooser(), "levelChooser", squeeze=True), PORTRAIT_PANEL_SCALE,
                 anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 1],
                 anchoredPosition=[0, PORTRAIT_STACK_MIDDLE - PORTRAIT_STACK_GAP / 2]),
        node("Level Outline", [rect((0, 0), (1, 1), (0, 0), (12, 12)), image(ACCENT, raycastTarget=False)],
             id="levelOutline", active=False),
    ])


def level_manager():
    return {
        "mapListObject": "catalogues/maps.json",
        "primaryWeaponList": "catalogues/primary_weapons.json",
        "mapTitleText": ref("mapTitle"),
        "levelLockPanel": ref("levelLock"),
        "nextButton": ref("nextMap"),
        "previousButton": ref("previousMap"),
        "levelInfoText": ref("levelInfo"),
        "goldRewardText": ref("goldReward"),
        "cashRewardText": ref("cashReward"),
        "levelCounterText": ref("levelCounter"),
        "trailLevelCounterText": ref("trailCounter"),
        "compaignButtonImage": ref("kindCampaign"),
        "weaponTrailButtonImage": ref("kindWeaponTrial"),
        "extraMissionButtonImage": ref("kindExtraMission"),
        "superZombieButtonImage": ref("kindSuperZombie"),
        "disableButtonSprite": MAP_SPRITES + "locked_button.json",
        "enableButtonSprite": MAP_SPRITES + "level_button.json",
        "panelParentObject": ref("mapPanel"),
        "mapButtonsPanel": ref("mapButtons"),
        "levelButtonOutline": ref("levelOutline"),
        "map_Objects": [{"parentPanel": ref("levelPanel%d" % k), "buttonPanel": ref("levelButtons%d" % k)}
                        for k in range(len(MAPS))],
        "playButton": ref("playButton"),
        "selectedLevelColor": ACCENT,
        "selectedMapId": -1,
    }


# --- store ----------------------------------------------------------------------------------

def store():
    m = MODULES
    if m["store"]:
        root = m["store"].store_page()
        root["components"] = [c for c in root.get("components", []) if c["type"] != "RectTransform"]
        root["components"].insert(0, rect((0, 1), (1, 2)))
        squeeze_panels(root, {"weaponPanel", "weaponUpgradePanel", "suppliesPanel"})
        stored = root
    else:
        stored = page("Store", (0, 1), (1, 2), [
            label("Heading", "ARMORY", 40, (0.5, 1), (0.5, 1), (0, -50), (700, 60), ACCENT),
        ])
    # The store lays out its own top row, so its back button keeps one size.
    stored.setdefault("children", []).append(button("Back", "<  HOME", (0, 1), (110, -50), (180, 60),
                                                    [menu("BackToHome")]))
    if m["showcase"]:
        # First, so the store's own panels cover the rifle's buttons while they are open.
        stored["children"].insert(0, clear_of_banner(m["showcase"].showcase_controls(), "bannerRoomShowcase"))
    return stored


# --- overlays -------------------------------------------------------------------------------

def exit_panel():
    return dialog("Exit Panel", "LEAVE THE RIDGE?", "The dead will still be out there tomorrow at dusk.",
                  dialog_buttons(("Yes", "QUIT", [menu("CloseGame")]), ("No", "STAY", [menu("HideExitPanel")])),
                  portrait_scale=PORTRAIT_SCALE, id="exitPanel")


def video_panel():
    prize = "%d cash" % MODULES["store"].REWARDED_AD_CASH if MODULES["store"] else "a reward"
    offer = dialog("Offer", "FREE REWARD", "Watch a short video and collect %s." % prize,
                   dialog_buttons(("Watch", "WATCH", [menu("SetVideoAdGreetingDialog", True)]),
                                  ("Later", "LATER", [menu("CloseVideoPanel")])),
                   portrait_scale=PORTRAIT_SCALE, id="videoOffer", active=True)
    thanks = dialog("Thanks", "THANK YOU", "Your reward has been added.",
                    dialog_buttons(("Close", "CLOSE", [menu("CloseVideoPanel")])), portrait_scale=PORTRAIT_SCALE,
                    id="videoThanks")
    if MODULES["ads"] and MODULES["store"]:
        # Watch plays a rewarded video: a finished one pays the store's cash, the offer closes
        # and the extra-cash panel shows what arrived (the store's message under it).
        watch = next(b for b in offer["children"][1]["children"] if b["name"] == "Watch")
        click = next(c for c in watch["components"] if c["type"] == "Button")
        click["onClick"] = []
        watch["components"].append(MODULES["ads"].free_cash_video(
            [menu("CloseVideoPanel"), menu("FncUpdateExtraRewardValue", MODULES["store"].REWARDED_AD_CASH)]))
    return node("Video Panel", [fill()], [offer, thanks], id="videoAdPanel", active=False)


def energy_failed_dialog():
    """Out of energy (the energy widget's prompt opens it): a video for bars, when one is
    ready, or the supplies, where spanky bars are sold. Play itself never asks for energy."""
    m = MODULES
    to_supplies = [menu("SetEnergyFailedDialog", False), menu("StoreMenu")] + (
        m["store"].open_supplies(SPANKY_BARS) if m["store"] else [])
    shown = dialog("Energy Failed", "OUT OF ENERGY",
                   "Every mission takes one energy bar, and with none left you can still play. "
                   "Bars come back on their own over time; a video or spanky bars top up now.",
                   dialog_buttons(("Supplies", "SUPPLIES", to_supplies),
                                  ("Close", "CLOSE", [menu("SetEnergyFailedDialog", False)])),
                   size=(680, 440), title_color=DANGER, portrait_scale=PORTRAIT_SCALE, id="energyFailedDialog")
    box = shown["children"][1]
    message = next(c for c in box["children"] if c["name"] == "Message")
    message["components"][0].update(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 80],
                                    sizeDelta=[600, 100])
    if m["ads"] and m["energy"]:
        # Shown with the dialog, so it is the videos' reward receiver; it hides itself when no
        # video is ready (with --no-ads, always).
        watch = primary_button("Watch", "WATCH  \u25b6 +%d" % m["energy"].ENERGY_REWARD, (0.5, 0.5), (0, -30),
                               (340, 72))
        watch["components"].append(m["ads"].rewarded_video(
            [m["energy"].energy_reward_listener(), menu("SetEnergyFailedDialog", False)]))
        box["children"].append(watch)
    return shown


def extra_cash_panel():
    """What a video's cash brought: the amount, large, and the store's message under it (the
    store shows its reward messages here)."""
    amount = label("Amount", "0", 56, (0.5, 0.5), (0.5, 0.5), (0, 30), (400, 70), GOLD, id="extraRewardValue")
    shown = dialog("Extra Cash", "EXTRA CASH", "",
                   dialog_buttons(("Collect", "COLLECT", [call("extraCashPanel", "ActiveSwitch", "Hide")])),
                   extra=[{"type": "ActiveSwitch"}], children=[
                       label("Caption", "You received", BODY_SIZE, (0.5, 0.5), (0.5, 0.5), (0, 82), (400, 30), MUTED),
                       amount], portrait_scale=PORTRAIT_SCALE, size=(640, 360), title_color=GOLD, id="extraCashPanel")
    message = next(c for c in shown["children"][1]["children"] if c["name"] == "Message")
    message["id"] = "extraCashMessage"
    message["components"][0].update(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, -28],
                                    sizeDelta=[580, 50])
    message["components"][1]["fontSize"] = BODY_SIZE - 2
    message["components"][1]["color"] = MUTED
    return shown


def overlays():
    m = MODULES
    shown = []
    if m["store"]:
        # One cash and gold bar over the pages, so it stays in view on the store page too;
        # under every dialog.
        # Portrait: it grows less than the other corner widgets, clear of the store's heading.
        currency = slot("Currency Slot", (1, 1), (-24, -20), (420, 64), (1, 1), m["store"].currency_bar())
        shown.append(portrait(currency, PORTRAIT_CURRENCY_SCALE, anchoredPosition=[-24, -12]))
    shown += [video_panel(), extra_cash_panel(), energy_failed_dialog()]
    if m["options"]:
        shown.append(m["options"].options_panel())
    if m["promo"]:
        shown.append(m["promo"].promo_page())
    if m["store"]:
        shown.extend(m["store"].currency_panels())
    return shown + [exit_panel()]


# --- scene ----------------------------------------------------------------------------------

def menu_canvas():
    art = [] if MODULES["showcase"] else [painted_backdrop()]
    pages = node("Pages", [fill()], [home(), levels(), store()], id="menuContainer")
    return canvas("Menu Canvas", 0, art + [pages] + overlays())


def loader():
    return {"loadingCanvas": {"ref": "loading"}, "loadingBar": {"ref": "loading/Bar Frame/Bar Fill"},
            "loadingText": {"ref": "loading/Percent"}}


def menu_manager():
    store_ids = MODULES["store"] is not None
    return {"type": "MenuManager",
            "weaponUpgradePanel": ref("weaponUpgradePanel" if store_ids else None),
            "weaponPanel": ref("weaponPanel" if store_ids else None),
            "suppliesPanel": ref("suppliesPanel" if store_ids else None),
            "videoAdPanel": ref("videoAdPanel"),
            "exitPanel": ref("exitPanel"),
            "videoAdPopupDialog": ref("videoOffer"),
            "videoGreetingPopupDialog": ref("videoThanks"),
            "energyFailedDialog": ref("energyFailedDialog"),
            "levelManager": level_manager(),
            "transitionManager": {"menuContainer": ref("menuContainer")},
            "levelLoader": loader(),
            "isShowingExitPanel": False,
            "PnlExtraCashReceived": ref("extraCashPanel"),
            "TxtExtraRewardValue": ref("extraRewardValue")}


def scene():
    # The showcase's backdrop brings the menu camera with the world it looks at.
    world = MODULES["showcase"].backdrop() if MODULES["showcase"] else [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 10],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": "#120d1b"}]}]
    return {"name": "menu", "entities": [
        {"id": "menu", "name": "Menu", "components": [menu_manager()]},
        menu_canvas(),
        {"prefab": "prefabs/frontend/loading_canvas.json", "id": "loading"},
        {"prefab": "prefabs/frontend/click_sound.json"},
        {"prefab": "prefabs/frontend/background_music.json"},
    ] + ([MODULES["ads"].banner()] if MODULES["ads"] else []) + list(world)}


def title_card():
    """What the start-up scene shows while it fades in, before the loading screen covers it."""
    card = canvas("Title Card", 10, [
        node("Ink", [fill(), image(INK)]),
        label("Title", "DUSK RIDGE", TITLE_SIZE + 16, (0.5, 0.5), (0.5, 0.5), (0, 20), (900, 100), ACCENT),
        label("Maker", "RIDGELINE WORKS", SMALL_SIZE + 2, (0.5, 0.5), (0.5, 0.5), (0, -50), (600, 30), MUTED),
    ])
    card["components"].append({"type": "CanvasGroup", "alpha": 0})
    card["id"] = "titleCard"
    return card


# The start-up's timeline in game time, which stands still while a full-screen ad is up: the
# title fades in, the splash ad is asked for once the networks have had time to fill it, and
# the menu loads after it has closed, just after the loading screen covers the title.
STARTUP_FADE_SECONDS = 0.5
STARTUP_SPLASH_SECONDS = 0.8
STARTUP_LOAD_SECONDS = 1.2


def startup_scene():
    """Scene 0: the player's store opens first (the first-run wipe happens here), then the
    click and the music that live on across every load, then the hand-over to the menu."""
    return {"name": "startup", "entities": [
        {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 10],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": INK}]},
        {"prefab": "prefabs/frontend/click_sound.json"},
        {"prefab": "prefabs/frontend/background_music.json"},
        {"name": "StartUp", "components": [
            {"type": "StartUpHandOver", "loader": loader(), "titleCard": ref("titleCard"),
             "fadeSeconds": STARTUP_FADE_SECONDS, "coverSeconds": STARTUP_LOAD_SECONDS - 0.05},
            {"type": "SceneLoader", "TargetSceneId": 1, "SceneLoadDelay": STARTUP_LOAD_SECONDS}]},
    ] + ([MODULES["ads"].splash(STARTUP_SPLASH_SECONDS)] if MODULES["ads"] else []) + [
        title_card(),
        {"prefab": "prefabs/frontend/loading_canvas.json", "id": "loading"},
    ]}


def write(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main():
    write("assets/scenes/startup.json", startup_scene())
    write("assets/scenes/menu.json", scene())


if __name__ == "__main__":
    main()
