# Checks TestsPerSuite.cmake against a program that lists what Google Test can
# list: each suite with a test that runs is registered once, whatever the
# printed parameters hold, and a suite of disabled tests only is not.
#   cmake -D work=<scratch folder> -P TestsPerSuiteCheck.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${work}")
set(program "${work}/lists_tests.sh")
file(WRITE "${program}" [=[#!/bin/sh
cat <<'LISTING'
Foo.
  A
  DISABLED_B
FooBar.
  C
Instance/Param.
  Case/0  # GetParam() = "a[b"
  Case/1  # GetParam() = "x;Fake. y"
After.
  D
Typed/0.  # TypeParam = int
  E
DISABLED_Off.
  F
Off.
  DISABLED_G
Instance/DISABLED_Param.
  Case/0  # GetParam() = 1
LISTING
]=])
file(CHMOD "${program}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(out "${work}/suites.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -D program=${program} -D name=t -D out=${out}
                        -P "${CMAKE_CURRENT_LIST_DIR}/TestsPerSuite.cmake" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "TestsPerSuite.cmake failed (${result})")
endif()

file(STRINGS "${out}" registered REGEX "^add_test")
string(REGEX REPLACE "add_test\\(\\[=\\[t:([^]]*)\\]=\\][^;]*" "\\1" registered "${registered}")
set(expected Foo FooBar Instance/Param After Typed/0)
if(NOT registered STREQUAL expected)
  message(FATAL_ERROR "registered [${registered}], expected [${expected}]")
endif()
