#!/usr/bin/env python3
"""Writes the mission HUD prefab and the three mission scenes.

    scripts/mission/build.py            # from the repository root

The HUD (assets/prefabs/mission/hud.json) holds every panel of a mission at 1280x720:
the game-play canvas with its counters and on-screen controls, the level complete,
failed, paused and campaign-completed panels, the radar error panel and the opening
canvas with its skip button. A prefab cannot point at the scene, so the scenes
(assets/scenes/mapN.json) bind the HUD's buttons to the mission controller and the
player through overrides, and point the controller at the HUD's texts and panels.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Dusk palette shared with the loading screen.
INK = "#07090d"
PANEL = "#14110ee8"
PANEL_EDGE = "#e07b2e"
ACCENT = "#f0a446"
CREAM = "#f3e6d0"
MUTED = "#b9a58a"
DANGER = "#e0483a"
CONTROL = "#1b1713b0"
CONTROL_EDGE = "#f0a44660"


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1))


def image(color, **extra):
    return dict({"type": "Image", "color": color}, **extra)


def text(value, size, color=CREAM, align="MiddleCenter", **extra):
    return dict({"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}, **extra)


def node(name, components, children=(), **extra):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def label(name, value, size, anchor_min, anchor_max=None, pos=(0, 0), box=(0, 0), color=CREAM,
          align="MiddleCenter", pivot=(0.5, 0.5)):
    return node(name, [rect(anchor_min, anchor_max, pos, box, pivot), text(value, size, color, align)])


def canvas(name, order, children, enabled=True):
    c = {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order,
         "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}
    if not enabled:
        c["enabled"] = False
    return node(name, [{"type": "RectTransform"}, c], children)


def button(name, caption, anchor, pos, size, extra=(), caption_size=26, color=CONTROL, caption_color=CREAM,
           children=()):
    return node(name, [rect(anchor, anchor, pos, size), image(color), {"type": "Button"}] + list(extra),
                [node("Edge", [rect((0, 0), (1, 0), (0, 0), (0, 3), (0.5, 0)), image(CONTROL_EDGE)]),
                 label("Label", caption, caption_size, (0, 0), (1, 1), color=caption_color)] + list(children))


def panel_button(name, caption, pos, width=230, extra=()):
    return button(name, caption, (0.5, 0.5), pos, (width, 58), extra, 26, "#2a2119f0", ACCENT)


def cover():
    return node("Cover", [fill(), image("#07090dc0")])


def panel(title, title_color, height, children):
    return node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (700, height)), image(PANEL)],
                [node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)), image(title_color)]),
                 label("Title", title, 46, (0, 1), (1, 1), (0, -52), (0, 60), title_color)] + list(children))


def stat_row(name, caption, y):
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (0, y), (520, 40))],
                [label("Caption", caption, 24, (0, 0), (0.6, 1), color=MUTED, align="MiddleLeft"),
                 label("Value", "0", 28, (0.6, 0), (1, 1), color=CREAM, align="MiddleRight")])


def counter(name, caption, x, color):
    return node(name, [rect((0, 1), (0, 1), (x, -38), (150, 56), (0, 0.5)), image(CONTROL)],
                [node("Mark", [rect((0, 0), (0, 1), (0, 0), (6, 0), (0, 0.5)), image(color)]),
                 label("Caption", caption, 16, (0, 0.5), (1, 1), (8, 0), (-16, 0), MUTED, "MiddleLeft"),
                 label("Count", "0", 28, (0, 0), (1, 0.55), (8, 2), (-16, 0), CREAM, "MiddleLeft")])


def game_play_canvas():
    shown = canvas("Game Play Canvas", 100, [
        counter("Zombies", "ZOMBIES LEFT", 24, DANGER),
        counter("Humans", "HUMANS", 186, "#7cc36a"),
        node("Objective", [rect((0, 1), (0, 1), (24, -76), (312, 50), (0, 1)), image("#07090d80")],
             [label("Text", "Keep the humans alive.\nPut every zombie down.", 17, (0, 0), (1, 1), (10, 0), (-20, 0),
                    CREAM, "MiddleLeft")]),
        node("Rounds", [rect((1, 0), (1, 0), (-110, 238), (170, 46)), image(CONTROL)],
             [label("Caption", "ROUNDS", 16, (0, 0), (0.6, 1), (10, 0), (0, 0), MUTED, "MiddleLeft"),
              label("Count", "0", 28, (0.6, 0), (1, 1), (-10, 0), (0, 0), CREAM, "MiddleRight")]),
        button("Pause", "II", (1, 1), (-60, -44), (72, 60), [{"type": "PauseControl"}], 30),
        button("Switch", "SWITCH", (1, 0), (-430, 54), (130, 50), [{"type": "SwitchControl", "firstKeySlot": 1}], 22),
        node("Radar", [rect((1, 0), (1, 0), (-430, 130), (130, 90)), image(CONTROL), {"type": "Button"},
                       {"type": "RadarControl"}, {"type": "RadarButtonFillBar", "fillBar": {"ref": "radarFill"}}],
             [node("Fill", [rect((0, 0), (1, 1)), image("#e07b2e55", imageType="Filled", fillMethod="Vertical",
                                                       fillAmount=0, raycastTarget=False)], id="radarFill"),
              label("Label", "RADAR", 22, (0, 0.45), (1, 1), color=ACCENT),
              label("Count", "0", 26, (0, 0), (1, 0.5), color=CREAM)]),
        button("Move Left", "<", (0, 0), (70, 80), (96, 96), [{"type": "MoveLeftControl"}], 40),
        button("Move Right", ">", (0, 0), (174, 80), (96, 96), [{"type": "MoveRightControl"}], 40),
        label("Keys", "Mouse look  LMB fire  RMB scope  R reload  Q switch  E radar  A/D move  Esc pause", 15,
              (0.5, 0), (0.5, 0), (0, 14), (900, 22), MUTED),
    ])
    # Active only while the game-play HUD is shown: what waits for play to begin watches it.
    shown["children"].append({"name": "In Play", "id": "inPlay", "active": False})
    shown["components"].append({"type": "CompanionCanvases", "companionEntities": [{"ref": "inPlay"}]})
    return shown


# --- ad triggers ---------------------------------------------------------------------------
# The panels come and go by their canvas, so each panel's triggers sit on an entity that
# the canvas keeps active exactly while it is shown (CompanionCanvases): enabling it asks
# for the ad, disabling it ends a banner.

def ad_handler(ad_type, moment, **fields):
    return dict({"type": "AdHandler", "AdType": ad_type, "ActionType": moment}, **fields)


def ad_triggers(handlers, extra=()):
    return node("Ad Triggers", list(handlers) + list(extra), active=False)


def with_ad_triggers(shown, handlers, extra=()):
    """Adds the panel's trigger entity and keeps it active while the canvas is shown."""
    trigger_id = shown["name"].replace(" ", "") + "AdTriggers"
    triggers = ad_triggers(handlers, extra)
    triggers["id"] = trigger_id
    shown["children"].append(triggers)
    shown["components"].append({"type": "CompanionCanvases", "companionEntities": [{"ref": trigger_id}]})
    return shown


def banner_slide(panel_node, panel_id):
    """The panel's banner controller: it slides clear of a top or bottom banner."""
    panel_node["id"] = panel_id
    panel_node["components"].append({"type": "BannerPanelAnimator"})
    return panel_node


def affected_by_banner(panel_id):
    """Listens for the banner only while the panel is shown (on its trigger entity, after the
    banner's own trigger), so a banner of another scene does not move a hidden panel."""
    return {"type": "AffectedByBanner", "myAnimator": {"ref": panel_id}}


def complete_canvas():
    # At mission end an interstitial; the double-cash video button is shown once with the
    # panel (and hides itself when no video is ready), pays through the controller and hides.
    shown = canvas("Level Complete Canvas", 200, [cover(), panel("MISSION COMPLETE", ACCENT, 520, [
        label("Objective", "", 20, (0.5, 1), (0.5, 1), (0, -120), (620, 70), MUTED),
        stat_row("Kills", "Zombies put down", 70),
        stat_row("Headshots", "Headshots", 26),
        stat_row("Secret Box", "Secret box", -18),
        node("Total", [rect((0.5, 0.5), (0.5, 0.5), (0, -72), (520, 50)), image("#e07b2e22")],
             [label("Caption", "TOTAL REWARD", 24, (0, 0), (0.6, 1), (12, 0), (0, 0), ACCENT, "MiddleLeft"),
              label("Value", "0", 34, (0.6, 0), (1, 1), (-12, 0), (0, 0), ACCENT, "MiddleRight")]),
        panel_button("Main Menu", "MAIN MENU", (-130, -210)),
        panel_button("Next", "NEXT", (130, -210)),
        panel_button("Double Reward", "WATCH: DOUBLE CASH", (0, -140), 360,
                     [{"type": "ActiveSwitch"}, ad_handler("Rewarded", "Click")])])], enabled=False)
    shown["children"][1]["children"][-1]["id"] = "doubleReward"
    return with_ad_triggers(shown, [ad_handler("Interstitial", "Enabled")], [
        {"type": "EnableDisableGos", "TargetFunction": "Enabled",
         "EnableDisableObjs": {"EnableGos": [{"ref": "doubleReward"}], "DisableGos": []}}])


def failed_canvas():
    shown = canvas("Level Failed Canvas", 200, [cover(), panel("MISSION FAILED", DANGER, 360, [
        label("Reason", "", 30, (0.5, 0.5), (0.5, 0.5), (0, 30), (620, 60), CREAM),
        label("Hint", "Watch the humans: a stray shot or a slow one costs the mission.", 20, (0.5, 0.5),
              (0.5, 0.5), (0, -20), (620, 40), MUTED),
        panel_button("Main Menu", "MAIN MENU", (-130, -110)),
        panel_button("Restart", "RESTART", (130, -110))])], enabled=False)
    return with_ad_triggers(shown, [ad_handler("Interstitial", "Enabled")])


def paused_canvas():
    # A banner at the top while paused; the panel moves down out of its way.
    shown = canvas("Level Paused Canvas", 200, [cover(), banner_slide(panel("PAUSED", ACCENT, 380, [
        panel_button("Resume", "RESUME", (0, 40), 300, [{"type": "PauseControl"}]),
        panel_button("Restart", "RESTART", (0, -30), 300),
        panel_button("Main Menu", "MAIN MENU", (0, -100), 300)]), "pausedPanel")], enabled=False)
    return with_ad_triggers(shown, [
        ad_handler("Banner", "Enabled", BannerAction="Show", BannerType="Adaptive", BannerPosition="Top"),
        ad_handler("Banner", "Disabled", BannerAction="Hide"),
        affected_by_banner("pausedPanel")])


def campaign_canvas():
    shown = canvas("Campaign Completed Canvas", 210, [cover(), panel("MAP CLEARED", ACCENT, 340, [
        label("Story", "Every level of this map is done. The survivors are safe for one more night; new ground "
              "waits on the next map.", 22, (0.5, 0.5), (0.5, 0.5), (0, 20), (620, 100), CREAM),
        panel_button("Main Menu", "MAIN MENU", (0, -100), 300)])], enabled=False)
    return with_ad_triggers(shown, [ad_handler("Interstitial", "Enabled")])


def radar_error_canvas():
    return canvas("Radar Error Canvas", 300, [node("Radar Error Panel", [fill()], [
        cover(), panel("NO RADAR CELLS", DANGER, 300, [
            label("Text", "You have no radar cells left. Buy more in the store between missions.", 22,
                  (0.5, 0.5), (0.5, 0.5), (0, 10), (620, 80), CREAM),
            panel_button("Close", "CLOSE", (0, -90), 260, [{"type": "SkipControl"}])])], active=False)])


def opening_canvas():
    return canvas("Skip Cinematic Canvas", 150, [
        node("Letterbox Top", [rect((0, 1), (1, 1), (0, 0), (0, 70), (0.5, 1)), image(INK)]),
        node("Letterbox Bottom", [rect((0, 0), (1, 0), (0, 0), (0, 70), (0.5, 0)), image(INK)]),
        node("Briefing", [rect((0, 0), (0, 0), (40, 90), (720, 150), (0, 0)), image("#07090d90"),
                          {"type": "MissionBriefing", "titleText": {"ref": "briefingTitle"},
                           "detailsText": {"ref": "briefingDetails"}}],
             [node("Title", [rect((0, 1), (1, 1), (16, -8), (-32, 46), (0, 1)), text("", 34, ACCENT, "MiddleLeft")],
                   id="briefingTitle"),
              node("Details", [rect((0, 0), (1, 1), (16, 8), (-32, -62), (0, 0)), text("", 20, CREAM, "UpperLeft")],
                   id="briefingDetails")]),
        button("Skip", "SKIP  >", (1, 0), (-110, 110), (170, 60), [{"type": "SkipControl"}], 26),
        label("Skip Key", "Space", 16, (1, 0), (1, 0), (-110, 66), (170, 22), MUTED),
    ])


def hud():
    # A trigger that asks for nothing: created with the HUD, it makes the ads manager and starts
    # its networks when the mission is opened directly, so the panels' ads have loaded by the end.
    ads_start = node("Ads Start", [{"type": "AdHandler", "AdType": "None"}])
    return {"name": "Mission HUD", "children": [
        game_play_canvas(), opening_canvas(), complete_canvas(), failed_canvas(), paused_canvas(),
        campaign_canvas(), radar_error_canvas(), ads_start]}


# --- scenes -------------------------------------------------------------------------------

RIG = "prefabs/player/player_rig.json"

# The failure camera stands this far from the player's feet: above the eye and out past the deck
# toward the action (every map's sniper looks down -Z), so neither the rifle nor the deck's rail
# and posts fill its view of the fallen human.
END_CAMERA_OFFSET = [0, 2.0, -2.5]

MAPS = [
    {"title": "Harrow Valley"},
    {"title": "Frostmere"},
    {"title": "Cinder Refinery"},
]


def listener(target, component, operation):
    return {"target": {"ref": target}, "component": component, "operation": operation}


def on_click(entity, *listeners):
    return {"entity": entity, "component": "Button", "fields": {"onClick": list(listeners)}}


def control(entity, kind, pressed=(), released=()):
    fields = {}
    if pressed:
        fields["onPressed"] = list(pressed)
    if released:
        fields["onReleased"] = list(released)
    return {"entity": entity, "component": kind, "fields": fields}


def hud_overrides():
    gm = lambda op: listener("manager", "GameManager", op)
    gp = "Game Play Canvas/"
    return [
        on_click(gp + "Pause", gm("PuaseLevel")),
        on_click(gp + "Switch", gm("SwitchWeapon")),
        on_click(gp + "Radar", gm("DetectZombies"), listener("hud/" + gp + "Radar", "RadarButtonFillBar", "ClickRadar")),
        control(gp + "Move Left", "MoveLeftControl", [listener("player", "PlayerMove", "MoveLeft")],
                [listener("player", "PlayerMove", "StopMove")]),
        control(gp + "Move Right", "MoveRightControl", [listener("player", "PlayerMove", "MoveRight")],
                [listener("player", "PlayerMove", "StopMove")]),
        {"entity": "Game Play Canvas", "component": "CompanionCanvases",
         "fields": {"companions": [{"ref": "rig/Controls"}] if have(RIG) else []}},
        on_click("Skip Cinematic Canvas/Skip", gm("SkipCenimatic")),
        on_click("Level Complete Canvas/Panel/Main Menu", gm("MainMenu")),
        on_click("Level Complete Canvas/Panel/Next", gm("NextLevel")),
        on_click("Level Failed Canvas/Panel/Main Menu", gm("MainMenu")),
        on_click("Level Failed Canvas/Panel/Restart", gm("RestartLevel")),
        on_click("Level Paused Canvas/Panel/Resume", gm("LevelResume")),
        on_click("Level Paused Canvas/Panel/Restart", gm("RestartLevel")),
        on_click("Level Paused Canvas/Panel/Main Menu", gm("MainMenu")),
        on_click("Campaign Completed Canvas/Panel/Main Menu", gm("MainMenu")),
        on_click("Radar Error Canvas/Radar Error Panel/Panel/Close", gm("CloseRadarErrorPanel")),
        {"entity": "Level Complete Canvas/Panel/Double Reward", "active": False},
        {"entity": "Level Complete Canvas/Panel/Double Reward", "component": "AdHandler",
         "fields": {"RewardEventCallbackFunctions": [
             dict(gm("AddLevelCompleteRewardOnRewardedAd"), argument=0),
             listener("hud/Level Complete Canvas/Panel/Double Reward", "ActiveSwitch", "Hide")]}},
    ]


def game_manager(m):
    h = lambda path: {"ref": "hud/" + path}
    return {"type": "GameManager",
            "showActionCamera": True,
            "Player": {"ref": "player"},
            "gamePlayUI": {
                "LevelCompleteCanvas": h("Level Complete Canvas"),
                "LevelFailedCanvas": h("Level Failed Canvas"),
                "LevelPausedCanvas": h("Level Paused Canvas"),
                "GamePlayCanvas": h("Game Play Canvas"),
                "radarErrorPanel": h("Radar Error Canvas/Radar Error Panel"),
                "bulletCounterText": h("Game Play Canvas/Rounds/Count"),
                "campaignCompletedGUI": h("Campaign Completed Canvas"),
                "scopeButton": {"ref": "rig/Controls/Zoom"} if have(RIG) else None,
                "levelRestartButton": h("Level Failed Canvas/Panel/Restart"),
                "totalRewardText": h("Level Complete Canvas/Panel/Total/Value"),
                "sceretBox": h("Level Complete Canvas/Panel/Secret Box/Value"),
                "levelCompleteZombieCounter": h("Level Complete Canvas/Panel/Kills/Value"),
                "zombieHeadshotText": h("Level Complete Canvas/Panel/Headshots/Value"),
                "missionObjectiveText": h("Level Complete Canvas/Panel/Objective"),
                "radarSkillText": h("Game Play Canvas/Radar/Count"),
                "zombieCounterText": h("Game Play Canvas/Zombies/Count"),
                "humanCounterText": h("Game Play Canvas/Humans/Count"),
                "levelFailedReasonText": h("Level Failed Canvas/Panel/Reason"),
                "rewardedAdButton": h("Level Complete Canvas/Panel/Double Reward")},
            "Cam": {"ref": "rig/Eye" if have(RIG) else "rig"},
            "Bullet": "prefabs/bullet/action_bullet.json" if have("prefabs/bullet/action_bullet.json") else None,
            "cenimaticCam": {"cenimaticCanvas": h("Skip Cinematic Canvas")},
            "sceneLoader": {"loadingCanvas": {"ref": "loading"}, "loadingBar": {"ref": "loading/Bar Frame/Bar Fill"},
                            "loadingText": {"ref": "loading/Percent"}},
            "mapList": "catalogues/maps.json"}


def cinematic(m):
    """The opening flight: the waypoints are the place's own prefab, flown by a camera over the player's."""
    return {"id": "cinematic", "name": "Cinematic Path",
            "components": [{"type": "CameraPath", "camera": {"ref": "cinematic/Cinematic Camera"},
                            "waypointRoot": {"ref": "cinematicWaypoints"}, "travelTime": 1.6, "playOnStart": True},
                           {"type": "CenimaticCameraFinished"}],
            "children": [{"prefab": "prefabs/environments/map%d_cinematic.json" % m, "id": "cinematicWaypoints"},
                         {"name": "Cinematic Camera", "components": [
                             {"type": "Camera", "fieldOfView": 55, "depth": 10, "nearClipPlane": 0.3,
                              "farClipPlane": 1000}]}]}


def scene(m):
    return {"name": "map%d" % m, "entities": [
        {"prefab": "prefabs/environments/map%d.json" % m, "name": "Environment"},
        {"id": "manager", "name": "Game Manager", "components": [game_manager(m)]},
        player(),
        {"prefab": "prefabs/mission/hud.json", "id": "hud", "overrides": hud_overrides()},
        {"prefab": "prefabs/frontend/loading_canvas.json", "id": "loading"},
        {"prefab": "prefabs/frontend/audio_manager.json"},
        {"prefab": "prefabs/frontend/click_sound.json"},
        # One driver for every character: a second would run each character's frame twice.
        {"prefab": "prefabs/characters/character_managers.json", "name": "Character Managers"},
        cinematic(m),
        {"id": "endCamera", "name": "Level End Camera",
         "components": [{"type": "LevelEndCamera", "cenimCamera": {"ref": "endCamera/View"}, "offset": END_CAMERA_OFFSET}],
         "children": [{"name": "View", "components": [
             {"type": "Camera", "fieldOfView": 60, "depth": 20, "nearClipPlane": 0.3, "farClipPlane": 1000}]}]},
        {"name": "Blood Effect", "components": [{"type": "BloodEffect", "bloodEffect": "prefabs/effects/blood_spurt.json"}]},
        {"name": "Ranks Manager", "components": [{"type": "RanksManager"}]},
        {"name": "Bullet Camera Manager", "components": [{"type": "BulletCameraManager"}]},
        {"name": "Chest Box Manager", "components": [{"type": "ChestBoxManager"}]},
    ]}


def have(asset):
    return os.path.exists(os.path.join(ROOT, "assets", asset))


def player():
    """The player: sideways moves on a holder around the rig (the rig is another engineer's prefab)."""
    body = ([{"prefab": RIG, "id": "rig"}] if have(RIG) else
            [{"id": "rig", "name": "Eye", "position": [0, 1.6, 0],
              "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000},
                             {"type": "AudioListener"}]}])
    return {"id": "player", "name": "Player", "components": [{"type": "PlayerMove"}, {"type": "PlayerPosition"}],
            "children": body}


def write(relative, doc):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(doc, out, indent=1)
        out.write("\n")


def main():
    write("assets/prefabs/mission/hud.json", hud())
    for m in range(len(MAPS)):
        write("assets/scenes/map%d.json" % m, scene(m))


if __name__ == "__main__":
    main()
