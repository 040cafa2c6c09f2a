"""Bases the loopback server stores of its own: a new player's home and the opponents' forts.

A new player's home: at user/create (the tutorial's end) the server keeps the base the new
player was given, 67 buildings of which most are debris (types 1000 to 1999), the stocks
r1 10000 and r2 5000, and no credits; the first save after the tutorial brings their
positions as the player left them. loopback_server.py calls new_player_home(base).

The opponents: loopback_server.py calls furnish() on the first stored form of an opponent's
base (made by loopback_worldmap.opponent_base) before it keeps it. A player fort ("bt" 1) of any
generation is held by a small defended base of this server's own: a base centre in the
middle, a power plant, a metal factory and a metal store beside it, a machine-gun tower and
a mortar tower in front, all of level 1, and the fort's lootable resources in stock
(rr1, rr2, rr3 of its record). A computer fort ("bt" 2) and a base already furnished are
left as they are, so that the attack saves change what was stored.

The device "fort_owner" signs in as the owner of fort 31's base of the first generation
(user and base 50031), so that a script sees what the attacks left of it.

Each building record is {"id", "t", "l", "x", "y"} on the base's grid of 40-point cells.
"""

import copy

from loopback_worldmap import opponent_of

# The devices that sign in as a fort's owner, and the user (and base) id they get.
FORT_OWNERS = {"fort_owner": 50031}

# id:type:level:cell x:cell y of the new player's home
NEW_PLAYER_HOME = (
    "1:1106:20:0:0; 2:1001:20:3:1; 3:1023:20:0:3; 4:1105:20:5:0; 5:1107:19:0:11; 6:1101:19:2:9; "
    "7:1109:12:10:0; 8:1103:18:5:5; 9:1011:19:1:13; 10:1021:17:0:18; 11:1011:12:15:0; "
    "12:1111:12:11:5; 13:1014:11:20:0; 14:1102:18:6:11; 15:1020:13:13:10; 16:1027:11:20:3; "
    "17:1019:10:23:0; 18:1109:17:1:20; 19:1014:11:17:7; 20:1030:14:6:19; 21:1025:14:9:17; "
    "22:1106:17:0:26; 23:1008:13:12:14; 24:1008:10:21:6; 25:1007:17:3:25; 26:1027:14:8:22; "
    "27:1003:13:17:13; 28:1027:4:28:2; 29:1110:16:0:29; 30:1106:4:31:1; 31:1001:14:11:22; "
    "32:1021:13:17:16; 33:1013:14:7:25; 34:1109:13:13:18; 35:60:1:36:0; 36:1111:16:5:29; "
    "37:1104:16:0:34; 38:1026:4:34:3; 39:63:1:38:0; 40:62:1:36:2; 41:1003:14:14:23; "
    "42:1020:14:13:26; 43:61:1:38:2; 44:1107:15:9:31; 45:1010:16:5:33; 46:2:1:27:12; "
    "47:1015:15:11:29; 48:1028:16:5:38; 49:1:1:32:10; 50:1026:16:7:38; 51:14:1:25:18; "
    "52:1022:15:10:33; 53:1014:9:18:28; 54:1029:15:15:31; 55:1014:15:15:33; 56:1027:9:18:30; "
    "57:1020:15:13:38; 58:1006:15:15:35; 59:1013:8:21:31; 60:1009:5:25:28; 61:1007:8:19:35; "
    "62:1021:7:25:33; 63:6:1:31:26; 64:1012:6:27:32; 65:1027:7:25:36; 66:1026:7:28:36; "
    "67:1004:6:31:36 "
)

# id, building type, cell x, cell y
RIVAL_BUILDINGS = [
    (1, 14, 18, 18),   # base centre
    (2, 6, 13, 18),    # power plant
    (3, 1, 23, 18),    # metal factory
    (4, 3, 18, 23),    # metal store
    (5, 54, 18, 13),   # machine-gun tower
    (6, 53, 23, 23),   # mortar tower
]


def rival_buildings():
    return [{"id": i, "t": t, "l": 1, "x": x, "y": y} for i, t, x, y in RIVAL_BUILDINGS]


def furnish(base):
    """The opponent's base with its buildings and stock, when it is a player fort's and
    still empty; any other base (or None) unchanged."""
    if base is None or base.get("buildingdata"):
        return base
    record = opponent_of(base.get("baseid", 0))
    if record is None or record["bt"] != 1:
        return base
    base = copy.deepcopy(base)
    base["buildingdata"] = rival_buildings()
    base["resources"] = {"r1": record["rr1"], "r2": record["rr2"], "r3": record["rr3"], "r4": 0, "r5": 0}
    return base


def new_player_home(base):
    """The stored base made the new player's home: its buildings and stocks replaced."""
    buildings = []
    for entry in NEW_PLAYER_HOME.split(";"):
        i, t, l, x, y = (int(v) for v in entry.strip().split(":"))
        buildings.append({"id": i, "t": t, "l": l, "x": x, "y": y})
    base["buildingdata"] = buildings
    base["resources"] = {"r1": 10000, "r2": 5000, "r3": 0, "r4": 0, "r5": 0}
    return base


def fort_owner_of(puid):
    """The user id of the fort owner a device signs in as, or None for any other device."""
    return FORT_OWNERS.get(puid)
