# Mends the Turtle that JUCE's LV2 client writes into the bundle, so that the bundle
# validates against the LV2 schemas and says what the plug-in is.
# Run with -P and BUNDLE, PLUGIN_URI, MINOR_VERSION, MICRO_VERSION, MAKER_EMAIL, LICENSE_URI,
# PORT_TURTLE_WRITER (the build tool that prints the parameters' control ports and the
# factory presets) and FACTORY_PRESETS (the folder of the factory preset files).
# Stops the build when a text to mend is missing, since the generated Turtle then
# differs from what this script was written for.

function(replace_required file_content_var old new)
  string(FIND "${${file_content_var}}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "LV2 Turtle: expected text not found: ${old}")
  endif()
  string(REPLACE "${old}" "${new}" result "${${file_content_var}}")
  set(${file_content_var} "${result}" PARENT_SCOPE)
endfunction()

function(regex_replace_required file_content_var pattern replacement)
  if(NOT "${${file_content_var}}" MATCHES "${pattern}")
    message(FATAL_ERROR "LV2 Turtle: expected text not found: ${pattern}")
  endif()
  string(REGEX REPLACE "${pattern}" "${replacement}" result "${${file_content_var}}")
  set(${file_content_var} "${result}" PARENT_SCOPE)
endfunction()

# manifest.ttl: the twelve programs as presets. Hosts list presets by label, in URIs' or
# labels' order: numbered with two digits, both follow the programs, and each label keeps
# the program's name ("Program 01: Init"). They form the bank "Programs". The state key
# JUCE's client reads when it restores one (a program index) gets a definition.
file(READ "${BUNDLE}/manifest.ttl" manifest)
regex_replace_required(manifest "<${PLUGIN_URI}:preset([0-9])>" "<${PLUGIN_URI}:preset0\\1>")
regex_replace_required(manifest
  "(<${PLUGIN_URI}:preset([0-9][0-9])>\n\ta pset:Preset ;\n\tlv2:appliesTo <[^>]*> ;\n\trdfs:label \")"
  "\\1Program \\2: ")
string(REPLACE "\tstate:state [" "\tpset:bank <${PLUGIN_URI}:bank-programs> ;\n\tstate:state [" manifest "${manifest}")
execute_process(COMMAND "${PORT_TURTLE_WRITER}" --presets "${PLUGIN_URI}" "${FACTORY_PRESETS}"
  OUTPUT_VARIABLE factory_presets RESULT_VARIABLE writer_result)
if(NOT writer_result EQUAL 0 OR factory_presets STREQUAL "")
  message(FATAL_ERROR "LV2 Turtle: the factory preset writer failed: ${writer_result}")
endif()
string(APPEND manifest
  "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
  "\n"
  "<${PLUGIN_URI}:Program>\n"
  "\ta rdf:Property ;\n"
  "\trdfs:label \"program\" ;\n"
  "\trdfs:comment \"The plug-in program a preset selects, counted from 0.\" ;\n"
  "\trdfs:range xsd:int .\n"
  "\n"
  "<${PLUGIN_URI}:bank-programs>\n"
  "\ta pset:Bank ;\n"
  "\trdfs:label \"Programs\" .\n"
  "\n"
  "${factory_presets}")
file(WRITE "${BUNDLE}/manifest.ttl" "${manifest}")

# dsp.ttl: an equaliser and a DOAP project (which doap:maintainer and doap:release need),
# with a licence, a mail address and a release version.
file(READ "${BUNDLE}/dsp.ttl" dsp)
replace_required(dsp "\ta lv2:Plugin ;\n" "\ta lv2:Plugin , lv2:EQPlugin , doap:Project ;\n\tdoap:license <${LICENSE_URI}> ;\n")
regex_replace_required(dsp "lv2:minorVersion [0-9]+ ;" "lv2:minorVersion ${MINOR_VERSION} ;")
regex_replace_required(dsp "lv2:microVersion [0-9]+ ;" "lv2:microVersion ${MICRO_VERSION} ;")
regex_replace_required(dsp "foaf:mbox <[^>]*>" "foaf:mbox <mailto:${MAKER_EMAIL}>")

# dsp.ttl: the parameters become control input ports after JUCE's own ports, since hosts
# show the values of control ports (Ardour shows none for a patch property that holds a
# number). They stop being listed as patch properties, so that a host shows each parameter
# once; the plug-in still sends and takes patch:Set messages for them, whose properties
# keep their descriptions.
# Their descriptions stay for patch:Set, without lv2:portProperty, which belongs to ports.
regex_replace_required(dsp "\n\tlv2:portProperty lv2:enumeration (, lv2:toggled )?;\n" "\n")
regex_replace_required(dsp "\tpatch:writable[^;]*;\n" "")
regex_replace_required(dsp "\tpatch:readable[^;]*;\n" "")
string(REGEX MATCHALL "lv2:index [0-9]+" port_indexes "${dsp}")
set(first_parameter_port 0)
foreach(port_index IN LISTS port_indexes)
  string(REPLACE "lv2:index " "" number "${port_index}")
  if(number GREATER_EQUAL first_parameter_port)
    math(EXPR first_parameter_port "${number} + 1")
  endif()
endforeach()
execute_process(COMMAND "${PORT_TURTLE_WRITER}" ${first_parameter_port}
  OUTPUT_VARIABLE control_ports RESULT_VARIABLE writer_result)
if(NOT writer_result EQUAL 0)
  message(FATAL_ERROR "LV2 Turtle: the control port writer failed: ${writer_result}")
endif()
replace_required(dsp "\t] ;\n\topts:supportedOption" "\t] , [\n${control_ports}\t] ;\n\topts:supportedOption")
file(WRITE "${BUNDLE}/dsp.ttl" "${dsp}")

# ui.ttl: ui:noUserResize is a feature, not extension data; opts:interface is extension
# data, not a feature.
file(READ "${BUNDLE}/ui.ttl" ui)
replace_required(ui "\t\tui:noUserResize ,\n\t\tui:resize ;" "\t\tui:resize ;")
replace_required(ui "\t\topts:interface ,\n\t\topts:options ;" "\t\topts:options ;")
file(WRITE "${BUNDLE}/ui.ttl" "${ui}")

# dsp.ttl again: the parameters' exact scale points and units.
set(TTL "${BUNDLE}/dsp.ttl")
include(${CMAKE_CURRENT_LIST_DIR}/Lv2ParameterFacts.cmake)
