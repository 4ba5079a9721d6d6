"""The opening flight of each place: waypoints that circle in high over the far side of the action,
sweep down one flank and settle just behind the sniper's shoulder, each looking at the action."""

import math

from environment import look_rotation
from looks import write_json
from parts import node

WAYPOINTS = 8
# Seconds to reach each waypoint from the one before: brisk while high and far, slower as it settles (8.3 s).
TRAVEL_TIMES = [0.0, 1.0, 1.1, 1.2, 1.2, 1.2, 1.2, 1.4]


def flight_seconds():
    return sum(TRAVEL_TIMES)


def flight(place, terrain):
    feet = place.vantage_position(terrain)
    eye = (feet[0], feet[1] + 1.65, feet[2])
    centre = (0.0, terrain.height(0, place.LOOK_AT_Z) + 2.0, place.LOOK_AT_Z)
    end_angle = math.atan2(eye[2] - centre[2], eye[0] - centre[0])
    end_radius = math.hypot(eye[0] - centre[0], eye[2] - centre[2]) - 3.0  # just ahead of the deck
    start_angle = end_angle + math.radians(205)  # a little past the far side, coming round the west flank
    points = []
    for k in range(WAYPOINTS):
        t = k / (WAYPOINTS - 1)
        ease = t * t * (3 - 2 * t)
        angle = start_angle + (end_angle - start_angle) * ease
        radius = 95 + (end_radius - 95) * ease
        x = centre[0] + radius * math.cos(angle)
        z = centre[2] + radius * math.sin(angle)
        y = max(terrain.height(x, z) + 12, 42 + (eye[1] + 1.0 - 42) * ease)
        target = centre if k < WAYPOINTS - 1 else (centre[0], centre[1] - 1.0, centre[2])
        points.append(node(f"Waypoint {k}", (x, y, z), look_rotation([target[i] - (x, y, z)[i] for i in range(3)]),
                           components=[{"type": "CameraPathWaypoint", "travelTime": TRAVEL_TIMES[k]}]))
    return node(f"{place.NAME} Cinematic Path", children=points)


def write_cinematic(assets, place, terrain):
    write_json(f"{assets}/prefabs/environments/{place.NAME}_cinematic.json", flight(place, terrain))
