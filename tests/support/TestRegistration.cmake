# How every GoogleTest program registers its tests with CTest: one ctest per test, so that
# `ctest -R` selects a single one.
include_guard(GLOBAL)

# gtest_discover_tests with the parameter values left out of the names: a case is named by
# its suite's name generator (Prefix/Suite.Test/Case), never by a printed value, which for
# a struct is a byte dump and may hold spaces that get in the way of `ctest -R`. Further
# arguments go to gtest_discover_tests unchanged.
function(uma_discover_tests target)
  gtest_discover_tests(${target} NO_PRETTY_VALUES ${ARGN})
endfunction()

# The same for programs that need a display: every test, and the listing of the tests,
# runs under an Xvfb server of its own (on-own-display.sh), so tests run in parallel without
# sharing a desktop. SCREEN sets the virtual screen, e.g. "1280x800x24". The listing waits
# for ctest, so building needs no display.
function(uma_discover_tests_on_display target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCREEN" "")
  if(NOT arg_SCREEN)
    set(arg_SCREEN default)
  endif()
  set(emulator ${CMAKE_SOURCE_DIR}/tests/support/on-own-display.sh ${arg_SCREEN})
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${emulator}")
  uma_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${arg_UNPARSED_ARGUMENTS})
endfunction()
