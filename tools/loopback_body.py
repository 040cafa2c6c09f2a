"""What the loopback server and its topic modules read alike from a request: the JSON body of
a test-only control path (POST /_something) and the whole numbers its fields carry. It imports
nothing of theirs, so any of them may import it."""

import json


def json_body(body):
    """The JSON object a control body holds. Raises ValueError, naming the fault, when the
    body is no UTF-8 JSON or holds something other than an object; each path answers that
    its own way."""
    try:
        value = json.loads((body or b"").decode("utf-8"))
    except ValueError:   # UnicodeDecodeError is one too
        raise ValueError("the body is not JSON") from None
    if not isinstance(value, dict):
        raise ValueError("the body is not an object")
    return value


def whole(value):
    """A whole number from a form text or a JSON value, a fraction cut off; 0 when it is none."""
    try:
        return int(float(value))
    except (TypeError, ValueError):
        return 0


def whole_or(value, default=0):
    """A whole number written as one (a fraction is no whole number); DEFAULT otherwise."""
    try:
        return int(value)
    except (TypeError, ValueError):
        return default
