"""The "presave" of a base save: a JSON array of the requests the client ran before it
saved, which the loopback server and its topic modules read alike."""

import json


def presave_requests(text):
    """The requests (JSON objects) of a save's "presave" array, in order; none when the
    text is empty, no JSON or no array."""
    try:
        requests = json.loads(text) if text else []
    except ValueError:
        return []
    if not isinstance(requests, list):
        return []
    return [r for r in requests if isinstance(r, dict)]
