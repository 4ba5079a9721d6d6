"""The store page of the menu, its cash and gold bar and its overlays (placed by build.py).

    open_upgrades()    what a button opening the upgrade panel calls after the menu's UpgradeMenu
    store_page()       the page: tabs, the weapon store, the upgrade panel and the supplies
                       panel, with the store front (StoreManager) and the currency panels'
                       manager (IAPManager) on its root
    currency_bar()     gold and cash with a "+" that opens the currency panels
    currency_panels()  the currency panels and the insufficient-funds dialog, over
                       everything else
    open_supplies(showing)  what a button opening the supplies (on one of them) calls after
                       the menu's StoreMenu

Every button calls its operation through a SceneEvent. Buttons the autoplay presses, by
entity path under the page (Menu Canvas/Pages/Store/...):
    Tabs/Sniper Rifles, Tabs/Rifles, Tabs/Upgrades, Tabs/Supplies
    Weapon Panel/Previous, Weapon Panel/Next, Weapon Panel/Buy Or Select
    Upgrade Panel/Previous Weapon, Upgrade Panel/Next Weapon,
    Upgrade Panel/{Power,Zoom,Stability,Capacity}/Upgrade
    Supplies Panel/Previous, Supplies Panel/Next, Supplies Panel/Buy
and over the pages: Insufficient Funds/Panel/OK, Currency Bar/More.
"""
import json
import os

from widgets import (ACCENT, BODY_SIZE, BUTTON, BUTTON_HOT, CONTROL, CREAM, DANGER, GOLD, GOOD, INK, MUTED,
                     PANEL_SOLID, SHADE, SMALL_SIZE, button, call, dialog, fill, icon_button, image, label, node,
                     portrait, rect)

STORE = "store"  # the page root's id: StoreManager and IAPManager sit on it
REWARD_PANEL = "extraCashPanel"  # the menu's extra-cash panel and its message text (build.py)
REWARD_MESSAGE = "extraCashMessage"
REWARDED_AD_CASH = 200  # what a finished rewarded video pays
INTERSTITIAL_AD_CASH = 50

GOLD_SPRITE = "sprites/store/gold.json"
CASH_SPRITE = "sprites/store/cash.json"
PRIMARY_LIST = "catalogues/primary_weapons.json"
SECONDARY_LIST = "catalogues/secondary_weapons.json"
SUPPLIES_LIST = "catalogues/supplies.json"
MAPS_LIST = "catalogues/maps.json"
ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

PANEL_SIZE = (1200, 500)
# Portrait screens (1280 units wide, about 2276 high): a counter's two halves stack, each
# grown by PORTRAIT_SIDE_SCALE; the tabs and the overlays grow too.
PORTRAIT_SIDE_SCALE = 1.7
PORTRAIT_PANEL_SIZE = (1200, 1600)
PORTRAIT_SIDE_Y = (350, -400)  # where the two halves' centres go in portrait
PORTRAIT_TAB_SCALE = 1.2
PORTRAIT_DIALOG_SCALE = 1.6
SIDE_CENTRES = ((-300, 0), (290, 0))  # the left and right halves of a counter, from its centre
PICTURE_SCALE = 1.7  # the holder fits the catalogue's pictures (weapon_pictures.py) to their frame
BAR_BACK = "#07090da0"
FRAME = "#0d0b09"
PICTURE_BACKDROP = "#2b2621"  # a shade lighter than the panels, so the darker steels stand out


def store(operation, argument=None):
    return call(STORE, "StoreManager", operation, argument)


def iap(operation):
    return call(STORE, "IAPManager", operation)


def ref(entity_id):
    return {"ref": entity_id}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def box(name, pos, size, color, children=(), **extra):
    return node(name, [centred(pos, size), image(color)], children, **extra)


def number(name, entity_id, size, anchor_min, anchor_max, pos=(0, 0), box_size=(0, 0), color=CREAM,
           align="MiddleCenter", pivot=(0.5, 0.5)):
    return label(name, "0", size, anchor_min, anchor_max, pos, box_size, color, align, pivot, id=entity_id)


def icon(name, entity_id, sprite, anchor, pos):
    """A currency icon; the store sets its sprite and native size."""
    return node(name, [rect(anchor, anchor, pos, (32, 32)), image("#ffffff", sprite=sprite, raycastTarget=False)],
                id=entity_id)


def picture_frame(name, pos, size, picture_id):
    """A frame holding a weapon picture, scaled to it from the catalogue's sprite."""
    picture = node("Picture", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (256, 96)),
                               image("#ffffff", raycastTarget=False)], id=picture_id)
    holder = node("Holder", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0))], [picture],
                  scale=[PICTURE_SCALE, PICTURE_SCALE, 1])
    return box(name, pos, size, PICTURE_BACKDROP, [holder])


def tab(name, caption, x, on_click):
    return button(name, caption, (0.5, 0.5), (x, 0), (236, 56), on_click, 22)


def open_upgrades():
    """What a button that opens the upgrade panel calls besides the menu's UpgradeMenu: the
    store fills the panel with the selected weapon."""
    return [store("WeaponUpgradeMenu")]


def supply_types():
    """The supplies' types in catalogue order, as the panel steps through them."""
    with open(os.path.join(ASSETS, SUPPLIES_LIST)) as f:
        return [s["supplyType"] for s in json.load(f)["suppliesInfo"]]


def open_supplies(showing=None):
    """What a button that opens the supplies panel calls besides the menu's StoreMenu; with
    `showing` (a supply type) the panel turns to that supply from wherever it was left."""
    listeners = [store("SuppliesMenu")]
    if showing:
        types = supply_types()
        listeners += [store("PreviousSkill")] * (len(types) - 1) + [store("NextSkill")] * types.index(showing)
    return listeners


def tabs():
    upgrades = [store("Back"), call("menu", "MenuManager", "UpgradeMenu")] + open_upgrades()
    return portrait(node("Tabs", [rect((0.5, 1), (0.5, 1), (0, -122), (1000, 56))], [
        tab("Sniper Rifles", "SNIPER RIFLES", -375, [store("PrimaryWeapon")]),
        tab("Rifles", "RIFLES", -125, [store("SecondaryWeapon")]),
        tab("Upgrades", "UPGRADES", 125, upgrades),
        tab("Supplies", "SUPPLIES", 375, [store("SuppliesMenu")]),
    ]), PORTRAIT_TAB_SCALE, anchoredPosition=[0, -130])


def sub_panel(name, entity_id, children, active=False):
    """One counter of the store, below the tabs. Opaque: the counters stack, and the one
    opened last covers the others. Its children are laid out from its centre in two halves
    (SIDE_CENTRES), which stack in portrait."""
    shown = node(name, [rect((0.5, 1), (0.5, 1), (0, -172), PANEL_SIZE, (0.5, 1)), image(PANEL_SOLID)],
                 [node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)),
                                    image(ACCENT, raycastTarget=False)])] + [stacked(c) for c in children],
                 id=entity_id, active=active)
    return portrait(shown, 1.0, anchoredPosition=[0, -190], sizeDelta=list(PORTRAIT_PANEL_SIZE))


def stacked(child):
    """Portrait: a centred child of a counter moves with its half (left on top, right below)
    and grows with it; its path and everything else stay."""
    placed = next(c for c in child["components"] if c["type"] == "RectTransform")
    if placed["anchorMin"] != [0.5, 0.5] or placed["anchorMax"] != [0.5, 0.5]:
        return child
    x, y = placed["anchoredPosition"]
    side, to_y = (SIDE_CENTRES[0], PORTRAIT_SIDE_Y[0]) if x < 0 else (SIDE_CENTRES[1], PORTRAIT_SIDE_Y[1])
    moved = [(x - side[0]) * PORTRAIT_SIDE_SCALE, to_y + (y - side[1]) * PORTRAIT_SIDE_SCALE]
    return portrait(child, PORTRAIT_SIDE_SCALE, anchoredPosition=moved)


def grown_dialog(shown):
    """Portrait: a dialog's panel grows about the screen's centre."""
    for child in shown["children"]:
        if child["name"] == "Panel":
            portrait(child, PORTRAIT_DIALOG_SCALE)
    return shown


# --- weapon store -------------------------------------------------------------------------

def statistic_row(name, caption, y, statistic, ids):
    """Caption, minimum, gauge, maximum and the weapon's own value of one statistic."""
    low, high, actual = ids
    gauge = node("Gauge", [rect((0, 0.5), (0, 0.5), (250, 0), (170, 14), (0, 0.5)), image(BAR_BACK),
                           {"type": "StatisticBar", "storeManager": ref(STORE), "statistic": statistic,
                            "actualText": ref(actual), "fill": ref(actual + "Fill")}],
                 [node("Fill", [fill(), image(ACCENT, imageType="Filled", fillMethod="Horizontal",
                                              raycastTarget=False)], id=actual + "Fill")])
    return node(name, [centred((290, y), (540, 44))], [
        label("Caption", caption, BODY_SIZE, (0, 0), (0, 1), (0, 0), (140, 0), MUTED, "MiddleLeft", (0, 0.5)),
        number("Min", low, SMALL_SIZE, (0, 0), (0, 1), (185, 0), (80, 0), MUTED, "MiddleRight"),
        gauge,
        number("Max", high, SMALL_SIZE, (0, 0), (0, 1), (464, 0), (80, 0), MUTED, "MiddleLeft"),
        number("Value", actual, 26, (1, 0), (1, 1), (-36, 0), (72, 0), CREAM, "MiddleRight"),
    ])


def detail_row(name, caption, y, entity_id):
    return node(name, [centred((290, y), (540, 34))], [
        label("Caption", caption, SMALL_SIZE + 2, (0, 0), (0.6, 1), (0, 0), (0, 0), MUTED, "MiddleLeft"),
        number("Value", entity_id, BODY_SIZE, (0.6, 0), (1, 1), (0, 0), (0, 0), CREAM, "MiddleRight"),
    ])


def buy_or_select_button():
    """Buy (with the price and its currency) or Select; hidden for the weapon carried."""
    return node("Buy Or Select", [centred((-300, -150), (360, 72)), image(BUTTON_HOT),
                                  {"type": "Button", "onClick": [store("BuyOrSelectWeapon")]}], [
        label("Label", "Buy", 30, (0, 0), (0.5, 1), (0, 0), (0, 0), INK, id="buyOrSelectText"),
        icon("Currency", "storeCurrencyIcon", CASH_SPRITE, (0.5, 0.5), (10, 0)),
        number("Price", "weaponCostText", 30, (0.5, 0), (1, 1), (34, 0), (-68, 0), INK, "MiddleLeft"),
    ], id="buyOrSelectButton")


def weapon_panel():
    return sub_panel("Weapon Panel", "weaponPanel", [
        number("Title", "weaponTitleText", 34, (0.5, 0.5), (0.5, 0.5), (-300, 200), (520, 50), ACCENT),
        picture_frame("Picture Frame", (-300, 50), (440, 200), "weaponImage"),
        node("Lock", [centred((-300, 50), (440, 200)), image("#07090dd8")], [
            label("Caption", "LOCKED", 34, (0, 0.5), (1, 1), (0, 0), (0, 0), DANGER),
            label("Hint", "Open a later map to buy it", BODY_SIZE, (0, 0), (1, 0.5), (0, 10), (-20, 0), CREAM),
        ], id="weaponLockPanel", active=False),
        icon_button("Previous", "<", (0.5, 0.5), (-555, 50), [store("PreviousWeapon")], (60, 110),
                    id="weaponPrevious"),
        icon_button("Next", ">", (0.5, 0.5), (-45, 50), [store("NextWeapon")], (60, 110), id="weaponNext"),
        node("Carried", [centred((-300, -150), (420, 72)),
                         {"type": "CarriedWeaponMark", "storeManager": ref(STORE), "mark": ref("carriedMark")}],
             [label("Mark", "CARRIED IN MISSIONS", BODY_SIZE + 2, (0, 0), (1, 1), (0, 0), (0, 0), GOOD,
                    id="carriedMark", active=False)]),
        buy_or_select_button(),
        node("Rank Error", [centred((-300, -150), (550, 80)), text_component("", BODY_SIZE - 2, DANGER)],
             id="weaponRankErrorText", active=False),
        label("Statistics", "STATISTICS", 26, (0.5, 0.5), (0.5, 0.5), (290, 200), (540, 40), ACCENT, "MiddleLeft"),
        statistic_row("Power", "Power", 145, "Power", ("minPowerText", "maxPowerText", "actualPowerText")),
        statistic_row("Zoom", "Zoom", 95, "Zoom", ("minZoomText", "maxZoomText", "actualZoomText")),
        statistic_row("Stability", "Stability", 45, "Stability",
                      ("minStabilityText", "maxStabilityText", "actualStabilityText")),
        statistic_row("Capacity", "Capacity", -5, "Capacity",
                      ("minCapacityText", "maxCapacityText", "actualCapacityText")),
        detail_row("Reload", "Reload time", -75, "reloadTimeText"),
        detail_row("Fire Rate", "Time between shots", -115, "fireRateText"),
        detail_row("Critical", "Critical hit", -155, "criticalHitText"),
    ])


def text_component(value, size, color):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
            "raycastTarget": False}


# --- upgrades -------------------------------------------------------------------------------

def upgrade_track(name, caption, y, statistic, key):
    """One track: the weapon's value with its gauge, a mark while the current level asks for
    more, and Upgrade with the next level's price (hidden, leaving MAXED, once the value
    reaches the weapon's maximum)."""
    actual = "upgradeActual" + key + "Text"
    gauge = node("Gauge", [rect((0, 0), (0, 0), (150, 22), (170, 14), (0, 0.5)), image(BAR_BACK),
                           {"type": "StatisticBar", "storeManager": ref(STORE), "statistic": statistic,
                            "actualText": ref(actual), "fill": ref(actual + "Fill")}],
                 [node("Fill", [fill(), image(ACCENT, imageType="Filled", fillMethod="Horizontal",
                                              raycastTarget=False)], id=actual + "Fill")])
    upgrade = node("Upgrade", [rect((1, 0.5), (1, 0.5), (-10, 0), (200, 76), (1, 0.5)), image(BUTTON_HOT),
                               {"type": "Button", "onClick": [store("Upgrade" + key)]}], [
        label("Label", "UPGRADE", SMALL_SIZE + 2, (0, 0.5), (1, 1), (0, -2), (0, 0), INK),
        icon("Currency", key.lower() + "UpgradeIcon", CASH_SPRITE, (0.5, 0.5), (-40, -16)),
        number("Price", key.lower() + "UpgradeCostText", 26, (0.5, 0), (1, 0.5), (-20, 2), (0, 0), INK,
               "MiddleLeft"),
    ], id=key.lower() + "UpgradeButton")
    advice = node("Advice", [rect((0, 1), (0, 1), (150, -10), (190, 24), (0, 1)),
                             {"type": "UpgradeAdvice", "storeManager": ref(STORE), "statistic": statistic,
                              "actualText": ref(actual), "mark": ref(actual + "Advice")}],
                  [label("Mark", "YOUR LEVEL ASKS MORE", SMALL_SIZE - 2, (0, 0), (1, 1), (0, 0), (0, 0), DANGER,
                         "MiddleLeft", id=actual + "Advice", active=False)])
    return node(name, [centred((290, y), (560, 96)), image(CONTROL)], [
        label("Caption", caption, BODY_SIZE + 2, (0, 0.5), (0, 1), (16, 0), (200, 0), ACCENT, "MiddleLeft", (0, 0.5)),
        advice,
        number("Value", actual, 30, (0, 0), (0, 0.5), (16, 4), (120, 0), CREAM, "MiddleLeft", (0, 0.5)),
        gauge,
        label("Maxed", "MAXED", 24, (1, 0.5), (1, 0.5), (-10, 0), (200, 76), GOOD, pivot=(1, 0.5)),
        upgrade,
    ])


def upgrade_panel():
    """The bottom counter: Upgrades closes the two above it and opens it."""
    return sub_panel("Upgrade Panel", "weaponUpgradePanel", children=[
        label("Heading", "UPGRADE WHAT YOU CARRY", SMALL_SIZE + 2, (0.5, 0.5), (0.5, 0.5), (-300, 215), (520, 30),
              MUTED),
        number("Title", "weaponUpgradeTitleText", 34, (0.5, 0.5), (0.5, 0.5), (-300, 175), (520, 50), ACCENT),
        picture_frame("Picture Frame", (-300, 30), (480, 220), "upgradeWeaponImage"),
        button("Next Weapon", "RIFLE  >", (0.5, 0.5), (-300, -150), (300, 60), [store("NextUpgradeWeapon")],
               id="upgradeNextWeapon"),
        button("Previous Weapon", "<  SNIPER RIFLE", (0.5, 0.5), (-300, -150), (300, 60),
               [store("PreviousUpgradeWeapon")], id="upgradePreviousWeapon", active=False),
        upgrade_track("Power", "POWER", 180, "Power", "Power"),
        upgrade_track("Zoom", "ZOOM", 62, "Zoom", "Zoom"),
        upgrade_track("Stability", "STABILITY", -56, "Stability", "Stability"),
        upgrade_track("Capacity", "CAPACITY", -174, "Capacity", "Capacity"),
    ])


# --- supplies -------------------------------------------------------------------------------

def supplies_panel():
    return sub_panel("Supplies Panel", "suppliesPanel", [
        number("Title", "skillTitleText", 34, (0.5, 0.5), (0.5, 0.5), (-300, 200), (520, 50), ACCENT),
        box("Picture Frame", (-300, 30), (300, 260), FRAME, [
            node("Picture", [fill(24), image("#ffffff", preserveAspect=True, raycastTarget=False)],
                 id="skillImage")]),
        icon_button("Previous", "<", (0.5, 0.5), (-510, 30), [store("PreviousSkill")], (60, 110), id="skillPrevious"),
        icon_button("Next", ">", (0.5, 0.5), (-90, 30), [store("NextSkill")], (60, 110), id="skillNext"),
        label("About", "Radar cells show every zombie through walls for a while.\n"
                       "Spanky bars also fill your energy.", SMALL_SIZE + 2, (0.5, 0.5), (0.5, 0.5),
              (-300, -150), (540, 60), MUTED),
        label("Owned Caption", "YOU HAVE", BODY_SIZE, (0.5, 0.5), (0.5, 0.5), (290, 170), (400, 30), MUTED),
        number("Owned", "skillCounterText", 64, (0.5, 0.5), (0.5, 0.5), (290, 110), (400, 80), CREAM),
        node("Price", [centred((290, 20), (400, 50))], [
            label("Caption", "PRICE", BODY_SIZE, (0, 0), (0.4, 1), (0, 0), (0, 0), MUTED, "MiddleRight"),
            icon("Currency", "skillCostIcon", GOLD_SPRITE, (0.5, 0.5), (-20, 0)),
            number("Amount", "supplyBuyCostText", 30, (0.5, 0), (1, 1), (10, 0), (-20, 0), CREAM, "MiddleLeft"),
        ]),
        node("Buy", [centred((290, -90), (320, 76)), image(BUTTON_HOT),
                     {"type": "Button", "onClick": [store("BuySkill")]}],
             [label("Label", "BUY", 32, (0, 0), (1, 1), (0, 0), (0, 0), INK)]),
    ])


# --- the page's components --------------------------------------------------------------------

def weapons_manager():
    fields = {
        "primaryWeaponsList": PRIMARY_LIST, "secondaryWeaponsList": SECONDARY_LIST, "mapList": MAPS_LIST,
        "goldSprite": GOLD_SPRITE, "cashSprite": CASH_SPRITE,
        "weaponPanel": "weaponPanel", "weaponLevelLockPanel": "weaponLockPanel", "suppliesPanel": "suppliesPanel",
        "insufficientMoneyOrGoldDialog": "insufficientDialog",
        "weaponImage_store": "weaponImage", "storeGoldOrCashIcon": "storeCurrencyIcon",
        "buyOrSelectButton": "buyOrSelectButton", "nextButton": "weaponNext", "previousButton": "weaponPrevious",
        "weaponImage_UpgradePanel": "upgradeWeaponImage",
        "nextUpgradeWeaponButton": "upgradeNextWeapon", "previousUpgradeWeaponButton": "upgradePreviousWeapon",
    }
    for own in ("weaponTitleText", "weaponRankErrorText", "weaponCostText", "buyOrSelectText", "reloadTimeText",
                "fireRateText", "criticalHitText", "weaponUpgradeTitleText"):
        fields[own] = own
    for key in ("Power", "Zoom", "Stability", "Capacity"):
        for end in ("min", "max", "actual"):
            fields[end + key + "Text"] = end + key + "Text"
        fields["weaponUpgradeActual" + key + "Text"] = "upgradeActual" + key + "Text"
        low = key.lower()
        fields[low + "UpgradeCostText"] = low + "UpgradeCostText"
        fields[low + "UpgradeGoldOrCashIcon"] = low + "UpgradeIcon"
        fields[low + "UpgradeButton"] = low + "UpgradeButton"
    return {name: value if value.endswith(".json") else ref(value) for name, value in fields.items()}


def supplies_manager():
    fields = {"weaponBuyPanel": "weaponPanel", "suppliesPanel": "suppliesPanel",
              "insufficientMoneyOrGoldDialog": "insufficientDialog", "skillImage": "skillImage",
              "costIcon": "skillCostIcon", "skillTitleText": "skillTitleText", "skillCounterText": "skillCounterText",
              "supplyBuyCostText": "supplyBuyCostText", "nextButton": "skillNext", "previousButton": "skillPrevious"}
    shown = {name: ref(value) for name, value in fields.items()}
    shown.update({"suppliesList": SUPPLIES_LIST, "cashCostSprite": CASH_SPRITE, "goldCostSprite": GOLD_SPRITE})
    return shown


def iap_resource():
    # The ads' cash is told on the menu's extra-cash panel (build.py), which shows the amount
    # large with the store's message under it: one notice for one reward.
    return {"rewardedAdReward": REWARDED_AD_CASH, "interstitialAdReward": INTERSTITIAL_AD_CASH,
            "textForRewardOrInap": ref(REWARD_MESSAGE), "greetingPanelOrError": ref(REWARD_PANEL),
            "mainIAPPanel": ref("iapMainPanel"), "goldPanel": ref("iapGoldPanel"), "cashPanel": ref("iapCashPanel")}


def store_page():
    return node("Store", [
        rect((0, 0), (1, 1)),
        {"type": "StoreManager", "cashText": ref("cashText"), "goldText": ref("goldText"),
         "weaponManager": weapons_manager(), "suppliesManager": supplies_manager()},
        {"type": "IAPManager", "inAppResources": iap_resource()},
    ], [
        # Portrait: left of the middle, clear of the grown cash and gold bar.
        portrait(label("Heading", "ARMORY", 40, (0.5, 1), (0.5, 1), (0, -50), (600, 60), ACCENT),
                 anchoredPosition=[-110, -50], sizeDelta=[300, 60]),
        tabs(),
        # A dark band under the line, as under Home's subtitle: the dusk sky behind it is light.
        # In portrait it moves down with the grown tabs, staying inside the counters that cover it.
        portrait(node("Welcome Band", [rect((0.5, 1), (0.5, 1), (0, -200), (900, 40)),
                                       image(SHADE, raycastTarget=False)]), PORTRAIT_TAB_SCALE,
                 anchoredPosition=[0, -240]),
        portrait(label("Welcome", "Rifles for the mission, upgrades for the rifles you carry, supplies for the field.",
                       BODY_SIZE, (0.5, 1), (0.5, 1), (0, -200), (1000, 40), CREAM), PORTRAIT_TAB_SCALE,
                 anchoredPosition=[0, -240]),
        upgrade_panel(),
        weapon_panel(),
        supplies_panel(),
    ], id=STORE)


# --- cash and gold, and the overlays -----------------------------------------------------------

def currency_bar():
    """Room for seven figures of gold and eight of cash."""
    def amount(name, sprite, entity_id, x, width):
        return node(name, [rect((0, 0.5), (0, 0.5), (x, 0), (width, 48), (0, 0.5))], [
            node("Icon", [rect((0, 0.5), (0, 0.5), (4, 0), (32, 32), (0, 0.5)),
                          image("#ffffff", sprite=sprite, raycastTarget=False)]),
            number("Amount", entity_id, 24, (0, 0), (1, 1), (22, 0), (-44, 0), CREAM, "MiddleLeft"),
        ])
    return node("Currency Bar", [fill(), image(CONTROL)], [
        amount("Gold", GOLD_SPRITE, "goldText", 8, 166),
        amount("Cash", CASH_SPRITE, "cashText", 178, 180),
        button("More", "+", (1, 0.5), (-30, 0), (48, 48), [iap("ShowIAPMenu")], 32, BUTTON, ACCENT),
    ])


def currency_panels():
    close = button("Close", "CLOSE", (0.5, 0), (0, 60), (220, 60), [iap("CloseIAPMenu")])
    main = dialog("Currency Main", "GOLD AND CASH",
                  "Gold and cash come from missions, headshots, the secret box and rewarded videos.",
                  [button("Gold", "GOLD", (0.5, 0), (-240, 60), (200, 60), [iap("ShowGoldIAPMenu")]),
                   button("Cash", "CASH", (0.5, 0), (240, 60), (200, 60), [iap("ShowCashIAPMenu")]), close],
                  (720, 340), GOLD, id="iapMainPanel")
    def other_buttons(other, other_caption, other_operation):
        return [button("Back", "BACK", (0.5, 0), (-230, 60), (200, 60), [iap("ShowIAPMenu")]),
                button(other, other_caption, (0.5, 0), (0, 60), (200, 60), [iap(other_operation)]),
                button("Close", "CLOSE", (0.5, 0), (230, 60), (200, 60), [iap("CloseIAPMenu")])]
    gold = dialog("Currency Gold", "GOLD", "Gold is not sold in this game: finish missions and find the secret box.",
                  other_buttons("Cash", "CASH", "ShowCashIAPMenu"), (720, 340), GOLD, id="iapGoldPanel")
    cash = dialog("Currency Cash", "CASH", "Cash is not sold in this game: every mission and headshot pays it.",
                  other_buttons("Gold", "GOLD", "ShowGoldIAPMenu"), (720, 340), GOLD, id="iapCashPanel")
    insufficient = dialog("Insufficient Funds", "NOT ENOUGH", "You need more cash or gold, or a higher rank, "
                          "for this.", [
                              button("OK", "OK", (0.5, 0), (-130, 60), (220, 60),
                                     [store("SetInsufficientMoneyOrGoldDialog", False)]),
                              button("Get More", "GET MORE", (0.5, 0), (130, 60), (220, 60),
                                     [store("SetInsufficientMoneyOrGoldDialog", False), iap("ShowIAPMenu")])],
                          (720, 320), DANGER, id="insufficientDialog")
    return [node("Currency Panels", [fill()],
                 [grown_dialog(d) for d in (main, gold, cash, insufficient)])]
