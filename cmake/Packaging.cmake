# System-wide installation and the Debian package (scripts/package-deb.sh makes it):
# every format in the folders Linux hosts scan, the two commands with their manual
# pages, the standalone application's menu entry and icon, and the copyright.

set(UMA_PACKAGE_NAME uma-tq3)
set(UMA_DOC_DIR share/doc/${UMA_PACKAGE_NAME})

# Plug-in libraries are loaded, never executed: 0644 like any shared object.
get_target_property(UMA_VST3_BUNDLE UMA_TQ3_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property(UMA_LV2_BUNDLE UMA_TQ3_LV2 JUCE_PLUGIN_ARTEFACT_FILE)
install(FILES $<TARGET_FILE:UMA_TQ3_VST> DESTINATION lib/vst)
install(FILES $<TARGET_FILE:UMA_TQ3_CLAP> DESTINATION lib/clap)
install(DIRECTORY ${UMA_VST3_BUNDLE} DESTINATION lib/vst3
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${UMA_LV2_BUNDLE} DESTINATION lib/lv2
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS $<TARGET_FILE:UMA_TQ3_Standalone> DESTINATION bin RENAME ${UMA_PACKAGE_NAME})
install(PROGRAMS $<TARGET_FILE:uma-tq3-render> DESTINATION bin)

# The bundles are folders, which install() does not strip; every binary is stripped
# here the way Debian's own packages are, when the install asks for it.
install(CODE "set(UMA_STRIP \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB_RECURSE plugins "${root}/lib/vst/Orvane UMA-TQ3.so" "${root}/lib/vst3/Orvane UMA-TQ3.vst3/*.so"
         "${root}/lib/lv2/Orvane UMA-TQ3.lv2/*.so" "${root}/lib/clap/Orvane UMA-TQ3.clap")
    foreach(binary IN LISTS plugins ITEMS "${root}/bin/uma-tq3" "${root}/bin/uma-tq3-render")
      execute_process(COMMAND "${UMA_STRIP}" --strip-unneeded --remove-section=.comment --remove-section=.note
                              "${binary}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

install(FILES packaging/uma-tq3.desktop DESTINATION share/applications)
install(FILES packaging/copyright DESTINATION ${UMA_DOC_DIR})

# The user manual: the PDF named by UMA_MANUAL_PDF, built by the target named by
# UMA_MANUAL_TARGET (both set by cmake/Manual.cmake, visible here at the top level).
if(NOT UMA_MANUAL_PDF OR NOT TARGET "${UMA_MANUAL_TARGET}")
  message(FATAL_ERROR "The package takes the user manual: include cmake/Manual.cmake before cmake/Packaging.cmake")
endif()
install(FILES ${UMA_MANUAL_PDF} DESTINATION ${UMA_DOC_DIR})

# The factory presets as .vstpreset files in the system-wide VST3 preset folder, named after
# the vendor and plug-in and for the component of the codes that juce_add_plugin declares
# (the VST3 plug-in then writes no per-user copy). The installer's release record stays out.
set(UMA_VST3_PRESET_ROOT ${CMAKE_BINARY_DIR}/package/vst3-presets)
foreach(property COMPANY_NAME PRODUCT_NAME PLUGIN_MANUFACTURER_CODE PLUGIN_CODE)
  get_target_property(uma_${property} UMA_TQ3 JUCE_${property})
endforeach()
add_custom_command(OUTPUT ${UMA_VST3_PRESET_ROOT}/written
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${UMA_VST3_PRESET_ROOT}
  COMMAND uma_vst3_presets ${UMA_VST3_PRESET_ROOT} ${uma_COMPANY_NAME} ${uma_PRODUCT_NAME}
          ${uma_PLUGIN_MANUFACTURER_CODE} ${uma_PLUGIN_CODE}
  COMMAND ${CMAKE_COMMAND} -E touch ${UMA_VST3_PRESET_ROOT}/written
  DEPENDS uma_vst3_presets
  COMMENT "Writing the factory presets as .vstpreset files"
  VERBATIM)
add_custom_target(uma_vst3_system_presets DEPENDS ${UMA_VST3_PRESET_ROOT}/written)
install(DIRECTORY ${UMA_VST3_PRESET_ROOT}/ DESTINATION share/vst3/presets
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN .factory-presets-release EXCLUDE PATTERN written EXCLUDE)

# Generated files: manual pages (the render tool's from its --help), the compressed
# changelog, and the icon painted by the artwork generator.
find_program(UMA_HELP2MAN help2man)
find_program(UMA_GZIP gzip)
if(NOT UMA_HELP2MAN OR NOT UMA_GZIP)
  message(STATUS "help2man or gzip not found: no manual pages, no Debian package (scripts/setup.sh installs them)")
  return()
endif()

set(UMA_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(packaging/uma-tq3.1.in ${UMA_PACKAGE_FILES}/configured/uma-tq3.1 @ONLY)
configure_file(packaging/changelog.in ${UMA_PACKAGE_FILES}/configured/changelog @ONLY)

# Compressed without name or time stamp, so that the same input gives the same bytes.
function(uma_compressed_copy source output)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND ${UMA_GZIP} -9nf ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

uma_compressed_copy(${UMA_PACKAGE_FILES}/configured/uma-tq3.1 ${UMA_PACKAGE_FILES}/uma-tq3.1)
uma_compressed_copy(${UMA_PACKAGE_FILES}/configured/changelog ${UMA_PACKAGE_FILES}/changelog)
uma_compressed_copy(${UMA_PACKAGE_FILES}/uma-tq3-render.1 ${UMA_PACKAGE_FILES}/man/uma-tq3-render.1)

add_custom_command(OUTPUT ${UMA_PACKAGE_FILES}/uma-tq3-render.1
  COMMAND ${UMA_HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION}
          "--name=render audio files through the UMA-TQ3 equaliser plug-in"
          --include=${CMAKE_SOURCE_DIR}/packaging/uma-tq3-render.h2m
          --output=${UMA_PACKAGE_FILES}/uma-tq3-render.1 $<TARGET_FILE:uma-tq3-render>
  DEPENDS uma-tq3-render ${CMAKE_SOURCE_DIR}/packaging/uma-tq3-render.h2m
  VERBATIM)

add_custom_command(OUTPUT ${UMA_PACKAGE_FILES}/uma-tq3.png
  COMMAND uma_artwork_generator --icon ${UMA_PACKAGE_FILES}/uma-tq3.png
  DEPENDS uma_artwork_generator
  COMMENT "Painting the application icon"
  VERBATIM)

add_custom_target(uma_package_files ALL
  DEPENDS ${UMA_PACKAGE_FILES}/uma-tq3.1.gz ${UMA_PACKAGE_FILES}/man/uma-tq3-render.1.gz
          ${UMA_PACKAGE_FILES}/changelog.gz ${UMA_PACKAGE_FILES}/uma-tq3.png)
add_dependencies(uma_package_files uma_vst3_system_presets)
add_dependencies(uma_package_files ${UMA_MANUAL_TARGET})

install(FILES ${UMA_PACKAGE_FILES}/uma-tq3.1.gz ${UMA_PACKAGE_FILES}/man/uma-tq3-render.1.gz
        DESTINATION share/man/man1)
install(FILES ${UMA_PACKAGE_FILES}/changelog.gz DESTINATION ${UMA_DOC_DIR})
install(FILES ${UMA_PACKAGE_FILES}/uma-tq3.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${UMA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvane, Inc")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tube-style equaliser plug-in (VST, VST3, LV2, CLAP, standalone)")
set(CPACK_PACKAGE_DESCRIPTION [=[
UMA-TQ3 is a stereo (or mono) equaliser that models two passive vacuum-tube
studio equalisers in one chain: a fifth-order program equaliser and a
three-section mid-range equaliser, with an oversampled tube-style saturation,
input and output level, automatic level compensation, polarity, A/B compare,
twelve host programs and XML presets.

This package installs the VST 2.4, VST3, LV2 and CLAP plug-ins in the system
folders that Linux hosts scan, the standalone application uma-tq3 and the
command-line host uma-tq3-render, which renders audio files through the
plug-in.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane Packaging <packages@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack would add scripts that run ldconfig for the plug-ins under /usr/lib, which are
# loaded by path and never looked up by the dynamic linker. Naming scripts that do not
# exist keeps it from writing them: the package has no maintainer scripts at all.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${UMA_PACKAGE_FILES}/no-scripts/postinst ${UMA_PACKAGE_FILES}/no-scripts/postrm)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/RecompressPackage.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/deb)
file(GENERATE OUTPUT ${UMA_PACKAGE_FILES}/PackagedBinaries.cmake
     CONTENT "set(UMA_STANDALONE_BINARY \"$<TARGET_FILE:UMA_TQ3_Standalone>\")\n")
set(CPACK_UMA_PACKAGED_BINARIES ${UMA_PACKAGE_FILES}/PackagedBinaries.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/RuntimeLibraries.cmake)
include(CPack)
