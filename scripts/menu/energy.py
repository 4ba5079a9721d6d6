"""The home page's energy widget: one cell per bar, the countdown to the next bar, the
add-energy button (to the store's supplies, where spanky bars are sold), the rewarded-video
button, which pays AdManager's energy reward when its video finishes, and, while the stock
is empty, an "OUT OF ENERGY" prompt over the bars that opens the menu's energy-failed dialog.

energy_widget() fills the slot build.py gives it (380x96 canvas units, top left of Home).
The widget keeps to the slot's left 360 units, clear of the title beside it. Its root carries
EnergyManager and OutOfEnergyPrompt (id energy); AdManager sits on its own child (id
adManager), where rewarded-video listeners reach it (energy_reward_listener()).
"""
from widgets import (ACCENT, BODY_SIZE, BUTTON, CONTROL_EDGE, CREAM, DANGER, MUTED, PANEL, SHADE, SMALL_SIZE, button,
                     call, image, label, node, rect)

HEADING = BODY_SIZE

BARS = 8
ENERGY_REWARD = 2  # bars a finished rewarded video pays (AdManager's energyReward)
WIDTH = 360
CELL = (20, 30)
CELL_STEP = 24
CELLS_LEFT = 16
CELL_EMPTY = "#3a2c22"
CELL_FULL = ACCENT


def cells(name, color):
    """A row of BARS cells, left to right; the filled row's children are the indicators."""
    return node(name, [rect((0, 0), (0, 0), (CELLS_LEFT, 12), (CELL_STEP * BARS, CELL[1]), (0, 0))],
                [node("Cell %d" % (i + 1), [rect((0, 0.5), (0, 0.5), (i * CELL_STEP, 0), CELL, (0, 0.5)),
                                           image(color, raycastTarget=False)])
                 for i in range(BARS)])


def menu_call(operation, argument=None):
    return [call("menu", "MenuManager", operation, argument)]


def energy_reward_listener():
    """The listener that pays AdManager's energy reward for a finished rewarded video."""
    return call("adManager", "AdManager", "RewardedAdCompleteHandler", 0)


VIDEO = "energy/Energy Video"


def rewarded_video():
    """Shows a rewarded video on a click; a finished one pays AdManager's energy reward. The
    button shows only while a video is ready as the menu opens, and only with bars missing.
    A trigger becomes the videos' reward receiver when it is shown, so another offer shown
    since would be paid instead: the click shows this button anew first, to claim the reward."""
    return {"type": "AdHandler", "AdType": "Rewarded", "ActionType": "Click",
            "EventFunctions": [call(VIDEO, "ActiveSwitch", "Hide"), call(VIDEO, "ActiveSwitch", "Show")],
            "RewardEventCallbackFunctions": [energy_reward_listener()]}


def right_aligned(entity):
    entity["components"][0]["pivot"] = [1, 0.5]
    return entity


def out_of_energy_prompt():
    """Over the empty cells while no bar is left: opens the energy-failed dialog."""
    return node("Out Of Energy", [rect((0, 0), (0, 0), (CELLS_LEFT - 4, 8), (CELL_STEP * BARS + 4, CELL[1] + 8), (0, 0)),
                                  image(SHADE), {"type": "Button", "onClick": menu_call("SetEnergyFailedDialog", True)}],
                [node("Edge", [rect((0, 0), (1, 0), (0, 0), (0, 2), (0.5, 0)), image(DANGER, raycastTarget=False)]),
                 label("Label", "OUT OF ENERGY", SMALL_SIZE, (0, 0), (1, 1), (0, 0), (-8, 0), DANGER)],
                active=False)


def energy_widget(open_supplies=()):
    add = right_aligned(button("Add Energy", "+", (1, 0), (-94, 27), (44, 42),
                               menu_call("StoreMenu") + list(open_supplies), caption_size=32, caption_color=ACCENT))
    video = right_aligned(button("Energy Video", "\u25b6 +%d" % ENERGY_REWARD, (1, 0), (-10, 27), (76, 42), (),
                                 caption_size=BODY_SIZE, color=BUTTON, extra=[rewarded_video(), {"type": "ActiveSwitch"}]))
    manager = {"type": "EnergyManager",
               "timerText": {"ref": "energy/Countdown"},
               "fillBarTransform": {"ref": "energy/Bars"},
               "rewardedVideoButton": {"ref": VIDEO},
               "addEnergyButton": {"ref": "energy/Add Energy"}}
    prompt = {"type": "OutOfEnergyPrompt", "prompt": {"ref": "energy/Out Of Energy"}}
    return node("Energy", [rect((0, 0), (0, 1), (0, 0), (WIDTH, 0), (0, 0.5)), image(PANEL), manager, prompt], [
        node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 3), (0.5, 1)), image(CONTROL_EDGE, raycastTarget=False)]),
        label("Heading", "ENERGY", HEADING, (0, 1), (0, 1), (CELLS_LEFT, -10), (160, 30), MUTED, "MiddleLeft",
              (0, 1)),
        label("Countdown", "FULL", BODY_SIZE + 6, (1, 1), (1, 1), (-12, -8), (120, 32), CREAM, "MiddleRight", (1, 1)),
        cells("Slots", CELL_EMPTY),
        cells("Bars", CELL_FULL),
        out_of_energy_prompt(),
        add,
        video,
        node("Ads", [{"type": "AdManager", "energyReward": ENERGY_REWARD}], id="adManager"),
    ], id="energy")
