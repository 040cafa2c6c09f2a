"""The loopback server's check of the army's entries in a base save's "resourcevalidation".

The save carries the log as a JSON array of texts "KIND,R1,R2,R3,DETAIL", DETAIL a JSON
object. Kind 7 (units put into production) carries the amounts charged as negative
numbers, kind 3 (units disbanded or cancelled) the amounts refunded; the detail of both
names the unit "type", its "level" and the "count". Each such entry must equal count x the
unit's production cost at that level in the server's own configuration ("productionCostR1"
to "productionCostR3" at index level - 1, the last entry for a level beyond the list); a
save with one that does not is refused with code 4, and nothing of it is applied.
"""

import json

from loopback_body import whole_or

KIND_CANCEL_UNITS = 3
KIND_PRODUCE_UNITS = 7
COST_LISTS = ("productionCostR1", "productionCostR2", "productionCostR3")


def parse(validation_text):
    """The entries of a "resourcevalidation" text as (kind, [r1, r2, r3], detail) in order;
    None when the text is not such a list."""
    if not validation_text:
        return []
    try:
        texts = json.loads(validation_text)
    except ValueError:
        return None
    if not isinstance(texts, list):
        return None
    entries = []
    for text in texts:
        if not isinstance(text, str):
            return None
        parts = text.split(",", 4)
        if len(parts) < 5:
            return None
        try:
            detail = json.loads(parts[4])
        except ValueError:
            return None
        if not isinstance(detail, dict):
            return None
        entries.append((whole_or(parts[0]), [whole_or(p) for p in parts[1:4]], detail))
    return entries


def _item(config_text, unit_type):
    try:
        configs = json.loads(config_text).get("configs", [])
    except (ValueError, AttributeError):
        return None
    for item in configs:
        if isinstance(item, dict) and whole_or(item.get("id"), None) == unit_type:
            return item
    return None


def unit_cost(config_text, unit_type, level):
    """The production cost [r1, r2, r3] of one unit at the level; None for an unknown unit."""
    item = _item(config_text, unit_type)
    if item is None:
        return None
    cost = []
    for name in COST_LISTS:
        values = item.get(name, [])
        if not isinstance(values, list):
            values = [values]
        if not values:
            cost.append(0)
            continue
        index = max(0, min(level, len(values)) - 1)
        cost.append(whole_or(values[index]))
    return cost


def misfit(validation_text, config_text):
    """Why the army's entries of a save do not add up, or None when they do."""
    entries = parse(validation_text)
    if entries is None:
        return "the resource validation is not a list of entries"
    for kind, amounts, detail in entries:
        if kind not in (KIND_CANCEL_UNITS, KIND_PRODUCE_UNITS):
            continue
        unit_type = whole_or(detail.get("type"))
        count = whole_or(detail.get("count"))
        cost = unit_cost(config_text, unit_type, whole_or(detail.get("level"), 1))
        if cost is None:
            return "kind %d names the unknown unit %d" % (kind, unit_type)
        sign = -1 if kind == KIND_PRODUCE_UNITS else 1
        expected = [sign * count * part for part in cost]
        if amounts != expected:
            return "kind %d of %d x unit %d carries %s, the server's cost is %s" % (
                kind, count, unit_type, amounts, expected)
    return None


def matches(validation_texts, kind, wanted):
    """Whether one entry of the texts has the kind and every detail member of wanted
    (compared as text)."""
    for text in validation_texts:
        for entry_kind, _, detail in parse(text) or []:
            if entry_kind != kind:
                continue
            if all(str(detail.get(name)) == value for name, value in wanted.items()):
                return True
    return False
