# The CLAP build: the same processor and editor behind an entry point and extensions of our
# own (src/clap), declared through the project's own interface headers (clapabi/).

# The plug-in's id in CLAP hosts: reverse-domain, on the project's example domain.
set(UMA_CLAP_ID "com.example.orvane.uma-tq3")

add_library(uma_clapabi INTERFACE)
target_include_directories(uma_clapabi INTERFACE ${CMAKE_SOURCE_DIR})

# The parameters as CLAP lists them (plain C++): the plug-in and the tests share it.
add_library(uma_clap_parameters STATIC ${CMAKE_SOURCE_DIR}/src/clap/ParameterFacts.cpp)
target_link_libraries(uma_clap_parameters PUBLIC uma_clapabi uma_parameters uma_lv2_ports)
target_compile_options(uma_clap_parameters PRIVATE ${UMA_WARNINGS})

add_library(UMA_TQ3_CLAP MODULE
  ${CMAKE_SOURCE_DIR}/src/clap/CallTables.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/EditorHost.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/EntryPoint.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/Instance.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/ParameterEvents.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/PresetDiscovery.cpp
  ${CMAKE_SOURCE_DIR}/src/clap/PresetLocations.cpp)
target_link_libraries(UMA_TQ3_CLAP PRIVATE UMA_TQ3 uma_clap_parameters)
target_compile_definitions(UMA_TQ3_CLAP PRIVATE "UMA_CLAP_ID=\"${UMA_CLAP_ID}\"")
target_compile_options(UMA_TQ3_CLAP PRIVATE ${UMA_WARNINGS})

# Hosts list the library by its file name, as the other formats': "Orvane UMA-TQ3.clap".
get_target_property(uma_product_name UMA_TQ3 JUCE_PRODUCT_NAME)
set_target_properties(UMA_TQ3_CLAP PROPERTIES
  PREFIX ""
  SUFFIX ".clap"
  OUTPUT_NAME "${uma_product_name}"
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/UMA_TQ3_artefacts/$<CONFIG>/CLAP")

set(uma_clap_exports ${CMAKE_SOURCE_DIR}/cmake/clap-exports.map)
target_link_options(UMA_TQ3_CLAP PRIVATE "LINKER:--version-script=${uma_clap_exports}" "LINKER:--no-undefined")
set_property(TARGET UMA_TQ3_CLAP APPEND PROPERTY LINK_DEPENDS ${uma_clap_exports})
if(UMA_PLUGINS_TAKE_RUNTIME_FROM_HOST)
  target_link_options(UMA_TQ3_CLAP PRIVATE "LINKER:-z,undefs")
endif()
