# The plug-in itself: our processor, state, controls, panels and editor behind JUCE's VST 2.4 client
# (the primary product), its VST3 and LV2 clients and a standalone application.

juce_set_vst2_sdk_path(${CMAKE_SOURCE_DIR}/vst2abi)

set(UMA_LV2_URI "https://www.example.com/orvane/plugins/uma-tq3")

juce_add_plugin(UMA_TQ3
  PRODUCT_NAME "Orvane UMA-TQ3"
  COMPANY_NAME "Orvane, Inc"
  COMPANY_WEBSITE "https://www.example.com"
  VERSION ${PROJECT_VERSION}
  PLUGIN_MANUFACTURER_CODE Orvn
  PLUGIN_CODE Oum3
  FORMATS VST VST3 LV2 Standalone
  IS_SYNTH FALSE
  NEEDS_MIDI_INPUT FALSE
  NEEDS_MIDI_OUTPUT FALSE
  IS_MIDI_EFFECT FALSE
  EDITOR_WANTS_KEYBOARD_FOCUS FALSE
  VST2_CATEGORY kPlugCategEffect
  VST3_CATEGORIES Fx EQ
  LV2URI ${UMA_LV2_URI}
  COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB UMA_PLUGIN_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/processor/*.cpp
  ${CMAKE_SOURCE_DIR}/src/controls/*.cpp
  ${CMAKE_SOURCE_DIR}/src/editor/*.cpp
  ${CMAKE_SOURCE_DIR}/src/panels/*.cpp)
target_sources(UMA_TQ3 PRIVATE ${UMA_PLUGIN_SOURCES}
  # Copies the glyphs of characters beyond the built-in ones, as the build copies those.
  ${CMAKE_SOURCE_DIR}/src/resources/GlyphCopy.cpp)
# Compiled beside JUCE's VST client: stops the build if another copy of the VST2 headers
# comes first on its include path.
target_sources(UMA_TQ3_VST PRIVATE ${CMAKE_SOURCE_DIR}/vst2abi/own_abi_check.cpp)
target_include_directories(UMA_TQ3 PUBLIC ${CMAKE_SOURCE_DIR}/src)

target_compile_definitions(UMA_TQ3
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    # Every client sees the LV2 URI; without it JUCE falls back to a relative one.
    JucePlugin_LV2URI="${UMA_LV2_URI}"
    # The wrapper hands the version code to hosts as it stands (see below).
    JUCE_VST_RETURN_HEX_VERSION_NUMBER_DIRECTLY=1)

# Hosts must read the vendor version as major x 100 + minor x 10 + patch (105 for 1.0.5),
# not JUCE's hexadecimal or thousands-based encodings of the version.
math(EXPR UMA_VERSION_CODE
     "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR} * 10 + ${PROJECT_VERSION_PATCH}")
foreach(property COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
  get_target_property(definitions UMA_TQ3 ${property})
  if(definitions)
    list(TRANSFORM definitions REPLACE "^JucePlugin_VersionCode=.*$" "JucePlugin_VersionCode=${UMA_VERSION_CODE}")
    set_target_properties(UMA_TQ3 PROPERTIES ${property} "${definitions}")
  endif()
endforeach()

target_link_libraries(UMA_TQ3
  PRIVATE
    juce::juce_audio_utils
  PUBLIC
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)

set(UMA_PLUGIN_LIBRARIES uma_chain uma_parameters uma_dsp uma_artwork uma_factory_presets uma_state)
uma_require_targets(${UMA_PLUGIN_LIBRARIES})
target_link_libraries(UMA_TQ3 PUBLIC ${UMA_PLUGIN_LIBRARIES})

# Only the manual's installer sees the embedded PDF's header, so the rest of the plug-in
# (JUCE's sources included) keeps its compile flags.
target_link_libraries(UMA_TQ3 PRIVATE $<LINK_ONLY:uma_manual>)
add_dependencies(UMA_TQ3 uma_manual)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/editor/UserManual.cpp PROPERTIES
  INCLUDE_DIRECTORIES $<TARGET_PROPERTY:uma_manual,INTERFACE_INCLUDE_DIRECTORIES>)

target_compile_options(UMA_TQ3 PRIVATE -Wno-dangling-pointer)

# Tests and tools link the shared-code library and see JUCE's headers with the same
# settings, without compiling JUCE's sources a second time.
set(UMA_JUCE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
    juce_gui_extra juce_audio_basics juce_audio_formats juce_audio_devices juce_audio_processors
    juce_audio_utils juce_audio_plugin_client)
target_include_directories(UMA_TQ3 INTERFACE $<TARGET_PROPERTY:juce::juce_core,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(UMA_TQ3 INTERFACE
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)
foreach(module IN LISTS UMA_JUCE_MODULES)
  target_compile_definitions(UMA_TQ3 INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

# Hosts list the plug-in by its file name: "Orvane UMA-TQ3.so", without the "lib" prefix.
set_target_properties(UMA_TQ3_VST PROPERTIES PREFIX "")

# The standalone application's own entry point answers --help and --version and refuses to
# start without a display, before JUCE's window code (which would crash) runs.
# Set on JUCE's standalone client file of that target alone, so every other file keeps its flags.
get_target_property(UMA_JUCE_MODULES_PATH juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set_property(SOURCE ${UMA_JUCE_MODULES_PATH}/juce_audio_plugin_client/juce_audio_plugin_client_Standalone.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS
  $<$<STREQUAL:$<TARGET_PROPERTY:NAME>,UMA_TQ3_Standalone>:JUCE_USE_CUSTOM_PLUGIN_STANDALONE_ENTRYPOINT=1>)
target_sources(UMA_TQ3_Standalone PRIVATE ${CMAKE_SOURCE_DIR}/src/standalone/StandaloneMain.cpp)

foreach(client UMA_TQ3_VST3 UMA_TQ3_LV2 UMA_TQ3_Standalone)
  target_compile_options(${client} PRIVATE -Wno-dangling-pointer)
endforeach()

# Each plug-in binary exports its format's entry points and nothing else.
foreach(format VST VST3 LV2)
  string(TOLOWER ${format} name)
  set(script ${CMAKE_SOURCE_DIR}/cmake/${name}-exports.map)
  target_link_options(UMA_TQ3_${format} PRIVATE "LINKER:--version-script=${script}")
  set_property(TARGET UMA_TQ3_${format} APPEND PROPERTY LINK_DEPENDS ${script})
  # After JUCE's --no-undefined, which it overrides.
  if(UMA_PLUGINS_TAKE_RUNTIME_FROM_HOST)
    target_link_options(UMA_TQ3_${format} PRIVATE "LINKER:-z,undefs")
  endif()
endforeach()
