"""Drives the web page in headless Firefox ESR over WebDriver BiDi, Firefox's own remote protocol.

The same small client as for Chromium (browser.py), the standard library only: the site is
served from 127.0.0.1 on a free port, Firefox is started with a fresh profile and its BiDi
server on a free port, and one WebSocket carries the protocol. The page it gives has the
methods of browser.Page that the tests use: open, evaluate, type, screen, wait_screen, close.
"""

import base64
import json
import os
import re
import shutil
import subprocess

from harness.browser import ALT, CTRL, META, SHIFT, Page, WebSocket, browser_env
from harness.waiting import wait_for

# WebDriver's code points for the keys that have no character of their own.
NAMED_KEYS = {
    "Esc": "\ue00c", "Enter": "\ue007", "Space": " ", "Up": "\ue013", "Down": "\ue015",
    "Left": "\ue012", "Right": "\ue014", "PgUp": "\ue00e", "PgDn": "\ue00f",
    "Home": "\ue011", "Tab": "\ue004",
}
for n in range(1, 13):
    NAMED_KEYS[f"F{n}"] = chr(0xE031 + n - 1)
MODIFIER_KEYS = ((SHIFT, "\ue008"), (CTRL, "\ue009"), (ALT, "\ue00a"), (META, "\ue03d"))

# A quiet profile: no first-run pages, no updates, no reports.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.update.enabled": False,
    "extensions.update.enabled": False,
    "media.autoplay.default": 0,
}


def firefox_binary():
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Firefox found (scripts/install-deps.sh installs firefox-esr)")


def key_value(token):
    if token in NAMED_KEYS:
        return NAMED_KEYS[token]
    if len(token) == 1 and token.isalnum():
        return token
    raise ValueError(f"no key {token!r}")


class FirefoxPage(Page):
    """One tab of a fresh headless Firefox showing the site."""

    def __init__(self, site, screens, desktop=None):  # noqa: super().__init__ starts Chromium
        profile = self._serve(site, screens, "sommen-firefox-")
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        log = os.path.join(self.temp, "firefox.log")
        # Its own home, so that nothing is left in the user's; in a process group of its own,
        # so that its helpers end with it.
        # On a desktop (browser.Page), its window shown there.
        env = {**browser_env(self.temp, desktop), "MOZ_CRASHREPORTER_DISABLE": "1"}
        if desktop is None:
            env["MOZ_HEADLESS"] = "1"
        with open(log, "w") as out:
            self.browser = subprocess.Popen(
                [firefox_binary(), *([] if desktop else ["--headless"]), "--no-remote",
                 "--profile", profile,
                 "--remote-debugging-port=0", "--width=1024", "--height=768", "about:blank"],
                stdout=out, stderr=out, env=env, start_new_session=True)
        address = wait_for("Firefox's WebDriver BiDi address", lambda: re.search(
            r"WebDriver BiDi listening on (ws://\S+)", open(log, encoding="utf-8",
                                                           errors="replace").read()), 60)
        self.ws = WebSocket(address.group(1) + "/session")
        self.next_id = 0
        self.events = []
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]

    # WebDriver BiDi's words for a failed call and for an event.
    @staticmethod
    def _error(message):
        if message.get("type") == "error":
            return f"{message.get('error')}: {message.get('message')}"
        return None

    @staticmethod
    def _is_event(message):
        return message.get("type") == "event"

    def evaluate(self, expression):
        # The value crosses as JSON text: BiDi's own form of values needs no decoding then.
        result = self.call("script.evaluate", target={"context": self.context},
                           awaitPromise=True, resultOwnership="none",
                           expression=f"(async () => JSON.stringify(await ({expression})))()")
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def visit(self, path=""):
        self.call("browsingContext.navigate", context=self.context, url=self.url + path,
                  wait="interactive")

    def open(self, path=""):
        self.call("browsingContext.navigate", context=self.context, url=self.url + path,
                  wait="complete")
        wait_for("the first frame", lambda: self.evaluate(
            "!!(window.sommenRaster && window.sommenRaster.firstFrame)"))

    def type(self, token, modifiers=0):
        held = [value for bit, value in MODIFIER_KEYS if modifiers & bit]
        key = key_value(token)
        actions = ([{"type": "keyDown", "value": v} for v in held] +
                   [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}] +
                   [{"type": "keyUp", "value": v} for v in reversed(held)])
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def click(self, x, y):
        """The mouse's left button pressed and released at x, y of the viewport."""
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y),
                         "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}])

    def screenshot(self, path):
        shot = self.call("browsingContext.captureScreenshot", context=self.context)
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        try:
            self.call("session.end")
        except (OSError, RuntimeError, AttributeError):
            pass
        super().close()
