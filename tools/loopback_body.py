"""The JSON body of a test-only control path (POST /_something), which the loopback server
and its topic modules read alike. It imports nothing of theirs, so any of them may import it."""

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
