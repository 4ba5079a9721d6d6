"""The cross-promotion page of the menu: the maker's other apps, shown from the downloaded
descriptor by InhouseAdsHandler, with the install prompt.

promo_page() returns the overlay's root, "Promo" (id promo), which stays active and carries the
handler; its "Page" child is what "More Games" shows (InhouseAdsHandler.ShowPage) and Close hides.
The page holds one main slot ("Featured") and two back slots ("Pick 1", "Pick 2"): picture
buttons that stay invisible until the handler fills them; "Nothing Yet" says so until one is
filled, and the "Hint" to tap a game shows instead once one is. Pressing a filled slot enables the
"Install Prompt" canvas; its Install calls UiOpenAd (the store page), Not Now closes it.
In the menu, "All Our Games" opens the maker's page of the store (MenuManager.MoreGames).
"""
from widgets import (ACCENT, BODY_SIZE, CREAM, MUTED, PANEL_SOLID, SMALL_SIZE, button, call, canvas, cover, fill,
                     label, node, panel, portrait, primary_button, rect)

PROMO_ID = "promo"
FEATURED_SIDE = 220
PICK_SIDE = 150
# Portrait screens (1280 units wide): the page grows as far as its width allows, the prompt
# as the menu's dialogs do.
PORTRAIT_PAGE_SCALE = 1.35
PORTRAIT_PROMPT_SCALE = 1.8


def handler(operation, argument=None):
    return call(PROMO_ID, "InhouseAdsHandler", operation, argument)


def show_page_listener():
    """The listener a "More Games" button uses to open the page."""
    return handler("ShowPage")


def picture_slot(name, anchor, pos, side):
    """A picture button the handler fills; invisible until then."""
    return node(name, [rect(anchor, anchor, pos, (side, side)), {"type": "Image", "color": "#ffffff00"},
                       {"type": "Button", "onClick": []}])


def page(opened, developer_page):
    return node("Page", [fill()], [
        cover(),
        portrait(panel("Panel", "MORE GAMES", (900, 520), color=PANEL_SOLID, children=[
            label("Featured Caption", "FEATURED", SMALL_SIZE + 2, (0, 0.5), (0, 0.5), (200, 140), (300, 28), MUTED),
            picture_slot("Featured", (0, 0.5), (200, -10), FEATURED_SIDE),
            label("Picks Caption", "MORE FROM THE RIDGE", SMALL_SIZE + 2, (1, 0.5), (1, 0.5), (-260, 140), (420, 28),
                  MUTED),
            picture_slot("Pick 1", (1, 0.5), (-355, -10), PICK_SIDE),
            picture_slot("Pick 2", (1, 0.5), (-165, -10), PICK_SIDE),
            label("Hint", "Tap a game to see it in the store.", BODY_SIZE, (0.5, 0), (0.5, 0), (0, 110), (700, 30),
                  CREAM),
            label("Nothing Yet", "No games to show right now. Check back later.", BODY_SIZE + 2, (0.5, 0.5),
                  (0.5, 0.5), (0, 20), (700, 40), CREAM),
        ] + close_buttons(developer_page)), PORTRAIT_PAGE_SCALE),
    ], active=opened)


def close_buttons(developer_page):
    if not developer_page:
        return [button("Close", "CLOSE", (0.5, 0), (0, 50), (220, 60), [handler("HidePage")])]
    return [button("All Our Games", "ALL OUR GAMES", (0.5, 0), (-130, 50), (240, 60),
                   [call("menu", "MenuManager", "MoreGames")]),
            button("Close", "CLOSE", (0.5, 0), (130, 50), (240, 60), [handler("HidePage")])]


def install_prompt():
    return canvas("Install Prompt", 40, [
        node("Dialog", [fill()], [
            cover(),
            portrait(panel("Panel", "GET THIS GAME?", (620, 300), color=PANEL_SOLID, children=[
                label("Message", "Opens the game's page in the store.", BODY_SIZE + 2, (0.5, 0.5), (0.5, 0.5),
                      (0, 20), (540, 60), CREAM),
                primary_button("Install", "INSTALL", (0.5, 0), (-140, 60), (240, 68), [handler("UiOpenAd")]),
                button("Not Now", "NOT NOW", (0.5, 0), (140, 60), (240, 68), [handler("CloseInstallPrompt")]),
            ]), PORTRAIT_PROMPT_SCALE),
        ]),
    ], enabled=False)


def installed_check():
    """A package id typed by hand, a Check button and a light: green when it counts as installed."""
    return node("Installed Check", [rect((0, 0), (0, 0), (24, 24), (560, 56), (0, 0)), {"type": "Image",
                                                                                         "color": "#1b1713d0"}], [
        node("Field", [rect((0, 0.5), (0, 0.5), (8, 0), (320, 40), (0, 0.5)), {"type": "Image", "color": "#f3e6d0"},
                       {"type": "InputField", "textComponent": {"ref": PROMO_ID + "/Installed Check/Field/Text"},
                        "placeholder": {"ref": PROMO_ID + "/Installed Check/Field/Placeholder"},
                        "characterLimit": 120}], [
            label("Text", "", BODY_SIZE, (0, 0), (1, 1), (0, 0), (-16, 0), "#07090d", "MiddleLeft"),
            label("Placeholder", "com.maker.app", BODY_SIZE, (0, 0), (1, 1), (0, 0), (-16, 0), MUTED, "MiddleLeft"),
        ]),
        button("Check", "CHECK", (0, 0.5), (410, 0), (140, 40), [handler("UiCheckInstalledApps")], caption_size=20),
        node("Light", [rect((1, 0.5), (1, 0.5), (-20, 0), (24, 24)), {"type": "Image", "color": ACCENT}]),
    ])


def promo_page(opened=False, test_controls=False, developer_page=True, log=False):
    """The overlay root; `opened` shows the page at once, `test_controls` adds the installed check,
    `developer_page` the button to the maker's store page (the menu's), `log` the handler's
    informational lines."""
    base = PROMO_ID + "/Page/Panel/"
    fields = {"type": "InhouseAdsHandler", "LogOn": log,
              "mainAds": [{"ref": base + "Featured"}],
              "backAds": [{"ref": base + "Pick 1"}, {"ref": base + "Pick 2"}],
              "page": {"ref": PROMO_ID + "/Page"},
              "emptyNotice": {"ref": base + "Nothing Yet"},
              "slotsHint": {"ref": base + "Hint"},
              "CnvInstallApp": {"ref": PROMO_ID + "/Install Prompt"}}
    children = [page(opened, developer_page), install_prompt()]
    if test_controls:
        fields["IF_AppName"] = {"ref": PROMO_ID + "/Installed Check/Field"}
        fields["AppInstalledIndicator"] = {"ref": PROMO_ID + "/Installed Check/Light"}
        children.append(installed_check())
    return node("Promo", [fill(), fields], children, id=PROMO_ID)
