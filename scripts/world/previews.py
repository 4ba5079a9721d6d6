"""Scenes for looking at a place: from the vantage point and from above. Not in the build list."""

from environment import look_rotation
from looks import write_json


def _camera(name, position, target, fov=60):
    d = [target[i] - position[i] for i in range(3)]
    return {"name": name, "tag": "MainCamera", "position": [round(a, 3) for a in position],
            "rotation": look_rotation(d),
            "components": [{"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.3, "farClipPlane": 1000},
                           {"type": "AudioListener"}]}


def write(assets, place, terrain):
    eye = list(place.vantage_position(terrain))
    eye[1] += 1.65
    views = {
        "vantage": _camera("Vantage Camera", eye, (0, terrain.height(0, -5) + 1, -5)),
        "above": _camera("Above Camera", (0, 120, 95), (0, 0, -5), 55),
    }
    for view, camera in views.items():
        write_json(f"{assets}/scenes/preview_{place.NAME}_{view}.json", {
            "name": f"preview_{place.NAME}_{view}",
            "entities": [{"prefab": f"prefabs/environments/{place.NAME}.json", "name": "Environment"}, camera]})
    # The opening flight, as the mission plays it.
    write_json(f"{assets}/scenes/preview_{place.NAME}_flight.json", {
        "name": f"preview_{place.NAME}_flight",
        "entities": [{"prefab": f"prefabs/environments/{place.NAME}.json", "name": "Environment"},
                     {"prefab": f"prefabs/environments/{place.NAME}_cinematic.json", "id": "flight",
                      "name": "Flight"},
                     dict(_camera("Flight Camera", (0, 60, 0), (0, 0, -5)), id="camera"),
                     {"name": "Cinematic", "components": [{"type": "CameraPath", "camera": {"ref": "camera"},
                                                            "waypointRoot": {"ref": "flight"}}]}]})
    # The map's busiest level running in its place, seen from the deck.
    last = f"prefabs/levels/{place.NAME}_level5.json"
    write_json(f"{assets}/scenes/preview_{place.NAME}_battle.json", {
        "name": f"preview_{place.NAME}_battle",
        "entities": [{"prefab": f"prefabs/environments/{place.NAME}.json", "name": "Environment"},
                     {"prefab": last, "name": "Level"},
                     {"name": "Characters", "components": [{"type": "NPCAIManager"}]},
                     views["vantage"]]})
