"""The level prefabs: the player's spawn on the vantage deck, humans standing or walking short paths,
the enemies that hunt them (placed where the sniper sees them, 40 to 90 m out, far enough from their
human to give the player time), enemy health from the catalogue, and the reward chest's spots."""

import json
import math
import os
import random

from cinematics import flight_seconds
from environment import look_rotation
from looks import write_json
from parts import node

BOSS = "zombie_brute"
BOSS_HEALTH_FACTOR = 2.0
HEALTH_BASE = 20
EYE_HEIGHT = 1.65
CHEST_HEIGHT = 1.2
CHEST_PREFAB = "prefabs/chest/reward_chest.json"
# The first level of the first map teaches the game: markers over the enemies, instruction panels.
TUTORIAL_PREFAB = "prefabs/frontend/tutorial.json"
# Seconds every character waits on top of its authored start delay.
ADDED_START_DELAY = 3.0
# On the tutorial level the zombies stand where the player first finds them for half a minute after
# the opening, long enough to read the panels and try the scope, then leave ten seconds apart.
TUTORIAL_FIRST_LEAVE = 30.0
TUTORIAL_GAP = 10.0


def character(kind):
    return f"prefabs/characters/{kind}.json"


class Site:
    """Where a human waits: standing at `at`, or walking `path` (the first point is where it starts)."""

    def __init__(self, name, at, path=None):
        self.name = name
        self.at = at
        self.path = path or []


class LevelMaker:
    def __init__(self, assets, place, terrain, environment, blockers, catalogue):
        self.place = place
        self.terrain = terrain
        self.blockers = blockers
        self.catalogue = catalogue
        self.chest_exists = os.path.exists(f"{assets}/{CHEST_PREFAB}")
        self.starter = json.load(open(f"{assets}/catalogues/primary_weapons.json"))["weapons"][0]
        feet = place.vantage_position(terrain)
        self.feet = feet
        self.eye = (feet[0], feet[1] + EYE_HEIGHT, feet[2])
        x0, z0, x1, z1 = place.WALK_REGION
        self.spots = [(x, z) for x in range(int(x0) + 4, int(x1) - 3, 3) for z in range(int(z0) + 4, int(z1) - 3, 3)
                      if blockers.free(x, z, 1.2)]

    def ground(self, x, z):
        return self.terrain.height(x, z)

    def distance_from_eye(self, x, z):
        y = self.ground(x, z) + CHEST_HEIGHT
        return math.dist(self.eye, (x, y, z))

    def seen(self, x, z):
        return self.blockers.visible(self.eye, (x, self.ground(x, z) + CHEST_HEIGHT, z), self.terrain)

    def in_range(self, x, z, low=42.0, high=88.0):
        return low <= self.distance_from_eye(x, z) <= high

    def fits(self, x, z):
        return self.in_range(x, z, 38, 90) and self.blockers.free(x, z, 0.6) and self.seen(x, z)

    def settle(self, x, z, what):
        """The authored spot, or the nearest one within 4 m the eye sees and nothing stands on."""
        for radius in (0, 1, 2, 3, 4):
            for k in range(max(1, radius * 8)):
                a = math.tau * k / max(1, radius * 8)
                px, pz = x + radius * math.cos(a), z + radius * math.sin(a)
                if self.fits(px, pz):
                    return (round(px, 2), round(pz, 2))
        raise SystemExit(f"{self.place.NAME} {what}: no spot near {(x, z)} in sight, in range and clear")

    def build(self, index):
        level = self.catalogue["mapLevels"][index]
        rng = random.Random(1000 * self.place.NUMBER + index)
        sites = self.place.level_sites(index)
        for site in sites:
            site.path = [self.settle(x, z, f"level {index} {site.name}") for x, z in site.path]
            site.at = site.path[0] if site.path else self.settle(*site.at, f"level {index} {site.name}")
        humans, paths = [], []
        for k, site in enumerate(sites):
            humans.append(self.human(k, site, rng))
            if site.path:
                paths.append(self.path(k, site))
        enemies = self.enemies(level, sites, rng, index)
        children = [
            self.spawn(),
            node("Humans", children=humans),
            node("Paths", children=paths),
            node("Enemies", children=enemies),
            self.chest_spots(sites, rng),
        ]
        if self.is_tutorial(index):
            children.append({"prefab": TUTORIAL_PREFAB})
        return node(level["levelTitle"], children=children)

    def is_tutorial(self, index):
        return self.place.NUMBER == 0 and index == 0

    def spawn(self):
        look = (0 - self.feet[0], 0, self.place.LOOK_AT_Z - self.feet[2])
        yaw = look_rotation(look)[1]
        return node("PlayerSpawn", self.feet, (0, yaw, 0))

    def human(self, k, site, rng):
        x, z = site.at
        facing = site.path[1] if len(site.path) > 1 else (self.feet[0], self.feet[2])
        yaw = look_rotation((facing[0] - x, 0, facing[1] - z))[1]
        fields = {"isEnemy": False, "moveOnPath": bool(site.path)}
        if site.path:
            fields["wayPointManager"] = {"ref": f"path{k}"}
        e = {"prefab": character(self.place.HUMAN_KINDS[k % len(self.place.HUMAN_KINDS)]), "id": f"human{k}",
             "name": site.name, "position": [round(x, 2), round(self.ground(x, z), 3), round(z, 2)],
             "rotation": [0, yaw, 0], "overrides": [{"component": "NPCAI", "fields": fields}]}
        return e

    def path(self, k, site):
        points = [node(f"Waypoint {i}", (x, self.ground(x, z), z)) for i, (x, z) in enumerate(site.path[1:])]
        e = node(f"Path {site.name}", children=points)
        e["id"] = f"path{k}"
        return e

    def enemy_spots(self, count, sites, rng):
        """Spots the eye sees, in range, 18 to 34 m from the human they go for, spread out."""
        chosen = []
        order = self.spots[:]
        rng.shuffle(order)
        for round_ in range(2):
            low, high = (18.0, 34.0) if round_ == 0 else (15.0, 40.0)
            for x, z in order:
                if len(chosen) >= count:
                    break
                target = len(chosen) % len(sites)
                hx, hz = sites[target].at
                d = math.hypot(x - hx, z - hz)
                if not (low <= d <= high) or not self.in_range(x, z):
                    continue
                if any(math.hypot(x - cx, z - cz) < 3.5 for cx, cz, _ in chosen):
                    continue
                if any(math.hypot(x - s.at[0], z - s.at[1]) < low for s in sites):
                    continue
                if not self.seen(x, z):
                    continue
                chosen.append((x, z, target))
        if len(chosen) < count:
            raise SystemExit(f"{self.place.NAME}: only {len(chosen)} of {count} enemy spots fit")
        return chosen

    def kill_seconds(self, health):
        """How long the starting rifle takes to put down one enemy: its shots, the reloads between
        them and a second to aim."""
        rifle = self.starter
        shots = math.ceil(health / rifle["currentPower"])
        reloads = (shots - 1) // rifle["currentCapcity"]
        return 1.0 + (shots - 1) * rifle["fireRate"] + reloads * rifle["reloadTime"]

    def enemies(self, level, sites, rng, index):
        count = level["requiredZombies"]
        # The level's increment over a base the starting rifle takes two shots for: upgrades make it one.
        health = HEALTH_BASE + level["zombieHealthIncrement"]
        spots = self.enemy_spots(count, sites, rng)
        # The nearest go last, so the first seconds are for the far ones the player can line up.
        spots.sort(key=lambda s: -math.hypot(s[0] - sites[s[2]].at[0], s[1] - sites[s[2]].at[1]))
        # Enemies leave one after another about as fast as the starting rifle can stop them (walking
        # to their human takes them 9 s or more on top); the brute leaves last.
        gap = max(2.0, 0.8 * self.kill_seconds(health))
        # The first leaves as the opening flight ends, so watching it costs the player nothing.
        first = max(0.0, flight_seconds() - ADDED_START_DELAY)
        if self.is_tutorial(index):
            first, gap = TUTORIAL_FIRST_LEAVE, TUTORIAL_GAP
        animals = round(count * self.place.ANIMAL_SHARE) if index > 0 else 0
        animal_slots = set(range(1, count, max(1, count // max(animals, 1))))
        animal_slots = set(sorted(animal_slots)[:animals])
        out = []
        for i, (x, z, target) in enumerate(spots):
            if i in animal_slots:
                kind = self.place.ANIMAL_KINDS[len(out) % len(self.place.ANIMAL_KINDS)]
                start = "Idle"
            elif index in self.place.BOSS_LEVELS and i == len(spots) - 1:
                kind, start = BOSS, "Scream"
            else:
                kind = self.place.ZOMBIE_KINDS[0] if rng.random() < 0.8 else rng.choice(self.place.ZOMBIE_KINDS)
                start = rng.choice(["Eating", "Idle"] if self.is_tutorial(index) else ["None", "None", "Eating", "Idle"])
            hx, hz = sites[target].at
            yaw = look_rotation((hx - x, 0, hz - z))[1]
            fields = {"actualTarget": {"ref": f"human{target}"}, "startAnimation": start,
                      "startDelay": round(first + i * gap + rng.uniform(0, 1.0), 2)}
            enemy_health = round(health * BOSS_HEALTH_FACTOR) if kind == BOSS else health
            out.append({"prefab": character(kind), "name": f"{kind.replace('_', ' ').title()} {i + 1}",
                        "position": [round(x, 2), round(self.ground(x, z), 3), round(z, 2)],
                        "rotation": [0, yaw, 0],
                        "overrides": [{"component": "NPCAI", "fields": fields},
                                      {"component": "NPCHealth", "fields": {"npc": {"health": enemy_health}}}]})
        return out

    def chest_spots(self, sites, rng):
        far = [(x, z) for x, z in self.spots if self.in_range(x, z, 45, 80) and self.seen(x, z)
               and all(math.hypot(x - s.at[0], z - s.at[1]) > 10 for s in sites)]
        rng.shuffle(far)
        picked = []
        for x, z in far:
            if all(math.hypot(x - px, z - pz) > 15 for px, pz in picked):
                picked.append((x, z))
            if len(picked) == 3:
                break
        points = [node(f"Chest Spot {i}", (x, self.ground(x, z), z)) for i, (x, z) in enumerate(picked)]
        # The manager places the chest at one of the spots; until the chest itself exists the spots wait for it.
        manager = [{"type": "ChestBoxManager", "chestBox": CHEST_PREFAB}] if self.chest_exists else None
        return node("Reward Chest", components=manager, children=points)


def write_levels(assets, place, terrain, environment, blockers):
    catalogue = json.load(open(f"{assets}/catalogues/maps/{place.CATALOGUE}.json"))
    maker = LevelMaker(assets, place, terrain, environment, blockers, catalogue)
    for index in range(len(catalogue["mapLevels"])):
        write_json(f"{assets}/prefabs/levels/{place.NAME}_level{index}.json", maker.build(index))
