"""The menu's shared look: the dusk palette and the entity-dict helpers every page module uses.

Every helper returns the same dict form as the scene files (see scripts/mission/build.py):
a node is {"name", "components", "children", ...}; a listener is a SceneEvent entry.
Layout is in canvas units of a 1280x720 reference that always fits the window (the
menu canvas expands to the window around it), so a page laid out in 1280x720 is never cut:
anchor what belongs to an edge to that edge, and the rest to the centre.
"""

# Dusk palette, shared with the mission HUD and the loading screen.
INK = "#07090d"
NIGHT = "#120d1b"
PANEL = "#14110ee8"
PANEL_SOLID = "#17130f"
PANEL_EDGE = "#e07b2e"
ACCENT = "#f0a446"
CREAM = "#f3e6d0"
MUTED = "#b9a58a"
DANGER = "#e0483a"
GOOD = "#7cc36a"
GOLD = "#f2cd4b"
CONTROL = "#1b1713d0"
CONTROL_EDGE = "#f0a44660"
BUTTON = "#2a2119f0"
BUTTON_HOT = "#e07b2e"
SHADE = "#07090dc0"

REFERENCE = (1280, 720)

# Type sizes, in canvas units.
TITLE_SIZE = 64
HEADING_SIZE = 40
BUTTON_SIZE = 26
BODY_SIZE = 20
SMALL_SIZE = 16


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(pad=0):
    """Fills the parent, `pad` units in from every edge."""
    return rect((0, 0), (1, 1), (0, 0), (-2 * pad, -2 * pad))


def image(color, **extra):
    return dict({"type": "Image", "color": color}, **extra)


def sprite_image(sprite, color="#ffffff", **extra):
    return image(color, sprite=sprite, preserveAspect=True, **extra)


def text(value, size, color=CREAM, align="MiddleCenter", **extra):
    return dict({"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}, **extra)


def node(name, components, children=(), **extra):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def label(name, value, size, anchor_min, anchor_max=None, pos=(0, 0), box=(0, 0), color=CREAM,
          align="MiddleCenter", pivot=(0.5, 0.5), **extra):
    return node(name, [rect(anchor_min, anchor_max, pos, box, pivot),
                       text(value, size, color, align, raycastTarget=False)], **extra)


def canvas(name, order, children, enabled=True):
    """A screen-space canvas on the 1280x720 reference, expanded so that reference always fits."""
    c = {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order,
         "scaleMode": "ScaleWithScreenSize", "screenMatchMode": "Expand",
         "referenceResolution": list(REFERENCE), "matchWidthOrHeight": 0.5}
    if not enabled:
        c["enabled"] = False
    return node(name, [{"type": "RectTransform"}, c], children)


def call(target, component, operation, argument=None):
    """One SceneEvent listener: `operation` of `component` on the entity with id `target`."""
    entry = {"target": {"ref": target}, "component": component, "operation": operation}
    if argument is not None:
        entry["argument"] = argument
    return entry


def button(name, caption, anchor, pos, size, on_click=(), caption_size=BUTTON_SIZE, color=BUTTON,
           caption_color=CREAM, extra=(), children=(), **node_extra):
    """A flat button with an amber edge under its caption; `on_click` is its listener list."""
    return node(name, [rect(anchor, anchor, pos, size), image(color),
                       {"type": "Button", "onClick": list(on_click)}] + list(extra),
                [node("Edge", [rect((0, 0), (1, 0), (0, 0), (0, 3), (0.5, 0)), image(CONTROL_EDGE, raycastTarget=False)]),
                 label("Label", caption, caption_size, (0, 0), (1, 1), (0, 0), (-16, 0), caption_color)]
                + list(children), **node_extra)


def primary_button(name, caption, anchor, pos, size=(300, 72), on_click=(), **node_extra):
    """The one call to action of a page: solid amber, dark caption."""
    return button(name, caption, anchor, pos, size, on_click, 32, BUTTON_HOT, INK, **node_extra)


def icon_button(name, glyph, anchor, pos, on_click=(), size=(64, 64), **node_extra):
    """A square button with one glyph (arrows, close, back)."""
    return button(name, glyph, anchor, pos, size, on_click, 34, CONTROL, ACCENT, **node_extra)


def cover(color=SHADE):
    """Dims what is behind an overlay and takes the pointer so nothing under it is pressed."""
    return node("Cover", [fill(), image(color)])


def panel(name, title, size, children, title_color=ACCENT, anchor=(0.5, 0.5), pos=(0, 0), color=PANEL, **node_extra):
    """A framed box with a title along its top edge; children lay out inside it."""
    return node(name, [rect(anchor, anchor, pos, size), image(color)],
                [node("Top Edge", [rect((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)), image(title_color, raycastTarget=False)]),
                 label("Title", title, HEADING_SIZE, (0, 1), (1, 1), (0, -40), (-40, 56), title_color)]
                + list(children), **node_extra)


def portrait(n, scale=1.0, **changes):
    """Gives node `n` a second placement for portrait screens (PortraitLayout): its rect's
    values with `changes` (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) and
    `scale`. In portrait the canvas is 1280 units wide and about 2276 high (9:16), so a
    landscape layout has room to grow and stack."""
    placed = dict(next(c for c in n["components"] if c["type"] == "RectTransform"))
    placed.update(type="PortraitLayout", scale=scale, **changes)
    n["components"].append(placed)
    return n


def dialog_buttons(*buttons, width=220):
    """Buttons along a dialog panel's bottom edge, centred as a row: (name, caption, listeners)."""
    gap = 24
    span = len(buttons) * width + (len(buttons) - 1) * gap
    return [button(name, caption, (0.5, 0), (-span / 2 + width / 2 + i * (width + gap), 56), (width, 60), on_click)
            for i, (name, caption, on_click) in enumerate(buttons)]


def dialog(name, title, message, buttons, size=(640, 320), title_color=ACCENT, active=False, extra=(),
           children=(), portrait_scale=None, **node_extra):
    """A full-screen overlay: a cover and a centred panel with its title, a message and a row of
    buttons along the bottom (see dialog_buttons). Inactive until something shows it. With
    `portrait_scale` the panel grows by that much on portrait screens."""
    body = label("Message", message, BODY_SIZE + 2, (0, 0), (1, 1), (0, 18), (-80, -180), CREAM)
    box = panel("Panel", title, size, [body] + list(children) + list(buttons), title_color, color=PANEL_SOLID)
    if portrait_scale:
        portrait(box, portrait_scale)
    return node(name, [fill()] + list(extra), [cover(), box], active=active, **node_extra)


def page(name, anchor_min, anchor_max, children, **node_extra):
    """One page of the sliding container: a full-container rect at the given place."""
    return node(name, [rect(anchor_min, anchor_max)], children, **node_extra)
