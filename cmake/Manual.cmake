# The user manual: written in Markdown under docs/manual, typeset into a PDF at build time
# (Debian's python3-markdown and weasyprint) and embedded into the plug-in, which writes it
# where the File menu looks when it is missing there.

# Debian's own interpreter: the packages above install for it, whatever else is on PATH.
find_program(UMA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${UMA_DEBIAN_PYTHON} -c "import markdown, weasyprint"
                RESULT_VARIABLE UMA_MANUAL_TOOLS_MISSING OUTPUT_QUIET ERROR_QUIET)
if(UMA_MANUAL_TOOLS_MISSING)
  message(FATAL_ERROR "The user manual needs python3-markdown and weasyprint: run scripts/setup.sh")
endif()

set(UMA_MANUAL_SOURCE_DIR ${CMAKE_SOURCE_DIR}/docs/manual)
set(UMA_MANUAL_PDF ${CMAKE_BINARY_DIR}/manual/manual.pdf)
file(GLOB UMA_MANUAL_IMAGES CONFIGURE_DEPENDS ${UMA_MANUAL_SOURCE_DIR}/images/*.png)

add_custom_command(
  OUTPUT ${UMA_MANUAL_PDF}
  COMMAND ${UMA_DEBIAN_PYTHON} ${UMA_MANUAL_SOURCE_DIR}/build_manual.py
          ${UMA_MANUAL_SOURCE_DIR}/manual.md ${UMA_MANUAL_SOURCE_DIR}/manual.css ${UMA_MANUAL_PDF}
          ${PROJECT_VERSION}
  DEPENDS
    ${UMA_MANUAL_SOURCE_DIR}/build_manual.py
    ${UMA_MANUAL_SOURCE_DIR}/manual.md
    ${UMA_MANUAL_SOURCE_DIR}/manual.css
    ${UMA_MANUAL_IMAGES}
    ${CMAKE_SOURCE_DIR}/docs/images/editor-face.png
  COMMENT "Typesetting the user manual"
  VERBATIM)
add_custom_target(uma_manual_pdf DEPENDS ${UMA_MANUAL_PDF})
# The Debian package takes the PDF and waits for this target.
set(UMA_MANUAL_TARGET uma_manual_pdf)

# As with the artwork: juce_add_binary_data wants its file to exist when CMake runs, so an
# empty stand-in is put there, and the appended dependency re-encodes every new PDF.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/manual)
if(NOT EXISTS ${UMA_MANUAL_PDF})
  file(TOUCH ${UMA_MANUAL_PDF})
endif()
juce_add_binary_data(uma_manual
  NAMESPACE ManualData
  HEADER_NAME ManualData.h
  SOURCES ${UMA_MANUAL_PDF})
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_uma_manual/JuceLibraryCode/BinaryData1.cpp
  APPEND
  DEPENDS ${UMA_MANUAL_PDF})
add_dependencies(uma_manual uma_manual_pdf)
set_target_properties(uma_manual PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden)
