"""Runs headless Ardour 7 (ardour7-lua) scripts against a JACK server of their own (dummy
driver), for the tests that open the built plug-in in Ardour. A test exits with 77 (skipped)
when a program it needs is missing.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
SECONDS = 120


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIPPED)


def fail(reason):
    print(f"FAILED: {reason}")
    sys.exit(1)


def require(*programs):
    for program in ("ardour7-lua", "jackd", "jack_lsp") + programs:
        if shutil.which(program) is None:
            skip(f"{program} is not installed")


def new_work_folder():
    """A temporary folder with an empty home folder in it, and the environment that points
    Ardour and JACK there, so the user's own settings and plug-in indexes stay untouched."""
    work = tempfile.mkdtemp(prefix="uma-ardour-")
    print(f"Sessions and settings in {work} (removed when the test passes)")
    env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=work,
               JACK_DEFAULT_SERVER=f"uma-ardour-{os.getpid()}")
    os.makedirs(env["HOME"])
    return work, env


def run_lua(script, work, env, name):
    path = os.path.join(work, name)
    with open(path, "w") as target:
        target.write(script)
    result = subprocess.run(["ardour7-lua", path], env=env, cwd=work, capture_output=True, text=True,
                            timeout=SECONDS)
    if result.returncode != 0:
        fail(f"{name} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def _stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


@contextlib.contextmanager
def jack_server(env):
    """A JACK server (dummy driver, no audio hardware) named after env's JACK_DEFAULT_SERVER,
    running until the block ends."""
    server = env["JACK_DEFAULT_SERVER"]
    jack = subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "1024"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + SECONDS
        while subprocess.run(["jack_lsp", "-s", server], env=env, capture_output=True).returncode != 0:
            if jack.poll() is not None or time.monotonic() > deadline:
                fail("jackd did not start")
            time.sleep(0.25)
        yield
    finally:
        _stop(jack)
