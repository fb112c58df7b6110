# Run after a test program is built: lists its tests and writes a CTest file
# with one test per suite, so that a suite's tests share one start of the
# program while suites still run in parallel and a failure names its suite.
#   cmake -D program=<test program> -D name=<its target name> -D out=<file> -P TestsPerSuite.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}")
endif()

set(content "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends in a dot, before any comment.
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([=[${name}:${suite}]=] [=[${program}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${name}:${suite}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
      "  FAIL_REGULAR_EXPRESSION [=[\\[  PASSED  \\] 0 tests]=])\n")
  endif()
endforeach()
file(WRITE "${out}" "${content}")
