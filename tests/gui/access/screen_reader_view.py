#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of cardeon's main window, read through AT-SPI on a real X display.

    screen_reader_view.py CARDEON

Starts its own Xvfb and D-Bus session (so it needs no desktop), runs the program in each case of
the table below and checks the accessible tree: words of the interface's language for every
control, never an internal name; the page counter's text; the Title list's name and current
entry; the knobs' volume in percent; the lamp's state; and a language chosen in the settings menu
taking effect at once.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

DECK = "Greetings,Morning,Good morning.,おはようございます。,\nTravel,Station,Where is the station?,駅はどこですか。,\n" \
       "Hotel,Check-in,I have a reservation.,予約しています。,\n"

# The design names of the main window's controls: a screen reader must never say one of them.
INTERNAL_NAMES = {
    "TitleLabel", "TitleCombo", "SubTitleLabel", "SubTitleEdit", "FirstLabel", "FirstEdit", "SecondLabel",
    "SecondEdit", "MemoLabel", "MemoEdit", "FlipCaption", "SpeakCaption", "LessonCaption", "PauseButton",
    "StopButton", "SpeakFirstButton", "SpeakSecondButton", "NextButton", "PrevButton", "RandomPageButton",
    "DisplayButton", "NormalLessonButton", "RandomLessonButton", "FirstPageButton", "LastPageButton", "MuteButton",
    "TopRule", "SideRule", "BottomRule", "StatusBar", "PageCounter", "StatusPart1", "StatusPart2",
    "MasterTrackbar", "WaveTrackbar", "MasterCaption", "WaveCaption", "IndicatorLamp", "MouthView", "MainWindow",
}

# What each language calls a few controls: (role, name) pairs that must be in the window.
EXPECTED = {
    "ja": {
        "buttons": ["一時停止／再開", "ストップ", "1st Languageを読み上げる", "次のページに移動する", "前のページに移動する",
                    "最初のページに移動する", "最後のページに移動する", "ページのランダム選択", "音声ON/OFF",
                    "1st Language用のVoiceを設定する", "2nd Language用のVoiceを設定する"],
        "title": "Title",
        "fields": ["SubTitle", "1st Language", "2nd Language", "Memorandum"],
        "master": "マスター音量",
        "wave": "ウェーブ音量",
        "lamp": "読み上げランプ",
        "idle": "待機中",
        "menus": ["ファイル(F)", "ページ操作(C)", "音声読み上げ(P)", "レッスン(L)", "学習(U)", "設定(S)", "ヘルプ(H)"],
    },
    "en": {
        "buttons": ["Pause or resume", "Stop", "Read the 1st Language aloud", "Go to the next page",
                    "Go to the previous page", "Go to the first page", "Go to the last page", "Go to a random page",
                    "Sound on or off", "Set the voice for the 1st Language", "Set the voice for the 2nd Language"],
        "title": "Title",
        "fields": ["SubTitle", "1st Language", "2nd Language", "Memorandum"],
        "master": "Master volume",
        "wave": "Wave volume",
        "lamp": "Speech lamp",
        "idle": "Not speaking",
        "menus": ["File", "Page", "Speech", "Lesson", "Study", "Settings", "Help"],
    },
}

# name, system language (LANGUAGE), stored choice (None: none stored), expected language
CASES = [
    ("Japanese desktop", "ja_JP:ja", None, "ja"),
    ("English desktop", "en_US:en", None, "en"),
    ("English chosen on a Japanese desktop", "ja_JP:ja", 2, "en"),
    ("Japanese chosen on a C locale", "", 1, "ja"),
]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app(pyatspi, pid, timeout=180):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    frame = main_frame(app)
                    if frame is not None and page_counter(frame):
                        return app
            except Exception:
                pass
        time.sleep(0.3)
    raise Failure("the program did not show its window to AT-SPI within %d s" % timeout)


def main_frame(app):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRoleName() == "frame" and child.name == "cardeon":
            return child
    return None


def page_counter(frame):
    for node in walk(frame):
        if node.getRoleName() == "status bar":
            labels = [node.getChildAtIndex(i) for i in range(node.childCount)]
            return labels[0].name if labels and labels[0] is not None else ""
    return ""


def nodes(frame, role):
    return [n for n in walk(frame) if n.getRoleName() == role]


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


def check_window(frame, words):
    controls = [n for n in walk(frame) if n.getRoleName() not in ("menu item", "popup menu", "separator")]
    said = [n.name for n in controls]
    internal = sorted(set(said) & INTERNAL_NAMES)
    check(not internal, "internal names are said: %s" % internal)

    buttons = {n.name for n in nodes(frame, "push button")}
    missing = [b for b in words["buttons"] if b not in buttons]
    check(not missing, "buttons not found by their words: %s (found %s)" % (missing, sorted(buttons)))
    unnamed = [n for n in nodes(frame, "push button") + nodes(frame, "slider") + nodes(frame, "text") if not n.name]
    check(not unnamed, "%d controls have no name" % len(unnamed))

    combos = [n for n in nodes(frame, "combo box") if n.name == words["title"]]
    check(len(combos) == 1, "no Title list named %r" % words["title"])
    check(text_of(combos[0]) == "Greetings", "the Title list reports %r, not its current entry" % text_of(combos[0]))

    fields = [n.name for n in nodes(frame, "text")]
    check(fields[:4] == words["fields"], "the page fields are called %s" % fields)
    check(text_of(nodes(frame, "text")[1]) == "Good morning.", "the 1st Language field does not expose its text")

    check(page_counter(frame) == "1/3", "the page counter says %r" % page_counter(frame))

    sliders = {n.name: n for n in nodes(frame, "slider")}
    for knob in ("master", "wave"):
        check(words[knob] in sliders, "no knob named %r (found %s)" % (words[knob], sorted(sliders)))
        value = sliders[words[knob]].queryValue()
        # No sound server answers in the test: both knobs stand at the top, full volume.
        check((value.minimumValue, value.maximumValue, value.currentValue) == (0, 100, 100),
              "%s reports %s of %s..%s, not the volume in percent" % (
                  words[knob], value.currentValue, value.minimumValue, value.maximumValue))

    lamps = [n for n in nodes(frame, "image") if n.name == words["lamp"]]
    check(len(lamps) == 1, "no lamp named %r" % words["lamp"])
    check(lamps[0].description == words["idle"], "the lamp says %r" % lamps[0].description)

    bar = nodes(frame, "menu bar")[0]
    menus = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
    check(menus == words["menus"], "the menus are %s" % menus)


def choose_language(pyatspi, frame, item_name):
    for node in walk(frame):
        if node.getRoleName() in ("menu item", "check menu item", "radio menu item") and node.name == item_name:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() in ("press", "click", "toggle"):
                    action.doAction(i)
                    return
    raise Failure("no menu item %r" % item_name)


def settled(checks, timeout=30):
    """Runs the checks until they pass: on a loaded machine the tree may still be filling in."""
    end = time.time() + timeout
    while True:
        try:
            return checks()
        except Failure:
            if time.time() > end:
                raise
            time.sleep(0.5)


def run_case(pyatspi, program, case, work):
    name, system, stored, language = case
    config = os.path.join(work, name.replace(" ", "-"))
    os.makedirs(os.path.join(config, "cardeon"))
    deck = os.path.join(config, "deck.csv")
    with open(deck, "w", encoding="utf-8") as out:
        out.write(DECK)
    with open(os.path.join(config, "cardeon", "cardeon.conf"), "w", encoding="utf-8") as out:
        out.write("[General]\nDataFile=%s\n" % deck)
        if stored is not None:
            out.write("InterfaceLanguage=%d\n" % stored)
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               LC_ALL="C.UTF-8", LANG="C.UTF-8", PULSE_SERVER="unix:/nonexistent/cardeon-no-server")
    env.pop("LANGUAGE", None)
    if system:
        env["LANGUAGE"] = system
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = find_app(pyatspi, process.pid)
        frame = main_frame(app)
        settled(lambda: check_window(main_frame(app), EXPECTED[language]))
        # The other language, chosen in the settings menu, is there at once.
        other = "en" if language == "ja" else "ja"
        choose_language(pyatspi, frame, "English" if other == "en" else "日本語(J)")
        settled(lambda: check_window(main_frame(app), EXPECTED[other]))
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def inner(program):
    import pyatspi  # only inside the private session: it connects to its bus at import
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for case in CASES:
            try:
                run_case(pyatspi, program, case, work)
                print("PASS: %s" % case[0])
            except Failure as failure:
                failures += 1
                print("FAIL: %s: %s" % (case[0], failure))
    return 1 if failures else 0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    if os.environ.get("CARDEON_SCREEN_READER_SESSION") == "1":
        return inner(program)
    env = dict(os.environ, CARDEON_SCREEN_READER_SESSION="1")
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(variable, None)
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--", sys.executable,
               os.path.abspath(__file__), program]
    return subprocess.call(command, env=env)


if __name__ == "__main__":
    sys.exit(main())
