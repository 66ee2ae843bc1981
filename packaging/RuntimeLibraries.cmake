# Read by cpack before it makes the package. JUCE opens its X11 libraries with dlopen
# when a window first opens, so dpkg-shlibdeps, which reads only the libraries a binary
# is linked against, cannot see them. They are found in the binary itself, as the
# library names it holds but is not linked against, and the packages that ship them
# become Recommends: the plug-ins' hosts and the render tool work without them, while
# the standalone application's window needs them.
include(${CPACK_UMA_PACKAGED_BINARIES})

execute_process(COMMAND strings -a "${UMA_STANDALONE_BINARY}" OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND objdump -p "${UMA_STANDALONE_BINARY}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "lib[A-Za-z0-9_+-]+\\.so\\.[0-9]+" named "${text}")
string(REGEX MATCHALL "NEEDED +[^\n]+" linked "${headers}")
list(TRANSFORM linked REPLACE "NEEDED +" "")
list(REMOVE_DUPLICATES named)
list(REMOVE_ITEM named ${linked})

set(recommended)
foreach(library IN LISTS named)
  execute_process(COMMAND dpkg-query -S "/${library}" OUTPUT_VARIABLE owners RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0)
    execute_process(COMMAND dpkg-query -S "*/${library}" OUTPUT_VARIABLE owners RESULT_VARIABLE result ERROR_QUIET)
  endif()
  if(result EQUAL 0)
    string(REGEX REPLACE "[:,].*" "" package "${owners}")
    list(APPEND recommended ${package})
  else()
    message(STATUS "No installed package ships ${library}, which the binaries may open at run time")
  endif()
endforeach()

list(REMOVE_DUPLICATES recommended)
list(SORT recommended)
list(JOIN recommended ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
message(STATUS "Recommends (libraries opened at run time): ${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
