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

