# Writes OUTPUT, a C++ source defining the factory preset table, from every .ut3p file below
# FOLDER. Each file goes in as hexadecimal escapes, so the installed files are byte for byte
# the ones kept here (line ends included).

file(GLOB_RECURSE presets RELATIVE "${FOLDER}" "${FOLDER}/*.ut3p")
list(SORT presets)

set(entries "")
list(LENGTH presets count)
foreach(preset IN LISTS presets)
  file(READ "${FOLDER}/${preset}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND entries "    { \"${preset}\",\n      \"${escaped}\",\n      ${size} },\n")
endforeach()

file(WRITE "${OUTPUT}.new"
  "// Generated from presets/Factory by EmbedFactoryPresets.cmake; edit the .ut3p files instead.\n"
  "#include \"FactoryPresetTable.h\"\n\n"
  "namespace uma\n{\n"
  "const FactoryPreset factoryPresets[] = {\n${entries}};\n\n"
  "const std::size_t numFactoryPresets = ${count};\n"
  "} // namespace uma\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
