#!/usr/bin/env python3
"""Opens a saved Qtractor session that holds the plug-in, as a user reopening a project would,
then saves it again and checks what Qtractor stored.

    qtractor_session_test.py FORMAT PLUGIN STAND_IN SESSION_TEMPLATE

FORMAT is "vst2" or "clap", PLUGIN the built library, STAND_IN the ALSA sequencer stand-in
(Qtractor refuses to start without a sequencer, and test machines have no /dev/snd), and
SESSION_TEMPLATE the session file with the plug-in's saved state (saturation on, program
equaliser's low boost at 2.4). Needs a display (DISPLAY), qtractor, jackd (run with its dummy
driver), xwininfo and xdotool; exits with 77 (skipped) when one is missing.

Checks: the session opens with the plug-in's state restored, so that saving it again stores the
very same state; and the reopened session is not marked modified in the title bar.
"""
import base64
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
PLUGIN_TYPES = {"vst2": ("VST", "chunk"), "clap": ("CLAP", "state")}
OPEN_SECONDS = 90
SETTLE_SECONDS = 3
SAVE_SECONDS = 30


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIPPED)


def fail(reason):
    print(f"FAILED: {reason}")
    windows = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    print("Windows:\n" + "\n".join(line for line in windows.splitlines() if "qtractor" in line))
    sys.exit(1)


def stored_state(session_text):
    """The plug-in state a Qtractor session stores: base64 of Qt's qCompress (a 4-byte length,
    then zlib)."""
    match = re.search(r'<config key="(?:chunk|state)">(.*?)</config>', session_text, re.S)
    if match is None:
        return None
    packed = base64.b64decode("".join(match.group(1).split()))
    return zlib.decompress(packed[4:])


def window_title(session_path):
    """The title of Qtractor's main window once it shows the session, else None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        match = re.search(r'^\s*(0x[0-9a-f]+) "(.*)": \("qtractor"', line)
        if match and session_path in match.group(2):
            return match.group(1), match.group(2)
    return None


def jack_answers(server):
    return subprocess.run(["jack_lsp", "-s", server], capture_output=True).returncode == 0


def wait_for(what, seconds, probe):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.25)
    fail(f"timed out after {seconds} s waiting for {what}")


def keys(presses):
    # One at a time, each after the menu the one before opens has had time to appear.
    for press in presses:
        subprocess.run(["xdotool", "key", press], check=True)
        time.sleep(0.7)


def wait_briefly(probe, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if probe():
            return True
        time.sleep(0.25)
    return False


def write_home(home):
    # No crash-recovery prompt from an earlier run, messages to the log instead of the window.
    config = os.path.join(home, ".config", "rncbc.org")
    os.makedirs(config)
    with open(os.path.join(config, "Qtractor.conf"), "w") as conf:
        conf.write("[AutoSave]\nEnabled=false\n\n[Options]\nDisplay\\StdoutCapture=false\n")


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in PLUGIN_TYPES:
        fail(__doc__)
    plugin_format = sys.argv[1]
    plugin, stand_in, template = (os.path.abspath(path) for path in sys.argv[2:])
    for program in ("qtractor", "jackd", "jack_lsp", "xwininfo", "xdotool"):
        if shutil.which(program) is None:
            skip(f"{program} is not installed")
    if not os.environ.get("DISPLAY"):
        skip("no X display")

    plugin_type, config_key = PLUGIN_TYPES[plugin_format]
    work = tempfile.mkdtemp(prefix="uma-qtractor-")
    print(f"Session, settings and Qtractor's output in {work} (removed when the test passes)")
    home = os.path.join(work, "home")
    write_home(home)
    session_dir = os.path.join(work, "session")
    os.makedirs(session_dir)
    session = os.path.join(session_dir, "session.qtr")
    with open(template) as source:
        text = source.read()
    for placeholder, value in (("@SESSION_NAME@", "session"), ("@SESSION_DIR@", session_dir),
                               ("@PLUGIN_TYPE@", plugin_type), ("@PLUGIN_PATH@", plugin),
                               ("@CONFIG_KEY@", config_key)):
        text = text.replace(placeholder, value)
    with open(session, "w") as target:
        target.write(text)
    saved_state = stored_state(text)

    # A JACK server of this test's own, without real-time threads (none are granted here).
    server = f"uma-qtractor-{os.getpid()}"
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=work, JACK_DEFAULT_SERVER=server,
               LD_PRELOAD=stand_in, JACK_NO_AUDIO_RESERVATION="1")
    log = open(os.path.join(work, "log.txt"), "w")
    jack = subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "1024"],
                            env=env, stdout=log, stderr=subprocess.STDOUT)
    qtractor = None
    try:
        wait_for("jackd to start", OPEN_SECONDS, lambda: jack.poll() is not None or jack_answers(server))
        if jack.poll() is not None:
            fail("jackd did not start")
        qtractor = subprocess.Popen(["qtractor", session], env=env, stdout=log, stderr=subprocess.STDOUT,
                                    cwd=work)
        wait_for("Qtractor to show the session", OPEN_SECONDS, lambda: window_title(session))
        # Whatever the plug-in reports while being restored reaches the title on Qtractor's timer.
        time.sleep(SETTLE_SECONDS)
        window, title = window_title(session)
        print(f"Title after opening: {title}")
        if "[modified]" in title:
            fail("the reopened session is marked modified")

        # Qtractor saves only a modified session: mute the track (Track > Navigate > First,
        # Track > State > Mute), which leaves the plug-in alone, then File > Save.
        # Without a window manager, keys go to the focused window under the pointer.
        subprocess.run(["xdotool", "mousemove", "--window", window, "400", "300"], check=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

        def modified():
            # Escape first closes a menu left open by an earlier, slower attempt.
            keys(["Escape", "Escape", "alt+t", "n", "f", "alt+t", "s", "m"])
            return wait_briefly(lambda: "[modified]" in window_title(session)[1])

        wait_for("the muted track to mark the session modified", SAVE_SECONDS, modified)
        before = os.stat(session).st_mtime_ns
        keys(["Escape", "Escape", "ctrl+s"])
        wait_for("Qtractor to save the session", SAVE_SECONDS, lambda: os.stat(session).st_mtime_ns != before)
        time.sleep(0.5)
        with open(session) as saved:
            resaved_state = stored_state(saved.read())
        if resaved_state is None:
            fail("the saved session holds no state of the plug-in (was it loaded?)")
        if resaved_state != saved_state:
            fail("the plug-in's state after reopening differs from the state the session held")
        print("The saved session holds the state it was opened with")
    finally:
        if qtractor is not None:
            stop(qtractor)
        stop(jack)
        log.close()
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
