#!/usr/bin/env python3
"""Lists the LV2 plug-in's presets in Ardour 7, loads a factory preset by its name and reads
the port values Ardour then holds.

    ardour_presets_test.py BUNDLE FACTORY

BUNDLE is the built LV2 bundle, FACTORY the folder of factory presets (one sub-folder per
group). Every factory preset must be listed once as "Group / Name", beside the twelve
programs; after loading "Vocals / Bright Vocal" each port must hold the value the bundle's
preset gives it, so neither the host nor the plug-in's own value reports undo the load.
Runs Ardour headless (ardour7-lua) on a JACK server of its own (dummy driver); exits with 77
(skipped) when ardour7-lua or jackd is missing.
"""
import os
import re
import shutil
import sys

from ardour_headless import fail, jack_server, new_work_folder, require, run_lua

PLUGIN_URI = "https://www.example.com/orvane/plugins/uma-tq3"
PRESET = "Vocals / Bright Vocal"
PROGRAMS = 12

SCRIPT = """
AudioEngine:set_backend("JACK", "", "")
local s = create_session("{folder}", "session", 48000)
assert(s, "no session")
for info in ARDOUR.LuaAPI.list_plugins():iter() do
  if info.unique_id == "{uri}" and info.type == ARDOUR.PluginType.LV2 then
    for preset in info:get_presets(false):iter() do print("PRESET " .. preset.label) end
  end
end
local track = s:new_audio_track(2, 2, nil, 1, "Track", ARDOUR.PresentationInfo.max_order,
                                 ARDOUR.TrackMode.Normal, true):front()
local processor = ARDOUR.LuaAPI.new_plugin(s, "{uri}", ARDOUR.PluginType.LV2, "")
assert(not processor:isnil(), "Ardour did not find the LV2 plug-in")
track:add_processor_by_index(processor, 0, nil, true)
local plugin = processor:to_insert():plugin(0)
local preset = plugin:preset_by_label("{preset}")
assert(preset and preset.valid, "no preset labelled {preset}")
assert(plugin:load_preset(preset), "loading {preset} failed")
print("LOADED " .. plugin:last_preset().label)
-- a few cycles, so that the plug-in's reports of its values after the load reach the host
ARDOUR.LuaAPI.usleep(300000)
local control = 0
while true do
  local port, found = plugin:nth_parameter(control, true)
  if not found[2] then break end
  if plugin:parameter_is_input(port) and plugin:parameter_is_control(port) then
    print(string.format("VALUE %d %.6f", port, ARDOUR.LuaAPI.get_processor_param(processor, control, true)))
  end
  control = control + 1
end
close_session()
"""


def factory_labels(factory):
    return sorted(f"{group} / {os.path.splitext(name)[0]}"
                  for group in os.listdir(factory) if os.path.isdir(os.path.join(factory, group))
                  for name in os.listdir(os.path.join(factory, group)) if name.endswith(".ut3p"))


def port_indices(bundle):
    """Port symbol to port index, from the plug-in's description."""
    with open(os.path.join(bundle, "dsp.ttl")) as source:
        text = source.read()
    return {symbol: int(index) for index, symbol in re.findall(r'lv2:index (\d+) ;\s*lv2:symbol "(\w+)"', text)}


def preset_values(bundle, label):
    """Port symbol to value, for the bundle's preset with that label."""
    with open(os.path.join(bundle, "manifest.ttl")) as source:
        text = source.read()
    start = text.find(f'rdfs:label "{label}" ;')
    if start < 0:
        fail(f"the bundle has no preset labelled {label}")
    block = text[start:text.index("] .", start)]
    return {symbol: float(value) for symbol, value in re.findall(r'lv2:symbol "(\w+)" ;\s*pset:value (\S+)', block)}


def check_listing(listed, factory):
    expected = factory_labels(factory)
    missing = [label for label in expected if label not in listed]
    repeated = sorted({label for label in listed if listed.count(label) > 1})
    programs = [label for label in listed if re.match(r"Program \d\d: ", label)]
    others = [label for label in listed if label not in expected and label not in programs]
    print(f"Ardour lists {len(listed)} presets: {len(programs)} programs and "
          f"{len(listed) - len(programs) - len(others)} factory presets")
    if missing or repeated or others or len(programs) != PROGRAMS:
        fail(f"missing {missing}, listed twice {repeated}, unexpected {others}, programs {programs}")


def check_values(held, bundle):
    indices = port_indices(bundle)
    wanted = preset_values(bundle, PRESET)
    if not wanted:
        fail(f"no port values in the bundle's preset {PRESET}")
    for symbol, value in wanted.items():
        index = indices[symbol]
        if index not in held:
            fail(f"Ardour holds no value for {symbol} (port {index})")
        if abs(held[index] - value) > 1e-4:
            fail(f"after loading {PRESET}, {symbol} is {held[index]}, the preset says {value}")
    print(f"{len(wanted)} port values as the preset gives them")


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    bundle, factory = (os.path.abspath(path) for path in sys.argv[1:])
    require()
    work, env = new_work_folder()
    env["LV2_PATH"] = os.path.dirname(bundle)

    with jack_server(env):
        output = run_lua(SCRIPT.format(folder=os.path.join(work, "session"), uri=PLUGIN_URI, preset=PRESET),
                         work, env, "presets.lua")

    lines = output.splitlines()
    check_listing([line[len("PRESET "):] for line in lines if line.startswith("PRESET ")], factory)
    if f"LOADED {PRESET}" not in lines:
        fail(f"Ardour did not report {PRESET} as loaded:\n{output}")
    check_values({int(fields[1]): float(fields[2]) for fields in (line.split() for line in lines)
                  if fields[:1] == ["VALUE"]}, bundle)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
