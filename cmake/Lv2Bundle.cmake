# The LV2 build: entry points of our own around JUCE's LV2 client, and a bundle
# description that validates and says what the plug-in is.

# A placeholder address on the project's example domain: the LV2 author's foaf:mbox and
# the VST3 factory's e-mail.
set(UMA_MAKER_EMAIL "info@example.com")
set_target_properties(UMA_TQ3 PROPERTIES JUCE_COMPANY_EMAIL "${UMA_MAKER_EMAIL}")

# JUCE's client is compiled with its entry points and its processor factory renamed;
# src/lv2 exports lv2_descriptor and lv2ui_descriptor, which wrap them.
get_target_property(uma_juce_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set_source_files_properties(
  "${uma_juce_modules}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
  PROPERTIES COMPILE_DEFINITIONS
    "lv2_descriptor=juceLv2Descriptor;lv2ui_descriptor=juceLv2uiDescriptor;createPluginFilter=umaCreateLv2Processor")

set(UMA_LV2_SOURCES
  ${CMAKE_SOURCE_DIR}/src/lv2/CreatedProcessor.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/EditorPortWriter.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/EntryPoints.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/NormalisedOptions.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/ReportingInstance.cpp)
target_sources(UMA_TQ3_LV2 PRIVATE ${UMA_LV2_SOURCES})
set_source_files_properties(${UMA_LV2_SOURCES} PROPERTIES COMPILE_OPTIONS "${UMA_WARNINGS}")

# The parameters as control ports (plain C++): the plug-in reads and the host's UI writes
# them; a build tool prints their Turtle from the same facts.
add_library(uma_lv2_ports STATIC ${CMAKE_SOURCE_DIR}/src/lv2/ControlPorts.cpp)
target_link_libraries(uma_lv2_ports PUBLIC uma_parameters)
target_compile_options(uma_lv2_ports PRIVATE ${UMA_WARNINGS})
target_link_libraries(UMA_TQ3_LV2 PRIVATE uma_lv2_ports)

add_executable(uma_lv2_port_turtle
  ${CMAKE_SOURCE_DIR}/src/lv2/ControlPortTurtle.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/PresetTurtle.cpp
  ${CMAKE_SOURCE_DIR}/src/lv2/WriteControlPorts.cpp)
target_link_libraries(uma_lv2_port_turtle PRIVATE uma_lv2_ports)
target_compile_options(uma_lv2_port_turtle PRIVATE ${UMA_WARNINGS})
# The post-build step below runs again when the Turtle it writes would change.
set(UMA_LV2_FACTORY_PRESETS ${CMAKE_SOURCE_DIR}/presets/Factory)
file(GLOB_RECURSE uma_lv2_factory_preset_files CONFIGURE_DEPENDS ${UMA_LV2_FACTORY_PRESETS}/*.ut3p)
set_property(TARGET UMA_TQ3_LV2 APPEND PROPERTY LINK_DEPENDS
  $<TARGET_FILE:uma_lv2_port_turtle>
  ${CMAKE_SOURCE_DIR}/cmake/FixLv2Turtle.cmake
  ${CMAKE_SOURCE_DIR}/cmake/Lv2ParameterFacts.cmake
  ${uma_lv2_factory_preset_files})

# LV2 reads a minor version of 0 and odd minor or micro versions as development releases.
# The release a.b.c is published as lv2:minorVersion 2b+2 (even, never 0) and
# lv2:microVersion 2c (even): 1.0.5 is 2.10. Both grow with b and c, so every release is
# newer than the one before; a new major version a takes a new URI.
math(EXPR UMA_LV2_MINOR_VERSION "2 * ${PROJECT_VERSION_MINOR} + 2")
math(EXPR UMA_LV2_MICRO_VERSION "2 * ${PROJECT_VERSION_PATCH}")

# Runs after JUCE's own post-build step, which writes the Turtle files.
add_custom_command(TARGET UMA_TQ3_LV2 POST_BUILD
  COMMAND ${CMAKE_COMMAND}
    -D "BUNDLE=$<TARGET_FILE_DIR:UMA_TQ3_LV2>"
    -D "PLUGIN_URI=${UMA_LV2_URI}"
    -D "MINOR_VERSION=${UMA_LV2_MINOR_VERSION}"
    -D "MICRO_VERSION=${UMA_LV2_MICRO_VERSION}"
    -D "MAKER_EMAIL=${UMA_MAKER_EMAIL}"
    -D "LICENSE_URI=http://spdx.org/licenses/GPL-3.0-or-later"
    -D "PORT_TURTLE_WRITER=$<TARGET_FILE:uma_lv2_port_turtle>"
    -D "FACTORY_PRESETS=${UMA_LV2_FACTORY_PRESETS}"
    -P ${CMAKE_SOURCE_DIR}/cmake/FixLv2Turtle.cmake
  VERBATIM)
