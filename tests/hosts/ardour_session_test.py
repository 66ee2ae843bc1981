#!/usr/bin/env python3
"""Saves an Ardour 7 session with the VST 2.4 plug-in on a track after setting two of its
parameters, opens the session again in a new Ardour process and reads the values back.

    ardour_session_test.py PLUGIN

PLUGIN is the built VST 2.4 library. Runs Ardour headless (ardour7-lua) on a JACK server of
its own (dummy driver); exits with 77 (skipped) when ardour7-lua, Ardour's VST scanner or
jackd is missing.
"""
import os
import shutil
import subprocess
import sys

from ardour_headless import SECONDS, fail, jack_server, new_work_folder, require, run_lua, skip

SCANNER = "/usr/lib/ardour7/ardour-vst-scanner"
ARDOUR_LIBRARIES = "/usr/lib/ardour7"

# Parameter index, identifier and the value set before saving: a switch and a knob.
SETTINGS = ((2, "saturationOn", 1.0), (13, "eqpLowBoost", 0.24))

CREATE = """
AudioEngine:set_backend("JACK", "", "")
local s = create_session("{folder}", "session", 48000)
assert(s, "no session")
local track = s:new_audio_track(2, 2, nil, 1, "Track", ARDOUR.PresentationInfo.max_order,
                                 ARDOUR.TrackMode.Normal, true):front()
local plugin = ARDOUR.LuaAPI.new_plugin(s, "Orvane UMA-TQ3", ARDOUR.PluginType.LXVST, "")
assert(not plugin:isnil(), "Ardour did not find the VST 2.4 plug-in")
track:add_processor_by_index(plugin, 0, nil, true)
{settings}
s:save_state("", false, false, false, false, false)
close_session()
"""

REOPEN = """
AudioEngine:set_backend("JACK", "", "")
local s = load_session("{folder}", "session")
assert(s, "the session did not open")
local plugin = s:route_by_name("Track"):nth_plugin(0)
assert(not plugin:isnil(), "no plug-in on the track")
local insert = plugin:to_insert():plugin(0)
for _, index in ipairs({{{indices}}}) do
  print(string.format("VALUE %d %s %.6f", index, insert:parameter_label(index),
                      ARDOUR.LuaAPI.get_processor_param(plugin, index, true)))
end
close_session()
"""


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    plugin = os.path.abspath(sys.argv[1])
    require()
    if not os.access(SCANNER, os.X_OK):
        skip(f"{SCANNER} is missing")

    work, env = new_work_folder()
    env["LXVST_PATH"] = os.path.dirname(plugin)

    # Ardour finds VST 2.4 plug-ins through the index its scanner writes into the home folder.
    scan = subprocess.run([SCANNER, "--force", plugin], env=dict(env, LD_LIBRARY_PATH=ARDOUR_LIBRARIES),
                          capture_output=True, text=True, timeout=SECONDS)
    if scan.returncode != 0:
        fail(f"Ardour's scanner refused the plug-in:\n{scan.stdout}{scan.stderr}")

    with jack_server(env):
        folder = os.path.join(work, "session")
        settings = "\n".join(f"ARDOUR.LuaAPI.set_processor_param(plugin, {index}, {value})"
                             for index, _, value in SETTINGS)
        run_lua(CREATE.format(folder=folder, settings=settings), work, env, "create.lua")
        output = run_lua(REOPEN.format(folder=folder, indices=", ".join(str(index) for index, _, _ in SETTINGS)),
                         work, env, "reopen.lua")

    read = {int(fields[1]): (fields[2], float(fields[3]))
            for fields in (line.split() for line in output.splitlines()) if fields[:1] == ["VALUE"]}
    for index, identifier, value in SETTINGS:
        if index not in read:
            fail(f"no value read back for {identifier}:\n{output}")
        label, restored = read[index]
        print(f"{label}: set {value}, after reopening {restored}")
        if label != identifier or abs(restored - value) > 1e-6:
            fail(f"{identifier} came back as {label} = {restored}")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
