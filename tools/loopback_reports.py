"""The battle reports of the loopback server: battle_log/load.

battle_log/load {"userid"} answers {"code": 0, "logs": [...]}, the battles that user
defended, newest first. Each report is built from the attack saves the server applied to
the defender's base (kept there under "attacks", one record per save with its "battle"
id and the save's "time"):

  "lid"  the battle id, which is also its replay id      "bt"  1, an attack by a player
  "n", "l", "un", "f"  the attacker's name, level, union name and flag
  "st", "d"  the stars and destruction of the battle's last save
  "hn", "ahn"  the honour lost and the attacker's honour (0 here)
  "r1".."r5"  the loot the saves carried, as negative amounts (lost by the defender)
  "lt"  the time of the battle's last save       "hr"  1 when a recording is stored
  "r"  0 (revenge possible)   "a"  0 (the attacker's base may be attacked)
  "al"  the attacker's lost units, "hero:unit:deployed:dead" entries joined by ","

A seed may add the losses of world-map villages as the base's "village_losses" (records
as they are answered, "bt" 2); they are listed after the attacks, in the seed's order.
"""

import json

from loopback_body import whole_or


def _members(text):
    """A save member sent as JSON text (or already decoded); {} when it does not read."""
    if isinstance(text, dict):
        return text
    try:
        value = json.loads(text)
    except (TypeError, ValueError):
        return {}
    return value if isinstance(value, dict) else {}


def _lost_units(text):
    """The save's "attacker_lost" ("hero,unit,deployed,dead" groups in one list) as entries."""
    numbers = [part for part in str(text or "").split(",") if part != ""]
    groups = [numbers[i:i + 4] for i in range(0, len(numbers) - len(numbers) % 4, 4)]
    return ",".join(":".join(group) for group in groups)


def battle_log_load(state, fields):
    """The reports of the user's defences, newest first (state: the server's store)."""
    userid = whole_or(fields.get("userid"))
    base = state.bases.get(userid, {})
    by_battle = {}
    for save in base.get("attacks", []):
        if isinstance(save, dict):
            by_battle.setdefault(whole_or(save.get("battle")), []).append(save)
    players = {p["userid"]: p for p in state.players.values()}
    logs = []
    for battle_id in sorted(by_battle, reverse=True):
        saves = by_battle[battle_id]
        last = saves[-1]
        attacker = players.get(whole_or(last.get("attackeruserid")), {})
        attacker_base = state.bases.get(whole_or(last.get("attackeruserid")), {})
        report = {"lid": battle_id, "bt": 1, "n": attacker.get("name", ""), "l": whole_or(attacker_base.get("level"), 1),
                  "un": "", "f": 0, "st": whole_or(last.get("star")), "d": whole_or(last.get("damage")),
                  "hn": 0, "ahn": 0, "lt": whole_or(last.get("time")), "r": 0, "a": 0}
        for key in ("r1", "r2", "r3", "r4", "r5"):
            report[key] = -sum(whole_or(_members(save.get("attackloot", "{}")).get(key)) for save in saves)
        battle = state.battles.get(battle_id)
        report["hr"] = 1 if battle is not None and battle["recording"].size > 0 else 0
        lost = [save for save in saves if save.get("attacker_lost")]
        report["al"] = _lost_units(lost[-1]["attacker_lost"]) if lost else ""
        logs.append(report)
    for village in base.get("village_losses", []):
        if isinstance(village, dict):
            logs.append(dict(village, bt=2))
    return {"code": 0, "logs": logs}
