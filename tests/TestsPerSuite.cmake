# Run after a test program is built: lists its tests and writes a CTest file
# with one test per suite, so that a suite's tests share one start of the
# program while suites still run in parallel and a failure names its suite.
#   cmake -D program=<test program> -D name=<its target name> -D out=<file> -P TestsPerSuite.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A comment after "#" prints a parameter or a type, which may hold the ";", "["
# and "]" that split or join a CMake list: only names are kept.
string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# A suite is registered when it has a test that runs: a suite or a test whose
# name starts with DISABLED_ (after a "/" too) runs only when asked for.
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)$")
    set(test "${CMAKE_MATCH_1}")
    if(NOT "${suite}.${test}" MATCHES "(^|/|\\.)DISABLED_" AND NOT suite IN_LIST suites)
      list(APPEND suites "${suite}")
    endif()
  endif()
endforeach()

# A suite that runs no test fails, unless its tests skipped themselves.
set(content "")
foreach(suite IN LISTS suites)
  string(APPEND content
    "add_test([=[${name}:${suite}]=] [=[${program}]=] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${name}:${suite}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
    "  FAIL_REGULAR_EXPRESSION [=[\\[  PASSED  \\] 0 tests\\.\n([^[]|$)]=])\n")
endforeach()
file(WRITE "${out}" "${content}")
